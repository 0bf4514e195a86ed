#pragma once

// A failed reply: a cloud-off icon and the notice, with "Try again" unless
// the notice asks the user to sign in.

#include <QWidget>

#include <functional>

namespace lectorio {

class AiChatErrorCard final : public QWidget {
    Q_OBJECT
public:
    AiChatErrorCard(const QString &text, std::function<void()> onRetry, QWidget *parent = nullptr);

    [[nodiscard]] const QString &text() const { return _text; }
    // None for a notice that cannot be retried.
    [[nodiscard]] QWidget *retryButton() const { return _retry; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    QWidget *_retry = nullptr;
};

} // namespace lectorio
