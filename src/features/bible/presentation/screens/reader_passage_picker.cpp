/*
 * Fills the title hook and the search hook from one factory; the two actions differ only in the
 * search flag they hand the sheet. The active reader is looked up when an action runs, not at
 * installation, so the hooks are not tied to one reader. The services are captured by reference
 * and must outlive the hooks.
 */
#include "features/bible/presentation/screens/reader_passage_picker.h"

#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/bible_screen_hooks.h"
#include "features/passage_picker/presentation/widgets/passage_picker_sheet.h"
#include "shared/navigation/router.h"
#include "utils/async.h"

#include <QPointer>

namespace lectorio {

void installBiblePassagePicker(BibleScreenHooks &hooks, Router &router, AppServices &services)
{
    const auto opening = [routerRef = QPointer<Router>(&router), &services](bool search) {
        return [routerRef, &services, search](const QString &bookId, int chapter, int verse) {
            BibleScreen *reader = BibleScreen::activeReader();
            // With the router gone or no reader active, the tap does nothing.
            if (!routerRef || !reader)
                return;
            startDetached(showBiblePassagePicker(reader, passagePickerEnvironment(*routerRef, services),
                                                 {.bookId = bookId, .chapter = chapter, .verse = verse, .search = search}));
        };
    };
    hooks.openPassagePicker = opening(false);
    hooks.openPassageSearch = opening(true);
}

} // namespace lectorio
