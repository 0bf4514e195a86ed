/*
 * Connects the chat panel to the application and shows it in a modal bottom sheet. At start-up
 * installAiChatHost stores a factory for the panel's services; each later opening calls that
 * factory afresh and passes the result down to the panel. Until a factory is installed, showing
 * the sheet quietly does nothing. A shared flag is raised for as long as the sheet call is
 * awaited.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_sheet.h"

#include "features/ai_chat/application/ai_chat_sheet_open_flag.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "shared/app/app_services.h"
#include "shared/widgets/sheets/ai_chat_sheet_hook.h"
#include "features/journal/application/journal_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

// The static lives inside the function so that it exists at first use, whatever the start-up
// order. It is returned by reference because the setter assigns through it.
std::function<AiChatPanelServices()> &installedAiChatPanelServices()
{
    static std::function<AiChatPanelServices()> services;
    return services;
}

// Closes the bottom sheet the view stands in, if any.
void closeEnclosingAiChatSheet(QWidget *view)
{
    // Walks up from the view to the nearest sheet and stops there, even when that sheet holds no
    // chat panel, so a sheet further out is left open.
    for (QWidget *at = view; at; at = at->parentWidget())
        if (auto *sheet = qobject_cast<ModalSheet *>(at)) {
            if (sheet->content() && sheet->content()->findChild<AiChatPanel *>())
                sheet->close();
            return;
        }
}

// A fully transparent scaffold would let the page show through the sheet, so the background colour
// stands in for it. A partly transparent scaffold is kept as it is.
QColor aiChatSheetFill()
{
    const QColor scaffold = AppColors::scaffold();
    return scaffold.alpha() == 0 ? AppColors::background() : scaffold;
}

} // namespace

void setAiChatPanelServices(std::function<AiChatPanelServices()> services)
{
    installedAiChatPanelServices() = std::move(services);
}

AiChatPanelServices aiChatPanelServices()
{
    const std::function<AiChatPanelServices()> &services = installedAiChatPanelServices();
    // With no factory installed the result has a null store, which showAiChatSheet takes as the
    // sign not to open.
    return services ? services() : AiChatPanelServices{};
}

// Bundles pointers to objects that the application services own, so the bundle must not outlive
// them. The router may be null here.
AiChatPanelServices aiChatPanelServicesFor(AppServices &services, Router *router)
{
    return AiChatPanelServices{
        .store = &services.featureStore<AiChatConversationsStore>(),
        .search = {&services.bibleStudyStore(), &services.personalLetterRefsStore(), &services.bibleText()},
        .verseActions = verseActionsServices(services, router),
        .router = router,
        .journal = &services.featureStore<JournalStore>(),
        .app = &services,
        .steps = programAiChatActionSteps(services, router)};
}

void installAiChatHost(AppServices &services, Router &router)
{
    QPointer<Router> routerRef(&router);
    // The services are captured by reference and must outlive the installed factory. The router is
    // held through a QPointer, so after its destruction the factory passes null instead of a
    // dangling pointer.
    setAiChatPanelServices([&services, routerRef] { return aiChatPanelServicesFor(services, routerRef.data()); });
    setCloseAiChatSheetIfOpen(&closeEnclosingAiChatSheet);
}

AiChatSheet::AiChatSheet(AiChatPanelServices services, std::optional<ScreenChatContext> screenContext,
                         std::optional<QString> initialPrompt, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AiChatSheet"));
    auto *column = flushColumn(this);
    // The sheet's own handle drags it; the panel draws none above its header.
    _panel = new AiChatPanel(std::move(services),
                             {.screenContext = std::move(screenContext), .inSheet = false,
                              .initialPrompt = std::move(initialPrompt)},
                             this);
    column->addWidget(_panel);
}

QCoro::Task<> showAiChatSheet(QPointer<QWidget> context, std::optional<QString> initialPrompt,
                              std::optional<ScreenChatContext> screenContext)
{
    AiChatPanelServices services = aiChatPanelServices();
    // Checked before the flag is raised, so a call that shows nothing never leaves it set.
    if (!context || !services.store)
        co_return;
    AiChatSheetOpenFlag::instance().setOpen(true);
    // Captures copies, so the builder does not depend on this function's own variables.
    std::function<QWidget *(ModalSheet &)> build = [services, screenContext, initialPrompt](ModalSheet &) {
        return new AiChatSheet(services, screenContext, initialPrompt);
    };
    ModalSheetOptions options;
    options.background = aiChatSheetFill();
    options.topRadius = 20;
    options.maxHeightFraction = AiChatSheet::kMaxHeightShare;
    // Opens at its tallest; dragging can only make it lower, down to half.
    options.draggableHeight = SheetHeightRange{.initial = AiChatSheet::kMaxHeightShare, .min = 0.5,
                                               .max = AiChatSheet::kMaxHeightShare};
    (void)co_await showModalBottomSheet(context, std::move(build), options);
    // Reached once the awaited sheet call has finished, which ends the span begun before it.
    AiChatSheetOpenFlag::instance().setOpen(false);
}

} // namespace lectorio
