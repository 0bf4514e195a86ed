#pragma once

// Paints the topic heatmap by book: the book names turned −45° above the
// columns, a swatch and name per topic row, and one tinted cell per book.
// Only the exposed part is painted, and the texts keep their layouts
// between paints.

#include "features/analytics/application/topic_book_heatmap.h"

#include <QHash>
#include <QStaticText>
#include <QWidget>

class QPainter;

namespace lectorio {

struct HeatmapGeometry {
    double cellWidth = 80;
    double rowHeight = 36;
    double labelWidth = 140;
    double headerHeight = 100;
    // Below the rows.
    double bottomRoom = 40;

    [[nodiscard]] QSizeF canvasSize(int books, int topics) const
    {
        return {books * cellWidth + labelWidth, topics * rowHeight + headerHeight + bottomRoom};
    }
    [[nodiscard]] QRectF cellRect(int book, int topic) const
    {
        return {labelWidth + book * cellWidth + 2, headerHeight + topic * rowHeight + 2, cellWidth - 4, rowHeight - 4};
    }
};

// The laid-out texts of one heatmap: book names, topic names and counts.
class HeatmapTextCache {
public:
    void reset(const TopicBookHeatmap &map);
    [[nodiscard]] const QStaticText &bookLabel(int book) const { return _books.at(book); }
    [[nodiscard]] const QStaticText &topicLabel(int topic) const { return _topics.at(topic); }
    [[nodiscard]] const QStaticText &countLabel(int count);
    // The widest book label, for the columns whose turned label reaches into an area.
    [[nodiscard]] double widestBookLabel() const { return _widestBook; }

private:
    QList<QStaticText> _books;
    QList<QStaticText> _topics;
    QHash<int, QStaticText> _counts;
    double _widestBook = 0;
};

void paintTopicHeatmap(QPainter &painter, const TopicBookHeatmap &map, HeatmapTextCache &texts,
                       const HeatmapGeometry &geometry, const QRectF &exposed);

class TopicHeatmapCanvas final : public QWidget {
    Q_OBJECT
public:
    explicit TopicHeatmapCanvas(QWidget *parent = nullptr);
    void setHeatmap(TopicBookHeatmap map);
    [[nodiscard]] const TopicBookHeatmap &heatmap() const { return _map; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TopicBookHeatmap _map;
    HeatmapTextCache _texts;
    HeatmapGeometry _geometry;
};

} // namespace lectorio
