/*
 * Asks before installed content is removed and reports how the removal ended. The question only
 * yields true or false; the removal itself is handed to the second coroutine, which turns an
 * exception into a snack bar and a false result.
 */
#include "shared/widgets/catalog/library_remove_dialog.h"

#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"

#include <exception>

namespace lectorio {

QString removeFromDeviceBody(const QString &label, const std::optional<QString> &message)
{
    const QString first = message ? *message : label + QStringLiteral(" will no longer be available offline.");
    return first + QStringLiteral(" You can download it again from the catalog anytime.");
}

QCoro::Task<bool> confirmRemoveFromDevice(QPointer<QWidget> context, QString label, std::optional<QString> message)
{
    // Built before the await: g++ 12 cannot keep string literals inside one.
    const QString title = QStringLiteral("Remove from this device?");
    const QList<AlertAction> actions{AlertAction{QStringLiteral("Cancel")},
                                     AlertAction{QStringLiteral("Remove"), AlertAction::Tone::primary}};
    const std::optional<int> answer =
        co_await showAlertDialog(context, title, removeFromDeviceBody(label, message), actions);
    // Remove stands at position 1 of `actions`, so reordering the list means changing this number.
    // An empty answer compares unequal to 1 and counts as no.
    co_return answer == 1;
}

QCoro::Task<bool> runRemovalWithFeedback(QPointer<QWidget> context, QString label, std::function<QCoro::Task<>()> removal)
{
    std::optional<QString> failure;
    try {
        co_await removal();
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    if (failure) {
        // The widget may have been destroyed while the removal was awaited. The snack bar runs
        // detached, so the result does not wait for it.
        if (context)
            startDetached(showSnackBar(context, QStringLiteral("Remove failed: ") + *failure));
        co_return false;
    }
    if (context)
        startDetached(showSnackBar(context, label + QStringLiteral(" removed from this device")));
    co_return true;
}

} // namespace lectorio
