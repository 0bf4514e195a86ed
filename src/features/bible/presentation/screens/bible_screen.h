#pragma once

// The reader, the page of "/bible": it reads its route on every build,
// loads the translation and the chapter, and shows the chapter as verse
// tiles under its header, landing on a target verse or on the remembered
// offset, and says plainly when a chapter or translation cannot be shown.

#include "features/reader_core/application/bible_chapter_content.h"
#include "features/reader_core/application/bible_route_query.h"
#include "features/reader_core/application/chapter_model.h"
#include "features/reader_core/application/continuous_reading/continuous_window.h"
#include "features/reader_core/application/continuous_reading/reading_spot.h"
#include "features/reader_core/application/prose_chapter_builder.h"
#include "features/reader_core/application/reader_inspector/inspector_spot.h"
#include "features/reader_core/application/reader_press_feedback.h"
#include "features/reader_core/application/verse_token_assembly.h"
#include "features/reader_core/application/visible_verse_scopes.h"
#include "features/reader_core/application/word_selection/word_study_selection.h"
#include "features/bible/presentation/screens/bible_screen_hooks.h"
#include "features/bible/presentation/screens/bible_screen_landing_flash.h"
#include "features/bible/presentation/screens/bible_screen_sources.h"
#include "features/bible/presentation/screens/reader_control_bar_inputs.h"
#include "models/bible/bible_verse_data.h"
#include "models/study/markup.h"
#include "services/bible/versification.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace lectorio {

class AnimationController;
class ChronologyRail;
class AppServices;
class BibleChapterHeader;
class BibleListenCoordinator;
class BibleScreenAudioHost;
class DesktopInspectorPanel;
class ReaderAudioFollow;
class BibleReaderControlBar;
class HideableHeader;
class ReaderCoachmark;
class ReaderMarkEditing;
class ReaderVerseMarks;
class PinchFontSizeGesture;
class ReaderScrollView;
class ReaderSelectionHandles;
class ReaderWordLayer;
class ReaderWordStudySurfaces;
class Router;
class VerseTokenAssembly;
class WordDragSelection;
struct ParallelVerseRowData;
struct ReaderRow;
struct VerseWordGestures;
struct RouteState;

// What the desktop inspector shows.
enum class DesktopInspectorScope { wordStudy, sources };

class BibleScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kControlBarHeight = 56;
    static constexpr int kDrawerDelayMs = 350;

    BibleScreen(Router &router, AppServices &services, BibleScreenHooks hooks = defaultBibleScreenHooks(),
                QWidget *parent = nullptr);
    ~BibleScreen() override;

    // The reader on screen (the one shown last), for surfaces that are not below it; none without one.
    [[nodiscard]] static BibleScreen *activeReader();
    // The passage picker, opened on its search.
    void openPassageSearch();

    void setHooks(BibleScreenHooks hooks);
    void setSources(BibleScreenSources sources);
    // Listening moved on to a chapter: it opens at its top, in place of the current location.
    void advanceListenChapter(int chapter);
    [[nodiscard]] BibleListenCoordinator *listenCoordinator() const { return _listenCoordinator; }
    // Counts a reader action through the telemetry hook.
    void countAction(const QString &action);
    // Word-study sheet, sources sheet, word-study state, in that order.
    void closeAllWordStudyChrome();

    [[nodiscard]] ReaderScrollView *scrollView() const { return _scroll; }
    [[nodiscard]] BibleChapterHeader *header() const { return _header; }
    [[nodiscard]] QWidget *controlBar() const;
    [[nodiscard]] QWidget *versesSection() const { return _section; }
    [[nodiscard]] const std::optional<QString> &bookId() const { return _model->book(); }
    [[nodiscard]] std::optional<int> chapter() const { return _model->chapter(); }
    // The translation the route names, or the store's without one.
    [[nodiscard]] const QString &translationId() const { return _translationId; }
    // Counts a reader action through the telemetry hook.
    void countAction(const QString &action) const
    {
        if (_hooks.telemetryAction)
            _hooks.telemetryAction(action);
    }
    [[nodiscard]] const std::optional<QString> &landedTarget() const { return _landedTarget; }
    [[nodiscard]] int chapterVerseCount() const { return _chapterVerseCount; }
    [[nodiscard]] const BibleScreenLandingFlash &landingFlash() const { return _flash; }
    // The marks on the text: decorations, the selected mark and its clock.
    [[nodiscard]] ReaderVerseMarks &verseMarks() const { return *_verseMarks; }
    // What the mark picker asks of the reader: words, save, removal, preview.
    [[nodiscard]] ReaderMarkEditing &markEditing() const { return *_markEditing; }
    // The first-use word-and-verse coachmark.
    [[nodiscard]] ReaderCoachmark &coachmark() const { return *_coachmark; }
    // The bar's resting distance from the section's bottom.
    [[nodiscard]] double controlBarBottomOffset() const;
    [[nodiscard]] bool desktopLayout() const;

    // Prose chapters: the verse whose artwork is open, and the ones closing.
    [[nodiscard]] const ProsePlateSets &plateSets() const { return _plates; }
    // Opens that verse's artwork alone, or closes it when open.
    void togglePlateVerse(const QString &key);
    // "Hide artwork": closes every open plate.
    void collapseAllPlates();
    // The second translation printed beneath `translationId`, if any.
    [[nodiscard]] std::optional<QString> parallelTranslationId(const QString &translationId) const
    {
        return _model->parallelTranslationId(translationId);
    }
    // The chapter shown, its loads and its marks' revision.
    [[nodiscard]] const ChapterModel &chapterModel() const { return *_model; }

    // Continuous reading: the chapters around the loaded one and the chapter shown.
    [[nodiscard]] const ContinuousWindow &continuousWindow() const { return _window; }
    [[nodiscard]] int shownChapter() const { return _window.displayChapter.value_or(_model->chapter().value_or(1)); }
    [[nodiscard]] const ReaderControlBarInputs &controlBarInputs() const { return _barInputs; }
    [[nodiscard]] const TranslationSwitchHold &switchHold() const { return _switchHold; }
    // Following the sounding verse and seeking on taps.
    [[nodiscard]] ReaderAudioFollow &audioFollow() const { return *_audioFollow; }
    // Desktop inspector (bible_screen_inspector.cpp): word study and verse sources beside the text.
    void showDesktopWordStudyInspector(QWidget *content, const QString &key);
    void showDesktopSourcesInspector(QWidget *body, const QString &verseKey);
    // Closes the sources and, unless word study stays open, the word selection.
    void dismissDesktopSourcesInspector();
    // Closes the inspector only when it shows that scope.
    void clearDesktopInspector(DesktopInspectorScope scope);
    [[nodiscard]] std::optional<DesktopInspectorScope> inspectorScope() const { return _inspectorScope; }
    [[nodiscard]] DesktopInspectorPanel *inspectorPanel() const { return _inspector; }
    // The desktop shell, a side-panel pose or a fold across the window.
    [[nodiscard]] bool useInspectorPanel() const;
    [[nodiscard]] bool isWordStudySurfaceOpen() const;
    [[nodiscard]] const InspectorSpotHold &inspectorSpotHold() const { return _spotHold; }
    // Word selection, presses, underlines and the dispatch to word surfaces.
    [[nodiscard]] ReaderWordLayer &wordLayer() const { return *_wordLayer; }
    // The selection's two handles in the window's top layer.
    [[nodiscard]] ReaderSelectionHandles &selectionHandles() const { return *_handles; }
    // The word study and word actions the word layer opens.
    [[nodiscard]] ReaderWordStudySurfaces &wordSurfaces() const { return *_wordSurfaces; }
    // The verse sources of a word's verse (the word it came from, when it can go back).
    void openVerseSourcesOfWord(const WordStudySelection &verse, const std::optional<WordStudySelection> &sourceWord,
                                const std::optional<Markup> &initialMark = std::nullopt, bool allowWordFallback = true);
    // Verse sources (bible_screen_verse_sources.cpp): the reader's one way in. The verse's words
    // become the selection, framed by the band, for as long as the surface stays open.
    struct VerseSourcesOpening {
        bool allowWordFallback = true;
        std::optional<Markup> initialMark;
        std::optional<QString> initialTab;
        std::optional<WordStudySelection> sourceWord;
    };
    void openVerseSourcesSheet(const BibleVerseTarget &target, const VerseSourcesOpening &opening);
    // Closes the surface and leaves the selection to the caller.
    void closeSourcesSheet();
    // The user let the bottom sheet go: the verse's band goes with it unless a word surface took over.
    void handleSourcesSheetDismissed();
    // The Word segment: back to the word the sources can return to.
    void switchSourcesToWordStudy();
    [[nodiscard]] bool sourcesSheetOpen() const { return _sourcesSheetOpen; }
    [[nodiscard]] const std::optional<WordStudySelection> &sourcesSheetWord() const { return _sourcesSheetWord; }
    // The source word the sheet's body is given (set only when the opening named one).
    [[nodiscard]] const std::optional<WordStudySelection> &sourcesGivenWord() const { return _sourcesGivenWord; }
    [[nodiscard]] std::optional<QString> firstWordInteractionIdInVerse(const QString &verseId) const;
    // The key of the word surface the inspector shows.
    [[nodiscard]] const QString &wordStudyKey() const { return _wordStudyKey; }
    // Press highlights wait for their delay and give way to scrolls and pinches.
    [[nodiscard]] ReaderPressFeedback &pressFeedback() const { return *_pressFeedback; }
    // The concordance trail opened or closed: docks or undocks it.
    void concordanceTrailChanged();
    [[nodiscard]] QWidget *trailPanel() const { return _trailPanel; }
    [[nodiscard]] QWidget *trailBar() const { return _trailBar; }
    // Chronology rail: the passage at the reading position, a rail seek, and opening a passage
    // (scrolled to when it starts in the loaded chapter).
    [[nodiscard]] std::optional<Pericope> currentChronologyPassage() const;
    void seekChronology(const QString &translationId, double fraction);
    void openChronologyTarget(const Pericope &pericope, const QString &translationId);
    // The meanwhile sheet's height below the reader's ceiling.
    [[nodiscard]] double meanwhileSheetHeightFor(double screenHeight) const;
    [[nodiscard]] ChronologyRail *chronologyRail() const { return _chronologyRail; }
    // The verse of a chapter at the viewport's top, over the built rows; none without one.
    [[nodiscard]] std::optional<int> topVisibleVerse(int chapter) const;
    // The text is hidden while a reading spot is being restored.
    [[nodiscard]] bool veiled() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using LoadState = ChapterModel::LoadState;

    // The reader takes the keys when nothing has them, so that Escape reaches it.
    void _takeKeysIfNobodyHasThem();
    // Applies a change and builds, or after the current build when inside one.
    void _updateState(std::function<void()> change);
    void _build();
    void _readRoute();
    void _buildContent(const QString &translationId, const QString &bookId, int chapter, std::optional<int> verse);
    void _buildVersesSection(const ChapterPlacement &placement, const QString &translationId,
                             std::optional<int> verse);
    [[nodiscard]] QList<ReaderRow> _rows(const ChapterPlacement &placement, const QString &translationId,
                                         double spacer);
    [[nodiscard]] QList<ReaderRow> _trailingRows(const ChapterPlacement &placement, const QString &translationId,
                                                 double spacer);
    // Prose: the whole chapter as one row.
    [[nodiscard]] ReaderRow _buildProseChapter(const QString &bookId, int chapter, const QList<BibleVerseData> &verses,
                                               const QString &translationId, bool loaded);
    [[nodiscard]] QString _proseSignature(const QString &translationId, const QString &bookId, int chapter) const;
    void _beginClosingPlates(const QSet<QString> &keys);
    void _onPlateClosed();
    void _revealExpandedPlate();
    void _ensurePlateIndex();
    void _ensureChronologyIndex();
    void _openEra(const BibleEra &era);
    // Parallel reading: the second translation's verse beneath each tile.
    [[nodiscard]] std::shared_ptr<const ParallelVerseRowData>
    _parallelVerseRow(const QString &bookId, int chapter, const QString &translationId, const QString &second,
                      int verse, VersePart part, double labelWidth) const;
    // The second translation's chapters holding the verses of the chapter read.
    [[nodiscard]] QList<int> _parallelChapters(const QString &translationId, const QString &second,
                                               const QString &bookId, int chapter) const;
    void _showHeader(const QString &bookName, int chapter, const QString &translationId);
    void _showSectionState(QWidget *notice);
    void _layoutChildren();
    void _placeControlBar(bool animate);
    void _updateControlBar();
    void _openPassagePicker();
    void _retryChapterLoad();
    void _retryTranslationLoad();
    void _saveScrollLocation();
    // The offset continuous reading stands at, as it would be in that chapter opened alone; none
    // while its first verse is not built.
    [[nodiscard]] std::optional<double> _offsetInChapterAlone(int chapter) const;
    void _flushScrollLocation();
    void _afterFrame(std::function<void()> step);
    void _tryScroll(QString targetKey, int chapter, int verse, int attempt);
    void _snapTop(int attempt);
    void _restoreOffset(double offset, int attempt);
    [[nodiscard]] const RouteState *_routeState() const;
    void _installVerseMarks();
    void _installMarkEditing();
    [[nodiscard]] QString _marksSignature() const;
    [[nodiscard]] std::function<QHash<int, VerseMarkDecoration>(const VerseTextSource &,
                                                                const QList<VerseInteractiveToken> &)>
    _markDecorationsHook() const;
    // Continuous reading (bible_screen_continuous.cpp).
    void _syncContinuousWindow(const ChapterPlacement &placement, const QString &translationId);
    void _onContinuousScroll();
    void _noteContinuousUserScroll();
    void _appendNextContinuousChapter();
    void _prependPreviousContinuousChapter();
    void _loadContinuousSegment(bool below, int chapter);
    void _addContinuousSegment(bool below, int chapter, QList<BibleVerseData> verses);
    // While the next chapter loads, a small ring under the text opens the trailing rows.
    [[nodiscard]] static ReaderRow _appendingIndicatorRow();
    [[nodiscard]] int _trailingRowsStart() const;
    void _refreshTrailingRows();
    [[nodiscard]] QList<ReaderRow> _segmentRows(ContinuousSegment &segment, const QString &translationId);
    // A chapter's body: its verse tiles with their title lines, or one prose row.
    [[nodiscard]] QList<ReaderRow> _chapterRows(const QString &bookId, int chapter, const QList<BibleVerseData> &verses,
                                                const QString &translationId, bool loaded);
    // What the verse tiles of one chapter share.
    struct ChapterTiles;
    [[nodiscard]] ChapterTiles _chapterTiles(const QString &bookId, int chapter, const QList<BibleVerseData> &verses,
                                             const QString &translationId);
    // `titled`: the verse's title stands in a row of its own above it.
    [[nodiscard]] ReaderRow _verseTileRow(const ChapterTiles &tiles, const BibleVerseData &data,
                                          const VerseTextSource &source, bool titled);
    [[nodiscard]] std::optional<ReaderRow> _parallelTitleRow(const ChapterTiles &tiles, int verse) const;
    // Binds again only the tiles of the verse the landing flash left and of the one it
    // reached; false, and nothing done, unless the list holds the chapter's tiles alone.
    [[nodiscard]] bool _moveFlashBetweenTiles(const QString &bookId, int chapter, const QString &translationId);
    [[nodiscard]] ReaderRow _dividerRow(int chapter) const;
    [[nodiscard]] QList<ReaderRow> _upperRows(const QString &translationId);
    void _tellBookMissing(const QString &bookId, const QString &translationId, const ChapterPlacement &placement);
    void _updateContinuousDisplayChapter();
    void _measureContinuousReveals();
    [[nodiscard]] std::optional<int> _continuousChapterInView() const;
    [[nodiscard]] std::optional<int> _chapterOfViewRow(int row) const;
    [[nodiscard]] std::optional<int> _dividerRowOf(int chapter) const;
    [[nodiscard]] bool _opensChapter(int row, int chapter) const;
    // Chapter steps and window scrolling (bible_screen_navigation.cpp).
    void _buildChapterNavigation(const QString &translationId);
    void _goToChapter(const QString &bookId, int chapter);
    void _scrollWindowToVerse(int chapter, int verse, int attempt);
    void _settleWindowScroll();
    [[nodiscard]] std::optional<double> _estimatedVerseOffset(int chapter, int verse) const;
    // Keeping the reading spot across a translation switch (bible_screen_translation_switch.cpp).
    [[nodiscard]] BibleRouteAnchor _anchorAcrossTranslationSwitch(const QString &bookId, int chapter,
                                                                  const QueryItems &query, std::optional<int> verse,
                                                                  const QString &translationId);
    [[nodiscard]] std::optional<ReadingSpot> _captureReadingSpot() const;
    [[nodiscard]] QList<MountedVerseTop> _mountedVerseTops(int chapter) const;
    void _rewriteRouteToMovedAnchor();
    void _restoreSpotOnceMounted(const QString &bookId, int chapter, bool landingPending);
    void _restoreReadingSpot(ReadingSpot spot, quint64 generation, int attempt);
    void _finishSpotRestore();
    void _veilUntilSpotRestored();
    // Audio follow and tap seek (bible_screen_audio.cpp).
    friend class BibleScreenAudioHost;
    void _installAudioFollow();
    void _connectAudioHooks();
    void _onChapterShown(const QString &bookId, int chapter);
    [[nodiscard]] ReaderAudioPort *_audioPort() const;
    // Keeps the app-wide player in step with the passage shown while listening.
    void _followListening(const QString &translationId, const QString &bookId, int chapter);
    // Desktop inspector (bible_screen_inspector.cpp).
    void _installDesktopInspector();
    void _syncDesktopInspectorWithLayout();
    [[nodiscard]] QRect _readingColumnRect() const;
    void _placeReadingColumn();
    [[nodiscard]] QList<MountedVerseTop> _inspectorVerseTops(int chapter) const;
    [[nodiscard]] std::optional<ReadingSpot> _captureInspectorSpot() const;
    void _holdSpotAcrossInspectorClose();
    void _holdSpotAcrossInspectorOpen(const QString &key);
    void _holdInspectorSpot(std::optional<ReadingSpot> spot);
    // Another passage opens: a spot held in the one left goes.
    void _dropSpotHeldElsewhere(const QString &book, int chapter);
    // The chapter shown is laid out anew (parallel rows, verse by verse, a font): the verse read stays put.
    void _holdSpotAcrossRelayout();
    // One step back to the held spot; true when the hold has settled.
    [[nodiscard]] bool _applyInspectorSpotStep();
    void _stepInspectorSpot();
    void _restoreInspectorSpot(ReadingSpot spot, quint64 generation, int attempt);
    void _finishInspectorSpotHold();
    // The word layer (bible_screen_word_layer.cpp).
    void _installWordLayer();
    void _connectWordLayerHooks();
    [[nodiscard]] std::optional<QRectF> _wordRectOnScreen(const QString &wordId) const;
    // Where a selection handle stands at the word: before the verse number when the band covers it.
    [[nodiscard]] std::optional<QRectF> _bandEdgeRectOnScreen(const QString &wordId) const;
    void _scrollWordIntoView(const QString &wordId, double alignment);
    [[nodiscard]] bool _holdsWordInPlace(const QString &wordId) const;
    // The word a mouse drag over the text has reached: the one its verse view puts under the
    // pointer, else the nearest built word.
    [[nodiscard]] std::optional<WordStudySelection> _wordUnderPointer(QPointF global) const;
    void _ensureSourcesSelectionAnchored(const QString &bookId, int chapter, const QString &translationId);
    void _kickSelectionHandlesResolve(const QList<int> &delaysMs);
    void _prefetchWordStudyWindow(const QString &bookId, int chapter, const QString &translationId);
    // Press feedback, trail dock, chronology rail (bible_screen_side_surfaces.cpp).
    void _installPressFeedback();
    [[nodiscard]] bool _trailDocked() const;
    void _placeTrailDock(const QRect &column);
    void _ensureTrailBar();
    [[nodiscard]] double _chronologyRailHeight(const QString &bookId) const;
    // Shows the rail under the header with the passage at the reading position, or hides it.
    void _buildChronologyRail();
    // The meanwhile sheet of the current passage; its rows open their passage.
    void _openMeanwhile();
    [[nodiscard]] bool _scrollWindowToPericope(const Pericope &pericope);
    // The clock for a flow that shows the selected mark in motion; none for the others.
    [[nodiscard]] AnimationController *_markClockFor(const QList<VerseFlowItem> &items) const;

    Router &_router;
    AppServices &_services;
    BibleScreenHooks _hooks;
    // The location store's loads this screen has read.
    int _placeLoads = 0;
    BibleScreenLandingFlash _flash;
    ReadingProgressRecorder _progress;
    VisibleVerseScopes _scopes;
    std::unique_ptr<VerseTokenAssembly> _assembly;
    BibleScreenSources _sources;
    ProsePlateSets _plates;
    std::shared_ptr<const ProseChapterContent> _prose;
    ChapterModel *_model;

    // Route and landing.
    std::optional<QString> _routeKey;
    // The translation and book last told missing from it.
    QString _toldBookMissing;
    std::optional<QString> _drawerKey;
    std::optional<QString> _landedTarget;
    bool _restoreOffsetPending = true;
    // A restored offset past the end of a short chapter, reached once continuous reading has added
    // the chapters below it; for the window it was restored in, until the user scrolls.
    std::optional<std::pair<QString, double>> _offsetBelowTheEnd;
    bool _snapTopPending = false;
    std::optional<int> _routeVerse;
    QString _translationId;

    int _chapterVerseCount = 0;
    QString _rowsSignature;
    // The signature without the landing flash's arming.
    QString _rowsLayoutSignature;
    QString _rowsMarksSignature;
    // The verse whose tile the built rows gave the landing flash.
    std::optional<QString> _rowsFlashTarget;
    ReaderVerseMarks *_verseMarks = nullptr;
    ReaderMarkEditing *_markEditing = nullptr;
    ReaderCoachmark *_coachmark = nullptr;
    // The chapter the rows show.
    QString _rowsChapterKey;
    // The layout the last build chose.
    std::optional<bool> _desktop;
    int _flashArms = 0;
    bool _paragraphsLoading = false;

    bool _building = false;
    bool _buildQueued = false;
    QList<std::function<void()>> _queuedChanges;

    ContinuousWindow _window;
    ReaderControlBarInputs _barInputs;
    TranslationSwitchHold _switchHold;
    std::unique_ptr<BibleScreenAudioHost> _audioHost;
    ReaderAudioFollow *_audioFollow = nullptr;
    // The program's player, unless the hooks bring another port.
    ReaderAudioPort *_audioAdapter = nullptr;
    BibleListenCoordinator *_listenCoordinator = nullptr;
    DesktopInspectorPanel *_inspector = nullptr;
    std::optional<DesktopInspectorScope> _inspectorScope;
    // The layout the inspector sync last saw: the panel or the bottom sheet.
    std::optional<bool> _panelLayout;
    QString _wordStudyKey;
    QString _sourcesKey;
    InspectorSpotHold _spotHold;
    std::unique_ptr<ReaderPressFeedback> _pressFeedback;
    ReaderWordLayer *_wordLayer = nullptr;
    ReaderSelectionHandles *_handles = nullptr;
    bool _sourcesSheetOpen = false;
    std::optional<WordStudySelection> _sourcesSheetWord;
    std::optional<WordStudySelection> _sourcesGivenWord;
    ReaderWordStudySurfaces *_wordSurfaces = nullptr;
    std::shared_ptr<const VerseWordGestures> _wordGestures;
    std::unique_ptr<WordDragSelection> _wordDrag;
    // The bottom sheets over the text, and whether the floating bar went for them.
    QSet<QWidget *> _sheetsUp;
    bool _barHiddenForSheet = false;
    QMetaObject::Connection _focusWatch;
    QWidget *_trailPanel = nullptr;
    QWidget *_trailBar = nullptr;
    // The rows after the last chapter: attribution, spacer, notices.
    int _trailingRowCount = 0;
    double _trailingSpacer = 0.0;
    QString _windowBookName;

    // Views.
    QGraphicsOpacityEffect *_veil = nullptr;
    HideableHeader *_headerHost = nullptr;
    BibleChapterHeader *_header = nullptr;
    QString _headerSignature;
    ChronologyRail *_chronologyRail = nullptr;
    QWidget *_section;
    ReaderScrollView *_scroll;
    PinchFontSizeGesture *_pinch;
    QWidget *_spinner;
    QPointer<QWidget> _notice;
    BibleReaderControlBar *_bar;
    QVariantAnimation *_barMotion;
    double _barOffset = -1.0;
};

// The "/bible" route's page over the container's stores.
[[nodiscard]] QWidget *buildBibleScreen(Router &router, AppServices &services);

} // namespace lectorio
