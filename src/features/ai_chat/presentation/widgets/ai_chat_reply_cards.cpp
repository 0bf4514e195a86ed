/*
 * Builds the question cards on a shared shell that is filled from top to bottom, so the order of
 * addBody and addButtons calls in a card's constructor is the order on screen. The base
 * constructor has to run first, since addBody finds the shell as the first item of the outer
 * layout. A tap travels from the button's closure to the card's action callback as a fixed string
 * such as "yes", and the card itself does not change in response. Proposal texts are copied into
 * labels at construction, so a proposal that changes later needs a new card.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_reply_cards.h"

#include "features/ai_chat/presentation/widgets/ai_chat_card_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

// Given to the wrap layout for both of its spacings, so the two stay equal.
constexpr double kReplyCardButtonGap = 8;
constexpr double kAnalyzeButtonHeight = 38;

// Weight 400 gives running text; the cards pass 600 for the line that names the passages or the
// subject.
KitTextStyle replyCardBodyStyle(ColourRole colour, int weight = 400)
{
    return {.font = kitFont(12.5, weight), .colour = std::move(colour), .lineHeight = 1.4};
}

KitTextStyle replyCardCaptionStyle() { return {.font = kitFont(11, 600), .colour = &AppColors::textMuted}; }

// Paints the shell behind a reply card's column.
class ReplyCardShell final : public QWidget {
public:
    // The outline strength is the only thing that differs between shells: 0.4 for the two proposal
    // cards, 0.3 for the follow-up.
    ReplyCardShell(double outlineAlpha, QWidget *parent) : QWidget(parent), _outlineAlpha(outlineAlpha) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(withAlpha(AppColors::primary(), _outlineAlpha), 1));
        painter.setBrush(withAlpha(AppColors::primary(), 0.08));
        // A 1 px pen is centred on its path, so the rectangle is pulled in by half a pixel. At a
        // width of 200 the path runs from 0.5 to 199.5 and the stroke covers whole pixels inside
        // the widget; without this its outer half would be cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    double _outlineAlpha;
};

} // namespace

// Yields at most two parts, because the topics are joined into one entry first. A note counts when
// either its content or its title is present. With no note and the topics Grace and Faith the
// result is "+ Grace, Faith"; the leading plus is added only when there is a part to follow it.
QString aiChatProposalExtras(const AiChatProposal &proposal)
{
    QStringList extras;
    if (!proposal.noteContent.isEmpty() || !proposal.noteTitle.isEmpty())
        extras << QStringLiteral("a note");
    if (!proposal.topics.isEmpty())
        extras << proposal.topics.join(QStringLiteral(", "));
    return extras.isEmpty() ? QString() : QStringLiteral("+ ") + extras.join(QStringLiteral("  +  "));
}

AiChatAnalyzeConnectionButton::AiChatAnalyzeConnectionButton(std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    // The width follows the card, while the height stays at the one from sizeHint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The label is painted by hand and no child widget carries it, so the name has to be set here
    // as well. Keep it equal to the text in paintEvent.
    setSemantics(this, QStringLiteral("Analyze Reference"), true);
}

QSize AiChatAnalyzeConnectionButton::sizeHint() const { return {200, int(kAnalyzeButtonHeight)}; }

// Icon, gap and label are centred as one group, which is why the label is measured before anything
// is placed. At a width of 200 with a label 120 wide, left is (200 - 16 - 6 - 120) / 2 = 29 and
// the text starts at 51.
void AiChatAnalyzeConnectionButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor primary = AppColors::primary();
    painter.setPen(QPen(withAlpha(primary, 0.7), 1));
    painter.setBrush(withAlpha(primary, isPressed() ? 0.18 : 0.10));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const QFont font = kitFont(13, 700);
    const QString label = QStringLiteral("Analyze Reference");
    const double textWidth = QFontMetricsF(font).horizontalAdvance(label);
    const double iconSize = 16;
    const double left = (width() - iconSize - 6 - textWidth) / 2;
    paintIcon(painter, QRectF(left, (height() - iconSize) / 2, iconSize, iconSize), QStringLiteral("auto_awesome"),
              std::nullopt, primary, iconSize);
    painter.setFont(font);
    painter.setPen(primary);
    // The 2 px beyond the measured width leave room for rounding, so the last letter is not
    // clipped.
    painter.drawText(QRectF(left + iconSize + 6, 0, textWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
}

// Lays down the frame that addBody relies on: the shell as the only item of the outer column, and
// a vertical column inside the shell that starts with the title row. The 8 px top margin belongs
// to the outer widget, so it stays unpainted and separates the card from what stands above.
AiChatReplyCard::AiChatReplyCard(const QString &icon, QString title, double outlineAlpha, QWidget *parent)
    : QWidget(parent), _title(std::move(title))
{
    auto *outer = paddedColumn(this, QMargins(0, 8, 0, 0), 0);
    auto *shell = new ReplyCardShell(outlineAlpha, this);
    outer->addWidget(shell);
    auto *column = paddedColumn(shell, QMargins(12, 10, 12, 12), 8);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    // Without an icon nothing is added, so the title starts at the left edge with no empty slot
    // before it.
    if (!icon.isEmpty())
        titleRow->addWidget(new KitIcon(icon, 16, &AppColors::primary, shell), 0, Qt::AlignVCenter);
    titleRow->addWidget(new KitText(_title, {.font = kitFont(13, 700), .colour = &AppColors::text}, shell), 1);
    column->addLayout(titleRow);
}

// Appends below whatever the card already holds. The body may come without a parent: it is handed
// to the shell, which then owns it.
void AiChatReplyCard::addBody(QWidget *body)
{
    QWidget *shell = layout()->itemAt(0)->widget();
    body->setParent(shell);
    // Depends on the shell's layout being a QVBoxLayout; with another layout type the cast gives
    // null and this call would crash.
    qobject_cast<QVBoxLayout *>(shell->layout())->addWidget(body);
}

// Each pair is a label and the action string reported for it. Icons are matched to the pairs by
// position, and a list that is shorter or empty is allowed because value() returns an empty string
// past its end.
void AiChatReplyCard::addButtons(const QList<std::pair<QString, QString>> &labelsAndActions, const QStringList &icons,
                                 AiChatCardAction onAction)
{
    auto *row = new QWidget;
    auto *wrap = new WrapLayout(kReplyCardButtonGap, kReplyCardButtonGap, Qt::AlignLeft, row);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (qsizetype i = 0; i < labelsAndActions.size(); ++i) {
        const auto &[label, action] = labelsAndActions.at(i);
        // The first button is the one flagged true. Each closure keeps its own copy of the
        // callback and the action, since both the loop variables and the parameter are gone by the
        // time of a tap.
        auto *button = new AiChatCardButton(label, i == 0, icons.value(i), [onAction, action] {
            if (onAction)
                onAction(action);
        }, row);
        wrap->addWidget(button);
        _buttons << button;
    }
    addBody(row);
}

// Compares the whole label, case included, and returns the first match or null when no button
// carries it.
AiChatCardButton *AiChatReplyCard::button(const QString &label) const
{
    for (AiChatCardButton *button : _buttons)
        if (button->label() == label)
            return button;
    return nullptr;
}

AiChatProposalCard::AiChatProposalCard(const AiChatProposal &proposal, AiChatCardAction onAction, QWidget *parent)
    : AiChatReplyCard(QStringLiteral("hub"), QStringLiteral("Create this connection?"), 0.4, parent)
{
    setObjectName(QStringLiteral("AiChatProposalCard"));
    auto *body = new QWidget;
    auto *lines = flushColumn(body, 0);
    _passages = new KitText(proposal.from + QStringLiteral("  \u2194  ") + proposal.to,
                            replyCardBodyStyle(&AppColors::text, 600), body);
    lines->addWidget(_passages);
    // The extras line is created only when there is text for it, so _extras stays null for a bare
    // link and extrasText then returns an empty string.
    if (const QString extras = aiChatProposalExtras(proposal); !extras.isEmpty()) {
        _extras = new KitText(extras, replyCardBodyStyle(&AppColors::textSecondary), body);
        lines->addWidget(_extras);
    }
    addBody(body);
    // Copies the callback, so this has to come before addButtons, which receives it by move.
    _analyze = new AiChatAnalyzeConnectionButton([onAction] {
        if (onAction)
            onAction(QStringLiteral("analyze"));
    });
    addBody(_analyze);
    addButtons({{QStringLiteral("Yes"), QStringLiteral("yes")},
                {QStringLiteral("No"), QStringLiteral("no")},
                {QStringLiteral("Discuss further"), QStringLiteral("discuss")},
                {QStringLiteral("Change subject"), QStringLiteral("change_subject")}},
               {}, std::move(onAction));
}

QString AiChatProposalCard::passagesText() const { return _passages->text(); }
QString AiChatProposalCard::extrasText() const { return _extras ? _extras->text() : QString(); }

namespace {

// What differs between the kinds of feature proposal, gathered so that the card's constructor
// needs no branches on the kind.
struct FeatureCardLook {
    QString icon;
    QString title;
    QString subject;
    QString body;
    QString caption;
};

// Every kind other than a topic scan gets the sermon look. There the subject falls back to the
// address when the title is empty, so the user still sees what would be summarized.
FeatureCardLook featureCardLook(const AiChatFeatureProposal &proposal)
{
    if (proposal.kind == AiChatFeatureProposalKind::topicScan)
        return {QStringLiteral("sell"), QStringLiteral("Create & explore this topic?"), proposal.name,
                proposal.definition, QStringLiteral("Opens the scan setup")};
    return {QStringLiteral("play_circle_outline"), QStringLiteral("Summarize this sermon into your Journal?"),
            proposal.title.isEmpty() ? proposal.url : proposal.title, proposal.reason,
            QStringLiteral("cited notes land in your Journal")};
}

} // namespace

AiChatFeatureProposalCard::AiChatFeatureProposalCard(const AiChatFeatureProposal &proposal, AiChatCardAction onAction,
                                                     bool writing, QWidget *parent)
    : AiChatReplyCard(featureCardLook(proposal).icon, featureCardLook(proposal).title, 0.4, parent)
{
    setObjectName(QStringLiteral("AiChatFeatureProposalCard"));
    const FeatureCardLook look = featureCardLook(proposal);
    auto *body = new QWidget;
    auto *lines = flushColumn(body, 0);
    // The ellipsis holds the subject's place only while the proposal is still being written; a
    // finished proposal with an empty subject keeps an empty line.
    const QString subject = writing && look.subject.isEmpty() ? QStringLiteral("\u2026") : look.subject;
    // Subject and body share the four lines: one for the subject, three for the body.
    KitTextStyle subjectStyle = replyCardBodyStyle(&AppColors::text, 600);
    subjectStyle.wrap = false;
    _subject = new KitText(subject, subjectStyle, body);
    lines->addWidget(_subject);
    if (!look.body.isEmpty()) {
        KitTextStyle bodyStyle = replyCardBodyStyle(&AppColors::textSecondary);
        bodyStyle.maxLines = 3;
        _body = new KitText(look.body, bodyStyle, body);
        lines->addWidget(_body);
    }
    addBody(body);
    // A preview ends here with its own caption. The callback is never attached, so an unfinished
    // proposal cannot be accepted.
    if (writing) {
        _caption = new KitText(QStringLiteral("Writing the proposal\u2026"), replyCardCaptionStyle());
        addBody(_caption);
        return;
    }
    addButtons({{QStringLiteral("Yes"), QStringLiteral("yes")}, {QStringLiteral("No"), QStringLiteral("no")}}, {},
               std::move(onAction));
    // Follows the buttons so that the hint stands beneath them.
    _caption = new KitText(look.caption, replyCardCaptionStyle());
    addBody(_caption);
}

QString AiChatFeatureProposalCard::subjectText() const { return _subject->text(); }
QString AiChatFeatureProposalCard::bodyText() const { return _body ? _body->text() : QString(); }
// Both paths of the constructor set the caption, so unlike the body it needs no null check.
QString AiChatFeatureProposalCard::captionText() const { return _caption->text(); }

AiChatFollowupCard::AiChatFollowupCard(AiChatCardAction onAction, QWidget *parent)
    : AiChatReplyCard(QString(), QStringLiteral("What next?"), 0.3, parent)
{
    setObjectName(QStringLiteral("AiChatFollowupCard"));
    addButtons({{QStringLiteral("Open on map"), QStringLiteral("open_map")},
                {QStringLiteral("Connect another passage"), QStringLiteral("connect_more")},
                {QStringLiteral("Suggest topics"), QStringLiteral("add_topics")},
                {QStringLiteral("Done"), QStringLiteral("done")}},
               {QStringLiteral("account_tree"), QStringLiteral("add_link"), QStringLiteral("label"), QString()},
               std::move(onAction));
}

} // namespace lectorio
