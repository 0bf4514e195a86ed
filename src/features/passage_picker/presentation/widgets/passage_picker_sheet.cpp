/*
 * Shows the passage picker in a barrier dialog that slides down from above, and keeps the panel
 * sized to the picker's content. The build and place callbacks share one pointer: build stores the
 * new picker in it, and place reads the picker's stage and height from it. Each change of
 * preferred height makes the dialog lay itself out again, which leads back to place.
 */
#include "features/passage_picker/presentation/widgets/passage_picker_sheet.h"

#include "features/reader_core/application/bible_route_query.h"
#include "services/bible/reader/translation_store.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "theme/motion.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>

namespace lectorio {

namespace {

constexpr int kPickerMaxWidth = 720;
constexpr double kPickerHeightShare = 0.92;
constexpr std::chrono::milliseconds kPickerSlideMs{220};

QString shownTranslation(const Router &router, AppServices &services)
{
    const QUrl url(router.location());
    BibleRouteContext context;
    context.storeTranslationId = services.translationStore().translationId();
    if (url.path() != QStringLiteral("/bible"))
        return context.storeTranslationId;
    // The query is passed on still encoded because decodeQuery does the decoding; decoding it
    // earlier would turn an escaped ampersand into a separator.
    return readBibleRoute(decodeQuery(url.query(QUrl::FullyEncoded)), context).translationId;
}

} // namespace

QRect passagePickerPanelRect(const QSize &window, int preferredHeight, bool searchStage)
{
    const int width = std::min(window.width(), kPickerMaxWidth);
    const int cap = int(std::floor(window.height() * kPickerHeightShare));
    // The cap applies outside the search stage only. In a 1000 by 800 window a preferred height of
    // 900 is cut to 736, with the panel 720 wide at x 140; in the search stage it stays 900.
    const int height = searchStage ? preferredHeight : std::min(cap, preferredHeight);
    return {(window.width() - width) / 2, 0, width, std::max(0, height)};
}

PassagePickerEnvironment passagePickerEnvironment(Router &router, AppServices &services)
{
    const QPointer<Router> routerRef(&router);
    return {.services = &services,
            .router = routerRef,
            .readingTranslation =
                [routerRef, &services] {
                    return routerRef ? shownTranslation(*routerRef, services)
                                     : services.translationStore().translationId();
                },
            .source = PassagePickerSource::bibleText(services.bibleText())};
}

// The parameters are taken by value because the coroutine suspends until the dialog closes, and
// references to the caller's objects could dangle by then.
QCoro::Task<> showBiblePassagePicker(QPointer<QWidget> context, PassagePickerEnvironment environment,
                                     PassagePickerStart start)
{
    auto shown = std::make_shared<QPointer<BiblePassagePicker>>();
    BarrierDialogOptions options;
    options.barrier = QColor::fromRgbF(0, 0, 0, 0.54);
    options.barrierLabel = QStringLiteral("Close passage picker");
    options.transition = kPickerSlideMs;
    options.curve = easeOutCubicCurve();
    options.slideFrom = {0.0, -1.0};
    options.fade = false;
    options.place = [shown](const QSize &host) {
        // The pointer is null until build has run and again once the picker is destroyed; the
        // panel then gets height 0.
        const BiblePassagePicker *picker = shown->data();
        const bool search = picker && picker->state().stage == PickerStage::search && picker->searchView();
        return passagePickerPanelRect(host, picker ? picker->preferredHeight() : 0, search);
    };
    auto build = [shown, environment = std::move(environment), start](BarrierDialog &dialog) -> QWidget * {
        const QPointer<BarrierDialog> dialogRef(&dialog);
        auto *picker = new BiblePassagePicker(environment, start, [dialogRef] {
            if (dialogRef)
                dialogRef->close();
        });
        *shown = picker;
        // With the dialog as context object, the connection ends when either the picker or the
        // dialog is destroyed.
        QObject::connect(picker, &BiblePassagePicker::preferredHeightChanged, &dialog, [dialogRef] {
            if (dialogRef)
                dialogRef->relayout();
        });
        return picker;
    };
    (void)co_await showBarrierDialog(context, std::move(build), std::move(options));
}

} // namespace lectorio
