/*
 * Builds the card for one cross-reference and paints its "Connect" badge. crossReferenceRow puts
 * the label, the votes and the badge on one line above the verse text, and wraps the card in a
 * PressBounce that gets the action. On a narrow card the badge is the part that shrinks, down to a
 * round icon. crossReferenceRowLineWidth adds up the same fonts and gaps without building a card,
 * so a change to the line's layout has to be made in both.
 */
#include "features/study/presentation/widgets/cross_reference_row.h"

#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/press_bounce.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kXrefRowRadius = 14;
constexpr int kBadgeHeight = 28;
constexpr int kBadgeIcon = 15;

QFont connectBadgeFont() { return kitFont(12, 700); }
QFont rowLabelFont() { return kitFont(14, 700); }
QFont rowVotesFont() { return kitFont(12, 600); }
constexpr int kRowLeft = 14;
constexpr int kRowRight = 12;
constexpr int kLineGap = 6;
constexpr int kVotesIcon = 14;
constexpr int kBadgeGap = 4;

// The pill with its icon and its word.
int wholeBadgeWidth()
{
    // Left padding 10, icon 15, gap 5, the word, right padding 12. A word 48.2 wide gives 90.2,
    // rounded up to 91 so that the word is not cut.
    const double text = QFontMetricsF(connectBadgeFont()).horizontalAdvance(QStringLiteral("Connect"));
    return int(std::ceil(10 + kBadgeIcon + 5 + text + 12));
}

} // namespace

CrossRefConnectBadge::CrossRefConnectBadge(QWidget *parent) : QWidget(parent)
{
    // Clicks pass through to the card, which carries the action.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Narrower than its word it is the icon alone, so the reference beside it keeps its room.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize CrossRefConnectBadge::sizeHint() const { return {wholeBadgeWidth(), kBadgeHeight}; }

QSize CrossRefConnectBadge::minimumSizeHint() const { return {kBadgeHeight, kBadgeHeight}; }

// One pixel less than the whole pill is enough to drop the word, so it is never painted cut off.
// The layout can shrink the badge down to 28, where the pill is a circle.
bool CrossRefConnectBadge::isIconOnly() const { return width() < sizeHint().width(); }

void CrossRefConnectBadge::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Icon alone it is a round button at the card's edge.
    const QRectF face = isIconOnly() ? QRectF(width() - height(), 0, height(), height()) : QRectF(rect());
    QPainterPath pill;
    pill.addRoundedRect(face, height() / 2.0, height() / 2.0);
    painter.fillPath(pill, AppColors::primary());
    const QColor ink = AppColors::background();
    // The icon is centred in the circle, or sits 10 from the pill's left end. A badge 60 wide and
    // 28 high has its circle from 32 to 60, with the icon starting at 46 - 7.5 = 38.5.
    const double iconLeft = isIconOnly() ? face.center().x() - kBadgeIcon / 2.0 : 10;
    paintIcon(painter, QRectF(iconLeft, (height() - kBadgeIcon) / 2.0, kBadgeIcon, kBadgeIcon), QStringLiteral("add_link"),
              std::nullopt, ink, kBadgeIcon);
    if (isIconOnly())
        return;
    painter.setFont(connectBadgeFont());
    painter.setPen(ink);
    painter.drawText(QRectF(10 + kBadgeIcon + 5, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Connect"));
}

// With a label 100 wide, no votes and a badge of 91, the card needs 14 + 100 + 18 + 4 + 91 + 12 =
// 239. Votes with a number 14 wide add 6 + 14 + 6 + 14 = 40, which makes 279.
int crossReferenceRowLineWidth(const ResolvedXref &item)
{
    double width = kRowLeft + QFontMetricsF(rowLabelFont()).horizontalAdvance(item.label());
    if (item.xref.votes > 0)
        width += kLineGap + kVotesIcon + kLineGap
                 + QFontMetricsF(rowVotesFont()).horizontalAdvance(QString::number(item.xref.votes));
    // At most a gap on each side of the stretch and of the spacing before the badge.
    width += 3 * kLineGap + kBadgeGap + wholeBadgeWidth() + kRowRight;
    return int(std::ceil(width));
}

PressBounce *crossReferenceRow(const ResolvedXref &item, std::function<void()> onConnect, QWidget *parent)
{
    auto *card = new DecoratedBox([] { return gradientCardDecoration(kXrefRowRadius); });
    // The badge ends the reference's line, so the verse below has the card's whole width.
    auto *details = paddedColumn(card, QMargins(kRowLeft, 12, kRowRight, 12), 4);
    auto *line = new QHBoxLayout;
    line->setSpacing(kLineGap);
    auto *label = new KitText(item.label(), {.font = rowLabelFont(), .colour = [] { return AppColors::text(); },
                                             .wrap = false});
    // The reference is never cut: the badge beside it gives way first.
    label->setMinimumWidth(label->sizeHint().width());
    line->addWidget(label);
    // A count of zero or less shows neither icon nor number, and crossReferenceRowLineWidth leaves
    // them out by the same test.
    if (item.xref.votes > 0) {
        line->addWidget(new KitIcon(QStringLiteral("trending_up"), kVotesIcon, [] { return AppColors::textMuted(); }));
        auto *votes = new KitText(QString::number(item.xref.votes),
                                  {.font = rowVotesFont(), .colour = [] { return AppColors::textMuted(); }, .wrap = false});
        // Held at its full width like the label, which leaves the badge to give up the room.
        votes->setMinimumWidth(votes->sizeHint().width());
        line->addWidget(votes);
    }
    line->addStretch(1);
    auto *badge = new CrossRefConnectBadge;
    badge->setObjectName(QStringLiteral("CrossRefConnectBadge"));
    line->addSpacing(kBadgeGap);
    line->addWidget(badge, 0, Qt::AlignTop);
    details->addLayout(line);
    if (!item.text.isEmpty()) {
        auto *text = new KitText(item.text, {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); },
                                             .maxLines = 3, .lineHeight = 1.35});
        text->setObjectName(QStringLiteral("CrossRefVerseText"));
        details->addWidget(text);
    }
    // Takes up the spare height when the card is fixed taller than its content, so the line and
    // the text stay together at the top.
    details->addStretch(1);
    setSemantics(card, item.label(), true);
    auto *bounce = new PressBounce(card, std::move(onConnect), {.pressedScale = 0.97, .hoverScale = 1.0}, parent);
    return bounce;
}

} // namespace lectorio
