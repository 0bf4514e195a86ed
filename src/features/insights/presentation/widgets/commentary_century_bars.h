#pragma once

// The coverage card's chart of when a book's commentators wrote: a bar per
// century (entries on the book) under the number of its commentators, the
// "4c" labels below and the caption; a note when nobody is dated.

#include "features/insights/application/commentary_centuries.h"

#include <QString>
#include <QWidget>

namespace lectorio {

class CommentatorDirectory;
struct BookCommentary;

// The chart alone, painted.
class CommentaryCenturyChart final : public QWidget {
    Q_OBJECT
public:
    explicit CommentaryCenturyChart(QList<CenturyColumn> columns, QWidget *parent = nullptr);

    [[nodiscard]] const QList<CenturyColumn> &columns() const { return _columns; }
    // The bar of a column, in the chart's coordinates.
    [[nodiscard]] QRectF barRect(int index) const;
    [[nodiscard]] static QString label(const CenturyColumn &column);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A column's width, at most 64 px, and where the centred columns start.
    [[nodiscard]] double _step() const;
    [[nodiscard]] double _left() const;

    QList<CenturyColumn> _columns;
    int _highest = 0;
};

class CommentaryCenturyBars final : public QWidget {
    Q_OBJECT
public:
    CommentaryCenturyBars(const BookCommentary &commentary, const CommentatorDirectory &directory,
                          QWidget *parent = nullptr);

    // None while nobody is dated.
    [[nodiscard]] CommentaryCenturyChart *chart() const { return _chart; }
    // The caption under the chart, or the note shown instead of it.
    [[nodiscard]] QString text() const { return _text; }

    [[nodiscard]] static QString caption(int undated);

private:
    CommentaryCenturyChart *_chart = nullptr;
    QString _text;
};

} // namespace lectorio
