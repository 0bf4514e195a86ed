/*
 * Measures and paints the era card with a single layout routine, run without a painter to get
 * sizes and with one to draw. The height, the button's rectangle and the painted rows therefore
 * agree as long as they use the same era and width. Nothing is cached: each size query, click and
 * paint runs the layout again. A click counts only when both press and release fall on the button.
 */
#include "features/chronology/presentation/widgets/era_gateway_card.h"

#include "features/chronology/presentation/widgets/chronology_text_fonts.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"
#include "utils/bible_year.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kGatewayMarginV = 10;
constexpr double kGatewayPadding = 14;
constexpr double kGatewayYearColumn = 56;
constexpr double kGatewayRowGap = 6;
constexpr double kGatewayButtonHeight = 32;

QFont gatewayLabelFont() { return chronologyFont(11, QFont::Bold, 1.2); }
QFont gatewayNameFont() { return chronologyFont(17, QFont::Bold); }
QFont gatewayBodyFont() { return chronologyFont(13); }
QFont gatewayYearFont() { return chronologyFont(12, QFont::Bold); }
QFont gatewayButtonFont() { return chronologyFont(13, QFont::DemiBold); }

// The rows of the card at a width, each drawn or only measured.
struct GatewayLayout {
    // Where the rule under the heading is drawn.
    double bandBottom = 0;
    // Where the button's row begins, below the last event and its gap.
    double eventsBottom = 0;
    double height = 0;
};

// A null painter only measures. Any spacing changed here moves the hit area and the hint as well
// as the drawing.
GatewayLayout gatewayLayout(const BibleEra &era, double width, QPainter *painter)
{
    const double inner = std::max(1.0, width - 2 * kGatewayPadding);
    double y = kGatewayMarginV + kGatewayPadding;
    // Draws at the current y, captured by reference, and returns the height without advancing. The
    // caller moves y, which lets an event's year and text share one top edge.
    const auto line = [&](const QFont &font, const QColor &colour, const QString &text, double left, double span) {
        const double height = chronologyWrappedHeight(font, text, span);
        if (painter) {
            painter->setFont(font);
            painter->setPen(colour);
            painter->drawText(QRectF(left, y, span, height), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        }
        return height;
    };
    y += line(gatewayLabelFont(), AppColors::textMuted(), EraGatewayCard::eraLabel(era), kGatewayPadding, inner) + 4;
    y += line(gatewayNameFont(), AppColors::text(), era.name, kGatewayPadding, inner) + 4;
    y += line(gatewayBodyFont(), AppColors::textSecondary(), EraGatewayCard::spanLine(era), kGatewayPadding, inner);
    y += kGatewayPadding;
    GatewayLayout layout;
    layout.bandBottom = y;
    y += kGatewayPadding;
    for (const BibleEra::WorldEvent &event : EraGatewayCard::shownEvents(era)) {
        const double yearHeight = line(gatewayYearFont(), AppColors::primary(), formatBibleYear(event.year),
                                       kGatewayPadding, kGatewayYearColumn);
        // The text column starts at 14 + 56 = 70. On a card 300 px wide, inner is 272 and the text
        // gets 216.
        const double textHeight = line(gatewayBodyFont(), AppColors::text(), event.event,
                                       kGatewayPadding + kGatewayYearColumn, std::max(1.0, inner - kGatewayYearColumn));
        // The taller column sets the row: a 15 px year beside 34 px of text advances y by 34 + 6 =
        // 40.
        y += std::max(yearHeight, textHeight) + kGatewayRowGap;
    }
    layout.eventsBottom = y;
    // Adds 32 + 7 + 10 = 49 px below the events and rounds up, so that a fractional height doesn't
    // cut the card short.
    layout.height = std::ceil(y + kGatewayButtonHeight + kGatewayPadding / 2 + kGatewayMarginV);
    return layout;
}

} // namespace

EraGatewayCard::EraGatewayCard(BibleEra era, std::function<void()> onOpen, QWidget *parent)
    : QWidget(parent), _era(std::move(era)), _onOpen(std::move(onOpen))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double EraGatewayCard::heightFor(const BibleEra &era, double width) { return gatewayLayout(era, width, nullptr).height; }

QString EraGatewayCard::eraLabel(const BibleEra &era) { return QStringLiteral("ERA %1 OF 6").arg(era.id); }

QString EraGatewayCard::spanLine(const BibleEra &era)
{
    return formatBibleYearRange(era.from, era.to) + QStringLiteral(" · ") + era.reading;
}

// QList::mid() stops at the end of the list, so an era with fewer events simply gives fewer rows.
QList<BibleEra::WorldEvent> EraGatewayCard::shownEvents(const BibleEra &era) { return era.world.mid(0, kMaxWorldEvents); }

QRect EraGatewayCard::openButtonRect() const
{
    const GatewayLayout layout = gatewayLayout(_era, width(), nullptr);
    const double buttonWidth = QFontMetricsF(gatewayButtonFont()).horizontalAdvance(QStringLiteral("Open this era")) + 16;
    // The rectangle reaches 8 px beyond the label on both sides, so the label itself lines up with
    // the rows at 14 while the clickable area starts at 6.
    return QRectF(kGatewayPadding - 8, layout.eventsBottom, buttonWidth, kGatewayButtonHeight).toAlignedRect();
}

// The height follows the width the widget has now, because the texts wrap. The width is raised to
// 1 for a card not yet laid out.
QSize EraGatewayCard::sizeHint() const { return {width(), int(heightFor(_era, std::max(1, width())))}; }

void EraGatewayCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half pixel inset centres the 1 px outline on whole pixels. The vertical margin stays
    // outside the card but inside the widget.
    const QRectF card = QRectF(rect()).adjusted(0.5, kGatewayMarginV + 0.5, -0.5, -kGatewayMarginV - 0.5);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(card, 12, 12);
    // Comes after the background, which would otherwise cover the text.
    const GatewayLayout layout = gatewayLayout(_era, width(), &painter);
    painter.fillRect(QRectF(card.left(), layout.bandBottom, card.width(), 1), AppColors::border());
    painter.setFont(gatewayButtonFont());
    painter.setPen(AppColors::primary());
    painter.drawText(openButtonRect(), Qt::AlignCenter, QStringLiteral("Open this era"));
}

void EraGatewayCard::mousePressEvent(QMouseEvent *event)
{
    _pressedOpen = openButtonRect().contains(event->position().toPoint());
    event->accept();
}

void EraGatewayCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Pressing elsewhere and sliding onto the button, or sliding off it before letting go, opens
    // nothing.
    const bool open = _pressedOpen && openButtonRect().contains(event->position().toPoint());
    // Cleared before the callback runs, so each press can open the era at most once.
    _pressedOpen = false;
    if (open && _onOpen)
        _onOpen();
    event->accept();
}

} // namespace lectorio
