// The reader's word layer: what it asks of the reader (audio seek, verse
// sources, marks, the inspector, press feedback, where a word stands, the
// drawer, telemetry), the gestures it gives every verse flow, and the word
// maps it prefetches for the reading window.

#include "features/bible/presentation/screens/bible_screen.h"

#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon_text/application/lexicon_underline_store.h"
#include "features/reader_core/application/reader_marks/reader_mark_editing.h"
#include "features/reader_core/application/reader_marks/reader_verse_marks.h"
#include "features/reader_core/application/telemetry/bible_telemetry.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/reader_core/application/word_selection/word_drag_selection.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_assistant_sheet.h"
#include "constants/bible_translations.h"
#include "features/bible/presentation/widgets/selection_handles/reader_selection_handles.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "features/bible/presentation/widgets/word_study/reader_word_study_surfaces.h"
#include "features/share_card/presentation/share_card_composer.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/reader_pinch_signal.h"
#include "utils/async.h"

#include <QEasingCurve>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

// Connects the word layer to the reader and turns pointer input into word selections. Verse flows
// report gestures by verse id and token index, the word layer or the drag selection acts on them,
// and what these need from the reader comes back through hooks. Boxes on screen are measured from
// the visible flows, and the handles, the scrolling and the inspector check all use that one
// measure. The scroll view, the marks and the mark editing must exist before _installWordLayer
// runs.
constexpr int kWordScrollMs = 240;

BibleVerseTarget verseTargetOf(const WordStudySelection &word)
{
    return {word.book, word.chapter, word.translationId, word.verse};
}

// A box the shown verse flows give for a word id, on screen.
template <typename Measure>
std::optional<QRectF> wordBoxOnScreen(const ReaderScrollView &scroll, const QString &wordId, Measure measure)
{
    // The id holds both the verse and the token index in its second field. An id whose second
    // field is not a number has no box.
    const QString verseId = verseIdOfWord(wordId);
    bool ok = false;
    const int token = wordId.section(QLatin1Char('|'), 1, 1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    // The flows are searched at each call, since rows come and go with scrolling. A flow without
    // the word gives nothing and the search moves on, so a word that is not laid out ends without
    // a box.
    for (const VerseFlowView *flow : scroll.findChildren<VerseFlowView *>()) {
        if (!flow->isVisible())
            continue;
        if (const std::optional<QRectF> box = measure(*flow, verseId, token))
            return box->translated(flow->mapToGlobal(QPointF(0, 0)));
    }
    return std::nullopt;
}

} // namespace

// Creates the layer, its surfaces, the handles and the shared gestures, in an order where each
// part finds the ones it refers to.
void BibleScreen::_installWordLayer()
{
    // The hooks are kept by other objects and some run later, so they go through a guarded pointer
    // and fall back to a neutral answer once the reader is gone.
    QPointer<BibleScreen> self = this;
    ReaderWordLayer::Hooks hooks{
        .seekAudioToVerse =
            [self](const WordStudySelection &word) {
                return self && self->_hooks.seekAudioToVerse && self->_hooks.seekAudioToVerse(verseTargetOf(word));
            },
        .openVerseSources =
            [self](const WordStudySelection &verse, const std::optional<WordStudySelection> &sourceWord,
                   const std::optional<Markup> &initialMark) {
                if (self)
                    self->openVerseSourcesOfWord(verse, sourceWord, initialMark);
            },
        .closeSourcesSheet =
            [self] {
                if (self)
                    self->closeSourcesSheet();
            },
        .marksAtToken =
            [self](const VisibleVerseSelectionScope &scope, int tokenIndex) {
                return self ? self->_verseMarks->_marksAtToken(scope.book, scope.chapter, tokenIndex, scope.tokens,
                                                               scope.translationId, scope.verse)
                            : QList<Markup>();
            },
        .useInspectorPanel = [self] { return self && self->useInspectorPanel(); },
        .inspectorShowsWordStudy = [self] { return self && self->_inspectorScope == DesktopInspectorScope::wordStudy; },
        .clearInspector =
            [self] {
                if (self)
                    self->clearDesktopInspector(DesktopInspectorScope::wordStudy);
            },
        .underlinesPinned = [self] { return self && self->_services.featureStore<LexiconUnderlineStore>().pinned(); },
        .schedulePressFeedback =
            [self](std::function<void()> show) {
                if (self)
                    self->_pressFeedback->schedule(std::move(show));
            },
        .cancelPressFeedback =
            [self] {
                if (self)
                    self->_pressFeedback->cancel();
            },
        .pinching = [] { return ReaderPinchSignal::instance().multiTouch(); },
        .wordRectOnScreen =
            [self](const QString &wordId) { return self ? self->_wordRectOnScreen(wordId) : std::optional<QRectF>(); },
        .scrollWordIntoView =
            [self](const QString &wordId, double alignment) {
                if (self)
                    self->_scrollWordIntoView(wordId, alignment);
            },
        .holdsWordInPlace = [self](const QString &wordId) { return self && self->_holdsWordInPlace(wordId); },
        .startTextSelection = [] { DrawerAnimationStore::instance().startTextSelection(); },
        .endTextSelection = [] { DrawerAnimationStore::instance().endTextSelection(); },
        .sheetOpened = [](const QString &sheet) { BibleTelemetry::instance().sheetOpened(sheet); },
    };
    // The layer is made before its surfaces and gets them through setSurfaces afterwards, while
    // the handles take a reference to the finished layer.
    _wordLayer = new ReaderWordLayer(_scopes, std::move(hooks), this);
    _wordSurfaces =
        new ReaderWordStudySurfaces(*this, _services,
                                    {.router = &_router,
                                     .verseActions = verseActionsServices(_services, &_router),
                                     .readingPreferences = &_services.readingPreferencesStore(),
                                     .lexicon = &_services.featureStore<LexiconProviders>(),
                                     .showAiChatSheet = verseAssistantSheetOpener(this),
                                     .openShareComposer = [](QPointer<QWidget> context, const ShareCardContent &content,
                                                             const std::optional<QString> &notice) {
                                         startDetached(ShareCardComposer::open(context, content, notice));
                                     }});
    _wordLayer->setSurfaces(_wordSurfaces);
    _handles = new ReaderSelectionHandles(
        _scopes, *_wordLayer,
        {.tokenRect = [self](const QString &wordId) { return self ? self->_wordRectOnScreen(wordId) : std::nullopt; },
         .bandRect = [self](const QString &wordId) { return self ? self->_bandEdgeRectOnScreen(wordId) : std::nullopt; },
         .viewportRect = [self]() -> std::optional<QRectF> {
             if (!self)
                 return std::nullopt;
             // The area in which handles may stand, in screen coordinates. If the viewport ends at
             // 900 and a visible sheet begins at 600, the area ends at 600; with several sheets
             // the highest edge counts.
             QWidget *viewport = self->_scroll->viewport();
             QRectF shown(viewport->mapToGlobal(QPointF(0, 0)), QSizeF(viewport->size()));
             // A handle never stands on a sheet over the text.
             for (const QWidget *sheet : std::as_const(self->_sheetsUp))
                 if (sheet->isVisible())
                     shown.setBottom(std::min(shown.bottom(), sheet->mapToGlobal(QPointF(0, 0)).y()));
             return shown;
         },
         .rightToLeft = [self] {
             // An unknown translation id is treated as left to right.
             const BibleTranslation *translation = self ? translationById(self->_translationId) : nullptr;
             return translation && translation->rightToLeft;
         },
         .reader = this,
         .textArea = _scroll->viewport()},
        this);
    // Both signals are needed: the text can move under the handles by scrolling, and also by a new
    // layout at the same offset.
    connect(_scroll, &ReaderScrollView::offsetChanged, _handles, [handles = _handles] { handles->scheduleResolve(); });
    connect(_scroll, &ReaderScrollView::textMoved, _handles, [handles = _handles] { handles->scheduleResolve(); });
    connect(_wordLayer, &ReaderWordLayer::changed, this, [this] { _updateState([this] { _model->marksChanged(); }); });
    connect(&_services.featureStore<LexiconUnderlineStore>(), &LexiconUnderlineStore::changed, this,
            [this] { _updateState([this] { _model->marksChanged(); }); });
    // A finger that scrolls has not tapped, so the short press begun under it is dropped.
    connect(_scroll, &ReaderScrollView::scrollStarted, _wordLayer, [this] { _wordLayer->dropShortPress(); });
    connect(&ReaderPinchSignal::instance(), &ReaderPinchSignal::changed, _wordLayer, [layer = _wordLayer] {
        // The signal also fires when the pinch ends, and that must not drop a press.
        if (ReaderPinchSignal::instance().multiTouch())
            layer->_dropPressStateForPinch();
    });
    // Mark editing asks for the selected words at the time of each action, so it does not work
    // from an old list.
    _markEditing->words().setWordSelection([layer = _wordLayer] { return layer->selectedWordIds(); });

    // One set of gestures is shared by the verse flows, so a flow built later reacts in the same
    // way without connections of its own.
    auto gestures = std::make_shared<VerseWordGestures>();
    // Turns a member function of the layer into a callback that does nothing once the layer is
    // gone. The five press and tap gestures have the same signature and can share it.
    const auto forward = [layer = QPointer<ReaderWordLayer>(_wordLayer)](void (ReaderWordLayer::*gesture)(const QString &, int)) {
        return [layer, gesture](const QString &verseId, int tokenIndex) {
            if (layer)
                (layer->*gesture)(verseId, tokenIndex);
        };
    };
    gestures->pressed = forward(&ReaderWordLayer::wordPressed);
    gestures->tapped = forward(&ReaderWordLayer::wordTapped);
    gestures->longPressed = forward(&ReaderWordLayer::wordLongPressed);
    gestures->cancelled = forward(&ReaderWordLayer::wordPressCancelled);
    gestures->longPressReleased = forward(&ReaderWordLayer::wordLongPressReleased);
    // Made before the drag gestures are handed out, because they use it without checking for null.
    _wordDrag = std::make_unique<WordDragSelection>(_scopes, *_wordLayer);
    gestures->dragStarted = [self](const QString &verseId, int tokenIndex) {
        if (self)
            self->_wordDrag->begin(verseId, tokenIndex);
    };
    gestures->dragged = [self](QPointF global) {
        if (!self)
            return;
        // A point that resolves to no word leaves the drag where it was, so the selection does not
        // collapse in a gap.
        if (const std::optional<WordStudySelection> word = self->_wordUnderPointer(global))
            self->_wordDrag->moveTo(*word);
    };
    gestures->dragEnded = [self] {
        if (self)
            self->_wordDrag->end();
    };
    _wordGestures = std::move(gestures);
    // Comes after the layer is made, since the wrapped hooks capture it.
    _connectWordLayerHooks();
}

void BibleScreen::_connectWordLayerHooks()
{
    // The word layer adds its own state to what the verse sheet or a test
    // reports through the same hooks, so neither hides the other.
    QPointer<ReaderWordLayer> layer = _wordLayer;
    QPointer<BibleScreen> self = this;
    // The earlier hook is copied into the capture before the assignment replaces it. Reading
    // _hooks inside the lambda instead would make it call itself without end.
    _hooks.studySurfaces = [layer, outer = _hooks.studySurfaces] {
        // An earlier hook may be empty, and then the layer's answer starts from the default value.
        // Flags are joined with "or", so the layer can raise one but cannot clear one set by the
        // earlier hook.
        ReaderStudySurfaces surfaces = outer ? outer() : ReaderStudySurfaces{};
        if (layer) {
            surfaces.wordStudyOpen = surfaces.wordStudyOpen || layer->isWordStudySurfaceOpen();
            surfaces.wordsSelected = surfaces.wordsSelected || layer->hasActiveWordSelection();
        }
        return surfaces;
    };
    _hooks.studyInteractionActive = [layer, self, outer = _hooks.studyInteractionActive] {
        if (outer && outer())
            return true;
        // A press counts as well as a selection, so the reader is already busy before the press
        // becomes a tap or a long press. Sources in the inspector count too, even when no word is
        // selected.
        return layer && self
               && (layer->hasActiveWordSelection() || layer->pressedVerseId() || layer->isWordStudySurfaceOpen()
                   || self->_inspectorScope == DesktopInspectorScope::sources);
    };
}

// The verse decides where the surface opens, while the source word, if there is one, is the word
// the reader can go on to study. With allowWordFallback the first word of the verse fills in for a
// missing one.
void BibleScreen::openVerseSourcesOfWord(const WordStudySelection &verse, const std::optional<WordStudySelection> &sourceWord,
                                         const std::optional<Markup> &initialMark, bool allowWordFallback)
{
    openVerseSourcesSheet(verseTargetOf(verse),
                          {.allowWordFallback = allowWordFallback, .initialMark = initialMark, .sourceWord = sourceWord});
}

// Finds the word for a drag position in two steps: the word exactly under the point, and failing
// that the nearest one the handles know of.
std::optional<WordStudySelection> BibleScreen::_wordUnderPointer(QPointF global) const
{
    QWidget *top = window();
    // childAt gives the innermost widget at the point, which may be a child of the flow, so the
    // search climbs through the parents until it meets a flow.
    for (QWidget *under = top->childAt(top->mapFromGlobal(global.toPoint())); under; under = under->parentWidget()) {
        const auto *flow = qobject_cast<const VerseFlowView *>(under);
        if (!flow)
            continue;
        const std::optional<VerseFlowWord> word = flow->wordAt(flow->mapFromGlobal(global));
        const VisibleVerseSelectionScope *scope = word ? _scopes.find(word->verseId) : nullptr;
        // The flow's layout and the registry may be from different builds for a moment, so the
        // index is checked against the registered tokens before use.
        if (scope && word->tokenIndex < scope->tokens.size())
            return wordSelectionOf(*scope, word->tokenIndex);
        // The first flow settles the exact search. A point between its words goes to the nearest
        // word below.
        break;
    }
    return _handles->moves().nearestWord(global);
}

std::optional<QRectF> BibleScreen::_wordRectOnScreen(const QString &wordId) const
{
    return wordBoxOnScreen(*_scroll, wordId, [](const VerseFlowView &flow, const QString &verseId, int token) {
        return flow.wordRect(verseId, token);
    });
}

// Differs from the word's box in what the flow measures: this is the edge of the selection band,
// which the handles ask for separately.
std::optional<QRectF> BibleScreen::_bandEdgeRectOnScreen(const QString &wordId) const
{
    return wordBoxOnScreen(*_scroll, wordId, [](const VerseFlowView &flow, const QString &verseId, int token) {
        return flow.bandEdgeRect(verseId, token);
    });
}

// Scrolls so that the word stands at a share of the free height: 0 puts it at the top edge, 1 at
// the bottom edge. A word without a box, or a hidden reader, leaves the offset alone.
void BibleScreen::_scrollWordIntoView(const QString &wordId, double alignment)
{
    const std::optional<QRectF> box = _wordRectOnScreen(wordId);
    if (!box || !isVisible())
        return;
    const double top = box->top() - _scroll->viewport()->mapToGlobal(QPointF(0, 0)).y();
    // With a viewport of 800, a box of 40 and an alignment of 0.25 the wanted top is 190. A word
    // now at 600 with an offset of 1000 gives a target of 1410, which brings its top to 190.
    const double wanted = alignment * (_scroll->viewportHeight() - box->height());
    const double target = std::clamp(_scroll->offset() + top - wanted, 0.0, _scroll->maxOffset());
    // Less than a pixel is not worth an animation, and skipping it avoids restarting one for a
    // word already in place.
    if (std::abs(target - _scroll->offset()) >= 1.0)
        _scroll->animateTo(target, kWordScrollMs, QEasingCurve::InOutCubic);
}

// Tells whether the word can stay where it is when word study opens, which needs the side panel
// and a word that is wholly visible.
bool BibleScreen::_holdsWordInPlace(const QString &wordId) const
{
    // A bottom sheet covers the lower text; the inspector beside it covers nothing.
    const std::optional<QRectF> box = useInspectorPanel() ? _wordRectOnScreen(wordId) : std::nullopt;
    if (!box)
        return false;
    const double top = box->top() - _scroll->viewport()->mapToGlobal(QPointF(0, 0)).y();
    // Both edges must lie inside: in a viewport of 800, a word at 770 with a height of 40 ends at
    // 810 and does not count.
    return top >= 0 && top + box->height() <= _scroll->viewportHeight();
}

// Hands the loaded chapters to the prefetch as plain verse numbers and texts. It reads the model
// and the continuous window as they are now, so it has to be called again when either changes.
void BibleScreen::_prefetchWordStudyWindow(const QString &bookId, int chapter, const QString &translationId)
{
    const auto chapterOf = [](int number, const QList<BibleVerseData> &verses) {
        PrefetchChapter shown{.chapter = number};
        shown.verses.reserve(verses.size());
        for (const BibleVerseData &verse : verses)
            shown.verses.append({verse.number, verse.text});
        return shown;
    };
    // The chapter being read goes first, then the ones before it, then the ones after it, so the
    // list is not in reading order.
    QList<PrefetchChapter> window{chapterOf(chapter, _model->verses())};
    for (const ContinuousSegment &segment : _window.prepended())
        window.append(chapterOf(segment.chapter, segment.verses));
    for (const ContinuousSegment &segment : _window.appended())
        window.append(chapterOf(segment.chapter, segment.verses));
    _wordLayer->prefetch().prefetchWindow(window, bookId, translationId);
}

} // namespace lectorio
