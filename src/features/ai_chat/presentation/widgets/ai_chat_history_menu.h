#pragma once

// "Past chats": the saved conversations that hold messages, newest first;
// a row makes its chat current and closes the menu, its trash button
// deletes the chat at once. A dialog on the desktop shell, else a sheet.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QHBoxLayout;
class QVBoxLayout;

namespace lectorio {

class AiChatConversationsStore;

class AiChatHistoryMenu final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDialogMaxWidth = 440;
    static constexpr double kMaxHeightShare = 0.6;

    // `sheet`: only the top corners are rounded. `onPicked` closes the menu.
    AiChatHistoryMenu(AiChatConversationsStore &store, bool sheet, std::function<void()> onPicked,
                      QWidget *parent = nullptr);

    // The height the menu wants at a width, within 60 % of the window.
    [[nodiscard]] int preferredHeight(int width, int windowHeight) const;
    // The rows' titles as shown, for tests.
    [[nodiscard]] int rowCount() const { return _rowCount; }

Q_SIGNALS:
    void contentChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();

    QPointer<AiChatConversationsStore> _store;
    bool _sheet;
    std::function<void()> _onPicked;
    QHBoxLayout *_header = nullptr;
    QVBoxLayout *_list;
    QWidget *_listHost;
    int _rowCount = 0;
};

// Completes when the menu closes.
QCoro::Task<> showAiChatHistory(QPointer<QWidget> context, AiChatConversationsStore &store);

} // namespace lectorio
