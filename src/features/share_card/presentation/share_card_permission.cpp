/*
 * Decides whether a card may be saved to the picture library, as a chain of awaited steps that
 * stops at the first final answer. Access already granted ends it at once; otherwise an explainer
 * must be accepted before the platform's own request is made. The widget is held weakly and
 * checked again after waits, because it may be destroyed while the coroutine is suspended.
 */
#include "features/share_card/presentation/share_card_permission.h"

#include "platform/picture_gallery.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"

#include <chrono>
#include <exception>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kPhotoAccessOffDuration{5000};

QCoro::Task<bool> photoAccessKnown()
{
    try {
        QCoro::Task<bool> asked = PictureGallery::current().hasAccess();
        co_return co_await std::move(asked);
    } catch (const std::exception &) {
        // The save itself reports a later failure.
        co_return true;
    }
}

// Unlike the query above, a request that throws counts as a refusal.
QCoro::Task<bool> photoAccessRequested()
{
    try {
        QCoro::Task<bool> asked = PictureGallery::current().requestAccess();
        co_return co_await std::move(asked);
    } catch (const std::exception &) {
        co_return false;
    }
}

QCoro::Task<bool> showPhotoAccessExplainer(QPointer<QWidget> context)
{
    QCoro::Task<std::optional<int>> dialog = showAlertDialog(
        context, QStringLiteral("Save to your photos"),
        QStringLiteral("Lectorio needs permission to add pictures to your photo library.\n\nIt only ever adds the card "
                       "you just designed. Lectorio never reads, browses or uploads your photos."),
        {{QStringLiteral("Not now")}, {QStringLiteral("Continue"), AlertAction::Tone::primary}},
        QStringLiteral("photo_library"));
    // 1 is the place of "Continue" in the button list, so reordering the buttons changes the
    // answer. An empty result compares unequal to 1 and counts as "Not now".
    const std::optional<int> chosen = co_await std::move(dialog);
    co_return chosen == 1;
}

} // namespace

QCoro::Task<bool> ensurePhotoSaveAccess(QPointer<QWidget> context)
{
    QCoro::Task<bool> known = photoAccessKnown();
    if (co_await std::move(known))
        co_return true;
    if (!context)
        co_return false;
    QCoro::Task<bool> explained = showPhotoAccessExplainer(context);
    if (!co_await std::move(explained))
        co_return false;
    QCoro::Task<bool> requested = photoAccessRequested();
    const bool granted = co_await std::move(requested);
    // The message follows a refused or failed request, not a "Not now". It runs detached, so the
    // caller gets its answer without waiting for it.
    if (!granted && context)
        startDetached(showSnackBar(context, kPhotoAccessOffMessage, kPhotoAccessOffDuration));
    co_return granted;
}

} // namespace lectorio
