/*
 * Supplies the painted pieces around the network: a list of passage cards, a suggestion row, a
 * filter chip with a remove button and a search field. The list is one widget that paints its
 * cards itself; measuring and painting share the same constants and helpers, so the height
 * reported to the layout fits what is drawn. Its card positions are cached for one width at a
 * time. The other pieces report taps and edits through the callbacks they are given and leave the
 * filtering to their owner.
 */
#include "features/analytics/presentation/widgets/topic_network_parts.h"

#include "features/analytics/application/analytics_color.h"
#include "features/analytics/presentation/widgets/analytics_card_parts.h"
#include "shared/widgets/buttons/search_clear_button.h"
#include "shared/widgets/controls/bare_field.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/pointer_tracker.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// cardHeight() and paintCard() both step through these distances. A change in one of them alone
// would clip the cards or leave gaps.
constexpr double kCardGap = 8;
constexpr double kCardPadding = 12;
constexpr double kCardRadius = 8;
constexpr double kTextGap = 4;
constexpr double kChipsGap = 8;
constexpr double kChipSpacing = 6;
constexpr double kPassageChipPadX = 8;
constexpr double kPassageChipPadY = 3;
constexpr int kTextLines = 2;

QFont referenceFont() { return kitFont(13, 700); }
QFont passageTextFont() { return kitFont(12); }
QFont passageChipFont() { return kitFont(10, 600); }

// Rounded up to a whole pixel, so that measuring and painting advance by the same step.
double lineHeight(const QFont &font) { return std::ceil(QFontMetricsF(font).height()); }

// A name 41.3 wide and 12.4 high becomes 42 + 16 = 58 by 13 + 6 = 19.
QSizeF passageChipSize(const QString &name)
{
    const QFontMetricsF metrics(passageChipFont());
    return {std::ceil(metrics.horizontalAdvance(name)) + kPassageChipPadX * 2, std::ceil(metrics.height()) + kPassageChipPadY * 2};
}

// The chips' boxes laid out in runs at a width, relative to the run's origin.
QList<QRectF> chipBoxes(const QList<Topic> &topics, double width)
{
    QList<QRectF> boxes;
    double x = 0;
    double y = 0;
    double runHeight = 0;
    for (const Topic &topic : topics) {
        const QSizeF size = passageChipSize(topic.name);
        // Wraps when the chip would pass the right edge. At a width of 200, chips 90, 80 and 60
        // wide start at 0, 96 and, as 182 + 60 is too much, at 0 of the next run. The test for x >
        // 0 keeps a chip wider than the whole run in place instead of leaving an empty run above
        // it.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += runHeight + kChipSpacing;
            runHeight = 0;
        }
        boxes.push_back(QRectF(QPointF(x, y), size));
        x += size.width() + kChipSpacing;
        runHeight = std::max(runHeight, size.height());
    }
    return boxes;
}

// Takes the lowest edge of the boxes, which is 0 when there are no topics.
double chipsHeight(const QList<Topic> &topics, double width)
{
    double bottom = 0;
    for (const QRectF &box : chipBoxes(topics, width))
        bottom = std::max(bottom, box.bottom());
    return bottom;
}

// Does not wrap the text: whatever is too wide for one line is given the full kTextLines, the
// limit painting uses as well.
int passageTextLines(const QString &text, double width)
{
    if (text.isEmpty())
        return 0;
    return QFontMetricsF(passageTextFont()).horizontalAdvance(text) <= width ? 1 : kTextLines;
}

// Adds up the parts that are present. With a reference line of 16, two text lines of 15 and one
// run of chips 19 high, the height is 24 + 16 + 4 + 30 + 8 + 19 = 101. A card without text or
// topics also drops the gap before the missing part.
double cardHeight(const NetworkPassageCard &card, double width)
{
    // Keeps the inner width positive in a list narrower than the padding.
    const double inner = std::max(1.0, width - kCardPadding * 2);
    double height = kCardPadding * 2 + lineHeight(referenceFont());
    if (const int lines = passageTextLines(card.text, inner))
        height += kTextGap + lines * lineHeight(passageTextFont());
    if (!card.topics.isEmpty())
        height += kChipsGap + chipsHeight(card.topics, inner);
    return height;
}

// Walks down the card in the order cardHeight() adds it up: reference, text, chips. A new part has
// to be added to both.
void paintCard(QPainter &painter, const QRectF &box, const NetworkPassageCard &card)
{
    paintBoxDecoration(painter, box, analyticsCardDecoration(kCardRadius), false);
    const double inner = box.width() - kCardPadding * 2;
    double y = box.top() + kCardPadding;
    const double x = box.left() + kCardPadding;
    const QFont reference = referenceFont();
    painter.setFont(reference);
    painter.setPen(AppColors::primary());
    painter.drawText(QRectF(x, y, inner, lineHeight(reference)), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(reference).elidedText(card.reference, Qt::ElideRight, inner));
    y += lineHeight(reference);
    if (!card.text.isEmpty()) {
        y += kTextGap;
        const KitTextStyle style{.font = passageTextFont(), .maxLines = kTextLines};
        painter.setFont(style.font);
        painter.setPen(AppColors::textSecondary());
        const double step = lineHeight(style.font);
        for (const QString &line : KitText::linesFor(card.text, style, inner)) {
            painter.drawText(QRectF(x, y, inner, step), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += step;
        }
    }
    if (card.topics.isEmpty())
        return;
    y += kChipsGap;
    const QList<QRectF> boxes = chipBoxes(card.topics, inner);
    painter.setFont(passageChipFont());
    for (int i = 0; i < boxes.size(); ++i) {
        const Topic &topic = card.topics[i];
        // Moves the box in by half the pen's width, so the one-pixel border falls inside the
        // measured box.
        const QRectF chip = boxes[i].translated(x, y).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor tint = QColor::fromRgba(analyticsTintArgb(topic.color));
        // The border and the name share a colour worked out against the tint they sit on.
        const QColor solid = tintOn(QColor::fromRgba(analyticsColorArgb(topic.color)), tint);
        painter.setPen(QPen(solid, 1));
        painter.setBrush(tint);
        painter.drawRoundedRect(chip, 12, 12);
        painter.setPen(solid);
        painter.drawText(chip, Qt::AlignCenter, topic.name);
    }
}

} // namespace

NetworkPassageList::NetworkPassageList(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NetworkPassageList"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void NetworkPassageList::setCards(QList<NetworkPassageCard> cards)
{
    _cards = std::move(cards);
    // No widget is -1 wide, so this marks the cached layout as out of date. Without it an
    // unchanged width would keep the old positions, which are indexed together with the new cards.
    _laidOutWidth = -1;
    // The height depends on the cards, so the parent layout has to ask for it again.
    updateGeometry();
    update();
}

// Fills the cached tops, heights and total for one width and returns at once if that width is
// already laid out. It must run before any of the three is read.
void NetworkPassageList::layoutAt(int width) const
{
    if (width == _laidOutWidth)
        return;
    _laidOutWidth = width;
    _tops.clear();
    _heights.clear();
    double y = 0;
    for (const NetworkPassageCard &card : _cards) {
        // The gap goes between cards and not before the first or after the last: heights of 101
        // and 58 give tops 0 and 109 and a total of 167.
        if (!_tops.isEmpty())
            y += kCardGap;
        const double height = cardHeight(card, width);
        _tops.push_back(y);
        _heights.push_back(height);
        y += height;
    }
    _total = y;
}

QList<QRectF> NetworkPassageList::cardRects() const
{
    layoutAt(width());
    QList<QRectF> rects;
    for (int i = 0; i < _tops.size(); ++i)
        rects.push_back(QRectF(0, _tops[i], width(), _heights[i]));
    return rects;
}

// A layout may ask about a width the list does not have, and that replaces the cached positions.
// This is why cardRects() and paintEvent() call layoutAt() with the real width again.
int NetworkPassageList::heightForWidth(int width) const
{
    layoutAt(width);
    return int(std::ceil(_total));
}

// The height belongs to the current width; 320 is used while the list has none.
QSize NetworkPassageList::sizeHint() const { return {320, heightForWidth(width() > 0 ? width() : 320)}; }

void NetworkPassageList::resizeEvent(QResizeEvent *)
{
    // Another width can wrap text and chips differently and so change the height. Nothing is
    // requested if the layout was already worked out for this width.
    if (width() != _laidOutWidth)
        updateGeometry();
}

void NetworkPassageList::paintEvent(QPaintEvent *event)
{
    layoutAt(width());
    SmoothPainter painter(this);
    const QRectF exposed = event->rect();
    // Only the cards the exposed part shows are painted.
    const auto first = std::upper_bound(_tops.cbegin(), _tops.cend(), exposed.top());
    // upper_bound finds the first card starting below the exposed top, and the one before it may
    // still reach in. With tops 0, 109 and 217 and an exposed top of 150 it finds index 2, so
    // painting starts at 1. For an empty list the result would be -1, hence the limit of 0.
    for (qsizetype i = std::max<qsizetype>(0, (first - _tops.cbegin()) - 1); i < _tops.size(); ++i) {
        // The tops ascend, so no later card can be visible either.
        if (_tops[i] > exposed.bottom())
            break;
        paintCard(painter, QRectF(0, _tops[i], width(), _heights[i]), _cards[i]);
    }
}

TopicSuggestionRow::TopicSuggestionRow(Topic topic, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _topic(std::move(topic))
{
    // The parameter has been moved from by now; read the name from _topic.
    setObjectName(QStringLiteral("TopicSuggestion:") + _topic.name);
    setSemantics(this, _topic.name, true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TopicSuggestionRow::sizeHint() const { return {240, 40}; }

void TopicSuggestionRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    if (isPressed())
        painter.fillRect(rect(), AppColors::surfaceLight());
    constexpr double kSide = 12;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(analyticsColorArgb(_topic.color)));
    painter.drawEllipse(QRectF(kSide, (height() - 10) / 2.0, 10, 10));
    const QString verses = QString::number(_topic.passageCount) + QStringLiteral(" verses");
    const QFont countFont = kitFont(11);
    // The count is measured first because the name gets the room it leaves.
    const double countWidth = std::ceil(QFontMetricsF(countFont).horizontalAdvance(verses));
    painter.setFont(countFont);
    painter.setPen(AppColors::textMuted());
    painter.drawText(QRectF(width() - kSide - countWidth, 0, countWidth, height()), Qt::AlignRight | Qt::AlignVCenter,
                     verses);
    const QFont nameFont = kitFont(14);
    const double nameLeft = kSide + 10 + 12;
    // In a row 240 wide with a count of 50 the name gets 240 - 34 - 50 - 24 = 132. It ends at 166
    // and the count starts at 178, so 12 stay free between them. A very narrow row gives 0 and not
    // a negative width.
    const double nameWidth = std::max(0.0, width() - nameLeft - countWidth - kSide * 2);
    painter.setFont(nameFont);
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(nameLeft, 0, nameWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(nameFont).elidedText(_topic.name, Qt::ElideRight, nameWidth));
}

namespace {

constexpr double kFilterChipHeight = 30;
constexpr double kCloseSide = 22;

QFont filterChipFont() { return kitFont(12, 600); }

} // namespace

TopicFilterChip::TopicFilterChip(Topic topic, std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent), _topic(std::move(topic)), _close(new QWidget(this))
{
    setObjectName(QStringLiteral("TopicFilterChip:") + _topic.name);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _close->setObjectName(QStringLiteral("TopicFilterChipRemove"));
    _close->setCursor(Qt::PointingHandCursor);
    setSemantics(_close, QStringLiteral("Remove ") + _topic.name, true);
    PointerCallbacks callbacks;
    // The tap is tracked on the small child and not on the chip, so pressing the name does not
    // call onRemove.
    callbacks.tap = std::move(onRemove);
    new PointerTracker(_close, std::move(callbacks));
    const QSize size = sizeHint();
    setFixedSize(size);
    // Uses the same margins as sizeHint(): a name 60 wide makes a chip of 102 by 30, with the
    // button at x = 76, y = 4, which leaves 4 after the name.
    _close->setGeometry(int(size.width() - kCloseSide - 4), int((size.height() - kCloseSide) / 2), int(kCloseSide),
                        int(kCloseSide));
}

QSize TopicFilterChip::sizeHint() const
{
    // Left margin, name, gap, button and right margin, in that order. The constructor places the
    // button from the right edge, so keep the two in step.
    const double text = std::ceil(QFontMetricsF(filterChipFont()).horizontalAdvance(_topic.name));
    return {int(12 + text + 4 + kCloseSide + 4), int(kFilterChipHeight)};
}

void TopicFilterChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor tint = QColor::fromRgba(analyticsTintArgb(_topic.color));
    const QColor solid = tintOn(QColor::fromRgba(analyticsColorArgb(_topic.color)), tint);
    painter.setPen(QPen(solid, 1));
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    painter.setFont(filterChipFont());
    painter.setPen(solid);
    painter.drawText(QRectF(12, 0, _close->x() - 12, height()), Qt::AlignLeft | Qt::AlignVCenter, _topic.name);
    // The chip paints the cross itself, at the place of the child, which just takes the pointer.
    // The 22-pixel button less 4 on each side leaves the 14 of the icon.
    const QRectF icon = QRectF(_close->geometry()).adjusted(4, 4, -4, -4);
    paintIcon(painter, icon, QStringLiteral("close"), std::nullopt, solid, 14);
}


NetworkSearchField::NetworkSearchField(const QString &hint, std::function<void(const QString &)> onEdited,
                                       std::function<void()> onCleared, QWidget *parent)
    : QWidget(parent), _field(new QLineEdit(this))
{
    setObjectName(QStringLiteral("NetworkSearchField:") + hint);
    setFixedHeight(44);
    auto *row = paddedRow(this, QMargins(14, 2, 2, 2), 0);
    _field->setPlaceholderText(hint);
    _field->setFont(kitFont(14));
    makeBareField(*_field);
    _clear = new SearchClearButton(_field, std::move(onCleared), 18, this);
    row->addWidget(_field, 1);
    row->addWidget(_clear, 0, Qt::AlignVCenter);
    // textEdited is sent for the user's typing and not for setText() in code, so a caller can set
    // the text without having onEdited called.
    connect(_field, &QLineEdit::textEdited, this, std::move(onEdited));
    // The focus belongs to the line edit but the border is painted by this widget, which hears of
    // focus changes through the filter.
    _field->installEventFilter(this);
    applyPalette();
}

// Puts the icon before the line edit and a gap of 8 between the two. Each call inserts another
// icon, so call it once per field. The cast relies on the constructor having set up a horizontal
// row.
void NetworkSearchField::setLeadingIcon(const QString &name)
{
    auto *row = static_cast<QHBoxLayout *>(layout());
    auto *icon = new KitIcon(name, 20, &AppColors::textMuted, this);
    icon->setObjectName(QStringLiteral("NetworkSearchFieldIcon"));
    row->insertWidget(0, icon, 0, Qt::AlignVCenter);
    row->insertSpacing(1, 8);
}

// The line edit keeps copies of these colours in its palette, so they have to be set again when
// the theme changes. The border and fill are looked up at each paint instead.
void NetworkSearchField::applyPalette()
{
    QPalette palette = _field->palette();
    palette.setColor(QPalette::Text, AppColors::text());
    palette.setColor(QPalette::PlaceholderText, AppColors::textMuted());
    _field->setPalette(palette);
}

void NetworkSearchField::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (isPaletteChange(event))
        applyPalette();
}

// Watches without consuming: the result comes from the base class, so the line edit still handles
// its own focus events.
bool NetworkSearchField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void NetworkSearchField::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const bool focused = _field->hasFocus();
    painter.setPen(QPen(focused ? AppColors::primary() : AppColors::border(), focused ? 1.5 : 1));
    painter.setBrush(AppColors::surfaceLight());
    // Half of the wider 1.5 border, so the focused outline fits inside the widget and the box does
    // not shift when focus comes or goes.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
}

} // namespace lectorio
