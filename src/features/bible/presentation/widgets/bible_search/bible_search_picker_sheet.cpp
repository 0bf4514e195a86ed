/*
 * Opens the Bible search in a modal sheet and turns a chosen verse into a route. The installed
 * hook finds the active reader and the translation its route shows, then hands both to the opener,
 * which sizes the sheet from the window and builds the search view inside it. The view's callbacks
 * close the sheet, and opening a verse then moves the router. The router and the sheet are held
 * through guarded pointers, while the services are held by plain reference and must outlive the
 * view and the hook.
 */
#include "features/bible/presentation/widgets/bible_search/bible_search_picker_sheet.h"

#include "features/bible/application/bible_route_query.h"
#include "features/bible/application/translation_store.h"
#include "features/bible/application/verse_landing_flash_query.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/bible_screen_hooks.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_parts.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_view.h"
#include "routes/router.h"
#include "shared/providers/app_providers.h"
#include "shared/widgets/modal_bottom_sheet.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QLineEdit>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr double kPickerShare = 0.92;
constexpr int kPickerMinimum = 240;
constexpr int kPickerEdge = 8;

// The translation the reader's route shows, else the reading translation.
QString shownTranslation(const Router &router, AppServices &services)
{
    const QUrl url(router.location());
    BibleRouteContext context;
    context.storeTranslationId = services.translationStore().translationId();
    if (url.path() != QStringLiteral("/bible"))
        return context.storeTranslationId;
    // The query is passed on still percent-encoded, so decodeQuery does the decoding. The stored
    // translation goes along in the context for the route reader to use.
    return readBibleRoute(decodeQuery(url.query(QUrl::FullyEncoded)), context).translationId;
}

// A coroutine keeps its by-value parameters in its own frame. It runs detached and can outlast the
// caller, so reference parameters here could dangle.
QCoro::Task<> showPickerSheet(QPointer<QWidget> context, std::function<QWidget *(ModalSheet &)> build,
                              ModalSheetOptions options)
{
    co_await showModalBottomSheet(context, std::move(build), std::move(options));
}

} // namespace

int bibleSearchPickerHeight(int windowHeight)
{
    // A window 800 high gives 736. One 250 high has a share of 230, which the minimum lifts to
    // 240, as that bound is applied last.
    const int share = int(std::floor(windowHeight * kPickerShare));
    return std::max(kPickerMinimum, std::min(share, windowHeight - kPickerEdge));
}

QString bibleSearchOpenLocation(const QString &translationId, const QString &bookId, int chapter, int verse)
{
    // The flash part is appended with no separator here, so it has to bring its own.
    return QStringLiteral("/bible?") +
           encodeQuery({{QStringLiteral("book"), bookId},
                        {QStringLiteral("chapter"), QString::number(chapter)},
                        {QStringLiteral("verse"), QString::number(verse)},
                        {QStringLiteral("translation"), translationId}}) +
           verseLandingFlashQuery();
}

void openBibleSearchPicker(QWidget *context, Router &router, AppServices &services, const QString &translationId)
{
    if (!context)
        return;
    const QPointer<Router> routerRef(&router);
    // Set by the builder below; while it is null the focus step at the end is skipped.
    QPointer<BibleSearchView> shown;
    const int height = bibleSearchPickerHeight(context->window()->height());
    ModalSheetOptions options;
    options.dragHandle = false;
    options.maxHeightFraction = 1.0;
    options.maxHeight = height;
    auto build = [&services, routerRef, translationId, height, &shown](ModalSheet &sheet) -> QWidget * {
        const QPointer<ModalSheet> sheetRef(&sheet);
        auto *close = new BibleSearchIconButton(QStringLiteral("close"), QStringLiteral("Close"), [sheetRef] {
            if (sheetRef)
                sheetRef->close();
        });
        BibleSearchViewActions actions;
        actions.onBack = [sheetRef] {
            if (sheetRef)
                sheetRef->close();
        };
        // The sheet is told to close before the router moves. Each pointer is tested on its own,
        // so navigation still happens if the sheet is already gone.
        actions.onOpen = [sheetRef, routerRef](const QString &translation, const QString &bookId, int chapter, int verse) {
            if (sheetRef)
                sheetRef->close();
            if (routerRef)
                routerRef->go(bibleSearchOpenLocation(translation, bookId, chapter, verse));
        };
        auto *view = BibleSearchView::create(services, translationId, std::move(actions), close);
        view->setFixedHeight(height);
        shown = view;
        return view;
    };
    startDetached(showPickerSheet(context, build, options));
    // The sheet takes the focus as it opens; the field is where typing goes.
    if (shown)
        shown->field()->setFocus(Qt::OtherFocusReason);
}

void installBibleSearchPicker(BibleScreenHooks &hooks, Router &router, AppServices &services)
{
    // The passage arguments are ignored. Reader and translation are looked up at each call, so the
    // sheet follows whatever is showing then.
    hooks.openPassagePicker = [routerRef = QPointer<Router>(&router), &services](const QString &, int, int) {
        BibleScreen *reader = BibleScreen::activeReader();
        if (!routerRef || !reader)
            return;
        openBibleSearchPicker(reader, *routerRef, services, shownTranslation(*routerRef, services));
    };
}

} // namespace lectorio
