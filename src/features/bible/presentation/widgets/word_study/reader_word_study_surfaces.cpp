/*
 * Shows what a selection in the reader opens: a word's actions, a word study or the sheet of a
 * verse range, either as a bottom sheet or in the desktop inspector. showSheet and
 * showInspectorContent choose by the request's kind and range, build the content with callbacks
 * that lead back to the reader's word layer, and pass it to a sheet or to the reader. A study body
 * gets its data through _lookupWordStudy, which also starts the underlining of aligned words in
 * the text. WordStudyBodyHost can rebuild its body in place, which LiveWordStudySheet uses to
 * follow a change of translation. _sheet holds the current bottom sheet, and a new one dismisses
 * it first.
 */
#include "services/bible/reader/bible_reader_location.h"
#include "features/lexicon_text/application/concordance_trail_store.h"
#include "features/word_study/application/word_study_trail.h"
#include "features/bible/presentation/widgets/word_study/reader_word_study_surfaces.h"

#include "constants/bible_translations.h"
#include "features/lexicon_text/application/lexicon_preferences_store.h"
#include "features/reader_core/application/telemetry/bible_telemetry.h"
#include "features/reader_core/application/telemetry/drawer_panel_telemetry.h"
#include "services/bible/bible_book_table.h"
#include "services/bible/reader/translation_store.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/word_study/application/word_assistant_requests.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/widgets/verse_sheet/range_copy.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/range_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/reader_bottom_sheet.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "features/word_study/presentation/widgets/reader_new_study.h"
#include "features/word_study/presentation/widgets/word_actions_body.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/screens/new_study_connect_sheet.h"
#include "utils/async.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/layout/discard_later.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {


// Both an unknown translation and one without a language count as English.
QString wordSurfaceLanguageOf(const QString &translationId)
{
    const BibleTranslation *translation = translationById(translationId);
    return translation && !translation->language.isEmpty() ? translation->language : QStringLiteral("en");
}

} // namespace

// The lookup alone, with no effect on the reader; _lookupWordStudy adds the underlining to it.
static WordLookup plainWordLookup(const WordStudySelection &selection, const QStringList &sourceOrder)
{
    return WordStudyService::instance().lookupWord(selection.book, selection.chapter, selection.word,
                                                   selection.occurrence, selection.translationId, selection.verse,
                                                   sourceOrder);
}

// Body host and live sheet.

WordStudyBodyHost::WordStudyBodyHost(WordStudySelection selection, Lookup lookup, BodyFor bodyFor, QWidget *parent)
    : QWidget(parent), _selection(std::move(selection)), _lookup(std::move(lookup)), _bodyFor(std::move(bodyFor))
{
    // Only the empty layout is made here. The first body comes with _showBody, which
    // LiveWordStudySheet calls at the end of its own constructor.
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
}

// Replaces the body with one for the present _selection. The lookup runs anew at each call, and
// _bodyFor then turns its tasks into the inputs of the new body.
void WordStudyBodyHost::_showBody()
{
    // The old body is put aside for later disposal because the rebuild may come out of that body
    // itself: the retry callback it was given leads back to this host.
    discardWidgetLater(_body);
    _body = new WordStudySheetBody(_bodyFor(*this, _selection, _lookup(_selection)), this);
    layout()->addWidget(_body);
    _body->show();
    // The connection belongs to the new body's frame and ends with it, so rebuilds do not pile up
    // signals.
    connect(_body->frame(), &BibleInspectorSurfaceFrame::contentHeightChanged, this,
            &WordStudyBodyHost::contentHeightChanged);
    // The new body may differ in height, so the sheet is told to measure again. During
    // construction nobody listens yet, and _openSheet takes the first height itself.
    Q_EMIT contentHeightChanged();
}

LiveWordStudySheet::LiveWordStudySheet(WordStudySelection selection, Lookup lookup, BodyFor bodyFor,
                                       TranslationStore &translations, QWidget *parent)
    : WordStudyBodyHost(std::move(selection), std::move(lookup), std::move(bodyFor), parent), _translations(translations)
{
    setObjectName(QStringLiteral("LiveWordStudySheet"));
    auto *telemetry = new DrawerPanelTelemetry(this);
    telemetry->showPanel(QStringLiteral("word_study"));
    // Connected to the store for as long as this widget lives, so a translation switched while the
    // sheet is open reaches it without going through the reader.
    connect(&translations, &TranslationStore::changed, this, &LiveWordStudySheet::_translationChanged);
    _showBody();
}

// Holds the translation as well as the interaction id, so the key changes when the same word is
// studied in another translation: "word:kjv:" followed by the id becomes "word:web:" followed by
// it.
QString LiveWordStudySheet::bodyKey() const
{
    return QStringLiteral("word:") + _selection.translationId + QLatin1Char(':') + _selection.interactionId;
}

void LiveWordStudySheet::_translationChanged()
{
    const QString current = _translations.translationId();
    // A switch that only changes letter case studies the same text.
    if (current.isEmpty() || current.toLower() == _selection.translationId.toLower())
        return;
    // The new selection carries the new translation, so the next signal is compared with what the
    // sheet now shows. A repeated signal for the same translation then does nothing.
    _selection = _selection.copyWith(current);
    _showBody();
}

// Surfaces.

ReaderWordStudySurfaces::ReaderWordStudySurfaces(BibleScreen &reader, AppServices &services,
                                                 WordSurfaceServices surfaceServices)
    : QObject(&reader), _reader(&reader), _services(services), _surfaceServices(std::move(surfaceServices))
{
}

// Returns the bare book id when the translation lacks the book or the lookup throws, so callers
// have a name to show in those cases too.
QString ReaderWordStudySurfaces::_bookNameFor(const QString &bookId, const QString &translationId) const
{
    try {
        if (const std::optional<BibleBookMeta> book = _services.bibleText().getBookMeta(bookId, translationId))
            return book->name;
    } catch (const std::exception &) {
    }
    return bookId;
}

// The book name is taken in the selection's own translation, so the mark's name and translation
// agree.
WordMarkContext ReaderWordStudySurfaces::markContextOf(const WordStudySelection &selection) const
{
    return {.bookId = selection.book,
            .bookName = _bookNameFor(selection.book, selection.translationId),
            .chapter = selection.chapter,
            .verse = selection.verse,
            .translationId = selection.translationId,
            .tokenIndex = selection.tokenIndex};
}

// Returns the lookup at once. The underlining waits on the same fast task in the background, so
// one lookup serves both the body and the text.
WordLookup ReaderWordStudySurfaces::_lookupWordStudy(const WordStudySelection &selection)
{
    WordLookup lookup =
        plainWordLookup(selection, _services.featureStore<LexiconPreferencesStore>().preferredSourceIds());
    startDetached(_alignWhenFast(_reader, lookup.fast, selection));
    return lookup;
}

// The parameters are taken by value because the coroutine goes on after _lookupWordStudy has
// returned. The reader may close during the wait, hence the guarded pointer.
QCoro::Task<> ReaderWordStudySurfaces::_alignWhenFast(QPointer<BibleScreen> reader, SharedTask<WordStudyResult> fast,
                                                      WordStudySelection selection)
{
    std::optional<WordStudyResult> result;
    try {
        // Every kind of failure is caught and treated as no result, which leads to the last branch
        // and removes the underlining of an earlier word.
        result = co_await fast.get();
    } catch (...) {
        result.reset();
    }
    // A result that arrives after another word was chosen underlines nothing.
    if (!reader || !reader->wordLayer().isWordSelected(selection.interactionId))
        co_return;
    if (result)
        reader->wordLayer()._applyWordStudyAlignment(*result, selection);
    else
        reader->wordLayer()._clearActiveAlignmentGroup();
}

void ReaderWordStudySurfaces::_openTrailVerse(const WordStudySelection &selection, const WordStudyResult &study,
                                              const std::optional<QString> &bookFilter,
                                              const WordStudyOccurrence &tapped)
{
    // The trail is stored first, together with the place of the studied word as the way back. Only
    // then are the study surfaces closed and the route changed, so the trail is already there when
    // the tapped verse opens.
    openWordStudyTrail(
        _services.featureStore<ConcordanceTrailStore>(), study, bookFilter, tapped,
        wordStudyTrailReturn(study, selection.book, selection.chapter, selection.verse, selection.translationId));
    if (_reader)
        _reader->closeAllWordStudyChrome();
    // The tapped verse opens in the translation of the studied word. Without a router the trail is
    // still stored and the surfaces are closed, but the reader stays where it is.
    if (_surfaceServices.router)
        _surfaceServices.router->go(bibleVerseLocation(tapped.bookId, tapped.chapter, tapped.verse,
                                                       {.translationId = selection.translationId}));
}

// Ends the word study as a whole: the word's state is reset before its sheet is closed.
// _switchToSources does not reset that state, because it passes the selection on.
void ReaderWordStudySurfaces::_close()
{
    if (!_reader)
        return;
    _reader->wordLayer()._resetWordStudyState();
    _reader->wordLayer()._closeWordStudySheet();
}

// Moves from the word to the sheet of its verse. With `captureSourceWord` the selection goes along
// as the word the sheet came from; without it nullopt is passed, and the verse opens with no such
// word. A study always captures it, while the actions follow the request's allowToggleBack.
void ReaderWordStudySurfaces::_switchToSources(const WordStudySelection &selection, bool captureSourceWord)
{
    if (!_reader)
        return;
    BibleTelemetry::instance().action(QStringLiteral("word_to_verse"));
    _reader->wordLayer()._closeWordStudySheet();
    _reader->wordLayer()._clearActiveAlignmentGroup();
    _reader->openVerseSourcesOfWord(selection, captureSourceWord ? std::optional(selection) : std::nullopt,
                                    std::nullopt, captureSourceWord);
}

// Gathers what a study body needs for one lookup. The callbacks copy the selection and guard the
// surfaces, so they stay bound to the word they were made for and do nothing once the surfaces
// have gone.
WordStudyBodyInputs ReaderWordStudySurfaces::_studyInputs(BibleInspectorSurfaceMode mode,
                                                          const WordStudySelection &selection, const WordLookup &lookup,
                                                          std::function<void()> retry)
{
    QPointer<ReaderWordStudySurfaces> self = this;
    return {.mode = mode,
            .fast = lookup.fast,
            .enriched = lookup.enriched,
            .word = selection.word,
            .translationId = selection.translationId,
            .onClose = [self] {
                if (self)
                    self->_close();
            },
            .onScopeChange = [self, selection] {
                if (self)
                    self->_switchToSources(selection, true);
            },
            .onRetry = std::move(retry),
            .markContext = markContextOf(selection),
            .services = _surfaceServices,
            .onOpenTrailVerse = [self, selection](const WordStudyResult &study,
                                                  const std::optional<QString> &bookFilter,
                                                  const WordStudyOccurrence &tapped) {
                if (self)
                    self->_openTrailVerse(selection, study, bookFilter, tapped);
            },
            .renderingsTab = _renderingsTab};
}

QWidget *ReaderWordStudySurfaces::_actionsContent(BibleInspectorSurfaceMode mode, const WordSurfaceRequest &request)
{
    QPointer<ReaderWordStudySurfaces> self = this;
    const WordStudySelection selection = request.selection;
    // The verse-range sheet is the range's own; until it is there a range shows these actions.
    const bool showToggle = request.showToggle && !request.range;
    WordActionsInputs inputs{.mode = mode,
                             .word = selection.word,
                             .onClose = [self] {
                                 if (self)
                                     self->_close();
                             },
                             .showToggle = showToggle,
                             .markContext = markContextOf(selection),
                             .languageCode = wordSurfaceLanguageOf(selection.translationId)};
    // Other words are offered only when the request stands for exactly this word, that is, when
    // its key is the word's own interaction id.
    if (request.key == selection.interactionId && _reader)
        _offerStudiedWords(inputs, selection);
    // Without the toggle the callback stays empty. `back` is copied now because the request is
    // only a reference and may be gone when the user switches.
    if (showToggle)
        inputs.onSwitchToVerse = [self, selection, back = request.allowToggleBack] {
            if (self)
                self->_switchToSources(selection, back);
        };
    // The action is set only when there is an assistant to open. The Bible text is held as a plain
    // pointer, so the app services must outlive the widget.
    if (_surfaceServices.showAiChatSheet)
        inputs.onAsk = [ask = _surfaceServices.showAiChatSheet, text = &_services.bibleText(), selection] {
            ask(selectionAssistantRequestFor(*text, selection));
        };
    inputs.onCopy = [reader = _reader, word = selection.word] {
        if (reader)
            copyWordToClipboard(reader, word);
    };
    // The merged text of a run across verses is only the first verse's part of it: a range copies whole.
    if (request.range)
        inputs.onCopy = _rangeCopy(*request.range);
    // Sharing is offered for a range alone, and only with a composer at hand. The book name is
    // worked out now and stored, not looked up at the tap.
    if (request.range && _surfaceServices.openShareComposer)
        inputs.onShare = [reader = _reader, text = &_services.bibleText(), range = *request.range,
                          bookName = _bookNameFor(request.range->book, request.range->translationId),
                          composer = _surfaceServices.openShareComposer] {
            if (reader)
                shareStudyRange(reader.data(), *text, bookName, range, composer);
        };
    return new WordActionsBody(std::move(inputs));
}

// Fills the note shown for a word without a study of its own, and lists the words of the same
// verse that have one. The caller checks _reader first, as it is used here without a test.
void ReaderWordStudySurfaces::_offerStudiedWords(WordActionsInputs &inputs, const WordStudySelection &selection) const
{
    // The last Old Testament position still counts as Hebrew and the next one as Greek. A book
    // without a position is read as 0 and so falls on the Hebrew side.
    const bool hebrew = bibleBookPosition(selection.book).value_or(0) <= kOldTestamentBookCount;
    const QString language = hebrew ? QStringLiteral("Hebrew") : QStringLiteral("Greek");
    const QList<WordStudySelection> studied =
        _reader->wordLayer().studiedWordsOfVerse(verseIdOfWord(selection.interactionId));
    // With no studied word the note speaks of the whole verse; otherwise it names the chosen word
    // and leads to the list below. The two-argument form of arg() fills both places in one pass,
    // so a percent sign in the word is not taken for a placeholder.
    inputs.untaggedNote =
        studied.isEmpty()
            ? QStringLiteral("No word of this verse is tagged with its %1 word in the built-in data.").arg(language)
            : QStringLiteral("\u201C%1\u201D stands for no %2 word of its own here. Study one that does:")
                  .arg(selection.word, language);
    // Each entry copies its own selection, so a tap studies that word even after the list built
    // here has gone.
    for (const WordStudySelection &word : studied)
        inputs.studiedWords.append({word.word, [reader = _reader, word] {
                                        if (reader)
                                            reader->wordLayer().studyWord(word);
                                    }});
}

// Puts any content with heightFactorFor and a contentHeightChanged signal in a bottom sheet; the
// actions frame and the live study both fit. _reader must be set, which showSheet checks before
// calling.
template <typename Content> void ReaderWordStudySurfaces::_openSheet(Content *content, std::function<void()> closed)
{
    if (_sheet)
        _sheet->dismiss();
    auto *sheet = new ReaderBottomSheet(_reader, content, content->heightFactorFor(_reader->width(), _reader->height()));
    sheet->setObjectName(QStringLiteral("WordSurfaceSheet"));
    _sheet = sheet;
    // The callback is stored with this one sheet, so a later sheet brings its own and does not
    // overwrite it. An empty callback is allowed.
    connect(sheet, &ReaderBottomSheet::closed, this, [closed = std::move(closed)] {
        if (closed)
            closed();
    });
    // The share of the height is worked out from the reader's size at the time of the signal, so a
    // window resized in between is taken into account. The sheet is the connection's context, so
    // the link ends with it.
    connect(content, &Content::contentHeightChanged, sheet, [sheet, content, reader = _reader] {
        if (reader)
            sheet->setHeightFactor(content->heightFactorFor(reader->width(), reader->height()));
    });
}

void ReaderWordStudySurfaces::showSheet(const WordSurfaceRequest &request, std::function<void()> closed)
{
    if (!_reader)
        return;
    // A range also has the kind wordActions, so it must be tested first; otherwise it would get
    // the actions of a single word. What is left after both tests is a word study.
    if (request.kind == WordSurfaceKind::wordActions && request.range) {
        _openRangeSheet(*request.range, std::move(closed));
        return;
    }
    if (request.kind == WordSurfaceKind::wordActions) {
        auto *frame = new BibleInspectorSurfaceFrame(BibleInspectorSurfaceMode::bottomSheet, 0.60,
                                                     _actionsContent(BibleInspectorSurfaceMode::bottomSheet, request));
        _openSheet(frame, std::move(closed));
        return;
    }
    QPointer<ReaderWordStudySurfaces> self = this;
    // The live sheet receives the translation store and rebuilds itself on a change. The content
    // made in showInspectorContent is given no store.
    auto *live = new LiveWordStudySheet(
        request.selection,
        [self](const WordStudySelection &selection) { return self->_lookupWordStudy(selection); },
        _bodyFor(BibleInspectorSurfaceMode::bottomSheet), _services.translationStore());
    _openSheet(live, std::move(closed));
}

// Hands the selected words, in order, to the flow that starts a new study. The flow runs detached,
// so its callbacks hold the store and the router by guarded pointers and the text by a plain one.
void ReaderWordStudySurfaces::startNewStudyFromSelection(QWidget *context)
{
    if (!_reader)
        return;
    QPointer<Router> router = _surfaceServices.router;
    NewStudyFromSelection flow{.store = &_services.bibleStudyStore(),
                               .connect =
                                   [store = QPointer<BibleStudyStore>(&_services.bibleStudyStore()),
                                    text = &_services.bibleText()](QPointer<QWidget> on, QString passageId) {
                                       return showNewStudyConnectSheet(std::move(on), std::move(passageId), store,
                                                                       *text);
                                   },
                               .push =
                                   [router](const QString &location) {
                                       if (router)
                                           router->push(location);
                                   },
                               .countAction = [](const QString &action) { BibleTelemetry::instance().action(action); }};
    // The namespace is spelled out because this method has the same name as the free function and
    // would hide it.
    startDetached(lectorio::startNewStudyFromSelection(context, _reader->wordLayer().selectionsInOrder(), std::move(flow)));
}

// Returns the copy action for a range, used by the word actions and by the range sheet alike. The
// range and its book name are copied in, so a later selection does not change what is copied; the
// work itself runs detached and needs the reader alive at the tap.
std::function<void()> ReaderWordStudySurfaces::_rangeCopy(const ReaderStudyRange &range)
{
    return [reader = _reader, text = &_services.bibleText(), range,
            bookName = _bookNameFor(range.book, range.translationId)] {
        if (reader)
            startDetached(copyBiblePassageRange(reader.data(), *text, bookName, range.book, range.chapter,
                                                range.translationId, range.startVerse, range.endVerse));
    };
}

// Builds the range's body for either surface; the caller places it. Every callback checks its
// guarded pointer when it runs.
RangeSheetBody *ReaderWordStudySurfaces::_rangeBody(const ReaderStudyRange &range, VerseSheetSurface surface)
{
    QPointer<ReaderWordStudySurfaces> self = this;
    QPointer<Router> router = _surfaceServices.router;
    VerseSheetServices services = programVerseSheetServices(_services, router);
    // The range sheet uses the assistant opener of these surfaces in place of the program's
    // default, even when that opener is empty.
    services.showAiChatSheet = _surfaceServices.showAiChatSheet;
    const QString bookName = _bookNameFor(range.book, range.translationId);
    RangeSheetInputs inputs{.surface = surface, .range = range, .bookName = bookName};
    inputs.onClose = [self] {
        if (self)
            self->_close();
    };
    inputs.onCopy = _rangeCopy(range);
    // With no composer the share callback stays empty, as in the word actions.
    if (_surfaceServices.openShareComposer)
        inputs.onShare = [reader = _reader, text = &_services.bibleText(), range, bookName,
                          composer = _surfaceServices.openShareComposer] {
            if (reader)
                shareStudyRange(reader.data(), *text, bookName, range, composer);
        };
    inputs.onNewStudy = [self](QWidget *context) {
        if (self)
            self->startNewStudyFromSelection(context);
    };
    return new RangeSheetBody(std::move(inputs), std::move(services));
}

// Differs from _openSheet in its measure: the range body works out its own height factor and
// signals each new value, so the sheet takes it over directly without the reader's size.
void ReaderWordStudySurfaces::_openRangeSheet(const ReaderStudyRange &range, std::function<void()> closed)
{
    RangeSheetBody *body = _rangeBody(range, VerseSheetSurface::bottomSheet);
    if (_sheet)
        _sheet->dismiss();
    auto *sheet = new ReaderBottomSheet(_reader, body, body->heightFactor());
    sheet->setObjectName(QStringLiteral("WordSurfaceSheet"));
    _sheet = sheet;
    connect(body, &RangeSheetBody::heightFactorChanged, sheet, &ReaderBottomSheet::setHeightFactor);
    // As in _openSheet, the callback stays with this sheet and may be empty.
    connect(sheet, &ReaderBottomSheet::closed, this, [closed = std::move(closed)] {
        if (closed)
            closed();
    });
}

// Makes the function a host calls at each rebuild to turn a lookup into inputs. The host is held
// weakly in the retry callback, since the body may call it late. If the surfaces have gone, the
// body still gets the two tasks but no callbacks.
WordStudyBodyHost::BodyFor ReaderWordStudySurfaces::_bodyFor(BibleInspectorSurfaceMode mode)
{
    QPointer<ReaderWordStudySurfaces> self = this;
    return [self, mode](WordStudyBodyHost &host, const WordStudySelection &selection, const WordLookup &lookup) {
        QPointer<WordStudyBodyHost> hostRef = &host;
        auto retry = [hostRef] {
            if (hostRef)
                hostRef->retry();
        };
        return self ? self->_studyInputs(mode, selection, lookup, retry) : WordStudyBodyInputs{.fast = lookup.fast,
                                                                                                .enriched = lookup.enriched};
    };
}

// The desktop counterpart of showSheet, with the same three cases. The key given with each starts
// with "word:", "range:" or "actions:", so the study and the actions of one word have different
// keys although they share its interaction id.
void ReaderWordStudySurfaces::showInspectorContent(const WordSurfaceRequest &request)
{
    if (!_reader)
        return;
    if (request.kind == WordSurfaceKind::wordStudy) {
        QPointer<ReaderWordStudySurfaces> self = this;
        auto *content = new DesktopWordStudyContent(
            request.selection, [self](const WordStudySelection &selection) { return self->_lookupWordStudy(selection); },
            _bodyFor(BibleInspectorSurfaceMode::desktopPanel));
        _reader->showDesktopWordStudyInspector(content, QStringLiteral("word:") + request.selection.interactionId);
        return;
    }
    // Words over several verses show the range's own sheet beside the text too, its label and tabs.
    if (request.kind == WordSurfaceKind::wordActions && request.range) {
        // The range is keyed by the request's key and not by the interaction id, which names one
        // word and not the whole run.
        _reader->showDesktopWordStudyInspector(_rangeBody(*request.range, VerseSheetSurface::desktopPanel),
                                               QStringLiteral("range:") + request.key);
        return;
    }
    auto *frame = new BibleInspectorSurfaceFrame(BibleInspectorSurfaceMode::desktopPanel, 1.0,
                                                 _actionsContent(BibleInspectorSurfaceMode::desktopPanel, request));
    _reader->showDesktopWordStudyInspector(frame, QStringLiteral("actions:") + request.selection.interactionId);
}

void ReaderWordStudySurfaces::closeSheet()
{
    if (_sheet)
        _sheet->dismiss();
    // The sheet's widget may still exist after dismiss(). With the pointer emptied, a second call
    // does nothing and the next sheet does not dismiss the old one again.
    _sheet.clear();
}

} // namespace lectorio
