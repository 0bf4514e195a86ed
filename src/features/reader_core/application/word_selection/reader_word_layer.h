#pragma once

// The reader's word layer: the selected words, the press on a word, the
// holds that keep the drawer shut, the aligned-word highlight, the word
// maps prefetched around the reading window, and the one dispatch that
// turns every selection change into one surface (word study, word actions,
// verse range, verse sources or nothing). The verse views hit-test and
// paint what it decides; it holds no widget.

#include "features/reader_core/application/verse_flow_item.h"
#include "features/reader_core/application/verse_token_assembly.h"
#include "features/reader_core/application/word_selection/reader_word_surfaces.h"
#include "features/reader_core/application/word_selection/word_study_prefetch.h"
#include "features/reader_core/application/word_selection/word_study_selection.h"
#include "models/study/markup.h"
#include "models/word_study/word_study_result.h"

#include <QHash>
#include <QObject>
#include <QRectF>
#include <QSet>

#include <functional>
#include <optional>

namespace lectorio {

class VisibleVerseScopes;

// What one selection change decided.
enum class WordDispatchOutcome { nothing, unchanged, verseSources, wordStudy, wordActions };

class ReaderWordLayer final : public QObject {
    Q_OBJECT
public:
    // How far a tap around a selected word's box and a handle still counts as on the selection.
    static constexpr double kWordSlop = 6.0;
    static constexpr double kHandleSlop = 10.0;
    static constexpr int kScrollRetryMs[] = {180, 360};
    static constexpr int kSelectAllHandleKicksMs[] = {0, 250};

    struct Hooks {
        // The tap moved the playing Bible audio to the word's verse.
        std::function<bool(const WordStudySelection &verse)> seekAudioToVerse;
        // The verse sources of a verse, with the word they came from and the mark to preselect.
        std::function<void(const WordStudySelection &verse, const std::optional<WordStudySelection> &sourceWord,
                           const std::optional<Markup> &initialMark)>
            openVerseSources;
        std::function<void()> closeSourcesSheet;
        // The reader marks that cover a token of a built verse.
        std::function<QList<Markup>(const VisibleVerseSelectionScope &scope, int tokenIndex)> marksAtToken;
        std::function<bool()> useInspectorPanel;
        std::function<bool()> inspectorShowsWordStudy;
        std::function<void()> clearInspector;
        // The lexicon pill is on.
        std::function<bool()> underlinesPinned;
        // A press highlight after the reader's delay, unless scrolling or pinching; its cancel.
        std::function<void(std::function<void()> show)> schedulePressFeedback;
        std::function<void()> cancelPressFeedback;
        std::function<bool()> pinching;
        // A word's box on screen (global coordinates) while it is mounted.
        std::function<std::optional<QRectF>(const QString &wordId)> wordRectOnScreen;
        // Scrolls the word to `alignment` of the viewport's height.
        std::function<void(const QString &wordId, double alignment)> scrollWordIntoView;
        // True when the surfaces open beside the text, over none of it, and the
        // word is in view: the reader then holds it where it is.
        std::function<bool(const QString &wordId)> holdsWordInPlace;
        // Closes and blocks the navigation drawer; unblocks it.
        std::function<void()> startTextSelection;
        std::function<void()> endTextSelection;
        std::function<void(const QString &sheet)> sheetOpened;
    };

    ReaderWordLayer(VisibleVerseScopes &scopes, Hooks hooks, WordStudyPrefetch::Requests requests,
                    QObject *parent = nullptr);
    ReaderWordLayer(VisibleVerseScopes &scopes, Hooks hooks, QObject *parent = nullptr);

    void setSurfaces(ReaderWordSurfaces *surfaces) { _surfaces = surfaces; }
    [[nodiscard]] ReaderWordSurfaces *surfaces() const { return _surfaces; }

    // Selection.
    [[nodiscard]] QList<WordStudySelection> selectionsInOrder() const;
    // "<verse id>|<token index>" of the selected words in reading order.
    [[nodiscard]] QStringList selectedWordIds() const;
    [[nodiscard]] bool isWordSelected(const QString &wordId) const { return _selections.contains(wordId); }
    [[nodiscard]] bool hasActiveWordSelection() const { return !_selections.isEmpty(); }
    [[nodiscard]] const std::optional<QString> &selectedVerseId() const { return _selectedVerseId; }
    [[nodiscard]] std::optional<VerseSelectionBounds> currentSelectionBounds() const { return _bounds; }
    [[nodiscard]] std::optional<SelectedTokenRange> selectedTokenRangeForVerse(
        const QString &verseId, const QList<VerseInteractiveToken> &tokens) const;
    void _setSingleWordSelection(const WordStudySelection &selection, const QString &verseId, const QString &wordId);
    // Handle drags: the run in reading order.
    void _replaceAllWordSelections(const QList<WordStudySelection> &selections);
    // The verse sources: every word of one verse.
    void _selectAllWordsInVerse(const QString &verseId);
    void _clearWordSelections();
    void _resetWordStudyState();
    void _dismissWordSelection();
    // A new chapter or book: selections, presses, token keys, scopes, the surface.
    void _clearWordInteractionsAndSelections();
    [[nodiscard]] bool _isGlobalPositionWithinActiveWordSelection(QPointF point) const;
    // The handles' rectangles on screen, while they show.
    void setSelectionHandleRects(const std::optional<QRectF> &start, const std::optional<QRectF> &end);
    [[nodiscard]] int selectionRevision() const { return _selectionRevision; }
    // The handles re-measure on every revision.
    void bumpSelectionRevision();
    [[nodiscard]] bool hasTokenKey(const QString &wordId) const { return _wordTokenKeys.contains(wordId); }
    [[nodiscard]] bool hasTokenKeys() const { return !_wordTokenKeys.isEmpty(); }

    // Presses.
    [[nodiscard]] const std::optional<QString> &activeWordInteractionId() const { return _activeWordId; }
    [[nodiscard]] bool activeWordIsLongPress() const { return _activeLongPress; }
    [[nodiscard]] const std::optional<QString> &pressedVerseId() const { return _pressedVerseId; }
    void _setWordInteraction(bool longPress, const QString &wordId);
    void _clearWordInteractionIfMatches(const QString &wordId);
    void _clearWordPressInteraction();
    void _setPressedVerseInteraction(const QString &verseId);
    void _clearPressedVerseIfMatches(const QString &verseId);
    // A scroll started: a pressed verse and a short press let go; a long press keeps its look.
    void dropShortPress();
    // A pinch started: the pending highlight, the pressed verse and word all go.
    void _dropPressStateForPinch();
    // The verse shows its pressed look: pressed, outside the word selection, and
    // not through a press on one of its words.
    [[nodiscard]] bool isVersePressed(const QString &verseId) const;

    // A finger on a verse tile away from its words: down, and up or cancelled.
    void versePressed(const QString &verseId);
    void versePressEnded(const QString &verseId);

    // Gestures of a word token of a built verse.
    void wordPressed(const QString &verseId, int tokenIndex);
    void wordTapped(const QString &verseId, int tokenIndex);
    void wordLongPressed(const QString &verseId, int tokenIndex);
    void wordPressCancelled(const QString &verseId, int tokenIndex);
    void wordLongPressReleased(const QString &verseId, int tokenIndex);

    // Holds.
    [[nodiscard]] int drawerSelectionHolds() const { return _drawerHolds; }
    [[nodiscard]] int handleTouchHolds() const { return _handleTouchHolds; }
    void _beginDrawerSelectionHold();
    void _endDrawerSelectionHold();
    void _resetDrawerSelectionHold();
    void _beginSelectionHandleTouchHold();
    void _endSelectionHandleTouchHold();

    // Dispatch.
    WordDispatchOutcome _syncWordStudySheetForSelection();
    [[nodiscard]] bool _isLexicalSelection(const WordStudySelection &selection) const;
    [[nodiscard]] bool _selectionCoversWholeVerse(const QList<WordStudySelection> &ordered) const;
    [[nodiscard]] WordStudySelection _buildMergedSelection(const QList<WordStudySelection> &ordered) const;
    [[nodiscard]] static std::optional<ReaderStudyRange> _resolveMultiVerseRange(const QList<WordStudySelection> &ordered);
    [[nodiscard]] static bool _allSelectionsInSameVerse(const QList<WordStudySelection> &selections);
    [[nodiscard]] bool isWordStudySurfaceOpen() const;
    [[nodiscard]] const std::optional<QString> &openWordSurfaceKey() const { return _openKey; }
    void _closeWordStudySheet();
    void _scrollSelectedWordIntoView(const QString &wordId, double alignment = 0.04, bool allowDuringHandleTouch = false);
    // The verse of the open verse sources is banded whole.
    void setSourcesAnchorVerseId(const std::optional<QString> &verseId);
    [[nodiscard]] const std::optional<QString> &sourcesAnchorVerseId() const { return _sourcesAnchorVerseId; }

    // Aligned-word highlight.
    void _applyWordStudyAlignment(const WordStudyResult &result, const WordStudySelection &selection);
    void _clearActiveAlignmentGroup();
    [[nodiscard]] bool _isWordInActiveAlignmentGroup(const QString &wordId) const
    {
        return _alignmentWordIds.contains(wordId);
    }

    // Prefetch around the reading window, and the lexical test it answers.
    [[nodiscard]] WordStudyPrefetch &prefetch() { return _prefetch; }
    [[nodiscard]] const WordStudyPrefetch &prefetch() const { return _prefetch; }
    [[nodiscard]] static bool isStopListStrong(const QString &strong);
    [[nodiscard]] bool isLexicalWord(const QString &translationId, const QString &book, int chapter, int verse,
                                     const QString &word, int occurrence) const;
    // The words of a built verse that open a study, each text once, in reading order.
    [[nodiscard]] QList<WordStudySelection> studiedWordsOfVerse(const QString &verseId) const;
    // Selects the word alone and opens its study.
    void studyWord(const WordStudySelection &word);

    // The lexicon underlines show for every lexical word.
    [[nodiscard]] bool underlineMode() const;
    // The verse's items as the selection, presses, underlines and band make them.
    void decorateVerseItems(const VerseTextSource &verse, const QList<VerseInteractiveToken> &tokens,
                            QList<VerseFlowItem> &items);

Q_SIGNALS:
    // What the text shows changed; sent once after a turn of changes.
    void changed();

private:
    void _notify();
    void _selectionChanged();
    void _syncDrawerSelectionHoldWithWordSelection();
    void _runScrollStep(const QString &wordId, double alignment, bool allowDuringHandleTouch);
    [[nodiscard]] std::optional<WordStudySelection> _wordOf(const QString &verseId, int tokenIndex) const;
    [[nodiscard]] std::optional<WordStudySelection> _gestureWord(const QString &verseId, int tokenIndex);
    [[nodiscard]] QString _dispatchKey(const QList<WordStudySelection> &ordered) const;
    void _countOpening(const QList<WordStudySelection> &ordered, bool wasOpen);
    void _showSurface(const WordSurfaceRequest &request);
    void _handleWordTap(const WordStudySelection &word, const QString &verseId, bool lexical, bool surfaceOpen);

    VisibleVerseScopes &_scopes;
    Hooks _hooks;
    ReaderWordSurfaces *_surfaces = nullptr;
    WordStudyPrefetch _prefetch;

    QList<QString> _order;
    QHash<QString, WordStudySelection> _selections;
    std::optional<VerseSelectionBounds> _bounds;
    QSet<QString> _wordTokenKeys;
    std::optional<QString> _selectedVerseId;
    std::optional<QString> _pressedVerseId;
    std::optional<QString> _activeWordId;
    bool _activeLongPress = false;
    bool _sheetOpen = false;
    // Tells a sheet's closing from that of a sheet a later dispatch replaced.
    quint64 _sheetGeneration = 0;
    std::optional<QString> _openKey;
    int _drawerHolds = 0;
    int _handleTouchHolds = 0;
    int _selectionRevision = 0;
    std::optional<QString> _sourcesAnchorVerseId;
    std::optional<QString> _alignmentVerseId;
    QSet<QString> _alignmentWordIds;
    std::optional<QRectF> _startHandleRect;
    std::optional<QRectF> _endHandleRect;
    bool _notifyQueued = false;
};

} // namespace lectorio
