/*
 * Runs one study path as a quiz, from loading its document to the closing page. _load opens the
 * stores, checks that the path may be opened, builds its questions and restores the saved
 * position; each answer then goes through _answer to _grade, which records it and moves on.
 * _refresh redraws from _loading, _error, _path, _questions and _position, so these must be set
 * before it is called. The coroutines hold the screen through a QPointer and test it after
 * waiting, because the screen can be closed meanwhile.
 */
#include "features/paths/presentation/screens/path_session_screen.h"

#include "data/default_topics.h"
#include "services/bible/reader/translation_store.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/paths/presentation/widgets/path_complete_view.h"
#include "features/paths/presentation/widgets/paths_styles.h"
#include "features/paths/presentation/widgets/quiz_session_top_row.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_message.h"
#include "features/review/presentation/widgets/quiz_round_progress.h"
#include "services/settings/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "shared/desktop/focus_on_arrival.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "services/confessions/confession_library_service.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "utils/async.h"
#include "services/bible/translation_choice.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <stdexcept>

namespace lectorio {
namespace {

const QString kPathNotBuilt = QStringLiteral("This path could not be built.");
const QString kPathNothingToAsk =
        QStringLiteral("Nothing to ask on this path yet — its sections carry no text to quiz.");

// The kind of the shown question, upper case on its colour at 12 %.
class PathSessionKindChip final : public QWidget {
public:
    explicit PathSessionKindChip(QString label) : _label(std::move(label))
    {
        // The label is painted by hand, so without this name a screen reader would find no text
        // here.
        setAccessibleName(_label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(chipFont());
        // The extra 20 leaves room for the rounded ends, whose radius is half the height: 11 at a
        // height of 22.
        return {int(metrics.horizontalAdvance(_label) + 1.0 * _label.size()) + 20, 22};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter p(this);
        // The colour is worked out at each paint, so a changed theme shows with the next repaint.
        const QColor ink = accentOn(AppColors::background());
        QColor wash = ink;
        wash.setAlphaF(0.12f);
        p.setPen(Qt::NoPen);
        p.setBrush(wash);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.setPen(ink);
        p.setFont(chipFont());
        p.drawText(rect(), Qt::AlignCenter, _label);
    }
    static QFont chipFont()
    {
        QFont f = kitFont(10.5, 800);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
        return f;
    }

private:
    QString _label;
};

// The loader used when the dependencies bring none. The id is taken by value so that it lasts as
// long as the load.
QCoro::Task<ConfessionDocument> pathSessionLibraryDocument(QString documentId)
{
    QCoro::Task<ConfessionDocument> loading = ConfessionLibraryService::instance().loadDocument(documentId);
    co_return co_await std::move(loading);
}

} // namespace

// Accepts groups of lower-case letters and digits joined by single hyphens. An id like
// "westminster-confession" passes, while "a--b", "-a", "A", "../a" and an empty id do not.
bool isSafePathSetId(const QString &setId)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$"));
    return pattern.match(setId).hasMatch();
}

// A store left null in the dependencies falls back to the process's own. Injected stores are
// borrowed, and must outlive the screen and the coroutines it starts, which go on using them after
// it closes.
PathSessionScreen::PathSessionScreen(Router &router, QString setId, int index, Deps deps, QWidget *parent)
    : QWidget(parent), _router(&router), _setId(std::move(setId)), _index(index), _deps(std::move(deps)),
      _progress(_deps.progress ? *_deps.progress : pathProgressStoreProvider()),
      _review(_deps.review ? *_deps.review : ReviewStore::instance()),
      _telemetry(_deps.telemetry ? *_deps.telemetry : PathsTelemetry::instance())
{
    setObjectName(QStringLiteral("PathSessionScreen"));
    if (!_deps.loadDocument)
        _deps.loadDocument = pathSessionLibraryDocument;
    // An unset port and an empty one differ: unset takes the program's port here, while an empty
    // one that was passed in stays and leaves the feature out. The board below follows the same
    // rule.
    if (!_deps.lexicon)
        _deps.lexicon = PathLexiconQuizPort::program();
    if (!_deps.board)
        _deps.board = programPathAnalysisBoard();
    // The streak store is held through a QPointer, so a celebration that comes after the store is
    // gone gets null rather than a dangling pointer.
    if (!_deps.celebrate)
        _deps.celebrate = [streak = QPointer<DevotionalStreakStore>(_deps.streak)](QWidget *screen) {
            startDetached(celebrateBankedDay(screen, streak));
        };
    fillBackground(*this, AppColors::scaffold());
    auto *page = flushRow(this);
    holdKeysOnArrival(*this);
    auto *content = new QWidget;
    content->setMaximumWidth(kContentMaxWidth);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The weights 1, 1000 and 1 give the content nearly all the width until it reaches its
    // maximum; beyond that the two stretches share the rest and centre it.
    page->addStretch(1);
    page->addWidget(content, 1000);
    page->addStretch(1);
    _column = paddedColumn(content, QMargins(0, 8, 0, 8), 0);
    // A new streak redraws the top row alone, so a question being answered is left as it is.
    if (_deps.streak)
        connect(_deps.streak, &DevotionalStreakStore::changed, this, [this] { _buildTopRow(); });
    // Both calls need _column. The refresh comes first to show the loading ring, and _load can
    // fail before its first wait, which already redraws the body.
    _refresh();
    startDetached(_load(QPointer<PathSessionScreen>(this)));
}

PathSessionScreen::~PathSessionScreen() = default;

// The key under which _load reads progress: set "abc" with index 3 gives "abc:3".
QString PathSessionScreen::_pathId() const { return _setId + QLatin1Char(':') + QString::number(_index); }

QString PathSessionScreen::title() const
{
    if (!_path)
        return QStringLiteral("Paths");
    return QStringLiteral("Path ") + QString::number(_path->number) + QStringLiteral(" · ") + _path->title;
}

// Empty text means there is nothing to report, and _bodyKey relies on that to tell the message
// page from the quiz. Loading is tested first, since _path is still unset then and would read as a
// failure.
QString PathSessionScreen::message() const
{
    if (_loading)
        return {};
    if (_error || !_path)
        return _error.value_or(kPathNotBuilt);
    return _questions.isEmpty() ? kPathNothingToAsk : QString();
}

QString PathSessionScreen::counterText() const
{
    return QStringLiteral("Question %1 of %2").arg(_position + 1).arg(_questions.size());
}

QString PathSessionScreen::kindLabel() const
{
    if (_position >= _questions.size())
        return {};
    return pathQuestionKindLabel(int(_questions[_position].kind)).toUpper();
}

PathQuestionSources PathSessionScreen::_sources() const
{
    PathQuestionSources sources;
    // Topics passed in win over those of the study store, and the built-in ones serve when neither
    // is there.
    sources.topics = _deps.topics ? *_deps.topics : _deps.study ? _deps.study->topics() : defaultTopics();
    sources.translationId =
            resolveAnalysisTranslation(_deps.translations ? _deps.translations->translationId() : QStringLiteral("kjv"));
    // The translation is copied into the lambda, so switching it while the path is being built
    // does not mix two translations. Without a text service verseText stays unset.
    if (_deps.text)
        sources.verseText = [text = _deps.text, translation = sources.translationId](TopicVerseRef ref) {
            return text->getVerse(ref.bookId, ref.chapter, ref.verse, translation);
        };
    sources.confessionId = pathsConfessionDocumentId(
            _deps.widgetPreferences ? _deps.widgetPreferences->confessionSourceId() : QStringLiteral("westminster-confession"));
    sources.loadDocument = _deps.loadDocument;
    sources.lexicon = _deps.lexicon.value_or(PathLexiconQuizPort{});
    sources.align = _deps.align;
    // The board counts as present when the optional is filled and the port inside it is usable as
    // well.
    sources.analysisBoard = _deps.board && bool(*_deps.board);
    return sources;
}

void PathSessionScreen::_fail(const QString &text)
{
    // Cleared before the refresh, because message() returns nothing while loading and the error
    // would not show.
    _loading = false;
    _error = text;
    _refresh();
}

QCoro::Task<> PathSessionScreen::_load(QPointer<PathSessionScreen> self)
{
    if (!self)
        co_return;
    // Outside input: anything but a plain id never reaches the library or a file.
    if (!isSafePathSetId(self->_setId)) {
        self->_fail(kPathNotBuilt);
        co_return;
    }
    // Taken while the screen is known to exist. The stores and the key are used after waits, when
    // self may already be null.
    PathProgressStore *store = &self->_progress;
    ReviewStore *review = &self->_review;
    PathsTelemetry *telemetry = &self->_telemetry;
    const QString setId = self->_setId;
    const int index = self->_index;
    const QString key = self->_pathId();
    std::optional<QString> refused;
    try {
        if (!store->isInitialized()) {
            QCoro::Task<> starting = store->initialize();
            co_await std::move(starting);
        }
        if (!review->isLoaded()) {
            QCoro::Task<> starting = review->initialize();
            co_await std::move(starting);
        }
        // One test covers both waits above, as they touch the stores alone; reading self again
        // needs it.
        if (!self)
            co_return;
        QCoro::Task<ConfessionDocument> loading = self->_deps.loadDocument(setId);
        const ConfessionDocument document = co_await std::move(loading);
        if (!self)
            co_return;
        const QList<StudyPath> paths = buildPaths(document);
        std::optional<StudyPath> current;
        std::optional<StudyPath> next;
        for (const StudyPath &path : paths) {
            if (path.number == index)
                current = path;
            else if (path.number == index + 1)
                next = path;
        }
        // Covers 0, a negative index and one past the last path.
        if (!current)
            throw std::runtime_error("no path with that number");
        // Paths open in order, but a completed one stays open. With path 3 active, 2 and 3 open,
        // and 4 is refused unless it was completed before.
        const int active = store->activeIndex(setId, int(paths.size()));
        if (active < index && !store->progressFor(key).completed) {
            refused = QStringLiteral("Finish path %1 first — the paths open in order.").arg(active);
        } else {
            const PathQuestionSources sources = self->_sources();
            // The path and the document are locals of this coroutine, so they stay valid until the
            // build has finished.
            QCoro::Task<QList<PathQuestion>> building =
                    buildPathQuestions(*current, document, store->progressFor(key).runs, sources);
            QList<PathQuestion> questions = co_await std::move(building);
            if (!self)
                co_return;
            const PathProgress progress = store->progressFor(key);
            // A completed path starts over. So does a saved position that no longer fits: question
            // 6 saved against a list of 5 begins again at 0, with the count of right answers reset
            // along with it.
            const bool resumes = !progress.completed && progress.question < questions.size();
            self->_path = current;
            self->_next = next;
            self->_questions = std::move(questions);
            self->_position = resumes ? progress.question : 0;
            self->_correct = resumes ? progress.correct : 0;
            self->_loading = false;
            self->_refresh();
            // An empty path shows its message and leaves telemetry and progress untouched.
            if (self->_questions.isEmpty())
                co_return;
            telemetry->pathStarted();
            QCoro::Task<> storing = store->advance(key, self->_correct, self->_position, int(self->_questions.size()));
            co_await std::move(storing);
        }
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[PathSession] %1 not built:").arg(key)
                             << describeException(std::current_exception());
        refused = kPathNotBuilt;
    }
    // A path out of turn and an exception both end up here as text. Dropping _path puts the title
    // back to "Paths", and clearing the questions leaves none to answer.
    if (self && refused) {
        self->_path.reset();
        self->_questions.clear();
        self->_fail(*refused);
    }
}

void PathSessionScreen::_answer(bool right)
{
    // _grading holds from the answer until _grade has moved on, so a second tap during the store's
    // work is not counted. The position test covers the closing page, where no question is left.
    if (_grading || _loading || !_path || _position >= _questions.size())
        return;
    _grading = true;
    startDetached(_grade(QPointer<PathSessionScreen>(this), _questions[_position], right));
}

// The question is a copy, so it stays valid when the screen and its list go away during a wait.
QCoro::Task<> PathSessionScreen::_grade(QPointer<PathSessionScreen> self, PathQuestion question, bool right)
{
    if (!self || !self->_path)
        co_return;
    PathProgressStore *store = &self->_progress;
    PathsTelemetry *telemetry = &self->_telemetry;
    QPointer<ReviewStore> review(&self->_review);
    const QString key = self->_path->id();
    try {
        // Analysis questions have no grade in the review store. A failed grade is logged and the
        // path goes on, so a storage error does not hold the player at a question.
        if (question.kind != PathQuestionKind::analysis && review) {
            QCoro::Task<> grading = review->grade(question.id(), right);
            co_await std::move(grading);
        }
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[PathSession] grade not stored:")
                             << describeException(std::current_exception());
    }
    // Comes before the test of self, so an answer is reported even when the screen closed during
    // grading.
    telemetry->pathAnswered(pathQuestionKindKey(question.kind), right);
    if (!self)
        co_return;
    if (right)
        ++self->_correct;
    ++self->_position;
    self->_grading = false;
    // Copied now, because self may be gone once the store is awaited.
    const int correct = self->_correct;
    const int position = self->_position;
    const int total = int(self->_questions.size());
    // The next question appears before the progress is written, so the player does not wait for
    // storage.
    self->_refresh();
    // With five questions, the fourth answer gives position 4 and saves progress; the fifth gives
    // 5 and completes the path.
    if (position < total) {
        QCoro::Task<> storing = store->advance(key, correct, position, total);
        co_await std::move(storing);
        co_return;
    }
    QCoro::Task<bool> completing = store->complete(key, correct, total);
    const bool banked = co_await std::move(completing);
    telemetry->pathCompleted();
    // The celebration needs a true result from complete() and a screen still open to show it on;
    // telemetry above reports the completion either way.
    if (banked && self) {
        ++self->_celebrations;
        self->_deps.celebrate(self);
    }
}

void PathSessionScreen::_startNext()
{
    if (!_next || !_router)
        return;
    const std::optional<QString> location = _router->namedLocation(
            QStringLiteral("path-session"),
            {{QStringLiteral("setId"), _setId}, {QStringLiteral("index"), QString::number(_next->number)}});
    // When the router has no such named route, the path is written out by hand: set "abc" and
    // number 4 give "/paths/abc/4".
    _router->replace(location.value_or(QStringLiteral("/paths/") + _setId + QLatin1Char('/') +
                                       QString::number(_next->number)));
}

void PathSessionScreen::_back()
{
    if (_router)
        _router->pop();
}

void PathSessionScreen::_refresh()
{
    // The title changes when a path is loaded or dropped, so between questions the same top row
    // stays in place.
    if (!_topRow || _topRow->title() != title())
        _buildTopRow();
    _buildBody();
}

void PathSessionScreen::_buildTopRow()
{
    discardWidgetLater(_topRow);
    QPointer<PathSessionScreen> self(this);
    _topRow = new QuizSessionTopRow(
            title(), _deps.streak ? _deps.streak->currentStreak() : 0,
            [self] {
                if (self)
                    self->_back();
            },
            [self] {
                if (self && self->_deps.streak)
                    startDetached(showQuizStreakReport(self.data(), *self->_deps.streak));
            });
    _topRow->setContentsMargins(14, 0, 14, 0);
    // Position 0 keeps the row on top when it is rebuilt while a body is already in the column.
    _column->insertWidget(0, _topRow);
    // A layout shows a child added to a visible parent through a queued call; this shows it now
    // and avoids a gap.
    _topRow->show();
}

// Names what the body should show, so that _buildBody can tell whether anything changed. The
// position is part of a question's key, so the same question asked twice in a path still gets a
// fresh widget.
QString PathSessionScreen::_bodyKey() const
{
    if (_loading)
        return QStringLiteral("loading");
    if (!message().isEmpty())
        return QStringLiteral("message");
    // Equal to the size after the last answer. An empty list was already caught by the message
    // above, so it does not count as complete.
    if (_position >= _questions.size())
        return QStringLiteral("complete");
    return _questions[_position].id() + QLatin1Char('#') + _pathId() + QLatin1Char('#') + QString::number(_position);
}

QWidget *PathSessionScreen::_kindChip(PathQuestionKind kind) const
{
    return new PathSessionKindChip(pathQuestionKindLabel(int(kind)).toUpper());
}

QWidget *PathSessionScreen::_questionPage()
{
    const PathQuestion question = _questions[_position];
    auto *page = new QWidget;
    auto *column = flushColumn(page, 0);
    // Made without a parent; addLayout() below hands it to the page's column.
    auto *rows = paddedColumn(nullptr, QMargins(20, 10, 20, 0), 12);
    _progressRow = new QuizRoundProgress(int(_questions.size()), _position);
    rows->addWidget(_progressRow);
    auto *kindRow = new QHBoxLayout;
    kindRow->setSpacing(10);
    kindRow->addWidget(_kindChip(question.kind), 0, Qt::AlignVCenter);
    kindRow->addWidget(new KitText(counterText(), {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}),
                       1, Qt::AlignVCenter);
    rows->addLayout(kindRow);
    column->addLayout(rows);
    column->addSpacing(14);
    // The views can outlive the screen's interest in them, so each callback tests self before it
    // answers.
    QPointer<PathSessionScreen> self(this);
    if (question.kind == PathQuestionKind::analysis) {
        _analysis = new PathAnalysisQuestionView(
                question.link, _deps.board.value_or(PathAnalysisBoard{}),
                [self] {
                    if (self)
                        self->_answer(true);
                },
                [self] {
                    if (self)
                        self->_answer(false);
                });
        _analysis->setObjectName(question.id() + QLatin1Char('#') + _pathId());
        _analysis->setContentsMargins(20, 0, 20, 0);
        column->addWidget(_analysis, 1);
    } else {
        _quiz = new CompleteTheSentenceQuiz(
                question.card,
                [self](bool right) {
                    if (self)
                        self->_answer(right);
                },
                {.exercise = question.exercise,
                 .isLast = _position + 1 >= _questions.size(),
                 .docked = true,
                 .why = QuizWhyHost{.router = _router, .services = _deps.services}});
        _quiz->setObjectName(question.id() + QLatin1Char('#') + _pathId() + QLatin1Char('#') +
                             QString::number(_position));
        column->addWidget(_quiz, 1);
    }
    return page;
}

void PathSessionScreen::_buildBody()
{
    const QString key = _bodyKey();
    // An unchanged key keeps the live widget, so a refresh does not reset a half-answered
    // question.
    if (_body && key == _shownKey)
        return;
    // The old body may be the quiz whose callback led here, so it is discarded later and not
    // deleted while its own code still runs.
    discardWidgetLater(_body);
    // These point at the old body or into it, so they are cleared together and the branch below
    // sets those that apply to the new one.
    _body = nullptr;
    _progressRow = nullptr;
    _quiz = nullptr;
    _analysis = nullptr;
    _complete = nullptr;
    _messageView = nullptr;
    _shownKey = key;
    QPointer<PathSessionScreen> self(this);
    if (_loading) {
        _body = new QWidget;
        (new QVBoxLayout(_body))->addWidget(new LoadingRing(nullptr), 0, Qt::AlignCenter);
    } else if (key == QLatin1String("message")) {
        _messageView = new QuizRoundMessage(message());
        _body = _messageView;
    } else if (key == QLatin1String("complete")) {
        // Reaching this key means message() was empty, which it is after loading only with a path
        // and questions, so _path can be dereferenced.
        _complete = new PathCompleteView(
                *_path, _correct, int(_questions.size()), _next,
                [self] {
                    if (self)
                        self->_startNext();
                },
                [self] {
                    if (self)
                        self->_back();
                });
        _complete->setContentsMargins(20, 0, 20, 0);
        _body = _complete;
    } else {
        _body = _questionPage();
    }
    _column->addWidget(_body, 1);
    // Shown before the keys are claimed, since a control that is not visible cannot hold the
    // keyboard focus.
    _body->show();
    // The question answered took its focused control away.
    takeKeysIfFree(*this);
}

} // namespace lectorio
