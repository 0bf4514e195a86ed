/*
 * Builds the sections that can follow a reply's text. The two chip sections lay out through the
 * same helper and stay collapsed while they have nothing to show; the letters can arrive after
 * construction by a signal, while the confessions are settled in the constructor. A tap on a chip
 * with a route goes through the navigation struct, which waits until the tap is over, closes the
 * host and then pushes the route. The positions card is laid out once from its data and paints its
 * own frame behind the texts.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_citation_sections.h"

#include "features/ai_chat/application/ai_chat_resource_letters.h"
#include "features/ai_chat/presentation/widgets/ai_chat_section_header.h"
#include "shared/navigation/router.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

// These measures are shared by the chip's sizeHint and paintEvent. Change them here and not in one
// of the two, or the label no longer fits the pill that was measured for it.
constexpr double kCitationChipPadX = 11;
constexpr double kCitationChipPadY = 7;
constexpr double kCitationChipIcon = 14;
constexpr double kCitationChipGap = 5;
constexpr double kCitationChipSpacing = 6;

// One source for the font, so that the width measured in sizeHint is the width drawn in
// paintEvent.
QFont citationChipFont() { return kitFont(12.5, 700); }

// A section: 10 above, the header, then the chips wrapped 6 apart.
WrapLayout *buildChipSection(QWidget *section, const QString &icon, const QString &title)
{
    // The returned layout belongs to an inner host widget, not to the section. Callers parent
    // their chips to wrap->parentWidget(), which is that host. Call it once per section, as it
    // sets up the section's column.
    auto *column = paddedColumn(section, QMargins(0, 10, 0, 0), 6);
    column->addWidget(new AiChatSectionHeader(icon, title, section));
    auto *chips = new QWidget(section);
    auto *wrap = new WrapLayout(kCitationChipSpacing, kCitationChipSpacing, Qt::AlignLeft, chips);
    wrap->setContentsMargins(0, 0, 0, 0);
    column->addWidget(chips);
    return wrap;
}

void collapseSection(QWidget *section)
{
    // Hiding takes the section out of its parent's layout, and the Ignored policy drops its size
    // hint as well. Whoever fills a collapsed section later has to reverse both steps, as
    // showLetters does at its end.
    section->hide();
    section->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

// The prevalence as a small tinted pill.
class PrevalenceTag final : public QWidget {
public:
    PrevalenceTag(AiChatPrevalenceLook look, QWidget *parent) : QWidget(parent), _look(std::move(look))
    {
        // Fixed, so that the position's label beside it, which has the stretch, takes the rest of
        // the row.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // Same font as in paintEvent. The 16 and 6 are the padding of both sides together, 8 left
        // and right and 3 above and below; a text 48.2 wide gives 64.2, rounded up to 65 so that
        // nothing is cut.
        const QFontMetricsF metrics(kitFont(10.5, 700));
        return {int(std::ceil(metrics.horizontalAdvance(_look.text) + 16)), int(std::ceil(metrics.height() + 6))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        paintPill(painter, rect(), withAlpha(_look.colour, 0.12), withAlpha(_look.colour, 0.45));
        painter.setFont(kitFont(10.5, 700));
        painter.setPen(_look.colour);
        painter.drawText(rect(), Qt::AlignCenter, _look.text);
    }

private:
    AiChatPrevalenceLook _look;
};

} // namespace

// The tint is a function and not a colour: it is called on each paint, so a repaint picks up
// whatever the palette returns by then.
AiChatCitationChip::AiChatCitationChip(QString icon, QString label, QColor (*tint)(), std::function<void()> onTap,
                                       QWidget *parent)
    : IconLabelSurface(std::move(icon), std::move(label), std::move(onTap), parent), _tint(tint)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The parameter named label has been moved from by now and hides the method of the same name,
    // hence this->label().
    setSemantics(this, this->label(), true);
}

QSize AiChatCitationChip::sizeHint() const
{
    // The width is 41 plus the text: 11 + 14 + 5 before it and 11 after. A text of 100.3 gives
    // 141.3, so 142; the text counts for 240 at most, which caps the chip at 281.
    const QFontMetricsF metrics(citationChipFont());
    const double text = std::min<double>(metrics.horizontalAdvance(label()), kMaxLabelWidth);
    return {int(std::ceil(kCitationChipPadX + kCitationChipIcon + kCitationChipGap + text + kCitationChipPadX)),
            int(std::ceil(std::max(kCitationChipIcon, metrics.height()) + 2 * kCitationChipPadY))};
}

void AiChatCitationChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor tint = _tint();
    paintPill(painter, rect(), withAlpha(tint, isPressed() ? 0.18 : 0.10), withAlpha(tint, 0.45));
    paintIcon(painter, QRectF(kCitationChipPadX, (height() - kCitationChipIcon) / 2, kCitationChipIcon, kCitationChipIcon),
              icon(), std::nullopt, tint, kCitationChipIcon);
    const QFont font = citationChipFont();
    painter.setFont(font);
    painter.setPen(tint);
    const double left = kCitationChipPadX + kCitationChipIcon + kCitationChipGap;
    // One pixel of slack keeps rounding from cutting a label that fits. With a text of 100.3 the
    // chip is 142 wide and the room is 142 - 30 - 11 + 1 = 102; a label wider than the room gets
    // an ellipsis.
    const double room = width() - left - kCitationChipPadX + 1;
    painter.drawText(QRectF(left, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     kitElidedText(label(), font, room));
}

void AiChatChipNavigation::open(const QString &location) const
{
    const QPointer<Router> target = router;
    // Without a router nothing happens at all: the host is not closed either, so the user is not
    // left without a page.
    if (!target)
        return;
    // After the tap: leaving may delete the chip still handling it.
    deferCall(target, [target, leave = onLeave, location] {
        // Works on copies, since the struct itself may sit in the callback of a chip that is gone
        // by now.
        if (leave)
            leave();
        // Tested again, because the router may have been destroyed between the tap and this point
        // or by leaving.
        if (target)
            target->push(location);
    });
}

AiChatResourceChips::AiChatResourceChips(const QString &content, QPointer<PersonalLetterRefsStore> letterRefs,
                                         AiChatChipNavigation navigation, QWidget *parent)
    : QWidget(parent), _letters(new AiChatResourceLetters(content, std::move(letterRefs), this)),
      _navigation(std::move(navigation))
{
    // Must come before showLetters, which makes the section visible again if letters are already
    // there.
    collapseSection(this);
    connect(_letters, &AiChatResourceLetters::settled, this, &AiChatResourceChips::showLetters);
    // Covers letters that are present at once; the connection above covers those that come later.
    showLetters();
}

void AiChatResourceChips::showLetters()
{
    // Runs for each settled signal. Without letters the flag stays false, so a later signal can
    // still fill the section; once filled, it is never built a second time.
    if (_shown || _letters->letters().isEmpty())
        return;
    _shown = true;
    WrapLayout *wrap = buildChipSection(this, QStringLiteral("mail_outline"), QStringLiteral("LETTERS"));
    for (const AssistantSourceItem &letter : _letters->letters()) {
        // A letter without a route still gets its chip, with an empty route that the tap below
        // ignores.
        const QString route = letter.route.value_or(QString());
        // A copy for the chip's callback, which then needs no pointer back to this section.
        const AiChatChipNavigation navigation = _navigation;
        wrap->addWidget(new AiChatCitationChip(QStringLiteral("mail_outline"), letter.title, &AppColors::accent,
                                               [navigation, route] {
                                                   if (!route.isEmpty())
                                                       navigation.open(route);
                                               },
                                               wrap->parentWidget()));
    }
    // Undoes collapseSection, policy first and then visibility.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    show();
}

// The search is recursive, which it has to be: the chips are children of the inner host, not of
// the section.
QList<AiChatCitationChip *> AiChatResourceChips::chips() const { return findChildren<AiChatCitationChip *>(); }
bool AiChatResourceChips::isLoading() const { return _letters->isLoading(); }

AiChatConfessionChips::AiChatConfessionChips(const QList<AiChatConfessionCite> &citations,
                                             AiChatChipNavigation navigation, QWidget *parent)
    : QWidget(parent)
{
    // Filtered before anything is built, so that the header never stands over an empty row. Three
    // citations of which one has no route give two chips.
    QList<std::pair<QString, QString>> shown;
    for (const AiChatConfessionCite &cite : citations)
        if (const std::optional<QString> route = cite.appRoute())
            shown.append({cite.label, *route});
    if (shown.isEmpty()) {
        collapseSection(this);
        return;
    }
    WrapLayout *wrap = buildChipSection(this, QStringLiteral("menu_book"), QStringLiteral("CONFESSIONS"));
    for (const auto &[label, route] : shown)
        wrap->addWidget(new AiChatCitationChip(QStringLiteral("account_balance"), label, &AppColors::primary,
                                               [navigation, route] { navigation.open(route); }, wrap->parentWidget()));
}

QList<AiChatCitationChip *> AiChatConfessionChips::chips() const { return findChildren<AiChatCitationChip *>(); }

AiChatPrevalenceLook aiChatPrevalenceLook(AssistantPositionPrevalence prevalence)
{
    // Contested leaves the switch and shares the last return with any value outside the named
    // ones, so the function always has a result.
    switch (prevalence) {
    case AssistantPositionPrevalence::dominant:
        return {QStringLiteral("Dominant"), AppColors::primary()};
    case AssistantPositionPrevalence::common:
        return {QStringLiteral("Common"), AppColors::accent()};
    case AssistantPositionPrevalence::minority:
        return {QStringLiteral("Minority"), AppColors::secondary()};
    case AssistantPositionPrevalence::contested:
        break;
    }
    return {QStringLiteral("Contested"), AppColors::textMuted()};
}

AiChatPositionsCard::AiChatPositionsCard(const AssistantPositions &positions, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AiChatPositionsCard"));
    // The bottom margin is just 4 because each position ends with a spacing of 8, which makes 12
    // below the last one, the same as at the sides.
    auto *outer = paddedColumn(this, QMargins(12, 10, 12, 4), 0);
    outer->addWidget(new AiChatSectionHeader(QStringLiteral("balance"), QStringLiteral("REFORMED POSITIONS"), this));
    outer->addSpacing(2);
    QFont subtitleFont = kitFont(10);
    subtitleFont.setItalic(true);
    outer->addWidget(new KitText(QStringLiteral("within Westminster & Scots bounds"),
                                 {.font = subtitleFont, .colour = &AppColors::textMuted}, this));
    outer->addSpacing(8);
    QFont proponentsFont = kitFont(11.5);
    proponentsFont.setItalic(true);
    for (const AssistantPosition &position : positions.positions) {
        auto *top = new QHBoxLayout;
        top->setSpacing(8);
        // The stretch of 1 goes to the label, and the tag is held at the top so that it stays by
        // the first line if the label wraps.
        top->addWidget(new KitText(position.label, {.font = kitFont(13.5, 700), .colour = &AppColors::text}, this), 1);
        top->addWidget(new PrevalenceTag(aiChatPrevalenceLook(position.prevalence), this), 0, Qt::AlignTop);
        outer->addLayout(top);
        // Empty summaries and proponents add no widget, so they leave no blank line.
        if (!position.summary.isEmpty())
            outer->addWidget(new KitText(position.summary, {.font = kitFont(12.5), .colour = &AppColors::textSecondary,
                                                            .lineHeight = 1.35},
                                         this));
        if (!position.proponents.isEmpty())
            outer->addWidget(new KitText(position.proponents.join(QStringLiteral(" \u00B7 ")),
                                         {.font = proponentsFont, .colour = &AppColors::textMuted}, this));
        outer->addSpacing(8);
    }
}

QStringList AiChatPositionsCard::shownTexts() const
{
    // The order is that in which the children were created, so the constructor has to create its
    // texts from top to bottom.
    QStringList texts;
    for (KitText *text : findChildren<KitText *>())
        texts << text->text();
    return texts;
}

void AiChatPositionsCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half pixel inset puts a one pixel outline on whole pixels, inside the widget's edge.
    paintBoxDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), stainedGlassCardDecoration(12), false);
}

} // namespace lectorio
