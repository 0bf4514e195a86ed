/*
 * Lists the books with the most entries, each as a pressable row with its name, its count and a
 * bar. rowsOf() sorts, cuts and names the books and scales each bar against the largest count; the
 * constructor then turns the resulting rows into widgets, in that order. The list is built once
 * and has no way to refresh.
 */
#include "features/theologian/presentation/widgets/theologian_depth_list.h"

#include "features/insights/application/insights_text.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kBarHeight = 4;

class DepthBar final : public QWidget {
public:
    // Clamped so the fill can never run past the track, whatever the caller passes.
    explicit DepthBar(double fraction) : _fraction(std::clamp(fraction, 0.0, 1.0)) { setFixedHeight(kBarHeight); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        QColor track = AppColors::border();
        track.setAlphaF(0.35f);
        painter.setBrush(track);
        const double radius = kBarHeight / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        QColor fill = AppColors::primary();
        fill.setAlphaF(0.75f);
        painter.setBrush(fill);
        // The fill lies over the track from the left edge: a fraction of 0.25 on a 200 px wide bar
        // covers 50 px.
        painter.drawRoundedRect(QRectF(0, 0, width() * _fraction, height()), radius, radius);
    }

private:
    double _fraction;
};

QWidget *depthRowContent(const TheologianDepthList::Row &row)
{
    auto *content = new QWidget;
    auto *column = flushColumn(content, 6);
    auto *line = new QHBoxLayout;
    line->setSpacing(12);
    line->addWidget(new KitText(row.name, {.font = kitFont(13.5, 600), .wrap = false}), 1);
    line->addWidget(new KitText(grouped(row.count), {.font = kitFont(12), .colour = &AppColors::textMuted,
                                                      .wrap = false}));
    column->addLayout(line);
    column->addWidget(new DepthBar(row.fraction));
    return content;
}

} // namespace

// nameOf is needed only while the rows are computed and is not kept, whereas onTap is copied into
// each row's handler.
TheologianDepthList::TheologianDepthList(QList<QPair<QString, int>> books, int max,
                                         std::function<QString(const QString &)> nameOf,
                                         std::function<void(const QString &)> onTap, QWidget *parent)
    : QWidget(parent), _rows(rowsOf(std::move(books), max, nameOf))
{
    setObjectName(QStringLiteral("TheologianDepthList"));
    auto *column = flushColumn(this, 2);
    for (const Row &row : _rows) {
        auto *pressable = new PressableRow(
            depthRowContent(row),
            [onTap, id = row.bookId] {
                if (onTap)
                    onTap(id);
            },
            QMargins(8, 8, 8, 8), CornerRadii::all(8),
            row.name + QStringLiteral(", ") + QString::number(row.count) + QStringLiteral(" entries. Open the book."));
        // Makes the row a direct child, the only kind rows() finds.
        pressable->setParent(this);
        column->addWidget(pressable);
    }
}

// Takes the books by value, so sorting leaves the caller's list in its order. Counts of 40, 10 and
// 10 give fractions of 1, 0.25 and 0.25, and the two equal books keep their given order.
QList<TheologianDepthList::Row> TheologianDepthList::rowsOf(QList<QPair<QString, int>> books, int max,
                                                           const std::function<QString(const QString &)> &nameOf)
{
    std::stable_sort(books.begin(), books.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    QList<Row> rows;
    // After the sort the first book has the largest count. An empty list has no front, so it gets
    // 0 and yields no rows.
    const int busiest = books.isEmpty() ? 0 : books.front().second;
    // A max beyond the list's length simply takes all books, and 0 takes none.
    for (const auto &[bookId, count] : books.mid(0, max)) {
        const QString name = nameOf ? nameOf(bookId) : QString();
        // The id stands in when there is no name function or it returns nothing, so a row is not
        // left blank. The check on busiest avoids dividing by zero when no book has entries.
        rows.push_back({.bookId = bookId,
                        .name = name.isEmpty() ? bookId : name,
                        .count = count,
                        .fraction = busiest > 0 ? double(count) / busiest : 0.0});
    }
    return rows;
}

QList<PressableRow *> TheologianDepthList::rows() const
{
    return findChildren<PressableRow *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace lectorio
