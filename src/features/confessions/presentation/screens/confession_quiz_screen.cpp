/*
 * Loads one document or the whole catalog, turns the sections into review cards and asks them in
 * rounds. _startRound picks a round, _answer hands each result to _grade, and _grade stores it
 * before moving _index on. Each of these steps ends in _rebuild, which derives the page from
 * _loading, _failed, _round and _index. The coroutines hold the screen in a QPointer, since it may
 * be closed while they wait.
 */
#include "features/confessions/presentation/screens/confession_quiz_screen.h"

#include "features/confessions/application/confession_documents_load.h"
#include "features/confessions/application/confession_quiz.h"
#include "features/confessions/application/confession_quiz_cards.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_message.h"
#include "features/review/presentation/widgets/quiz_round_progress.h"
#include "features/review/presentation/widgets/quiz_round_summary.h"
#include "shared/desktop/focus_on_arrival.h"
#include "shared/navigation/router.h"
#include "services/confessions/confession_library_service.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QSet>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

ConfessionQuizScreen::ConfessionQuizScreen(std::optional<QString> doc, Router &router, ReviewStore &review,
                                           Loader loader, QWidget *parent)
    : QWidget(parent), _doc(std::move(doc)), _router(&router), _review(&review), _host(new QVBoxLayout)
{
    setObjectName(QStringLiteral("ConfessionQuizScreen"));
    fillBackground(*this, AppColors::scaffold());
    _host->setContentsMargins(0, 0, 0, 0);
    setLayout(_host);
    holdKeysOnArrival(*this);
    if (!loader) {
        // The id is copied into the lambda, so that the loader does not reach into a screen that
        // may be gone by the time it runs on.
        const std::optional<QString> id = _doc;
        loader = [id]() -> QCoro::Task<QList<ConfessionDocument>> {
            if (!id) {
                QCoro::Task<QList<ConfessionDocument>> all = ConfessionLibraryService::instance().loadCatalog();
                co_return co_await std::move(all);
            }
            QCoro::Task<ConfessionDocument> one = ConfessionLibraryService::instance().loadDocument(*id);
            ConfessionDocument document = co_await std::move(one);
            // A single document is wrapped in a list, so that _load handles both cases alike.
            co_return QList<ConfessionDocument>{std::move(document)};
        };
    }
    _rebuild();
    startDetached(_load(QPointer<ConfessionQuizScreen>(this), std::move(loader)));
}

// _loading stays true through both waits and ends either here, on failure, or in _startRound.
QCoro::Task<> ConfessionQuizScreen::_load(QPointer<ConfessionQuizScreen> self, Loader loader)
{
    QCoro::Task<std::optional<QList<ConfessionDocument>>> loading =
        loadConfessionDocuments(std::move(loader), QStringLiteral("[Confessions] quiz not loaded"));
    std::optional<QList<ConfessionDocument>> documents = co_await std::move(loading);
    if (!self)
        co_return;
    if (!documents) {
        self->_loading = false;
        self->_failed = true;
        self->_rebuild();
        co_return;
    }
    // The store has to be loaded before _startRound asks it for due cards.
    if (self->_review && !self->_review->isLoaded()) {
        QCoro::Task<> starting = self->_review->initialize();
        co_await std::move(starting);
    }
    // Checked a second time, because the screen may also have been closed while the store was
    // loading.
    if (!self)
        co_return;
    // Cards are gathered once; later rounds are picked from this same list.
    for (const ConfessionDocument &document : *documents)
        self->_cards.append(confessionQuizCards(document));
    self->_scopeTitle = self->_doc && !documents->isEmpty() ? documents->first().meta.title
                                                            : QStringLiteral("Any creed, confession, or catechism");
    self->_startRound();
}

// Serves both the first round and the summary's repeat button, so it resets the position and the
// score and draws a new seed.
void ConfessionQuizScreen::_startRound()
{
    // The due ids go into a set, so that the test made for a card during the pick is a quick
    // lookup rather than a walk through the due list.
    QSet<QString> due;
    if (_review)
        for (const ReviewCard &card : _review->dueCards(_cards))
            due.insert(card.id);
    // bounded excludes its limit, so the seed lies between 0 and 1073741823.
    _seed = QRandomGenerator::global()->bounded(1u << 30);
    _round = pickConfessionQuizRound(_cards, [&due](const ReviewCard &card) { return due.contains(card.id); }, _seed);
    _index = 0;
    _correct = 0;
    _loading = false;
    _rebuild();
}

// The card id is passed by value, because the coroutine can outlast the round it came from.
QCoro::Task<> ConfessionQuizScreen::_grade(QPointer<ConfessionQuizScreen> self, QString cardId, bool right)
{
    if (!self)
        co_return;
    // The next question waits until the grade has been handed to the store and its task has ended.
    // Without a store the round simply goes on.
    if (QPointer<ReviewStore> review = self->_review) {
        QCoro::Task<> grading = review->grade(cardId, right);
        co_await std::move(grading);
    }
    if (!self)
        co_return;
    self->_grading = false;
    if (right)
        ++self->_correct;
    ++self->_index;
    self->_rebuild();
}

void ConfessionQuizScreen::_answer(bool right)
{
    // A second report for the same card is ignored while the first is being stored; otherwise one
    // question could count twice. The index test covers an empty or finished round.
    if (_grading || _index >= _round.size())
        return;
    // Set before the call, since a QCoro task starts running at once. If the grading ended without
    // waiting, setting the flag afterwards would leave it true and block further answers.
    _grading = true;
    startDetached(_grade(QPointer<ConfessionQuizScreen>(this), _round[_index].id, right));
}

// The branches are tested in order, loading first, then failure, an empty round, a question and at
// last the summary, so the round is indexed only while _index lies inside it.
void ConfessionQuizScreen::_rebuild()
{
    discardWidgetLater(_body);
    auto *page = new QWidget;
    auto *column = flushColumn(page, 0);
    if (_router)
        column->addWidget(new PageHeader(QStringLiteral("Quiz"), 22, *_router));
    if (!_scopeTitle.isEmpty()) {
        column->addSpacing(2);
        // Under the header's title, past its back arrow.
        auto *scope = new QHBoxLayout;
        scope->setContentsMargins(54, 0, 16, 0);
        scope->addWidget(new KitText(_scopeTitle, {.font = kitFont(13), .colour = &AppColors::textMuted, .wrap = false}));
        column->addLayout(scope);
    }
    column->addSpacing(12);
    if (!_round.isEmpty()) {
        auto *bar = new QHBoxLayout;
        bar->setContentsMargins(20, 0, 20, 0);
        bar->addWidget(new QuizRoundProgress(int(_round.size()), _index));
        column->addLayout(bar);
    }
    column->addSpacing(16);
    QPointer<ConfessionQuizScreen> self(this);
    QWidget *content = nullptr;
    if (_loading) {
        auto *waiting = new QWidget;
        (new QVBoxLayout(waiting))->addWidget(new LoadingRing, 0, Qt::AlignCenter);
        content = waiting;
    } else if (_failed) {
        content = new QuizRoundMessage(QStringLiteral("Unable to load this quiz."));
    } else if (_round.isEmpty()) {
        content = new QuizRoundMessage(QStringLiteral("Nothing to quiz here yet — this document has no sections."));
    } else if (_index < _round.size()) {
        const ReviewCard card = _round[_index];
        auto *quiz = new CompleteTheSentenceQuiz(card, [self](bool right) {
            // With five cards the last question is the one at index 4.
            if (self)
                self->_answer(right);
        }, {.isLast = _index == _round.size() - 1});
        // The seed is part of the name, so a card that returns in a later round gets a different
        // name, as in "card7#12345" and then "card7#67890".
        quiz->setObjectName(card.id + QLatin1Char('#') + QString::number(_seed));
        content = quiz;
    } else {
        // Reached when _index equals the size of the round, that is, after the last grade.
        content = new QuizRoundSummary({.score = _correct,
                                        .total = int(_round.size()),
                                        .onAgain = [self] { if (self) self->_startRound(); },
                                        .onDone = [self] {
                                            if (self && self->_router)
                                                self->_router->pop();
                                        },
                                        .featureKey = QStringLiteral("confession_quiz")});
    }
    auto *framed = new QVBoxLayout;
    framed->setContentsMargins(20, 0, 20, 16);
    framed->addWidget(content);
    column->addLayout(framed, 1);
    _body = page;
    _host->addWidget(page);
    // The question answered took its focused control away.
    takeKeysIfFree(*this);
}

} // namespace lectorio
