/*
 * Registers the function that opens a single plate in the viewer, as a list of one shown at index
 * 0.
 */
#include "bootstrap/plate_viewer_hooks.h"

#include "features/paths/application/trivia_plate_source.h"
#include "features/plates/presentation/widgets/plate_viewer_sheet.h"
#include "utils/async.h"

#include <QWidget>

namespace lectorio {

void attachPlateViewerHooks()
{
    // A context that is null or no widget fails the cast, and nothing opens.
    ProgramTriviaPlates::setViewerOpener([](QObject *context, const PlateEntry &plate) {
        if (auto *widget = qobject_cast<QWidget *>(context))
            startDetached(PlateViewerSheet::open(widget, {plate}, 0));
    });
}

} // namespace lectorio
