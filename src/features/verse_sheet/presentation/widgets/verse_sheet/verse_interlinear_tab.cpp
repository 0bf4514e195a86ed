// The Interlinear tab: the original text panel of the sheet's verse, seeded
// with the word the sheet was opened from.

#include "features/lexicon_text/application/lexicon_preferences_store.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_panel.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_bodies.h"
#include "shared/app/app_services.h"

namespace lectorio {

// Gathers what the panel needs from the sheet's inputs and services into one struct and hands it
// over by move. The inputs are read once, at this call; a later change to them is not passed on
// from here.
QWidget *buildVerseInterlinearTab(VerseSheetTabContext &context)
{
    const VerseSheetInputs &inputs = context.body.inputs();
    const VerseSheetServices &services = context.body.services();
    OriginalTextPanelInputs panel{.bookId = inputs.bookId,
                                  .bookName = inputs.bookName,
                                  .chapter = inputs.chapter,
                                  .verse = inputs.verse,
                                  .translationId = inputs.translationId,
                                  .expanded = context.expanded,
                                  .toggleExpanded = context.toggleExpanded,
                                  .router = services.router,
                                  .text = services.text};
    // Left unset when the sheet was not opened from a word. The occurrence goes with the text
    // because the same word can stand more than once in a verse.
    if (inputs.sourceWord)
        panel.sourceWord = OriginalTextSourceWord{inputs.sourceWord->text, inputs.sourceWord->occurrence};
    // Without the app these three members keep the struct's own defaults.
    if (services.app) {
        panel.readingPreferences = &services.app->readingPreferencesStore();
        panel.lexiconPreferences = &services.app->featureStore<LexiconPreferencesStore>();
        panel.packs = &services.app->assetPackStore();
    }
    return new OriginalTextPanel(std::move(panel));
}

} // namespace lectorio
