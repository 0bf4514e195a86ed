#pragma once

// The assistant's input row: a text pill that grows to four lines and a
// round send button, dimmed until there is text to send. Return sends,
// Shift+Return breaks the line; nothing is taken while a reply streams.

#include <QPlainTextEdit>
#include <QWidget>

#include <functional>

namespace lectorio {

class PaintedIconButton;

class AiChatInputField final : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 4;

    explicit AiChatInputField(QWidget *parent = nullptr);

    // One line high at first, up to four; more scrolls inside.
    [[nodiscard]] int wantedHeight() const;

Q_SIGNALS:
    void submitted();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

class AiChatInput final : public QWidget {
    Q_OBJECT
public:
    AiChatInput(QString hint, std::function<void()> onSend, QWidget *parent = nullptr);

    [[nodiscard]] AiChatInputField *field() const { return _field; }
    [[nodiscard]] PaintedIconButton *sendButton() const { return _send; }
    [[nodiscard]] QString text() const { return _field->toPlainText(); }
    void setText(const QString &text);
    void setEnabledForSending(bool enabled);
    [[nodiscard]] bool hasText() const { return _hasText; }
    [[nodiscard]] bool canSend() const { return _hasText && _enabled; }

Q_SIGNALS:
    void textChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onEdited();
    void refreshSend();
    void send();

    AiChatInputField *_field;
    PaintedIconButton *_send;
    std::function<void()> _onSend;
    bool _hasText = false;
    bool _enabled = true;
};

} // namespace lectorio
