/*
 * Lays out the related section of a topic: a strip of five tab segments above and a grid of cards,
 * both positioned by hand instead of by a Qt layout. Each container answers heightForWidth from
 * the width it is offered and sets child geometry in resizeEvent, so the two calculations have to
 * agree on rows, columns and gaps. Segments paint themselves and report a tap through the callback
 * given to the strip, which keeps no selection state to update. The grid shares one routine
 * between measuring and placing, and it can grow later through append.
 */
#include "features/topics/presentation/widgets/detail/topic_related_layout.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {
namespace {

constexpr int kSegmentHeight = 40;
constexpr double kBadgePadX = 7;
constexpr double kIconSize = 18;

QFont segmentFont() { return kitFont(14, 600); }
QFont badgeFont() { return kitFont(11.5, 700); }

// Cards with wrapping text get their height from the width; for others the size hint has to do.
int cardHeightAt(QWidget *card, int width)
{
    return card->hasHeightForWidth() ? card->heightForWidth(width) : card->sizeHint().height();
}

} // namespace

// A selected segment is given an empty callback, so tapping the current tab does not select it
// again. The name and semantics read _label, because the parameter has been moved from by then.
TopicTabSegment::TopicTabSegment(QString label, std::optional<int> count, bool selected, std::function<void()> onTap,
                                 QWidget *parent, QString icon)
    : TapSurface(selected ? std::function<void()>() : std::move(onTap), parent), _label(std::move(label)), _count(count),
      _selected(selected), _icon(std::move(icon))
{
    setObjectName(QStringLiteral("TopicTabSegment:") + _label);
    // Reads as "Letters, 12" with a count and as the bare label without one.
    setSemantics(this, _count ? QStringLiteral("%1, %2").arg(_label).arg(*_count) : _label, true);
    setSemanticsSelected(this, selected);
    setFixedHeight(kSegmentHeight);
}

QSize TopicTabSegment::sizeHint() const
{
    // The second element is either the count badge or the icon, never both. A label 50 wide with a
    // count 14 wide needs 50 + 8 + (14 + 14) + 28 = 114 pixels, the last 28 being room at the
    // sides.
    const double badge =
        _count ? QFontMetricsF(badgeFont()).horizontalAdvance(QString::number(*_count)) + 2 * kBadgePadX : kIconSize;
    return {int(std::ceil(QFontMetricsF(segmentFont()).horizontalAdvance(_label) + 8 + badge + 28)), kSegmentHeight};
}

void TopicTabSegment::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_selected) {
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(AppColors::surfaceLight());
        painter.drawRoundedRect(box, 10, 10);
    }
    const QFontMetricsF labelMetrics(segmentFont());
    const double labelWidth = labelMetrics.horizontalAdvance(_label);
    const QColor tone = _selected ? AppColors::primary() : AppColors::textMuted();
    if (!_count) {
        // Centres icon, gap and label as one group: at a width of 120 with a label of 60, left is
        // (120 - 18 - 8 - 60) / 2 = 17 and the label begins at 43.
        const double left = (width() - kIconSize - 8 - labelWidth) / 2;
        paintIcon(painter, QRectF(left, (height() - kIconSize) / 2, kIconSize, kIconSize), _icon, std::nullopt, tone,
                  kIconSize);
        painter.setFont(segmentFont());
        painter.setPen(_selected ? AppColors::text() : AppColors::textSecondary());
        // The extra pixel of width keeps rounding in the text metrics from cutting off the last
        // letter; the counted label below does the same.
        painter.drawText(QRectF(left + kIconSize + 8, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         _label);
        // Everything after this reads *_count and relies on this return.
        return;
    }
    const QString countText = QString::number(*_count);
    const QFontMetricsF badgeMetrics(badgeFont());
    const double badgeWidth = badgeMetrics.horizontalAdvance(countText) + 2 * kBadgePadX;
    const double badgeHeight = badgeMetrics.height() + 4;
    const double left = (width() - labelWidth - 8 - badgeWidth) / 2;
    painter.setFont(segmentFont());
    painter.setPen(_selected ? AppColors::text() : AppColors::textSecondary());
    painter.drawText(QRectF(left, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
    const QRectF badge(left + labelWidth + 8, (height() - badgeHeight) / 2, badgeWidth, badgeHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(tone, 0.16));
    // A radius of half the height turns the badge into a pill, whatever the font's height.
    painter.drawRoundedRect(badge, badgeHeight / 2, badgeHeight / 2);
    painter.setFont(badgeFont());
    painter.setPen(tone);
    painter.drawText(badge, Qt::AlignCenter, countText);
}

TopicRelatedTabs::TopicRelatedTabs(TopicRelatedTab selected, std::array<int, 4> counts,
                                   std::function<void(TopicRelatedTab)> onSelect, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicRelatedTabs"));
    const std::array<QPair<TopicRelatedTab, QString>, 4> tabs{{{TopicRelatedTab::letters, QStringLiteral("Letters")},
                                                               {TopicRelatedTab::hymns, QStringLiteral("Hymns")},
                                                               {TopicRelatedTab::scripture, QStringLiteral("Scripture")},
                                                               {TopicRelatedTab::notes, QStringLiteral("Studies")}}};
    // Counts are matched by position, so the caller's array must run letters, hymns, scripture,
    // studies. A count of zero still shows a badge.
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const TopicRelatedTab tab = tabs[i].first;
        // The callback and tab are captured by value, as the segment outlives both the loop and
        // the constructor's arguments.
        auto *segment = new TopicTabSegment(tabs[i].second, counts[i], tab == selected, [onSelect, tab] { onSelect(tab); },
                                            this);
        _segments.append(segment);
    }
    // Has no count and so needs an icon, which paintEvent draws in place of the badge.
    _segments.append(new TopicTabSegment(QStringLiteral("Connections"), std::nullopt,
                                         selected == TopicRelatedTab::connections,
                                         [onSelect] { onSelect(TopicRelatedTab::connections); }, this,
                                         QStringLiteral("hub")));
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred));
}

int TopicRelatedTabs::heightForWidth(int width) const
{
    // Adding one before halving rounds up: five segments in pairs take (5 + 1) / 2 = 3 rows, 3 ×
    // 40 pixels plus two gaps.
    const int rows = topicTabRowsAt(width) == 1 ? 1 : int(_segments.size() + 1) / 2;
    return rows * kSegmentHeight + (rows - 1) * kGap;
}

QSize TopicRelatedTabs::sizeHint() const { return {560, kSegmentHeight}; }

void TopicRelatedTabs::resizeEvent(QResizeEvent *)
{
    // In the paired form index 4 falls in row 2, column 0, so the fifth segment stands alone in
    // the left half.
    const int perRow = rowCount() == 1 ? int(_segments.size()) : 2;
    const double cell = (width() - kGap * (perRow - 1)) / double(perRow);
    for (qsizetype i = 0; i < _segments.size(); ++i) {
        const int row = int(i) / perRow;
        const int column = int(i) % perRow;
        _segments[i]->setGeometry(int(std::lround(column * (cell + kGap))), row * (kSegmentHeight + kGap), int(cell),
                                  kSegmentHeight);
    }
}

TopicRelatedGrid::TopicRelatedGrid(QList<QWidget *> cards, QWidget *parent) : QWidget(parent), _cards(std::move(cards))
{
    setObjectName(QStringLiteral("TopicRelatedGrid"));
    for (QWidget *card : _cards)
        card->setParent(this);
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred));
}

void TopicRelatedGrid::append(const QList<QWidget *> &cards)
{
    for (QWidget *card : cards) {
        card->setParent(this);
        // A child added to a parent that is already visible stays hidden until it is shown; cards
        // given to the constructor appear along with the grid.
        card->show();
    }
    _cards += cards;
    // The new cards are placed at once, as the width has not changed and no resize may follow.
    // updateGeometry then tells the parent layout to ask for the new height.
    _arrange(width(), true);
    updateGeometry();
}

int TopicRelatedGrid::heightForWidth(int width) const { return _arrange(width, false); }

QSize TopicRelatedGrid::sizeHint() const { return {720, _arrange(720, false)}; }

void TopicRelatedGrid::resizeEvent(QResizeEvent *) { _arrange(width(), true); }

// Walks the cards row by row and returns the total height; it moves them only when apply is true.
// Measuring and placing share this code so that the reserved height fits the result. The column
// count must be at least one, since it is both the divisor and the loop step.
int TopicRelatedGrid::_arrange(int width, bool apply) const
{
    const int columns = topicGridColumnsAt(width);
    const double cell = (width - kGap * (columns - 1)) / double(columns);
    int top = 0;
    for (qsizetype first = 0; first < _cards.size(); first += columns) {
        const qsizetype end = std::min<qsizetype>(first + columns, _cards.size());
        int rowHeight = 0;
        for (qsizetype i = first; i < end; ++i)
            rowHeight = std::max(rowHeight, cardHeightAt(_cards[i], int(cell)));
        // Every card in a row gets the height of the tallest. Heights 90, 120 and 80 in two
        // columns give rows of 120 and 80, and a total of 200 plus one gap.
        if (apply)
            for (qsizetype i = first; i < end; ++i)
                _cards[i]->setGeometry(int(std::lround((i - first) * (cell + kGap))), top, int(cell), rowHeight);
        top += rowHeight + kGap;
    }
    // Takes off the gap after the last row; with no cards the difference is negative and the
    // height becomes zero.
    return std::max(0, top - kGap);
}

} // namespace lectorio
