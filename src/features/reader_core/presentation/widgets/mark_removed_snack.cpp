/*
 * Builds the snack bar for a removed mark, moving the undo callback into its action, and returns
 * the bar.
 */
#include "features/reader_core/presentation/widgets/mark_removed_snack.h"

#include "shared/widgets/sheets/snack_bar.h"

namespace lectorio {

SnackBar *showMarkRemovedSnack(QWidget *host, std::function<void()> undo)
{
    return showSnackBarUntilDismissed(
        host, QStringLiteral("Mark removed"),
        {.action = SnackBarAction{QStringLiteral("Undo"), std::move(undo)}, .dismissButton = true});
}

} // namespace lectorio
