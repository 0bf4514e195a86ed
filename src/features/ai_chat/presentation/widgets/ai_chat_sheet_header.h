#pragma once

// Above the assistant's conversation: the sheet's drag handle (in the sheet
// only) and the strip with the title and "Past chats", "New chat", "Close".

#include <QWidget>

#include <functional>

namespace lectorio {

class KitText;
class PaintedIconButton;

class AiChatSheetHandle final : public QWidget {
    Q_OBJECT
public:
    explicit AiChatSheetHandle(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

struct AiChatSheetHeaderActions {
    std::function<void()> onHistory;
    std::function<void()> onNew;
    std::function<void()> onClose;
};

class AiChatSheetHeader final : public QWidget {
    Q_OBJECT
public:
    AiChatSheetHeader(const QString &title, AiChatSheetHeaderActions actions, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    [[nodiscard]] QString title() const;
    [[nodiscard]] PaintedIconButton *historyButton() const { return _history; }
    [[nodiscard]] PaintedIconButton *newButton() const { return _new; }
    [[nodiscard]] PaintedIconButton *closeButton() const { return _close; }

private:
    KitText *_title;
    PaintedIconButton *_history;
    PaintedIconButton *_new;
    PaintedIconButton *_close;
};

} // namespace lectorio
