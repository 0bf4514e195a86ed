// The reader's verse sources surface: every way in (word and verse taps,
// verse numbers, the word dispatch, the route's tab) passes here, so that the
// surface and the selection that frames its verse stay in step, across
// rebuilds and translation switches, until it closes.

#include "features/bible/presentation/screens/bible_screen.h"

#include "features/reader_core/application/reader_marks/reader_verse_marks.h"
#include "features/reader_core/application/telemetry/bible_telemetry.h"
#include "features/reader_core/application/verse_interaction_id.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"

#include <QTimer>

#include <algorithm>

namespace lectorio {

// Opens the sources of a verse and makes the word layer frame that verse. The open flag, the
// anchor verse id in the word layer and the two remembered words describe one state, so opening
// sets them together and both ways of closing clear them together. While the surface is open,
// _ensureSourcesSelectionAnchored selects the verse again after a rebuild or closes the surface
// when its verse has left the screen. The covering mark is selected before the check for an
// already open verse, so another mark on the same verse can still be chosen.
void BibleScreen::openVerseSourcesSheet(const BibleVerseTarget &target, const VerseSourcesOpening &opening)
{
    const QString verseId = verseInteractionId(target.bookId, target.chapter, target.verse);
    _verseMarks->_selectMarkCoveringVerse(target.bookId, target.chapter, opening.initialMark, target.verse,
                                          target.translationId);
    if (_sourcesSheetOpen && _wordLayer->sourcesAnchorVerseId() == verseId)
        return;
    // Word study is closed before the anchor is set, so that its clearing cannot undo the new
    // selection.
    _wordLayer->_clearActiveAlignmentGroup();
    _wordLayer->_closeWordStudySheet();
    _wordLayer->_clearWordPressInteraction();

    _sourcesSheetOpen = true;
    _wordLayer->setSourcesAnchorVerseId(verseId);
    _wordLayer->_selectAllWordsInVerse(verseId);
    const std::optional<QString> firstWord = firstWordInteractionIdInVerse(verseId);
    if (firstWord)
        _wordLayer->_scrollSelectedWordIntoView(*firstWord);
    _sourcesGivenWord = opening.sourceWord;
    _sourcesSheetWord = opening.sourceWord;
    if (!_sourcesSheetWord && opening.allowWordFallback && firstWord) {
        // The second field of a word id is its token index: an id ending in "|4" gives 4.
        if (const VisibleVerseSelectionScope *scope = _scopes.find(verseId))
            _sourcesSheetWord = wordSelectionOf(*scope, firstWord->section(QLatin1Char('|'), 1, 1).toInt());
    }
    if (_hooks.openVerseSources)
        _hooks.openVerseSources(target, opening.initialTab);
    // Without the side panel the text can still move after opening, so the handles are placed
    // again after 150 and 400 milliseconds.
    if (!useInspectorPanel())
        _kickSelectionHandlesResolve({150, 400});
}

// Closes from the program's side. The state is cleared before the hook runs, so if the hook leads
// back here the surface already counts as closed and the hook is not called a second time.
void BibleScreen::closeSourcesSheet()
{
    const bool wasOpen = std::exchange(_sourcesSheetOpen, false);
    _sourcesSheetWord.reset();
    _sourcesGivenWord.reset();
    _wordLayer->setSourcesAnchorVerseId(std::nullopt);
    clearDesktopInspector(DesktopInspectorScope::sources);
    if (wasOpen && _hooks.closeAllWordStudyChrome)
        _hooks.closeAllWordStudyChrome();
}

// The sheet has already gone, so the closing hook is not called. The word selection is kept while
// word study is open, because by then it belongs to that surface.
void BibleScreen::handleSourcesSheetDismissed()
{
    _sourcesSheetOpen = false;
    _sourcesSheetWord.reset();
    _sourcesGivenWord.reset();
    _wordLayer->setSourcesAnchorVerseId(std::nullopt);
    if (!_wordLayer->isWordStudySurfaceOpen())
        _wordLayer->_clearWordSelections();
    _kickSelectionHandlesResolve({50});
}

void BibleScreen::switchSourcesToWordStudy()
{
    if (!_sourcesSheetWord)
        return;
    // Copied first, because closeSourcesSheet resets the member it comes from.
    const WordStudySelection word = *_sourcesSheetWord;
    BibleTelemetry::instance().action(QStringLiteral("verse_to_word"));
    closeSourcesSheet();
    // The selection has to exist before the sync, which opens or updates word study from it.
    _wordLayer->_setSingleWordSelection(word, verseIdOfWord(word.interactionId), word.interactionId);
    _wordLayer->_syncWordStudySheetForSelection();
}

// Nothing is returned for a verse that is not registered or has no words.
std::optional<QString> BibleScreen::firstWordInteractionIdInVerse(const QString &verseId) const
{
    const VisibleVerseSelectionScope *scope = _scopes.find(verseId);
    if (!scope)
        return std::nullopt;
    const auto first = std::find_if(scope->tokens.cbegin(), scope->tokens.cend(),
                                    [](const VerseInteractiveToken &token) { return token.isWord; });
    if (first == scope->tokens.cend())
        return std::nullopt;
    // The index counts all tokens, not just words: if token 0 is no word and token 1 is, the id
    // carries 1.
    return wordInteractionId(verseId, int(first - scope->tokens.cbegin()));
}

// Runs on rebuilds, with the chapter and translation now shown. It does nothing unless the surface
// is open on a verse id that can be parsed.
void BibleScreen::_ensureSourcesSelectionAnchored(const QString &bookId, int chapter, const QString &translationId)
{
    const std::optional<QString> anchor = _wordLayer->sourcesAnchorVerseId();
    if (!_sourcesSheetOpen || !anchor)
        return;
    const std::optional<VerseReference> verse = parseVerseInteractionId(*anchor);
    if (!verse)
        return;
    QPointer<BibleScreen> self = this;
    if (verse->book == bookId && _window.isChapterOnScreen(verse->chapter, chapter)) {
        const QList<WordStudySelection> selected = _wordLayer->selectionsInOrder();
        // The selection already belongs to this translation. An empty selection does not pass,
        // since all_of would accept it and the verse would stay unframed.
        if (!selected.isEmpty() && std::ranges::all_of(selected, [&](const WordStudySelection &word) {
                return word.translationId == translationId;
            }))
            return;
        // The new verses register as they are built, so the selection waits a frame. It is skipped
        // if the surface closed or moved to another verse meanwhile, or if the registered scope
        // still holds another translation.
        _afterFrame([self, anchorId = *anchor, translationId] {
            if (!self || !self->_sourcesSheetOpen || self->_wordLayer->sourcesAnchorVerseId() != anchorId)
                return;
            const VisibleVerseSelectionScope *scope = self->_scopes.find(anchorId);
            if (scope && scope->translationId == translationId)
                self->_wordLayer->_selectAllWordsInVerse(anchorId);
        });
        return;
    }
    // The verse is no longer on screen, so there is nothing left to frame. The anchor is compared
    // again because a new verse may have been opened within the frame.
    _afterFrame([self, anchorId = *anchor] {
        if (self && self->_sourcesSheetOpen && self->_wordLayer->sourcesAnchorVerseId() == anchorId)
            self->closeAllWordStudyChrome();
    });
}

// Each delay raises the selection revision once more, which covers layout that settles in stages.
void BibleScreen::_kickSelectionHandlesResolve(const QList<int> &delaysMs)
{
    QPointer<BibleScreen> self = this;
    for (const int delay : delaysMs)
        QTimer::singleShot(delay, this, [self] {
            if (self)
                self->_wordLayer->bumpSelectionRevision();
        });
}

} // namespace lectorio
