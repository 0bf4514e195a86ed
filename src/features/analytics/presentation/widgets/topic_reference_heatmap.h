#pragma once

// "Topics × Reference Types": the eight most used topics against the eight
// most used reference types; a tap on a non-empty cell lists its links in a
// sheet.

#include "features/analytics/application/topic_reference_grid.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QScrollArea;

namespace lectorio {

class BibleStudyStore;
class KitText;

// The header row and the topic rows, painted as one widget; a tap on a
// non-empty cell reports its topic and type.
class TopicReferenceGridView final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kNameColumn = 140;
    static constexpr double kCellWidth = 90;
    static constexpr double kCellHeight = 26;
    static constexpr double kCellGap = 2;
    static constexpr double kRowGap = 6;
    static constexpr double kHeaderGap = 8;

    explicit TopicReferenceGridView(std::function<void(const Topic &, ReferenceType)> onCell, QWidget *parent = nullptr);
    void setGrid(TopicReferenceGrid grid);
    [[nodiscard]] const TopicReferenceGrid &grid() const { return _grid; }
    [[nodiscard]] QRectF cellRect(int row, int column) const;
    [[nodiscard]] double headerHeight() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] std::optional<std::pair<int, int>> cellAt(QPointF point) const;

    std::function<void(const Topic &, ReferenceType)> _onCell;
    TopicReferenceGrid _grid;
    std::optional<std::pair<int, int>> _pressed;
};

class TopicReferenceHeatmap final : public QWidget {
    Q_OBJECT
public:
    explicit TopicReferenceHeatmap(BibleStudyStore &store, QWidget *parent = nullptr);

    [[nodiscard]] bool showsEmptyCard() const;
    [[nodiscard]] TopicReferenceGridView *gridView() const { return _grid; }
    [[nodiscard]] QString subtitle() const;
    // Opens the sheet of the cell's links; nothing when it counts none.
    void openCellDetails(const Topic &topic, ReferenceType type);

private:
    void refresh();

    BibleStudyStore &_store;
    QWidget *_emptyCard;
    QWidget *_card;
    KitText *_subtitle;
    QScrollArea *_scroll;
    TopicReferenceGridView *_grid;
};

} // namespace lectorio
