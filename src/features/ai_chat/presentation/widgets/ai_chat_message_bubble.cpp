/*
 * Builds the widget tree for one chat message, in a single pass through the constructor with no
 * later update. The message's role picks one of three layouts: an error card, a question frame or
 * a reply frame, and the first two return early. For a reply, the text comes first, then the
 * citation sections, the insight chips and whichever cards are still open. Parts that a message
 * lacks leave their pointer null, so callers of the accessors must test for that. A changed
 * message needs a new bubble.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_message_bubble.h"

#include "features/ai_chat/presentation/widgets/ai_chat_bubble_paint.h"
#include "features/ai_chat/presentation/widgets/ai_chat_citation_sections.h"
#include "features/ai_chat/presentation/widgets/ai_chat_error_card.h"
#include "features/ai_chat/presentation/widgets/ai_chat_insight_chips.h"
#include "features/ai_chat/presentation/widgets/ai_chat_reply_cards.h"
#include "features/ai_chat/presentation/widgets/ai_chat_verse_chips.h"
#include "features/ai_chat/presentation/widgets/ai_markdown_text.h"
#include "services/study/bible_study_store.h"
#include "services/study/topic_by_name.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// The rounded fill behind a bubble's content.
class AiChatBubbleFrame final : public QWidget {
public:
    // The fill is kept as a callable and asked for in paintEvent, so a repaint picks up the colour
    // that is current then.
    AiChatBubbleFrame(ColourRole fill, QWidget *parent) : QWidget(parent), _fill(std::move(fill)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintAiChatBubble(painter, QRectF(rect()), _fill());
    }

private:
    ColourRole _fill;
};

// Plain selectable text: Markdown characters of a question stay as typed.
QLabel *userQuestionLabel(const QString &content, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(content);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFont(kitFont(14));
    QPalette palette = label->palette();
    // The page's background colour serves as text colour on top of the primary fill. It is read
    // once here, unlike the frame's fill.
    palette.setColor(QPalette::WindowText, AppColors::background());
    label->setPalette(palette);
    return label;
}

} // namespace

AiChatMessageSections::AiChatMessageSections(const AiChatMessage &message, const AiChatReplyServices &services,
                                             std::function<void()> onLeave, QWidget *parent)
    : QWidget(parent)
{
    auto *column = flushColumn(this, 0);
    _verses = new AiChatVerseChips(message.content, services.verseActions, this);
    column->addWidget(_verses);
    // The callback moves into this struct, so onLeave is empty from here on. Letters and
    // confessions both receive the same navigation, and later code must take the callback from
    // there.
    const AiChatChipNavigation navigation{.router = services.verseActions.router, .onLeave = std::move(onLeave)};
    _letters = new AiChatResourceChips(message.content, services.letterRefs, navigation, this);
    column->addWidget(_letters);
    _confessions = new AiChatConfessionChips(message.confessions, navigation, this);
    column->addWidget(_confessions);
    // Both the gap of 10 and the card depend on the message having positions. Without them
    // positionsCard() stays null and no blank space is left.
    if (message.positions) {
        column->addSpacing(10);
        _positions = new AiChatPositionsCard(*message.positions, this);
        column->addWidget(_positions);
    }
}

// The message is moved into _message before the body runs, so the body must read _message and not
// the parameter.
AiChatMessageBubble::AiChatMessageBubble(AiChatMessage message, const AiChatReplyServices &services,
                                         AiChatBubbleActions actions, QWidget *parent)
    : QWidget(parent), _message(std::move(message))
{
    setObjectName(QStringLiteral("AiChatMessageBubble"));
    auto *row = paddedRow(this, QMargins(0, 0, 0, 10), 0);
    if (_message.role == AiChatRole::error) {
        _error = new AiChatErrorCard(_message.content, std::move(actions.onRetry), this);
        row->addWidget(_error);
        // Nothing below runs for a failure: the sections, the chips and the other cards keep their
        // null defaults.
        return;
    }
    const bool fromUser = _message.role == AiChatRole::user;
    auto *frame = new AiChatBubbleFrame(fromUser ? ColourRole(&AppColors::primary) : ColourRole(&AppColors::surface), this);
    auto *column = paddedColumn(frame, QMargins(14, 10, 14, 10), 0);
    if (fromUser) {
        column->addWidget(userQuestionLabel(_message.content, frame));
        // Maximum makes the size hint the upper limit, so a short question gets a narrow bubble.
        // The stretches of 1 and 6 limit a long one: in a row 700 wide it gets about 600, and 100
        // stays free on the left.
        frame->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        row->addStretch(1);
        row->addWidget(frame, 6);
        return;
    }
    column->addWidget(new AiMarkdownText(_message.content, &AppColors::text, frame));
    // onLeave is copied here, not moved, because the insight chips below need it too.
    _sections = new AiChatMessageSections(_message, services, actions.onLeave, frame);
    column->addWidget(_sections);
    const QList<Topic> topics = services.verseActions.study ? services.verseActions.study->topics() : QList<Topic>{};
    // Taken from the proposal whether or not it is resolved, and under the stored topic names.
    const QStringList applied = _message.proposal ? _message.proposal->topics : QStringList{};
    _insights = new AiChatInsightChips(_message.content, applied,
                                       {.app = services.app,
                                        .study = services.verseActions.study,
                                        .router = services.verseActions.router,
                                        .confirm = {},
                                        .launch = {}},
                                       actions.onLeave, frame);
    column->addWidget(_insights);
    // The resolved flags of the three cards are read once, at this point.
    if (_message.proposal && !_message.proposalResolved) {
        // The topics as the user knows them: a renamed built-in topic under its new name.
        AiChatProposal shown = *_message.proposal;
        // Only the copy gets the displayed names; _message keeps the stored ones, which message()
        // hands out.
        shown.topics = topicNamesAsShown(topics, shown.topics);
        _proposal = new AiChatProposalCard(shown, actions.onProposalAction, frame);
        column->addWidget(_proposal);
    }
    if (_message.featureProposal && !_message.featureProposalResolved) {
        _feature = new AiChatFeatureProposalCard(*_message.featureProposal, actions.onFeatureProposalAction, false, frame);
        column->addWidget(_feature);
    }
    if (_message.followup && !_message.followupResolved) {
        _followup = new AiChatFollowupCard(actions.onFollowupAction, frame);
        column->addWidget(_followup);
    }
    row->addWidget(frame);
}

} // namespace lectorio
