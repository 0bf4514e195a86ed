/*
 * Typing drives two chains from the field's textChanged signal: the field sets its own height to
 * its laid-out lines, and the row tracks whether there is sendable text and passes the edit on.
 * Return and the button both end in send(), which checks canSend() and leaves the field's text in
 * place for the callback to handle. The field itself is transparent; the row paints the pill from
 * the field's geometry.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_input.h"

#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr int kInputPillRadius = 20;
constexpr int kSendButtonSize = 40;

} // namespace

AiChatInputField::AiChatInputField(QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("AiChatInputField"));
    setFrameShape(QFrame::NoFrame);
    setFont(kitFont(14));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A fifth line scrolls inside, under the wheel, without a bar in the pill.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    document()->setDocumentMargin(2);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, AppColors::text());
    palette.setColor(QPalette::PlaceholderText, AppColors::textMuted());
    palette.setColor(QPalette::Base, Qt::transparent);
    setPalette(palette);
    // The parent draws the pill around this field, so a change of height must repaint the parent
    // too.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        setFixedHeight(wantedHeight());
        if (parentWidget())
            parentWidget()->update();
    });
    setFixedHeight(wantedHeight());
}

int AiChatInputField::wantedHeight() const
{
    const double line = QFontMetricsF(font()).lineSpacing();
    int lines = 0;
    // A block is a paragraph, and its layout counts the wrapped lines. One not laid out yet
    // reports none and still counts as one. Two paragraphs wrapped to 3 and 2 lines make 5,
    // clamped to 4.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    lines = std::clamp(lines, 1, kMaxLines);
    return int(std::ceil(lines * line + 2 * document()->documentMargin() + 8));
}

void AiChatInputField::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Returning before the base class keeps the line break out of the text. Ctrl+Return sends as
    // well, since Shift alone is tested.
    if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
        Q_EMIT submitted();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

AiChatInput::AiChatInput(QString hint, std::function<void()> onSend, QWidget *parent)
    : QWidget(parent), _field(new AiChatInputField(this)), _onSend(std::move(onSend))
{
    setObjectName(QStringLiteral("AiChatInput"));
    auto *row = paddedRow(this, QMargins(12 + 14, 8 + 4, 0, 14 + 4), 0);
    _field->setPlaceholderText(hint);
    row->addWidget(_field, 1, Qt::AlignVCenter);
    // The pill's right inset, the gap and the button.
    row->addSpacing(14 + 8);
    _send = new PaintedIconButton(QSize(kSendButtonSize, kSendButtonSize), {}, {}, this);
    _send->setTip(QStringLiteral("Send"));
    auto *buttonBox = new QVBoxLayout;
    buttonBox->setContentsMargins(0, 0, 12, 0);
    buttonBox->addWidget(_send);
    row->addLayout(buttonBox);
    row->setAlignment(buttonBox, Qt::AlignBottom);
    // refreshSend() dereferences _send, so these connections follow the button's creation.
    connect(_field, &QPlainTextEdit::textChanged, this, &AiChatInput::onEdited);
    connect(_field, &AiChatInputField::submitted, this, &AiChatInput::send);
    refreshSend();
}

void AiChatInput::setText(const QString &text) { _field->setPlainText(text); }

void AiChatInput::setEnabledForSending(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    // Read-only blocks typing but Return still emits submitted(), so send() relies on canSend() to
    // refuse it.
    _field->setReadOnly(!enabled);
    refreshSend();
}

void AiChatInput::onEdited()
{
    const QString text = _field->toPlainText();
    const bool hasText = !text.trimmed().isEmpty();
    // The button is restyled when the text turns from blank to non-blank or back, not on each
    // keystroke. This precedes the signal, so listeners already see the new canSend().
    if (hasText != _hasText) {
        _hasText = hasText;
        refreshSend();
    }
    Q_EMIT textChanged(text);
}

void AiChatInput::refreshSend()
{
    const bool active = canSend();
    const QColor fill = active ? AppColors::primary() : withAlpha(AppColors::primary(), 0.4);
    _send->setLook({.icon = QStringLiteral("arrow_upward"), .iconSize = 20, .iconColour = AppColors::background(),
                    .fill = fill});
    _send->setAction(active ? std::function<void()>([this] { send(); }) : std::function<void()>());
}

void AiChatInput::send()
{
    if (canSend() && _onSend)
        _onSend();
}

void AiChatInput::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Around the field: 14 beside it, 4 above and below.
    const QRect field = _field->geometry();
    // The numbers mirror the row's margins: a field at x 26, 200 wide, gives a pill from 12 to
    // 240, and the button starts at 248 after the gap of 8.
    const QRect pill(12, field.top() - 4, field.width() + 28, field.height() + 8);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(QRectF(pill).adjusted(0.5, 0.5, -0.5, -0.5), kInputPillRadius, kInputPillRadius);
}

} // namespace lectorio
