#pragma once

// An empty conversation: three starter questions and a line on what the
// answers draw on; without an account server, why there is no one to ask.

#include <QList>
#include <QWidget>

#include <functional>

namespace lectorio {

class AiChatStarterChip;
class KitText;

struct AiChatStarter {
    QString label;
    QString question;
};

[[nodiscard]] const QList<AiChatStarter> &aiChatStarters();

class AiChatEmptyState final : public QWidget {
    Q_OBJECT
public:
    explicit AiChatEmptyState(std::function<void(const QString &question)> onSuggestion, QWidget *parent = nullptr);

    [[nodiscard]] const QList<AiChatStarterChip *> &chips() const { return _chips; }
    // Why the assistant is off, in place of the starters; empty when it is on.
    [[nodiscard]] QString notice() const;

private:
    QList<AiChatStarterChip *> _chips;
    KitText *_notice = nullptr;
};

// A rounded pill with a starter's label in the primary colour.
class AiChatStarterChip final : public QWidget {
    Q_OBJECT
public:
    AiChatStarterChip(QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    void tap();
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString _label;
    std::function<void()> _onTap;
};

} // namespace lectorio
