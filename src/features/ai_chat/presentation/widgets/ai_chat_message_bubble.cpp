#include "features/ai_chat/presentation/widgets/ai_chat_message_bubble.h"

#include "features/ai_chat/presentation/widgets/ai_chat_bubble_paint.h"
#include "features/ai_chat/presentation/widgets/ai_chat_error_card.h"
#include "features/ai_chat/presentation/widgets/ai_chat_verse_chips.h"
#include "features/ai_chat/presentation/widgets/ai_markdown_text.h"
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
    palette.setColor(QPalette::WindowText, AppColors::background());
    label->setPalette(palette);
    return label;
}

} // namespace

AiChatMessageSections::AiChatMessageSections(const QString &content, VerseActionsServices services, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _verses = new AiChatVerseChips(content, std::move(services), this);
    column->addWidget(_verses);
}

AiChatMessageBubble::AiChatMessageBubble(AiChatMessage message, VerseActionsServices services,
                                         std::function<void()> onRetry, QWidget *parent)
    : QWidget(parent), _message(std::move(message))
{
    setObjectName(QStringLiteral("AiChatMessageBubble"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 10);
    row->setSpacing(0);
    if (_message.role == AiChatRole::error) {
        _error = new AiChatErrorCard(_message.content, std::move(onRetry), this);
        row->addWidget(_error);
        return;
    }
    const bool fromUser = _message.role == AiChatRole::user;
    auto *frame = new AiChatBubbleFrame(fromUser ? ColourRole(&AppColors::primary) : ColourRole(&AppColors::surface), this);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(0);
    if (fromUser) {
        column->addWidget(userQuestionLabel(_message.content, frame));
        frame->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        row->addStretch(1);
        row->addWidget(frame, 6);
        return;
    }
    column->addWidget(new AiMarkdownText(_message.content, &AppColors::text, frame));
    _sections = new AiChatMessageSections(_message.content, std::move(services), frame);
    column->addWidget(_sections);
    row->addWidget(frame);
}

} // namespace lectorio
