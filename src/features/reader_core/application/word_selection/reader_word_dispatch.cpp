// The one dispatch from a selection to a surface, the lexical test it asks,
// the run's merged text and range, taps on words, and scrolling a word into view.

#include "features/reader_core/application/word_selection/reader_word_layer.h"

#include "features/reader_core/application/telemetry/bible_word_sheet_count.h"
#include "features/reader_core/application/visible_verse_scopes.h"
#include "services/lexicon/function_word_numbers.h"
#include "services/word_study/word_study_service.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace lectorio {
namespace {

// A piece of a verse's text, empty pieces skipped, trimmed.
QString verseTextBetween(const VisibleVerseSelectionScope &scope, int first, int last)
{
    QString text;
    // Both ends are clamped, so a last index past the tokens stops at the end of the verse.
    for (int i = std::max(first, 0); i <= last && i < scope.tokens.size(); ++i)
        text += scope.tokens.at(i).text;
    return text.trimmed();
}

} // namespace

bool ReaderWordLayer::isStopListStrong(const QString &strong) { return isFunctionWordNumber(strong); }

// A Vulgate word is lexical when the Latin data has it. In other translations the normalized word
// and its occurrence, which tells repeats apart, must lead to a number that is not a function
// word's.
bool ReaderWordLayer::isLexicalWord(const QString &translationId, const QString &book, int chapter, int verse,
                                    const QString &word, int occurrence) const
{
    if (WordStudyPrefetch::isVulgate(translationId))
        return _prefetch.latinTokenHasData(word);
    const std::optional<QString> strong = _prefetch.strongForVerseToken(
        book, chapter, WordStudyService::normalizeWord(word), occurrence, translationId, verse);
    return strong && !isStopListStrong(*strong);
}

// Lists the verse's lexical words in text order, each normalized form once. A verse without a
// scope gives an empty list.
QList<WordStudySelection> ReaderWordLayer::studiedWordsOfVerse(const QString &verseId) const
{
    QList<WordStudySelection> words;
    const VisibleVerseSelectionScope *scope = _scopes.find(verseId);
    if (!scope)
        return words;
    QSet<QString> seen;
    for (int i = 0; i < scope->tokens.size(); ++i) {
        if (!scope->tokens.at(i).isWord)
            continue;
        WordStudySelection word = wordSelectionOf(*scope, i);
        const QString text = WordStudyService::normalizeWord(word.word);
        // Only accepted words are remembered, so a repeat can still be taken when an earlier
        // occurrence was not lexical.
        if (!seen.contains(text) && _isLexicalSelection(word)) {
            seen.insert(text);
            words.append(std::move(word));
        }
    }
    return words;
}

// The selection has to be set first, because the dispatch reads it and not the word.
void ReaderWordLayer::studyWord(const WordStudySelection &word)
{
    _setSingleWordSelection(word, verseIdOfWord(word.interactionId), word.interactionId);
    _syncWordStudySheetForSelection();
}

bool ReaderWordLayer::_isLexicalSelection(const WordStudySelection &selection) const
{
    return isLexicalWord(selection.translationId, selection.book, selection.chapter, selection.verse, selection.word,
                         selection.occurrence);
}

// Book, chapter and verse are compared, the translation is not. An empty list counts as one verse.
bool ReaderWordLayer::_allSelectionsInSameVerse(const QList<WordStudySelection> &selections)
{
    if (selections.isEmpty())
        return true;
    const WordStudySelection &first = selections.constFirst();
    return std::all_of(selections.cbegin(), selections.cend(), [&first](const WordStudySelection &s) {
        return s.book == first.book && s.chapter == first.chapter && s.verse == first.verse;
    });
}

// Compares only the two ends with the verse's first and last word. The list must be in order and
// from one verse, which the caller checks beforehand.
bool ReaderWordLayer::_selectionCoversWholeVerse(const QList<WordStudySelection> &ordered) const
{
    if (ordered.isEmpty())
        return false;
    const VisibleVerseSelectionScope *scope = _scopes.find(verseIdOfWord(ordered.constFirst().interactionId));
    if (!scope)
        return false;
    const auto &tokens = scope->tokens;
    const auto first = std::find_if(tokens.cbegin(), tokens.cend(), [](const auto &t) { return t.isWord; });
    if (first == tokens.cend())
        return false;
    // The reverse distance is turned back into an index: with 6 tokens and the last word at token
    // 4, the distance is 1 and 6 - 1 - 1 gives 4.
    const auto last = std::find_if(tokens.crbegin(), tokens.crend(), [](const auto &t) { return t.isWord; });
    return ordered.constFirst().tokenIndex == int(first - tokens.cbegin())
           && ordered.constLast().tokenIndex == int(tokens.size() - 1 - (last - tokens.crbegin()));
}

// Makes one selection out of a run, with the text as it is written where the scopes allow it. The
// list must not be empty and must be in reading order.
WordStudySelection ReaderWordLayer::_buildMergedSelection(const QList<WordStudySelection> &ordered) const
{
    const WordStudySelection &first = ordered.constFirst();
    const WordStudySelection &last = ordered.constLast();
    const QString verseId = verseIdOfWord(first.interactionId);

    // Each verse of the run from its scope: the first from the first word, the
    // middle ones whole, the last up to the last word.
    QStringList pieces;
    // Stays true only while the scopes cover the run without a gap; otherwise the text is put
    // together from the selected words.
    bool complete = true;
    const std::optional<VerseSelectionBounds> bounds = VerseSelectionBounds{first, last};
    QList<const VisibleVerseSelectionScope *> verses;
    for (const QString &id : _scopes.order())
        if (isVerseWithinSelectionBounds(bounds, id))
            verses.append(_scopes.find(id));
    // The scopes come in the order they were first built, which need not be reading order.
    std::sort(verses.begin(), verses.end(), [](const auto *a, const auto *b) {
        return std::pair(a->chapter, a->verse) < std::pair(b->chapter, b->verse);
    });
    const auto isAt = [](const VisibleVerseSelectionScope *scope, const WordStudySelection &word) {
        return scope->chapter == word.chapter && scope->verse == word.verse;
    };
    // The run's own end verses must be among those found, or the text would start late or stop
    // early.
    if (verses.isEmpty() || !isAt(verses.constFirst(), first) || !isAt(verses.constLast(), last))
        complete = false;
    // Verses 16 and 18 of one chapter without 17 make the run incomplete. Where the chapter
    // changes, the verse numbers are not compared.
    for (qsizetype i = 1; complete && i < verses.size(); ++i)
        if (verses.at(i)->chapter == verses.at(i - 1)->chapter && verses.at(i)->verse != verses.at(i - 1)->verse + 1)
            complete = false;
    if (complete)
        for (const VisibleVerseSelectionScope *scope : std::as_const(verses)) {
            // In a run within one verse both tests hold for the same scope, so the piece goes from
            // the first to the last selected token.
            const int from = isAt(scope, first) ? first.tokenIndex : 0;
            const int to = isAt(scope, last) ? last.tokenIndex : int(scope->tokens.size()) - 1;
            if (const QString piece = verseTextBetween(*scope, from, to); !piece.isEmpty())
                pieces.append(piece);
        }
    // The fallback joins the bare words with spaces and so loses the punctuation between them.
    if (!complete) {
        pieces.clear();
        for (const WordStudySelection &word : ordered)
            pieces.append(word.word);
    }
    // Everything but the id and the text is taken from the first word. The id names the first
    // word's verse, while its last number is a token index in the last word's verse, which may be
    // another one.
    WordStudySelection merged = first;
    merged.interactionId = QStringLiteral("merged|") + verseId + QLatin1Char('|') + QString::number(first.tokenIndex)
                           + QLatin1Char('|') + QString::number(last.tokenIndex);
    merged.word = pieces.join(QLatin1Char(' '));
    return merged;
}

// Gives the lowest and highest verse of the selection: words in verses 5, 3 and 4 give 3 to 5.
// There is no range for an empty selection, a single verse, or words from different books or
// chapters.
std::optional<ReaderStudyRange> ReaderWordLayer::_resolveMultiVerseRange(const QList<WordStudySelection> &ordered)
{
    if (ordered.isEmpty())
        return std::nullopt;
    const WordStudySelection &first = ordered.constFirst();
    int low = first.verse;
    int high = first.verse;
    for (const WordStudySelection &word : ordered) {
        if (word.book != first.book || word.chapter != first.chapter)
            return std::nullopt;
        low = std::min(low, word.verse);
        high = std::max(high, word.verse);
    }
    if (low == high)
        return std::nullopt;
    return ReaderStudyRange{first.book, first.chapter, low, high, first.translationId};
}

// The sheet is tracked here, but for the inspector the hook is asked each time, since its content
// can change without this class.
bool ReaderWordLayer::isWordStudySurfaceOpen() const
{
    return _sheetOpen || (_hooks.inspectorShowsWordStudy && _hooks.inspectorShowsWordStudy());
}

// Several words are identified by their two ends alone, and the "multi|" prefix keeps such a key
// apart from a single word's. The list must not be empty.
QString ReaderWordLayer::_dispatchKey(const QList<WordStudySelection> &ordered) const
{
    if (ordered.size() == 1)
        return ordered.constFirst().interactionId;
    return QStringLiteral("multi|") + ordered.constFirst().interactionId + QLatin1Char('|')
           + ordered.constLast().interactionId;
}

// Reports the opened sheet to the hook when wordSheetOpened names one for this selection.
void ReaderWordLayer::_countOpening(const QList<WordStudySelection> &ordered, bool wasOpen)
{
    QList<SelectedReaderWord> words;
    for (const WordStudySelection &s : ordered)
        words.append({s.book, s.chapter, s.verse, s.word, s.tokenIndex});
    // The counted words carry neither translation nor occurrence, so the test finds the full
    // selection again by place and token index before asking whether it is lexical.
    const LexicalWordTest lexical = [this, &ordered](const SelectedReaderWord &word) {
        const auto found = std::find_if(ordered.cbegin(), ordered.cend(), [&word](const WordStudySelection &s) {
            return s.book == word.bookId && s.chapter == word.chapter && s.verse == word.verse
                   && s.tokenIndex == word.tokenIndex;
        });
        return found != ordered.cend() && _isLexicalSelection(*found);
    };
    if (const std::optional<QString> sheet = wordSheetOpened(words, wasOpen, lexical); sheet && _hooks.sheetOpened)
        _hooks.sheetOpened(*sheet);
}

// Needs _surfaces to be set, which the dispatch checks before calling.
void ReaderWordLayer::_showSurface(const WordSurfaceRequest &request)
{
    // The inspector path leaves _sheetOpen alone, so only the hook tells whether word study is
    // showing there.
    if (_hooks.useInspectorPanel && _hooks.useInspectorPanel()) {
        _surfaces->showInspectorContent(request);
        _openKey = request.key;
        return;
    }
    // State is set before showSheet, so a callback that came during that call would already find
    // its own generation.
    const quint64 generation = ++_sheetGeneration;
    _sheetOpen = true;
    _openKey = request.key;
    // The callback may run after the layer is gone; the guarded pointer is then null.
    QPointer<ReaderWordLayer> self = this;
    _surfaces->showSheet(request, [self, generation] {
        // A sheet that a later dispatch replaced no longer matches.
        if (!self || !self->_sheetOpen || self->_sheetGeneration != generation)
            return;
        // The sheet is marked closed before the reset, so whatever the reset triggers sees no open
        // sheet.
        self->_sheetOpen = false;
        self->_openKey.reset();
        self->_resetWordStudyState();
    });
}

// Brings the open surface in line with the current selection. Listeners are notified first, also
// when nothing opens, because the band has to follow every change. Any old surface is closed
// before a new one is chosen.
WordDispatchOutcome ReaderWordLayer::_syncWordStudySheetForSelection()
{
    ++_selectionRevision;
    _notify();
    if (_selections.isEmpty()) {
        _clearActiveAlignmentGroup();
        _closeWordStudySheet();
        return WordDispatchOutcome::nothing;
    }
    const QList<WordStudySelection> ordered = selectionsInOrder();
    const bool several = ordered.size() > 1;
    const QString key = _dispatchKey(ordered);
    // The key alone is not enough: it can outlive the inspector's content, and the same word must
    // then open again.
    if (_openKey == key && isWordStudySurfaceOpen())
        return WordDispatchOutcome::unchanged;
    // Read before the close below, which would make it false for the count.
    const bool wasOpen = isWordStudySurfaceOpen();
    if (_hooks.closeSourcesSheet)
        _hooks.closeSourcesSheet();
    _clearActiveAlignmentGroup();
    _closeWordStudySheet();

    const bool sameVerse = _allSelectionsInSameVerse(ordered);
    // A selection from the first to the last word of one verse is about the verse, so its sources
    // open and no word surface does.
    if (several && sameVerse && _selectionCoversWholeVerse(ordered)) {
        if (_hooks.openVerseSources)
            _hooks.openVerseSources(ordered.constFirst(), std::nullopt, std::nullopt);
        return WordDispatchOutcome::verseSources;
    }
    WordSurfaceRequest request{.key = key};
    if (several) {
        request.kind = WordSurfaceKind::wordActions;
        request.selection = _buildMergedSelection(ordered);
        request.allowToggleBack = false;
        request.showToggle = sameVerse;
        // The range stays empty when the run leaves its chapter, and the request still goes out
        // with the merged text.
        request.range = sameVerse ? std::nullopt : _resolveMultiVerseRange(ordered);
    } else if (_isLexicalSelection(ordered.constFirst())) {
        request.kind = WordSurfaceKind::wordStudy;
        request.selection = ordered.constFirst();
    } else {
        request.kind = WordSurfaceKind::wordActions;
        request.selection = ordered.constFirst();
    }
    // Without surfaces only the band shows, and nothing opened is counted.
    if (_surfaces) {
        _countOpening(ordered, wasOpen);
        _showSurface(request);
    }
    // The outcome names the kind that was chosen, even when there are no surfaces to show it.
    return request.kind == WordSurfaceKind::wordStudy ? WordDispatchOutcome::wordStudy : WordDispatchOutcome::wordActions;
}

void ReaderWordLayer::_closeWordStudySheet()
{
    // The flag is cleared and the generation raised before closeSheet, so the closing sheet's
    // callback no longer matches and does not reset the state of the selection that replaces it.
    const bool hadSheet = std::exchange(_sheetOpen, false);
    ++_sheetGeneration;
    _openKey.reset();
    if (_hooks.inspectorShowsWordStudy && _hooks.inspectorShowsWordStudy() && _hooks.clearInspector)
        _hooks.clearInspector();
    if (hadSheet && _surfaces)
        _surfaces->closeSheet();
}

// A tap is offered first to the audio, then to word study, then closes an open surface, and only
// when none of these applies opens the verse's sources.
void ReaderWordLayer::_handleWordTap(const WordStudySelection &word, const QString &verseId, bool lexical,
                                     bool surfaceOpen)
{
    // A true result means the tap was used for seeking, and the selection stays as it was.
    if (_hooks.seekAudioToVerse && _hooks.seekAudioToVerse(word))
        return;
    const bool pinned = _hooks.underlinesPinned && _hooks.underlinesPinned();
    // With a surface open or underlines pinned, a lexical word goes straight to its study.
    if ((surfaceOpen || pinned) && lexical) {
        _setSingleWordSelection(word, verseId, word.interactionId);
        _syncWordStudySheetForSelection();
        _scrollSelectedWordIntoView(word.interactionId);
        return;
    }
    // A tap on a word that is not lexical closes the open surface rather than moving it.
    if (surfaceOpen) {
        _dismissWordSelection();
        return;
    }
    std::optional<Markup> mark;
    if (const VisibleVerseSelectionScope *scope = _scopes.find(verseId); scope && _hooks.marksAtToken) {
        // If several marks cover the token, the first in the hook's list goes along. Without a
        // scope or hook the sources open with no mark.
        const QList<Markup> covering = _hooks.marksAtToken(*scope, word.tokenIndex);
        if (!covering.isEmpty())
            mark = covering.constFirst();
    }
    if (_hooks.openVerseSources)
        _hooks.openVerseSources(word, word, mark);
}

// Schedules several attempts to scroll the word into view. Nothing is scheduled while a handle is
// touched, unless the caller allows it, or when no word is selected or active.
void ReaderWordLayer::_scrollSelectedWordIntoView(const QString &wordId, double alignment, bool allowDuringHandleTouch)
{
    if (_handleTouchHolds >= 1 && !allowDuringHandleTouch)
        return;
    if (_selections.isEmpty() && !_activeWordId)
        return;
    // Asked before the text reflows: a word in view stays under the pointer.
    if (_hooks.holdsWordInPlace && _hooks.holdsWordInPlace(wordId))
        return;
    // The word's box may still move while a sheet opens and the text reflows.
    QTimer::singleShot(0, this, [this, wordId, alignment, allowDuringHandleTouch] {
        _runScrollStep(wordId, alignment, allowDuringHandleTouch);
    });
    // Each retry repeats the same request after its delay. The timers are bound to this object, so
    // they do not fire once it is destroyed.
    for (const int delay : kScrollRetryMs)
        QTimer::singleShot(delay, this, [this, wordId, alignment, allowDuringHandleTouch] {
            _runScrollStep(wordId, alignment, allowDuringHandleTouch);
        });
}

// The handle test is repeated because a touch may have begun since the step was scheduled. A word
// not registered by decorateVerseItems is skipped.
void ReaderWordLayer::_runScrollStep(const QString &wordId, double alignment, bool allowDuringHandleTouch)
{
    if ((_handleTouchHolds >= 1 && !allowDuringHandleTouch) || !_wordTokenKeys.contains(wordId))
        return;
    if (_hooks.scrollWordIntoView)
        _hooks.scrollWordIntoView(wordId, alignment);
}

} // namespace lectorio
