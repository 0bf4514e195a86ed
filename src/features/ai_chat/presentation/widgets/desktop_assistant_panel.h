#pragma once

// The study assistant docked at the desktop window's right: the chat panel
// 380 wide on the scaffold colour, a floating card on a gradient theme and
// flush with the window's edge otherwise.

#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class DesktopAssistantPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 380;
    static constexpr int kFloatingMargin = 16;
    static constexpr int kFloatingRadius = 28;
    static constexpr int kFlushGap = 12;

    DesktopAssistantPanel(AiChatPanelServices services, std::function<void()> onClose, QWidget *parent = nullptr);

    [[nodiscard]] AiChatPanel *panel() const { return _panel; }
    // Whether it floats as a card (a theme with a background gradient).
    [[nodiscard]] bool floating() const { return _floating; }
    // The card's box in this widget.
    [[nodiscard]] QRect cardRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    AiChatPanel *_panel;
    bool _floating;
    std::function<void()> _onClose;
};

} // namespace lectorio
