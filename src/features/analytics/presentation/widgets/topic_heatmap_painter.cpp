/*
 * Turns a heatmap into a fixed-size canvas and repaints just the columns and rows an exposed
 * rectangle touches. setHeatmap() stores the map, lays out its book and topic names and fixes the
 * size; paintEvent() then hands map, texts and geometry to paintTopicHeatmap(). Names are looked
 * up by index, so the text cache has to be reset whenever the map changes. Count labels are laid
 * out on first use, while painting.
 */
#include "features/analytics/presentation/widgets/topic_heatmap_painter.h"

#include "features/analytics/application/analytics_color.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

QFont bookLabelFont() { return kitFont(10); }
QFont topicLabelFont() { return kitFont(11, 600); }
QFont countFont() { return kitFont(12, 700); }

QStaticText laidOut(const QString &text, const QFont &font)
{
    QStaticText label(text);
    // Plain text keeps a topic name that contains markup from being read as rich text.
    label.setTextFormat(Qt::PlainText);
    label.setPerformanceHint(QStaticText::AggressiveCaching);
    // The layout is prepared for this font. Painting must set the same font, or Qt lays the text
    // out again and the cached size no longer fits what is drawn.
    label.prepare(QTransform(), font);
    return label;
}

} // namespace

// _counts is kept on purpose: the label for a number is the same in any map, whereas the names
// belong to their indexes in this one.
void HeatmapTextCache::reset(const TopicBookHeatmap &map)
{
    _books.clear();
    _topics.clear();
    _widestBook = 0;
    for (const QString &name : map.bookNames) {
        _books.push_back(laidOut(name, bookLabelFont()));
        _widestBook = std::max(_widestBook, _books.constLast().size().width());
    }
    for (const Topic &topic : map.topTopics)
        _topics.push_back(laidOut(topic.name, topicLabelFont()));
}

// The reference points into the hash, and a later call may insert and move the entries. Use it
// before asking for another count.
const QStaticText &HeatmapTextCache::countLabel(int count)
{
    auto it = _counts.find(count);
    if (it == _counts.end())
        it = _counts.insert(count, laidOut(QString::number(count), countFont()));
    return *it;
}

void paintTopicHeatmap(QPainter &painter, const TopicBookHeatmap &map, HeatmapTextCache &texts,
                       const HeatmapGeometry &g, const QRectF &exposed)
{
    const int books = int(map.bookIds.size());
    const int topics = int(map.topTopics.size());
    if (books == 0)
        return;
    const double W = g.cellWidth;
    const double H = g.rowHeight;
    const double L = g.labelWidth;
    const double T = g.headerHeight;
    // Floors instead of truncating, so a point left of the grid gives a negative column: x = 100
    // gives (100 - 140) / 80 = -0.5, so -1 and not 0. Results can lie outside the map, and the
    // callers clamp them.
    const auto columnAt = [&](double x) { return int(std::floor((x - L) / W)); };

    if (exposed.top() < T) {
        // A label turned up to the right reaches past its column by its width × cos 45°.
        const double reach = texts.widestBookLabel() * 0.7072 + 16;
        // Looks further left for labels that lean into the exposed part. With a widest label of
        // 100 the reach is 86.72, so an exposed left of 400 starts at column 2, while the cells
        // there start at column 3.
        const int first = std::max(0, columnAt(exposed.left() - reach));
        const int last = std::min(books - 1, columnAt(exposed.right()) + 1);
        painter.setFont(bookLabelFont());
        painter.setPen(AppColors::text());
        for (int i = first; i <= last; ++i) {
            // Each label gets its own move and turn; without save and restore they would add up
            // from one label to the next. The first starts at x = 180, y = 95, the middle of its
            // column and just above the rows.
            painter.save();
            painter.translate(L + i * W + W / 2, T - 5);
            painter.rotate(-45);
            painter.drawStaticText(QPointF(0, 0), texts.bookLabel(i));
            painter.restore();
        }
    }

    // An exposed part from y = 150 to 200 gives rows 1 and 2. If just the header is exposed, or
    // there are no topics, lastRow is negative and the loop does not run.
    const int firstRow = std::max(0, int(std::floor((exposed.top() - T) / H)));
    const int lastRow = std::min(topics - 1, int(std::floor((exposed.bottom() - T) / H)));
    const int firstColumn = std::max(0, columnAt(exposed.left()));
    const int lastColumn = std::min(books - 1, columnAt(exposed.right()));
    const QColor surface = AppColors::surface();
    const QColor border = AppColors::border();
    const QColor text = AppColors::text();
    const QColor background = AppColors::background();
    for (int j = firstRow; j <= lastRow; ++j) {
        const Topic &topic = map.topTopics[j];
        const QColor solid = QColor::fromRgba(analyticsColorArgb(topic.color));
        const double y = T + j * H;
        if (exposed.left() < L) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(solid);
            painter.drawRoundedRect(QRectF(8, y + 8, 12, 20), 3, 3);
            const QStaticText &name = texts.topicLabel(j);
            painter.setFont(topicLabelFont());
            painter.setPen(text);
            // Right-aligned by the measured width, so the name ends 10 before the first column.
            painter.drawStaticText(QPointF(L - name.size().width() - 10, y + 8), name);
        }
        for (int k = firstColumn; k <= lastColumn; ++k) {
            const int count = map.count(k, j);
            const QRectF cell = g.cellRect(k, j);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(count > 0 ? withAlpha(solid, heatmapCellOpacity(count, map.maxCount)) : surface);
            // A pen of width 0 is cosmetic: one device pixel wide under any scaling.
            QPen hairline(border, 0);
            painter.setPen(hairline);
            painter.drawRoundedRect(cell, 4, 4);
            if (count <= 0)
                continue;
            const QStaticText &label = texts.countLabel(count);
            painter.setFont(countFont());
            // The number takes the background colour on a strong fill and the text colour on a
            // weak one, so it stands out from the tint.
            painter.setPen(heatmapCountOnStrongFill(count, map.maxCount) ? background : text);
            painter.drawStaticText(cell.center() - QPointF(label.size().width() / 2, label.size().height() / 2), label);
        }
    }
}

TopicHeatmapCanvas::TopicHeatmapCanvas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicHeatmapCanvas"));
    setLayoutDirection(Qt::LeftToRight);
}

void TopicHeatmapCanvas::setHeatmap(TopicBookHeatmap map)
{
    // The map is stored first because the cache and sizeHint() both read _map. The explicit
    // update() matters when the new map has the same size, since no resize would then cause a
    // repaint.
    _map = std::move(map);
    _texts.reset(_map);
    setFixedSize(sizeHint());
    update();
}

QSize TopicHeatmapCanvas::sizeHint() const
{
    return _geometry.canvasSize(int(_map.bookIds.size()), int(_map.topTopics.size())).toSize();
}

void TopicHeatmapCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintTopicHeatmap(painter, _map, _texts, _geometry, event->rect());
}

} // namespace lectorio
