#pragma once

// Opening the assistant over the current screen: a bottom sheet holding the
// chat panel, at most 92 % of the window high, with the open flag set while
// it shows. The program installs what the panel reaches once its router
// exists; until then nothing opens.

#include "features/ai_chat/application/screen_chat_context.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class AppServices;

void setAiChatPanelServices(std::function<AiChatPanelServices()> services);
// Empty stores when none were installed.
[[nodiscard]] AiChatPanelServices aiChatPanelServices();
// What the panel reaches in the program, navigating with `router`.
[[nodiscard]] AiChatPanelServices aiChatPanelServicesFor(AppServices &services, Router *router);
// The program's services with that router; also installs the sheet closer.
void installAiChatHost(AppServices &services, Router &router);

// The sheet's body: the panel on the scaffold colour, top corners rounded.
class AiChatSheet final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMaxHeightShare = 0.92;

    AiChatSheet(AiChatPanelServices services, std::optional<ScreenChatContext> screenContext,
                std::optional<QString> initialPrompt, QWidget *parent = nullptr);

    [[nodiscard]] AiChatPanel *panel() const { return _panel; }

private:
    AiChatPanel *_panel;
};

// Completes when the sheet has closed, by any means.
QCoro::Task<> showAiChatSheet(QPointer<QWidget> context, std::optional<QString> initialPrompt = std::nullopt,
                              std::optional<ScreenChatContext> screenContext = std::nullopt);

} // namespace lectorio
