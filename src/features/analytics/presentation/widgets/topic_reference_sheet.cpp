/*
 * Turns the reference links behind one heatmap cell into display cards and shows them in a
 * draggable modal bottom sheet. The opener binds topic, type and cards into a builder, a detached
 * coroutine hands that builder to the modal sheet, and the builder makes the content widget. The
 * content puts a title and a row of chips above a scroll area holding one self-painted list of
 * cards. The list measures and paints with the same constants, fonts and text width, and the two
 * must change together or text will run out of its card.
 */
#include "features/analytics/presentation/widgets/topic_reference_sheet.h"

#include "features/analytics/application/analytics_color.h"
#include "features/analytics/application/reference_type_display.h"
#include "features/analytics/presentation/widgets/analytics_card_parts.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"
#include "utils/reference_format.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// These distances feed both cardHeight and paintEvent. Changing a use in one place alone makes the
// painted cards drift from the height given to the layout.
constexpr double kLinkCardGap = 8;
constexpr double kLinkCardPadding = 12;
constexpr double kSwapSide = 16;
constexpr double kSwapMargin = 6;
constexpr double kNoteGap = 6;

QFont linkReferenceFont() { return kitFont(12, 600); }
KitTextStyle linkNoteStyle() { return {.font = kitFont(11), .colour = &AppColors::textSecondary}; }
// Rounded up to whole pixels, so a row or note line is at least as high as its font needs.
double textLine(const QFont &font) { return std::ceil(QFontMetricsF(font).height()); }

// A chip of the sheet's header: text in a colour on a fill, bordered in the colour.
class SheetChip final : public QWidget {
public:
    SheetChip(QString text, QColor color, QColor fill) : _text(std::move(text)), _color(color), _fill(fill)
    {
        setObjectName(QStringLiteral("SheetChip:") + _text);
        const QFontMetricsF metrics(kitFont(11, 600));
        // The chip never resizes: 20 is 10 pixels of room on each side of the text, 8 is 4 above
        // and 4 below. The metrics must use the same font as paintEvent.
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(_text))) + 20, int(std::ceil(metrics.height())) + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(_color, 1));
        painter.setBrush(_fill);
        // The half-pixel inset centres the one-pixel pen inside the widget; on the bare rect, half
        // of the border would fall outside and be clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.setFont(kitFont(11, 600));
        painter.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    QString _text;
    QColor _color;
    QColor _fill;
};

} // namespace

QList<CellLinkCard> cellLinkCards(const QList<ReferenceLink> &links, const QHash<QString, BiblePassage> &passagesById)
{
    const auto label = [&](const QString &id) {
        const auto it = passagesById.constFind(id);
        return it == passagesById.cend() ? id : formatReference(*it);
    };
    QList<CellLinkCard> cards;
    // Cards keep the order of the links, and repeated links give repeated cards. A missing note
    // and one of only spaces both become an empty string, which the list takes as no note.
    for (const ReferenceLink &link : links)
        cards.push_back({label(link.fromPassageId), label(link.toPassageId), link.note.value_or(QString()).trimmed()});
    return cards;
}

CellLinksList::CellLinksList(QList<CellLinkCard> cards, QWidget *parent) : QWidget(parent), _cards(std::move(cards))
{
    setObjectName(QStringLiteral("CellLinksList"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The height depends on how the notes wrap, so a layout has to ask heightForWidth instead of
    // using a fixed hint.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Padding above and below, the taller of reference text and icon, then the note if there is one.
// With a 15-pixel text line and no note this is 24 + 16 = 40; at width 320 a note wraps at 320 -
// 24 = 296.
double CellLinksList::cardHeight(const CellLinkCard &card, double width) const
{
    double height = kLinkCardPadding * 2 + std::max(textLine(linkReferenceFont()), kSwapSide);
    if (!card.note.isEmpty())
        height += kNoteGap + KitText::heightFor(card.note, linkNoteStyle(), width - kLinkCardPadding * 2);
    return height;
}

// The gap goes before each card except the first, where total is still 0. Cards of 40 and 60 give
// 40 + 8 + 60 = 108, and an empty list gives 0.
int CellLinksList::heightForWidth(int width) const
{
    double total = 0;
    for (const CellLinkCard &card : _cards)
        total += cardHeight(card, width) + (total > 0 ? kLinkCardGap : 0);
    return int(std::ceil(total));
}

// Before the widget has a width, 320 stands in for it. Later the height follows the real width
// while the hinted width stays 320.
QSize CellLinksList::sizeHint() const { return {320, heightForWidth(width() > 0 ? width() : 320)}; }

void CellLinksList::paintEvent(QPaintEvent *event)
{
    SmoothPainter painter(this);
    const QFont reference = linkReferenceFont();
    const QFontMetricsF metrics(reference);
    const KitTextStyle note = linkNoteStyle();
    double y = 0;
    for (const CellLinkCard &card : _cards) {
        const double height = cardHeight(card, width());
        const QRectF box(0, y, width(), height);
        // Moves on before the visibility test, so cards skipped outside the exposed area still
        // push the following ones down.
        y += height + kLinkCardGap;
        if (!box.intersects(event->rect()))
            continue;
        paintBoxDecoration(painter, box, analyticsCardDecoration(10, AppColors::background()), false);
        const double inner = box.width() - kLinkCardPadding * 2;
        // Both references get an equal share of what the icon and its margins leave. At width 320:
        // inner is 296, and (296 - 16 - 12) / 2 = 134, so the icon starts at 152 and the second
        // reference runs from 174 to 308. The floor of 0 keeps a very narrow list from asking for
        // negative widths.
        const double share = std::max(0.0, (inner - kSwapSide - kSwapMargin * 2) / 2);
        const double rowHeight = std::max(textLine(reference), kSwapSide);
        const double top = box.top() + kLinkCardPadding;
        const double left = box.left() + kLinkCardPadding;
        painter.setFont(reference);
        painter.setPen(AppColors::text());
        painter.drawText(QRectF(left, top, share, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(card.from, Qt::ElideRight, share));
        paintIcon(painter, QRectF(left + share + kSwapMargin, top + (rowHeight - kSwapSide) / 2, kSwapSide, kSwapSide),
                  QStringLiteral("swap_horiz"), std::nullopt, AppColors::textMuted(), kSwapSide);
        // The icon was drawn with the same painter, so font and pen are set again instead of
        // relying on what it left behind.
        painter.setFont(reference);
        painter.setPen(AppColors::text());
        painter.drawText(QRectF(left + share + kSwapSide + kSwapMargin * 2, top, share, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(card.to, Qt::ElideRight, share));
        if (card.note.isEmpty())
            continue;
        painter.setFont(note.font);
        painter.setPen(AppColors::textSecondary());
        const double step = textLine(note.font);
        double lineTop = top + rowHeight + kNoteGap;
        // Wraps at the same inner width that cardHeight measured with; another width could give
        // more lines than the card has room for.
        for (const QString &line : KitText::linesFor(card.note, note, inner)) {
            painter.drawText(QRectF(left, lineTop, inner, step), Qt::AlignLeft | Qt::AlignVCenter, line);
            lineTop += step;
        }
    }
}

// The count text is taken from cards in the initialiser list, before the body moves the cards into
// the list widget. The widget works on its own copy of the data and keeps no reference to topic.
TopicReferenceSheetContent::TopicReferenceSheetContent(const Topic &topic, ReferenceType type, QList<CellLinkCard> cards,
                                                       QWidget *parent)
    : QWidget(parent), _count(QString::number(cards.size()) + QStringLiteral(" links"))
{
    setObjectName(QStringLiteral("TopicReferenceSheet"));
    auto *column = new QVBoxLayout(this);
    // The sheet's handle area stands above; the title sits 12 below the handle.
    column->setContentsMargins(16, 0, 16, 24);
    column->setSpacing(0);
    column->addWidget(new KitText(QStringLiteral("References"), {.font = kitFont(16, 700), .colour = &AppColors::text}));
    column->addSpacing(6);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    const QColor topicColor = QColor::fromRgba(analyticsColorArgb(topic.color));
    const QColor typeColor = QColor::fromRgba(analyticsColorArgb(referenceTypeColorText(type)));
    chips->addWidget(new SheetChip(topic.name, topicColor, QColor::fromRgba(analyticsTintArgb(topic.color))));
    // The type chip's fill is its own border colour at 20 % opacity, while the topic chip takes
    // its fill from the analytics tint.
    chips->addWidget(new SheetChip(referenceTypeDisplayLabel(type), typeColor, withAlpha(typeColor, 0.2)));
    chips->addWidget(new KitText(_count, {.font = kitFont(11), .colour = &AppColors::textSecondary, .wrap = false}), 0,
                     Qt::AlignVCenter);
    chips->addStretch(1);
    column->addLayout(chips);
    column->addSpacing(12);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("TopicReferenceSheetLinks"));
    makeFramelessVerticalScroll(*scroll);
    clearScrollAreaGround(*scroll);
    _list = new CellLinksList(std::move(cards));
    // The scroll area takes ownership of the list; _list is only a pointer for access.
    scroll->setWidget(_list);
    // The stretch gives the links all height left under the chips, so dragging the sheet resizes
    // the scroll area and not the header.
    column->addWidget(scroll, 1);
}

namespace {

// Both parameters are taken by value, so they live in the coroutine while the sheet is open. The
// QPointer turns null if the context widget is destroyed. The sheet's result is awaited only for
// its end and then dropped.
QCoro::Task<> showTopicReferenceSheet(QPointer<QWidget> context, std::function<QWidget *(ModalSheet &)> content)
{
    ModalSheetOptions options;
    options.background = AppColors::surface();
    options.draggableHeight = SheetHeightRange{.initial = 0.65, .min = 0.4, .max = 0.9};
    QCoro::Task<std::optional<QVariant>> sheet = showModalBottomSheet(std::move(context), std::move(content), options);
    co_await std::move(sheet);
}

} // namespace

// Starts the sheet and does not wait for it to close. The builder copies topic and cards, so the
// caller's objects may go away while the sheet is still open.
void openTopicReferenceSheet(QWidget *context, const Topic &topic, ReferenceType type, QList<CellLinkCard> cards)
{
    // The content's data is bound here, outside the coroutine, which only holds the builder.
    std::function<QWidget *(ModalSheet &)> content = [topic, type, cards = std::move(cards)](ModalSheet &) -> QWidget * {
        return new TopicReferenceSheetContent(topic, type, cards);
    };
    startDetached(showTopicReferenceSheet(QPointer<QWidget>(context), std::move(content)));
}

} // namespace lectorio
