/*
 * Tries the system's program first and falls back to the clipboard with a notice that stays until
 * dismissed.
 */
#include "shared/widgets/sheets/link_opening.h"

#include "services/links/external_link.h"
#include "shared/widgets/sheets/snack_bar.h"

#include <QClipboard>
#include <QGuiApplication>

namespace lectorio {

void openLinkOrSay(QWidget *context, const QString &address)
{
    if (openExternalLinkNow(address))
        return;
    // Replaces whatever the clipboard held, and comes before the notice, which tells the user the
    // copy is already made.
    QGuiApplication::clipboard()->setText(address);
    showSnackBarUntilDismissed(context,
                               QStringLiteral("No program on this computer opens %1, so the address was copied: paste "
                                              "it into a browser.")
                                   .arg(address),
                               {.dismissButton = true});
}

} // namespace lectorio
