/*
 * Registers a callback that opens the note passage picker for a letter, passing on the caller and
 * study store and adding the shared Bible text service.
 */
#include "bootstrap/letter_passage_hooks.h"

#include "features/letters/presentation/widgets/reader/letter_passage_picker_hook.h"
#include "features/study/presentation/screens/new_note_passage_picker.h"
#include "services/bible/bible_json_service.h"

namespace lectorio {

void attachLetterPassageHooks()
{
    setLetterPassagePicker([](QPointer<QWidget> context, QPointer<BibleStudyStore> study) {
        return showNewNotePassagePicker(std::move(context), std::move(study), BibleJsonService::instance());
    });
}

} // namespace lectorio
