// The reader's part in the mark picker: its registry of built verses, its
// marks and the study store, with the actions counted as reader telemetry.

#include "features/bible/presentation/screens/bible_screen.h"

#include "features/reader_core/application/reader_marks/reader_mark_editing.h"
#include "shared/app/app_services.h"

namespace lectorio {

void BibleScreen::_installMarkEditing()
{
    // The hooks can be replaced after the reader is built: read them at each action.
    _markEditing = new ReaderMarkEditing(
        _scopes, *_verseMarks, _services.bibleStudyStore(),
        [this](const QString &action) {
            if (_hooks.telemetryAction)
                _hooks.telemetryAction(action);
        },
        this);
}

} // namespace lectorio
