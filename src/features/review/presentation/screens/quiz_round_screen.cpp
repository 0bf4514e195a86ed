/*
 * Runs a quiz round: loads a deck, resumes a kept round or deals a new one, and steps through its
 * questions. The constructor starts load, which ends in resumeRound or startRound; dealRound and
 * grade then update the round's fields, save them through keepRound and call showBody. showBody
 * rebuilds the progress row and the body from those fields, so a change to the position or score
 * shows only once it runs. What differs between quizzes comes in through QuizRoundSetup. The
 * coroutines are static and hold a QPointer, because the screen can close while they wait.
 */
#include "features/review/presentation/screens/quiz_round_screen.h"

#include "features/review/application/review_due_test.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_body.h"
#include "features/review/presentation/widgets/quiz_round_progress.h"
#include "services/bible/reader/translation_store.h"
#include "shared/desktop/focus_on_arrival.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/show_now.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "services/bible/translation_choice.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace lectorio {
namespace {

// Exclusive bound: seeds run from 0 to 1073741823.
constexpr quint64 kQuizSeedLimit = 1u << 30;
// Under the header's title, past its back button; the header has no side padding of its own.
constexpr int kTitleUnderHeaderIndent = 54;

// A failed build asks the plain question the view makes from the card.
QCoro::Task<QuizRoundQuestion> prepareQuestion(QuizRoundSetup setup, ReviewCard card, QString translationId)
{
    // The parameters are taken by value, so the coroutine owns them and can finish after the
    // screen that started it is gone.
    try {
        QCoro::Task<QuizRoundQuestion> building = setup.question(std::move(card), std::move(translationId));
        QuizRoundQuestion question = co_await std::move(building);
        co_return question;
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[%1] question not prepared:").arg(setup.prefix)
                             << describeException(std::current_exception());
        co_return QuizRoundQuestion{};
    }
}

} // namespace

quint64 freshQuizSeed() { return QRandomGenerator::system()->bounded(quint64(kQuizSeedLimit)); }

QuizRoundScreen::QuizRoundScreen(Router &router, ReviewStore &review, TranslationStore *translations,
                                 QuizRoundSetup setup, QWidget *parent)
    : QWidget(parent), _router(&router), _review(&review), _translations(translations), _setup(std::move(setup))
{
    setObjectName(_setup.prefix + QStringLiteral("Screen"));
    fillBackground(*this, AppColors::scaffold());
    holdKeysOnArrival(*this);
    // dealRound calls freshSeed without testing it, so a setup that brings none gets the default
    // here.
    if (!_setup.freshSeed)
        _setup.freshSeed = freshQuizSeed;

    auto *page = flushColumn(this, 0);
    page->addWidget(new PageHeader(QStringLiteral("Quiz"), 22, router));
    _titleLine = new KitText(QString(), {.font = kitFont(13), .colour = &AppColors::textMuted, .wrap = false});
    _titleLine->setObjectName(_setup.prefix + QStringLiteral("Title"));
    _titleLine->hide();
    if (_setup.titleUnderHeader) {
        auto *titleRow = new QHBoxLayout;
        titleRow->setContentsMargins(kTitleUnderHeaderIndent, 2, 20, 0);
        titleRow->addWidget(_titleLine, 1);
        page->addLayout(titleRow);
    }
    // A readable column on wide windows.
    auto *content = new QWidget;
    content->setMaximumWidth(kContentMaxWidth);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(content, 1000); // up to its maximum width before the margins grow
    centred->addStretch(1);
    page->addLayout(centred, 1);
    _column = new QVBoxLayout(content);
    // Either branch puts exactly one item first, the spacing or the title line, because showBody
    // inserts the progress row at index 1.
    if (_setup.titleUnderHeader) {
        _column->setContentsMargins(20, 0, 20, 8);
        _column->setSpacing(0);
        _column->addSpacing(12);
    } else {
        _column->setContentsMargins(20, 0, 20, 16);
        _column->setSpacing(10);
        _column->addWidget(_titleLine);
    }
    // Drawn before load starts, since load replaces the body when it ends and may get that far
    // without suspending.
    showBody();
    startDetached(load(QPointer<QuizRoundScreen>(this)));
}

QString QuizRoundScreen::translationId()
{
    // Resolved once and then kept, so rounds are looked up and saved under one id for the screen's
    // whole life, even if the reader's translation changes meanwhile.
    if (!_translationId)
        _translationId = resolveAnalysisTranslation(_translations ? _translations->translationId() : QString());
    return *_translationId;
}

QCoro::Task<> QuizRoundScreen::load(QPointer<QuizRoundScreen> self)
{
    QuizRoundDeck deck;
    try {
        // Runs before the first suspension, so self is still the screen whose constructor made the
        // call; after each wait it must be tested again.
        QCoro::Task<QuizRoundDeck> loading = self->_setup.load();
        deck = co_await std::move(loading);
        // The states must be in memory before dealRound hands the store to reviewDueTest.
        if (self && self->_review && !self->_review->isLoaded()) {
            QCoro::Task<> starting = self->_review->initialize();
            co_await std::move(starting);
        }
    } catch (...) {
        if (self) {
            qWarning().noquote() << QStringLiteral("[%1] not loaded:").arg(self->_setup.prefix)
                                 << describeException(std::current_exception());
            self->_loading = false;
            self->_failed = true;
            self->showBody();
        }
        co_return;
    }
    if (!self)
        co_return;
    self->_cards = std::move(deck.cards);
    self->_title = std::move(deck.title);
    self->_titleLine->setText(self->_title);
    self->_titleLine->setVisible(!self->_title.isEmpty());
    // resumeRound draws the body itself when it succeeds. When it returns false it has left the
    // round's fields alone, so a new deal starts from the loaded cards.
    if (!self->resumeRound())
        self->startRound();
}

bool QuizRoundScreen::resumeRound()
{
    if (!_setup.keptRound)
        return false;
    const std::optional<QuizRoundState> kept = _setup.keptRound(translationId());
    if (!kept)
        return false;
    // Collected in a local list so that a missing card leaves _round unchanged. If a, b and c were
    // kept and b is no longer in the deck, the whole kept round is given up.
    QList<ReviewCard> round;
    for (const QString &id : kept->cardIds) {
        const auto card = std::find_if(_cards.cbegin(), _cards.cend(), [&id](const ReviewCard &c) { return c.id == id; });
        if (card == _cards.cend())
            return false;
        round.append(*card);
    }
    _round = std::move(round);
    _questions = kept->questions;
    _position = kept->position;
    _score = kept->score;
    _seed = kept->seed;
    _loading = false;
    showBody();
    return true;
}

void QuizRoundScreen::keepRound()
{
    if (!_setup.keepRound)
        return;
    // Only ids are kept, in round order; resumeRound finds the cards again in the deck loaded
    // then.
    QStringList ids;
    for (const ReviewCard &card : std::as_const(_round))
        ids.append(card.id);
    _setup.keepRound(translationId(),
                     {.cardIds = ids, .questions = _questions, .position = _position, .score = _score, .seed = _seed});
}

void QuizRoundScreen::startRound() { startDetached(dealRound(QPointer<QuizRoundScreen>(this))); }

QCoro::Task<> QuizRoundScreen::dealRound(QPointer<QuizRoundScreen> self)
{
    if (!self)
        co_return;
    // One seed per deal: pickRound receives it, and showBody puts it in the question's object
    // name, so a card asked again under another seed has another name.
    const quint64 seed = self->_setup.freshSeed();
    const QList<ReviewCard> round = self->_setup.pickRound(self->_cards, reviewDueTest(self->_review, self->_cards), seed);
    // Must be set before showBody: _round is already the new one while _questions still holds the
    // previous round's, and the loading state keeps the progress row hidden meanwhile.
    self->_loading = true;
    self->_seed = seed;
    self->_round = round;
    self->showBody();

    // Every question of the round is prepared at once; the round shows when all have ended.
    const QString translation = self->translationId();
    std::vector<QCoro::Task<QuizRoundQuestion>> building;
    // QCoro tasks begin when called, so this loop starts the builds and the next one only collects
    // them.
    for (const ReviewCard &card : round)
        building.push_back(prepareQuestion(self->_setup, card, translation));
    QHash<QString, std::optional<SentenceExercise>> questions;
    QHash<QString, ReviewCard> shown;
    // Awaited in round order, so building[i] belongs to round.at(i) whichever build ends first.
    // The loop uses only locals, so it can run to its end after the screen has closed.
    for (size_t i = 0; i < building.size(); ++i) {
        QuizRoundQuestion question = co_await std::move(building[i]);
        const QString &id = round.at(qsizetype(i)).id;
        questions.insert(id, std::move(question.exercise));
        // Stored only when the question brings a card of its own; showBody falls back to the
        // round's card otherwise.
        if (question.shown)
            shown.insert(id, std::move(*question.shown));
    }
    if (!self)
        co_return;
    // The fields change together after the last wait, so no half-prepared round is saved or drawn.
    self->_questions = std::move(questions);
    self->_shownCards = std::move(shown);
    self->_position = 0;
    self->_score = 0;
    self->_loading = false;
    self->keepRound();
    self->showBody();
}

QCoro::Task<> QuizRoundScreen::grade(QPointer<QuizRoundScreen> self, QPointer<ReviewStore> review, QString cardId,
                                     bool right)
{
    // review is passed apart from self, so grading does not depend on the screen. Score and
    // position move only after the store's grade has ended, its local save included.
    if (review) {
        QCoro::Task<> grading = review->grade(cardId, right);
        co_await std::move(grading);
    }
    if (!self)
        co_return;
    if (right)
        ++self->_score;
    // After the last of five answers this is 5, one past the last index; it is saved that way and
    // passed to quizRoundBody beside the round size.
    ++self->_position;
    self->keepRound();
    self->showBody();
}

void QuizRoundScreen::showBody()
{
    // Read before the old body is discarded, then given to showNowWithFocus so that the new body
    // can take the focus at the same place.
    const int focusPlace = focusPlaceWithin(_body);
    // Discarded later, not deleted here, because the old body's own callbacks can lead to this
    // call: onAgain reaches showBody through startRound and dealRound.
    discardWidgetLater(_body);
    discardWidgetLater(_progressRow);
    _body = nullptr;
    _progressRow = nullptr;
    // The progress widget is the row itself or a child of it, so it goes with the row and only the
    // pointer needs clearing.
    _progress = nullptr;
    QPointer<QuizRoundScreen> self(this);
    if (!_round.isEmpty() && !_loading) {
        _progress = new QuizRoundProgress(int(_round.size()), _position);
        if (_setup.titleUnderHeader) {
            _progressRow = new QWidget;
            auto *row = new QVBoxLayout(_progressRow);
            row->setContentsMargins(0, 0, 0, 16);
            row->addWidget(_progress);
        } else {
            _progressRow = _progress;
        }
        _column->insertWidget(1, _progressRow);
        showNowWithFocus(_progressRow);
    }
    const QuizRoundBodyState state{.loading = _loading,
                                   .failed = _failed,
                                   .failedMessage = _setup.failedMessage,
                                   .emptyMessage = _setup.emptyMessage,
                                   .roundSize = int(_round.size()),
                                   .position = _position};
    _body = quizRoundBody(
        state,
        [this, self] {
            // Needs a position inside the round, 0 to 4 for five cards, so this builder may be
            // called only while a question is left.
            const ReviewCard &card = _round.at(_position);
            CompleteTheSentenceQuizOptions options;
            // A card without an entry gives an empty optional, the same as a failed build.
            options.exercise = _questions.value(card.id);
            if (_setup.marksLastQuestion)
                options.isLast = _position == _round.size() - 1;
            // Copied for the callback, because card refers into _round, which a new deal replaces.
            const QString cardId = card.id;
            QPointer<ReviewStore> review = _review;
            auto *question = new CompleteTheSentenceQuiz(
                _shownCards.value(card.id, card),
                [self, review, cardId](bool right) { startDetached(grade(self, review, cardId, right)); },
                std::move(options));
            question->setObjectName(_setup.prefix + QStringLiteral("Question:") + card.id + QLatin1Char('#') +
                                    QString::number(_seed));
            return question;
        },
        {.score = _score,
         .onAgain =
             [self] {
                 // The callbacks can outlast the screen, so self is tested before it is used.
                 if (self)
                     self->startRound();
             },
         .onDone =
             [self] {
                 if (self && self->_router)
                     self->_router->pop();
             },
         .featureKey = _setup.featureKey,
         .telemetry = _setup.telemetry});
    _column->addWidget(_body, 1);
    showNowWithFocus(_body, focusPlace);
    // The question answered took its focused control away.
    takeKeysIfFree(*this);
}

} // namespace lectorio
