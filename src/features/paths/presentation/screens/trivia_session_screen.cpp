/*
 * Plays one round of trivia questions, from dealing them to the completion view. _load deals the
 * round, resets the play state and calls _refresh, which redraws scene, top row, body and footer
 * from that state. _pick, _check and _advance change the state in that order for a question and
 * then refresh, and the last _advance hands over to _finish to store the result. Body and footer
 * carry keys describing what they show, so a refresh rebuilds them only when the key changes.
 * Coroutines hold the screen through a QPointer and look at it again after waiting, because the
 * screen can close meanwhile.
 */
#include "features/paths/presentation/screens/trivia_session_screen.h"

#include "constants/bible_translations.h"
#include "services/bible/reader/translation_store.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"
#include "features/living_scene/application/keyword_fallback.h"
#include "features/living_scene/application/keyword_resolution.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/presentation/view/living_scene_view.h"
#include "features/living_scene/presentation/widgets/scene_foreground.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/paths/application/trivia_library.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/application/trivia_providers.h"
#include "features/paths/application/trivia_round.h"
#include "features/paths/application/trivia_settings.h"
#include "features/paths/presentation/widgets/quiz_session_top_row.h"
#include "features/paths/presentation/widgets/trivia_complete_view.h"
#include "features/paths/presentation/widgets/trivia_question_view.h"
#include "features/review/presentation/widgets/quiz_round_message.h"
#include "features/review/presentation/widgets/quiz_round_progress.h"
#include "features/review/presentation/widgets/quiz_why_sheet.h"
#include "shared/navigation/router.h"
#include "services/audio/quiz_sfx.h"
#include "services/bible/bible_canon.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/desktop/focus_on_arrival.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr QRgb kTriviaCheckGreen = 0xFF34C759;

QString triviaScopeLabel(TriviaScopeKind scope)
{
    switch (scope) {
    case TriviaScopeKind::oldTestament:
        return QStringLiteral("Old Testament");
    case TriviaScopeKind::newTestament:
        return QStringLiteral("New Testament");
    case TriviaScopeKind::gospels:
        return QStringLiteral("Gospels");
    // Chapter and missed rounds would land here too, but title() handles both before it asks for a
    // label.
    default:
        return QStringLiteral("Whole Bible");
    }
}

KeywordQuestion keywordQuestionOf(const TriviaQuestion &question)
{
    return KeywordQuestion{.id = question.id,
                           .bookId = question.book,
                           .chapter = question.chapter,
                           .question = question.question,
                           .answer = question.answer,
                           .verses = question.verses};
}

// The next chapter with trivia after the played one, across the canon from its book on.
std::optional<TriviaPlayRequest> triviaChapterAfter(const TriviaIndex &index, const QStringList &canonIds,
                                                    const QString &bookId, int chapter)
{
    const qsizetype start = canonIds.indexOf(bookId);
    if (start < 0)
        return std::nullopt;
    // In the played book only later chapters count, while in the books after it the first one
    // listed will do. With trivia on chapters 1, 3 and 5, playing 3 leads to 5, and playing 5
    // leads into a following book, even to its chapter 1. This takes the first match, so it
    // depends on the keys coming in ascending order.
    for (qsizetype i = start; i < canonIds.size(); ++i) {
        for (const int candidate : index.chaptersOf(canonIds[i]).keys())
            if (i > start || candidate > chapter)
                return TriviaPlayRequest::forChapter(canonIds[i], candidate);
    }
    return std::nullopt;
}

// The option at the position a key names: A or 1 the first; -1 for any other key.
int triviaOptionKeyPosition(const QKeyEvent &event)
{
    // Shift and the keypad flag are let through, so a capital letter or a keypad digit still
    // counts. Ctrl, Alt and the like give -1, which keeps shortcuts such as Ctrl+C from picking an
    // option.
    if (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return -1;
    const int key = event.key();
    // Both ranges count from zero, so C and 3 each give 2. Whether such an option exists is left
    // to the caller to check.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A;
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        return key - Qt::Key_1;
    return -1;
}

} // namespace

QCoro::Task<> showTriviaWhySheet(QPointer<QWidget> context, QuizWhyHost host, TriviaQuestion question,
                                 QString translationId)
{
    // The span runs from the first listed verse to the last: 4, 5, 7 gives 4 to 7. No verses gives
    // 1 to 1, and a last verse below the first, as in 9, 3, shrinks to 9 to 9.
    const int first = question.verses.isEmpty() ? 1 : question.verses.first();
    const int last = !question.verses.isEmpty() && question.verses.last() >= first ? question.verses.last() : first;
    QuizWhySource source{.refs = {QuizVerseRef{.book = question.book, .chapter = question.chapter, .verse = first,
                                               .endVerse = last}}};
    std::function<QWidget *()> detail;
    // Without an explanation the builder stays empty. Otherwise it owns a copy of the text and
    // does not depend on the question being alive when it is called.
    if (!question.explanation.isEmpty())
        detail = [text = question.explanation] {
            return new KitText(text, {.font = kitFont(14), .colour = &AppColors::textSecondary, .lineHeight = 1.4});
        };
    auto showing = showQuizWhySheet(std::move(context), std::move(host), question.answer, std::move(detail),
                                    std::move(source), translationId);
    co_await std::move(showing);
}

// Dependencies left out are filled in here, so the rest of the class can call seed and celebrate
// without testing them. The progress store and the library are held by reference and have to
// outlive the screen.
TriviaSessionScreen::TriviaSessionScreen(Router &router, TriviaPlayRequest request, Deps deps, QWidget *parent)
    : QWidget(parent), _router(&router), _request(std::move(request)), _deps(std::move(deps)),
      _progress(_deps.progress ? *_deps.progress : triviaProgressStoreProvider()),
      _library(_deps.library ? *_deps.library : TriviaLibrary::instance())
{
    setObjectName(QStringLiteral("TriviaSessionScreen"));
    if (!_deps.seed)
        _deps.seed = [] { return quint64(QDateTime::currentMSecsSinceEpoch()); };
    // The default holds the streak store through a QPointer and receives the screen as an
    // argument, so it keeps no pointer to this object.
    if (!_deps.celebrate)
        _deps.celebrate = [streak = QPointer<DevotionalStreakStore>(_deps.streak)](QWidget *screen) {
            startDetached(celebrateBankedDay(screen, streak));
        };
    // The seed has to be set before _load runs, as it goes into the dealing, the option order and
    // the question keys.
    _seed = _deps.seed();
    auto *page = flushRow(this);
    _column = new QWidget;
    _column->setMaximumWidth(kContentMaxWidth);
    _column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    page->addStretch(1);
    // The column gets almost all of the width up to kContentMaxWidth; beyond that the two outer
    // stretches share what is left and keep it centred.
    page->addWidget(_column, 1000);
    page->addStretch(1);
    _columnLayout = flushColumn(_column, 0);
    // Enter checks the picked answer and then continues, wherever the focus is in the round.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        shortcut->setEnabled(false);
        _enterKeys.append(shortcut);
        connect(shortcut, &QShortcut::activated, this, &TriviaSessionScreen::_confirmByKey);
    }
    if (_deps.streak)
        connect(_deps.streak, &DevotionalStreakStore::changed, this, [this] {
            // _refresh compares only the row's title and scene flag, so a new streak count alone
            // would go unnoticed. Dropping the row forces a new one that reads the current count.
            discardWidgetLater(_topRow);
            _topRow = nullptr;
            _refresh();
        });
    holdKeysOnArrival(*this);
    // Draws the screen once before the load begins; _load refreshes it again when the round is
    // ready or has failed.
    _refresh();
    startDetached(_load(QPointer<TriviaSessionScreen>(this)));
}

TriviaSessionScreen::~TriviaSessionScreen() = default;

std::optional<SceneSpec> TriviaSessionScreen::shownScene() const
{
    // Both scenes are resolved at load time and the choice is made on each call, so a switch
    // between light and dark needs a refresh but no new lookup.
    return AppColors::brightness() == Brightness::light ? _dayScene : _nightScene;
}

bool TriviaSessionScreen::_overDarkScene() const
{
    const std::optional<SceneSpec> shown = shownScene();
    return shown && shown->tone == SceneTone::dark;
}

QString TriviaSessionScreen::title() const
{
    switch (_request.scope) {
    case TriviaScopeKind::chapter:
        return BibleCanon::instance().nameOf(_request.book.value_or(QString())) + QLatin1Char(' ') +
               QString::number(_request.chapter.value_or(0));
    case TriviaScopeKind::missed:
        return QStringLiteral("Missed questions");
    default:
        return triviaScopeLabel(_request.scope) + QStringLiteral(" · ") + triviaLevelLabel(_request.level);
    }
}

QuizProgressTints TriviaSessionScreen::progressTints() const
{
    if (_overDarkScene())
        return {QColor::fromRgba(SceneForeground::progressRight), QColor::fromRgba(SceneForeground::progressWrong),
                QColor::fromRgba(SceneForeground::progressCurrent), QColor::fromRgba(SceneForeground::progressPending)};
    return {QColor::fromRgba(0xFF4F9160), QColor::fromRgba(0xFFC07A52), QColor::fromRgba(0xFF949EA4),
            QColor::fromRgba(0xFFD0C7AE)};
}

// Falls back to "kjv" for an id that is not in the list, and for a translation that has an API id
// or is downloadable. Other translations are used as they are.
QString triviaWhyTranslationFor(const QString &readingId)
{
    const BibleTranslation *translation = translationById(readingId);
    if (!translation || translation->apiBibleId || translation->downloadable)
        return QStringLiteral("kjv");
    return translation->id;
}

QString TriviaSessionScreen::whyTranslationId() const
{
    return triviaWhyTranslationFor(_deps.translations ? _deps.translations->translationId() : QString());
}

QString TriviaSessionScreen::message() const
{
    // Empty while loading and while there are questions, so text appears only for a round that
    // turned out empty. A missed round with nothing in it is good news and is worded that way.
    if (_loading || !_questions.isEmpty())
        return {};
    return _request.scope == TriviaScopeKind::missed ? QStringLiteral("Nothing missed to review. Well read.")
                                                     : QStringLiteral("No questions here yet.");
}

std::optional<SceneSpec> TriviaSessionScreen::_resolveScene(bool dark) const
{
    std::optional<QString> book = _request.book;
    std::optional<int> chapter = _request.chapter;
    // Mixed rounds have no chapter of their own and borrow that of their first question.
    // _questions must therefore be assigned before this is called, and an empty mixed round gets
    // no scene.
    if (_request.scope != TriviaScopeKind::chapter) {
        book.reset();
        chapter.reset();
        if (!_questions.isEmpty()) {
            book = _questions.first().book;
            chapter = _questions.first().chapter;
        }
    }
    if (!book || !chapter)
        return std::nullopt;
    return SceneResolver::app().forChapter(*book, *chapter, dark);
}

std::optional<KeywordMatch> TriviaSessionScreen::_keywordFor(const TriviaQuestion &question) const
{
    // A direct match wins over the scanned one. _fallbackKeywords fills up only after the round
    // has started, so the same question can go from no keyword to having one on a later refresh.
    if (std::optional<KeywordMatch> match = keywordForQuestion(keywordQuestionOf(question)))
        return match;
    const auto fallback = _fallbackKeywords.constFind(question.id);
    if (fallback != _fallbackKeywords.constEnd())
        return *fallback;
    return std::nullopt;
}

QCoro::Task<> TriviaSessionScreen::_load(QPointer<TriviaSessionScreen> self)
{
    if (!self)
        co_return;
    const bool modern = modernWordingFor(self->_deps.translations ? self->_deps.translations->translationId()
                                                                  : QStringLiteral("kjv"));
    // What the waits below need is copied out first, because self may be gone after any of them.
    // The store and the library are used through plain pointers without another look at self, so
    // they must outlive this coroutine.
    const TriviaPlayRequest request = self->_request;
    const quint64 seed = self->_seed;
    TriviaProgressStore *store = &self->_progress;
    TriviaLibrary *library = &self->_library;
    QList<TriviaQuestion> questions;
    std::optional<TriviaPlayRequest> next;
    try {
        // Inside the guard: a store that cannot start gives the empty round, not an endless spinner.
        if (!store->isInitialized()) {
            auto starting = store->initialize();
            co_await std::move(starting);
        }
        auto reading = BibleCanon::instance().books();
        const QList<CanonBook> books = co_await std::move(reading);
        QStringList canonIds;
        for (const CanonBook &book : books)
            canonIds.append(book.id);
        auto dealing = loadTriviaRound(request, canonIds, *library, store->missedIds(), seed);
        questions = co_await std::move(dealing);
        // The reader's question count and level apply to chapter rounds only, as does the search
        // for a next chapter. Other scopes keep the dealt questions unchanged and have no next
        // request.
        if (request.scope == TriviaScopeKind::chapter) {
            TriviaSettings &settings = TriviaSettings::instance();
            settings.load();
            questions = applyTriviaRoundSettings(questions, settings.count(), settings.level(), seed);
            auto indexing = library->index();
            const TriviaIndex index = co_await std::move(indexing);
            next = triviaChapterAfter(index, canonIds, request.book.value_or(QString()), request.chapter.value_or(0));
        }
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[TriviaSession] round not dealt:")
                             << describeException(std::current_exception());
        // A failure can come after the questions were dealt, for example while the index is read.
        // Clearing both values turns that into a plain empty round, not one that is half set up.
        questions.clear();
        next.reset();
    }
    // Nothing may touch the screen before this test, as it may have closed during the waits above.
    if (!self)
        co_return;
    for (TriviaQuestion &question : questions)
        question = question.inWording(modern);
    // An empty round is not counted as started.
    if (!questions.isEmpty())
        PathsTelemetry::instance().triviaStarted(request);
    // From here to the refresh there is no further wait, so no event can see the new questions
    // combined with the old index or answers. The play state is reset here because _again loads
    // into the same screen.
    self->_questions = std::move(questions);
    self->_nextRequest = next;
    self->_nextLabel = next ? BibleCanon::instance().nameOf(*next->book) + QLatin1Char(' ') +
                                      QString::number(next->chapter.value_or(0))
                            : QString();
    self->_index = 0;
    self->_correct = 0;
    self->_picked.reset();
    self->_answered = false;
    self->_missed.clear();
    self->_finished = false;
    self->_loading = false;
    // Has to follow the assignment of _questions, which _resolveScene reads for mixed rounds.
    self->_dayScene = self->_resolveScene(false);
    self->_nightScene = self->_resolveScene(true);
    self->_scene = SceneState{};
    self->_lastPulse.reset();
    self->_results.clear();
    self->_fallbackKeywords.clear();
    // Numbers the rounds of this screen. _resolveFallbackKeywords uses it to recognise results
    // from an earlier round, and the completion view's key includes it.
    ++self->_loads;
    self->_refresh();
    // Started after the refresh, so the round can be played while the scan is still running.
    startDetached(_resolveFallbackKeywords(self));
}

QCoro::Task<> TriviaSessionScreen::_resolveFallbackKeywords(QPointer<TriviaSessionScreen> self)
{
    if (!self)
        co_return;
    QList<KeywordQuestion> wanted;
    // Only questions without a direct match are sent to the scan; if there are none, it is not
    // started at all.
    for (const TriviaQuestion &question : self->_questions)
        if (!keywordForQuestion(keywordQuestionOf(question)))
            wanted.append(keywordQuestionOf(question));
    if (wanted.isEmpty())
        co_return;
    const int round = self->_loads;
    QHash<QString, KeywordMatch> found;
    try {
        auto scanning = KeywordFallback::instance().resolveAll(std::move(wanted));
        found = co_await std::move(scanning);
    } catch (...) {
        co_return; // the questions go without a keyword
    }
    // If Again has brought a new round meanwhile, _loads has moved on, say from 1 to 2, and these
    // words belong to the old questions. If that round is still being dealt, the words go in and
    // _load clears them when it finishes.
    if (!self || self->_loads != round || found.isEmpty())
        co_return;
    self->_fallbackKeywords.insert(found);
    // The current question keeps its key, so its view takes the new keyword in place.
    self->_refresh();
}

void TriviaSessionScreen::_pick(const QString &option)
{
    // A pick may be changed freely until it is checked; after that it is fixed, and the result bar
    // relies on it.
    if (_answered || _finished || _loading)
        return;
    // Copied before _refresh, which gives the question view new content; the text passed in by
    // keyPressEvent comes out of that view's old content.
    _picked = option;
    _refresh();
}

void TriviaSessionScreen::_check()
{
    // Refusing a second check keeps the score, the results and the stored progress at one entry
    // per question.
    if (!_picked || _answered || _index >= _questions.size())
        return;
    const TriviaQuestion question = _questions[_index];
    // Answers are compared as text, so the option has to match the stored answer exactly.
    const bool right = *_picked == question.answer;
    QuizSfx::instance().play(right ? QuizSound::correct : QuizSound::wrong);
    _answered = true;
    // A missed id is kept once even if the question were to appear twice in the round.
    if (right)
        ++_correct;
    else if (!_missed.contains(question.id))
        _missed.append(question.id);
    _results.append(right);
    _scene = _scene.recordAnswer(right, int(_questions.size()));
    // The running number sets apart two pulses of the same kind: right answers at 3 and 4 give
    // different values. _load clears the last pulse but not the count, so numbers are not reused
    // in a later round.
    ++_pulseCount;
    _lastPulse = ScenePulse{right ? ScenePulseKind::correct : ScenePulseKind::wrong, _pulseCount};
    // The verdict is shown before the answer is written to the store, so the screen does not wait
    // for it.
    _refresh();
    PathsTelemetry::instance().triviaAnswered(question.difficulty, right);
    startDetached(_progress.recordAnswer(question, right));
}

void TriviaSessionScreen::_advance()
{
    if (!_answered || _finished)
        return;
    // In a round of ten, index 8 moves on to 9. At 9 the round finishes and the index stays there,
    // with _finished telling the two states apart.
    if (_index + 1 < _questions.size()) {
        ++_index;
        _picked.reset();
        _answered = false;
        _refresh();
        return;
    }
    // Set before the refresh so that the completion view appears at once, while _finish is still
    // storing. It also makes a second call return at the top.
    _finished = true;
    _refresh();
    PathsTelemetry::instance().triviaCompleted(_request);
    startDetached(_finish(QPointer<TriviaSessionScreen>(this)));
}

QCoro::Task<> TriviaSessionScreen::_finish(QPointer<TriviaSessionScreen> self)
{
    TriviaProgressStore *store = &self->_progress;
    bool banked = false;
    // A chapter round records its score against the chapter, and the same call reports whether a
    // streak day was banked. The other scopes have no chapter to complete and only bank the day.
    // The members are read before the wait, while the screen is still there.
    if (self->_request.scope == TriviaScopeKind::chapter) {
        auto completing = store->completeChapter(self->_request.book.value_or(QString()),
                                                 self->_request.chapter.value_or(0), self->_correct,
                                                 int(self->_questions.size()));
        banked = co_await std::move(completing);
    } else {
        auto banking = store->bankStreak();
        banked = co_await std::move(banking);
    }
    // The result is stored even if the screen has closed, but the celebration needs both a newly
    // banked day and a screen to show it on.
    if (banked && self) {
        ++self->_celebrations;
        self->_deps.celebrate(self);
    }
}

void TriviaSessionScreen::_again()
{
    // The loading flag outranks _finished when the body is chosen, so the refresh swaps the
    // completion view for the spinner. The new seed has to be in place before _load copies it.
    _loading = true;
    _seed = _deps.seed();
    _refresh();
    startDetached(_load(QPointer<TriviaSessionScreen>(this)));
}

void TriviaSessionScreen::_replaceWith(const QString &location)
{
    // Replacing keeps finished rounds from piling up in the navigation, so leaving the next round
    // does not lead back to this one.
    if (_router)
        _router->replace(location);
}

void TriviaSessionScreen::_startNext()
{
    if (_nextRequest && _nextRequest->chapter)
        _replaceWith(_nextRequest->toLocation());
}

// The new round is dealt from the store's missed ids, not from _missed, which only decides whether
// the button is offered. It can therefore include questions from earlier rounds.
void TriviaSessionScreen::_reviewMissed() { _replaceWith(TriviaPlayRequest::missedQuestions().toLocation()); }

void TriviaSessionScreen::_openWhy()
{
    if (_index >= _questions.size())
        return;
    // The question is passed by value, so the sheet's coroutine has its own copy even if the
    // screen moves on.
    startDetached(showTriviaWhySheet(this, QuizWhyHost{.router = _router, .services = _deps.services},
                                     _questions[_index], whyTranslationId()));
}

QString TriviaSessionScreen::_questionKey() const
{
    if (_index >= _questions.size())
        return {};
    // Joins id, seed and index, for example "a#7#2". The seed makes a question dealt again in
    // another round count as new, so its view is built afresh.
    return _questions[_index].id + QLatin1Char('#') + QString::number(_seed) + QLatin1Char('#') +
           QString::number(_index);
}

void TriviaSessionScreen::_syncScene()
{
    const std::optional<SceneSpec> shown = shownScene();
    if (!shown) {
        // The plain fill and the scene view exclude each other: without a scene the view is
        // removed and the background painted, and with one the fill is switched off.
        delete _sceneView;
        _sceneView = nullptr;
        fillBackground(*this, AppColors::scaffold());
        return;
    }
    setAutoFillBackground(false);
    LivingSceneInputs inputs{.spec = *shown,
                             .beat = _scene.beat,
                             .missed = _scene.missed,
                             .pulse = _lastPulse,
                             .showWord = false,
                             .bottomBleed = 24,
                             .still = std::nullopt,
                             .clearColumn = kContentMaxWidth};
    if (!_sceneView) {
        _sceneView = new LivingSceneView(std::move(inputs), {}, this);
        _sceneView->setGeometry(rect());
        // The view sits outside the layout, so it needs its geometry set by hand and must be
        // lowered to lie behind the column. A child added to a window already on screen stays
        // hidden until it is shown.
        _sceneView->lower();
        _sceneView->show();
    } else {
        _sceneView->setInputs(std::move(inputs));
    }
}

// Safe to call after any state change, as each part decides for itself whether it must be rebuilt.
void TriviaSessionScreen::_refresh()
{
    _syncScene();
    const std::optional<SceneSpec> shown = shownScene();
    const bool foreground = shown && shown->background;
    const QString rowTitle = QStringLiteral("Bible trivia · ") + title();
    // The row is kept unless its title or its scene colouring has changed. The colouring it was
    // built with is stored in the "onScene" property for this comparison.
    if (!_topRow || _topRow->title() != rowTitle || _topRow->property("onScene").toBool() != foreground) {
        // The place of the focus is noted before the old row goes, and given to its replacement
        // below. The body and the footer do the same.
        const int focusPlace = focusPlaceWithin(_topRow);
        discardWidgetLater(_topRow);
        QPointer<TriviaSessionScreen> self(this);
        _topRow = new QuizSessionTopRow(
                rowTitle, _deps.streak ? _deps.streak->currentStreak() : 0,
                [self] {
                    if (self && self->_router)
                        self->_router->pop();
                },
                [self] {
                    if (self && self->_deps.streak)
                        startDetached(showQuizStreakReport(self.data(), *self->_deps.streak));
                },
                foreground);
        _topRow->setProperty("onScene", foreground);
        auto *padded = _topRow;
        _columnLayout->insertWidget(0, padded);
        _topRow->setContentsMargins(14, 8, 14, 0);
        showNowWithFocus(_topRow, focusPlace);
    }
    _buildBody();
    _buildFooter();
    // A rebuilt question or footer may have taken the focused control away.
    takeKeysIfFree(*this);
}

// Serves both the first build of a question and later updates. The caller must have checked that a
// question is there, since _questions is indexed without a test.
QWidget *TriviaSessionScreen::_playing()
{
    const std::optional<SceneSpec> shown = shownScene();
    const bool foreground = shown && shown->background;
    const TriviaQuestion &question = _questions[_index];
    // Without a scene no per-question results are handed to the progress row.
    const std::optional<QList<bool>> results = shown ? std::optional<QList<bool>>(_results) : std::nullopt;
    std::optional<KeywordMatch> keyword = _keywordFor(question);
    QPointer<TriviaSessionScreen> self(this);
    TriviaQuestionContent content{
            .question = question,
            .options = question.options(int(_seed + quint64(_index))),
            .bookName = BibleCanon::instance().nameOf(question.book),
            .picked = _picked,
            .onPick =
                    [self](const QString &option) {
                        if (self)
                            self->_pick(option);
                    },
            .loadVerses = {},
            .revealed = _answered,
            .showAnswerPanel = false,
            .keyword = keyword ? std::optional<OriginalWord>(keyword->word) : std::nullopt,
            .keywordRef = keyword ? std::optional<QString>(keywordReference(question.book, question.chapter,
                                                                            keyword->verse))
                                  : std::nullopt,
            .overScene = foreground};
    const QString counter = QStringLiteral("Question %1 of %2").arg(_index + 1).arg(_questions.size());
    // When _buildBody wants a new question it has already set _bodyKey to the new key, so it is
    // the cleared _body that leads past this branch to the build below.
    if (_body && _questionView && _bodyKey == _questionKey()) {
        _progressRow->setProgress(int(_questions.size()), _index, results);
        _counter->setText(counter);
        _questionView->setContent(std::move(content));
        return _body;
    }
    auto *playing = new QWidget;
    auto *column = flushColumn(playing, 0);
    column->addSpacing(10);
    _progressRow = new QuizRoundProgress(int(_questions.size()), _index, results, progressTints());
    column->addWidget(_progressRow);
    column->addSpacing(8);
    const ColourRole muted = foreground ? ColourRole([] { return QColor::fromRgba(SceneForeground::textMuted); })
                                        : ColourRole(&AppColors::textMuted);
    _counter = new KitText(counter, {.font = kitFont(12), .colour = muted, .wrap = false});
    column->addWidget(_counter);
    column->addSpacing(14);
    _questionView = new TriviaQuestionView(std::move(content));
    _questionView->setObjectName(QStringLiteral("TriviaQuestion:") + _questionKey());
    column->addWidget(_questionView, 1);
    return playing;
}

void TriviaSessionScreen::_buildBody()
{
    const bool playing = !_loading && !_questions.isEmpty() && !_finished;
    QString key;
    // The order matters: loading comes first because _again leaves the old questions and _finished
    // in place until the new round arrives.
    if (_loading)
        key = QStringLiteral("loading");
    else if (_questions.isEmpty())
        key = QStringLiteral("empty");
    else if (_finished)
        key = QStringLiteral("finished#%1#%2").arg(_loads).arg(shownScene() ? 1 : 0);
    else
        key = _questionKey();
    if (_body && key == _bodyKey) {
        if (playing)
            (void)_playing(); // the same question: its views take the new state in place
        return;
    }
    const int focusPlace = focusPlaceWithin(_body);
    // The pointers cleared below lead into the old body or are the body itself, so none may
    // outlast it.
    discardWidgetLater(_body);
    _body = nullptr;
    _questionView = nullptr;
    _progressRow = nullptr;
    _counter = nullptr;
    _complete = nullptr;
    _bodyKey = key;
    QPointer<TriviaSessionScreen> self(this);
    if (playing) {
        _body = _playing();
    } else if (_loading) {
        _body = new QWidget;
        auto *centre = new QVBoxLayout(_body);
        centre->addWidget(new LoadingRing(nullptr), 0, Qt::AlignCenter);
    } else if (_questions.isEmpty()) {
        _body = new QuizRoundMessage(message());
    } else {
        const std::optional<SceneSpec> shown = shownScene();
        // Turns a member function into a callback that does nothing once the screen is gone.
        auto act = [self](void (TriviaSessionScreen::*method)()) {
            return std::function<void()>([self, method] {
                if (self)
                    (self.data()->*method)();
            });
        };
        _complete = new TriviaCompleteView(
                {.title = title(),
                 .correct = _correct,
                 .total = int(_questions.size()),
                 .isChapter = _request.scope == TriviaScopeKind::chapter,
                 .onAgain = act(&TriviaSessionScreen::_again),
                 .onDone =
                         [self] {
                             if (self && self->_router)
                                 self->_router->pop();
                         },
                 .nextLabel = _nextRequest ? std::optional<QString>(_nextLabel) : std::nullopt,
                 .onNext = _nextRequest ? act(&TriviaSessionScreen::_startNext) : std::function<void()>(),
                 .onReviewMissed = _missed.isEmpty() ? std::function<void()>() : act(&TriviaSessionScreen::_reviewMissed),
                 .sceneCompletion = shown ? std::optional<TriviaSceneCompletion>(TriviaSceneCompletion{}) : std::nullopt,
                 .foreground = shown && shown->background});
        _body = _complete;
    }
    _body->setContentsMargins(20, 8, 20, playing ? 0 : 8);
    // The body always takes slot 1, under the top row, and the stretch of 1 gives it the height
    // the row and footer leave over.
    _columnLayout->insertWidget(1, _body, 1);
    showNowWithFocus(_body, focusPlace);
}

void TriviaSessionScreen::_buildFooter()
{
    const bool shows = !_loading && !_questions.isEmpty() && !_finished;
    // A question passes through three keys: plain, "#picked" and "#answered". Changing from one
    // option to another leaves the key at "#picked" and the button in place, which works because
    // _check reads _picked when pressed.
    const QString key = shows ? _questionKey() + (_answered ? QStringLiteral("#answered")
                                                            : (_picked ? QStringLiteral("#picked") : QString()))
                              : QString();
    // An empty key matches both before the first question and after the last, and then having no
    // footer is the right state.
    if (key == _footerKey && (_footer || !shows))
        return;
    const int focusPlace = focusPlaceWithin(_footer);
    discardWidgetLater(_footer);
    _footer = nullptr;
    _checkButton = nullptr;
    _resultBar = nullptr;
    _footerKey = key;
    if (!shows)
        return;
    const std::optional<SceneSpec> shown = shownScene();
    const bool foreground = shown && shown->background;
    QPointer<TriviaSessionScreen> self(this);
    if (!_answered) {
        QuizPushButtonOptions options{.height = 52};
        // The default colours stay when there is no scene, or a dark one without a background. The
        // assignments replace the whole struct, which is why the height is repeated.
        if (foreground)
            options = {.height = 52,
                       .disabledColor = QColor::fromRgba(SceneForeground::checkFill),
                       .disabledTextColor = QColor::fromRgba(SceneForeground::checkInk),
                       .disabledBorderColor = QColor::fromRgba(SceneForeground::checkBorder)};
        else if (shown && shown->tone != SceneTone::dark)
            options = {.height = 52,
                       .disabledColor = QColor::fromRgba(0xFFE9E2D0),
                       .disabledTextColor = QColor::fromRgba(0xFF7A6F58),
                       .disabledBorderColor = QColor::fromRgba(0xFFD0C7AE)};
        std::function<void()> onCheck;
        // The callback stays empty until an option is picked; the change to "#picked" then builds
        // a button that has one.
        if (_picked)
            onCheck = [self] {
                if (self)
                    self->_check();
            };
        auto *footer = new QWidget;
        auto *pad = new QVBoxLayout(footer);
        pad->setContentsMargins(20, 6, 20, 12);
        _checkButton = new QuizPushButton(QStringLiteral("Check"), QColor::fromRgba(kTriviaCheckGreen), onCheck, options);
        pad->addWidget(_checkButton);
        _footer = footer;
    } else {
        const TriviaQuestion &question = _questions[_index];
        // With ten questions, index 9 gives 10 >= 10 and marks the last one, the same boundary at
        // which _advance finishes the round.
        QuizResultBarOptions options{.isLast = _index + 1 >= _questions.size(),
                                     .onWhy =
                                             [self] {
                                                 if (self)
                                                     self->_openWhy();
                                             },
                                     .docked = true};
        if (foreground) {
            options.surfaceColor = QColor::fromRgba(SceneForeground::resultBarSurface);
            options.answerColor = QColor::fromRgba(SceneForeground::text);
        }
        _resultBar = new QuizResultBar(
                _picked == question.answer, question.answer,
                [self] {
                    if (self)
                        self->_advance();
                },
                options);
        _footer = _resultBar;
    }
    _columnLayout->addWidget(_footer);
    showNowWithFocus(_footer, focusPlace);
    // The checked answer's picked card is gone: the keyboard goes on from Continue.
    if (_resultBar && _resultBar->continueButton())
        _resultBar->continueButton()->setFocus(Qt::OtherFocusReason);
    // Only while Enter has Check or Continue to press: else the focused control takes it.
    for (QShortcut *shortcut : std::as_const(_enterKeys))
        shortcut->setEnabled((_checkButton && _picked) || _resultBar);
}

void TriviaSessionScreen::_confirmByKey()
{
    // One press takes one step. _check's refresh swaps the button for the result bar, so the next
    // press reaches _advance.
    if (_checkButton && _picked)
        _check();
    else if (_resultBar)
        _advance();
}

void TriviaSessionScreen::keyPressEvent(QKeyEvent *event)
{
    const int position = triviaOptionKeyPosition(*event);
    // With four options, D or 4 gives position 3 and picks the last, while E or 5 gives 4 and goes
    // on to the base class. Once the question is answered, these keys are passed on as well.
    if (_questionView && !_answered && position >= 0 && position < _questionView->content().options.size()) {
        _pick(_questionView->content().options.at(position));
        return;
    }
    QWidget::keyPressEvent(event);
}

void TriviaSessionScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the scene view, so it has to be resized along with the screen here.
    if (_sceneView)
        _sceneView->setGeometry(rect());
}

void TriviaSessionScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A palette change can swap the day scene for the night one, which the refresh picks up. While
    // loading it is skipped, since _load refreshes when it is done.
    if (event->type() == QEvent::ApplicationPaletteChange && !_loading)
        _refresh();
}

} // namespace lectorio
