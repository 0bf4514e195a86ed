#include "features/lexicon/presentation/screens/lexicon_quiz_screen.h"

#include "bootstrap/app_providers.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_quiz_round_memory.h"
#include "services/bible/reader/translation_store.h"
#include "features/lexicon/application/lexicon_quiz_verse.h"
#include "features/review/application/review_due_test.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_body.h"
#include "features/review/presentation/widgets/quiz_round_progress.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/translation_choice.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace lectorio {
namespace {

constexpr quint64 kLexiconQuizSeedLimit = 1u << 30;
// Under the header's title, past its back button; the header has no side padding of its own.
constexpr int kLexiconQuizTitleIndent = 54;

// A failed build asks the plain question the view makes from the card.
QCoro::Task<std::optional<SentenceExercise>> prepareLexiconQuizQuestion(
    std::function<QCoro::Task<std::optional<SentenceExercise>>(LexemeChip, LexiconQuizPool, quint64, QString)> build,
    LexemeChip chip, LexiconQuizPool pool, quint64 seed, QString translationId)
{
    try {
        QCoro::Task<std::optional<SentenceExercise>> building =
            build(std::move(chip), std::move(pool), seed, std::move(translationId));
        std::optional<SentenceExercise> exercise = co_await std::move(building);
        co_return exercise;
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[LexiconQuiz] question not prepared:")
                             << describeException(std::current_exception());
        co_return std::nullopt;
    }
}

} // namespace

LexiconQuizScreen::LexiconQuizScreen(Router &router, ReviewStore &review, TranslationStore *translations,
                                     std::optional<QString> setId, Hooks hooks, QWidget *parent)
    : QWidget(parent), _router(&router), _review(&review), _translations(translations), _setId(std::move(setId)),
      _hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("LexiconQuizScreen"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppColors::scaffold());
    setPalette(palette);
    if (!_hooks.freshSeed)
        _hooks.freshSeed = [] { return QRandomGenerator::system()->bounded(quint64(kLexiconQuizSeedLimit)); };
    if (!_hooks.pool)
        _hooks.pool = [](std::optional<QString> id) { return loadLexiconQuizPool({.setId = std::move(id)}); };
    if (!_hooks.exercise)
        _hooks.exercise = [](LexemeChip chip, LexiconQuizPool pool, quint64 seed, QString translationId) {
            LexiconFinderIndexPtr finder = pool.finderIndex;
            return buildLexiconQuizExercise(std::move(chip), std::move(finder), std::move(pool), seed,
                                            std::move(translationId));
        };

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new PageHeader(QStringLiteral("Quiz"), 22, router));
    _titleLine = new KitText(QString(), {.font = kitFont(13), .colour = &AppColors::textMuted, .wrap = false});
    _titleLine->setObjectName(QStringLiteral("LexiconQuizTitle"));
    _titleLine->hide();
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(kLexiconQuizTitleIndent, 2, 20, 0);
    titleRow->addWidget(_titleLine, 1);
    page->addLayout(titleRow);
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
    _column->setContentsMargins(20, 0, 20, 8);
    _column->setSpacing(0);
    _column->addSpacing(12);
    showBody();
    startDetached(load(QPointer<LexiconQuizScreen>(this)));
}

QString LexiconQuizScreen::translationId()
{
    if (!_translationId)
        _translationId = resolveAnalysisTranslation(_translations ? _translations->translationId() : QString());
    return *_translationId;
}

QCoro::Task<> LexiconQuizScreen::load(QPointer<LexiconQuizScreen> self)
{
    LexiconQuizPool pool;
    try {
        QCoro::Task<LexiconQuizPool> loading = self->_hooks.pool(self->_setId);
        pool = co_await std::move(loading);
        if (self && self->_review && !self->_review->isLoaded()) {
            QCoro::Task<> starting = self->_review->initialize();
            co_await std::move(starting);
        }
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[LexiconQuiz] not loaded:") << describeException(std::current_exception());
        if (self) {
            self->_loading = false;
            self->_failed = true;
            self->showBody();
        }
        co_return;
    }
    if (!self)
        co_return;
    self->_pool = std::move(pool);
    for (const LexemeChip &chip : std::as_const(self->_pool.chips)) {
        const auto set = self->_pool.setByStrong.constFind(chip.strong);
        const ReviewCard card = lexiconQuizCard(
            chip, set == self->_pool.setByStrong.constEnd() ? std::nullopt : std::optional<QString>(set->set.title));
        self->_cards.append(card);
        self->_chips.insert(card.id, chip);
    }
    self->_title = self->_pool.title.value_or(kDailyTitle);
    self->_titleLine->setText(self->_title);
    self->_titleLine->setVisible(!self->_title.isEmpty());
    if (!self->resumeRound())
        self->startRound();
}

QString LexiconQuizScreen::roundKey() { return _setId.value_or(QStringLiteral("daily")) + QLatin1Char('|') + translationId(); }

bool LexiconQuizScreen::resumeRound()
{
    if (!_hooks.rounds)
        return false;
    const std::optional<LexiconQuizRoundState> kept = _hooks.rounds->round(roundKey());
    if (!kept)
        return false;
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

void LexiconQuizScreen::keepRound()
{
    QStringList ids;
    for (const ReviewCard &card : std::as_const(_round))
        ids.append(card.id);
    if (_hooks.rounds)
        _hooks.rounds->keep(roundKey(), {.cardIds = ids,
                                         .questions = _questions,
                                         .position = _position,
                                         .score = _score,
                                         .seed = _seed});
}

void LexiconQuizScreen::startRound() { startDetached(dealRound(QPointer<LexiconQuizScreen>(this))); }

QCoro::Task<> LexiconQuizScreen::dealRound(QPointer<LexiconQuizScreen> self)
{
    if (!self)
        co_return;
    const quint64 seed = self->_hooks.freshSeed();
    const QList<ReviewCard> round =
        pickLexiconQuizRound(self->_cards, reviewDueTest(self->_review, self->_cards), seed);
    self->_loading = true;
    self->_seed = seed;
    self->_round = round;
    self->showBody();

    // Every question of the round is prepared at once; the round shows when all have ended.
    const QString translation = self->translationId();
    QList<QString> ids;
    std::vector<QCoro::Task<std::optional<SentenceExercise>>> building;
    for (const ReviewCard &card : round) {
        const auto chip = self->_chips.constFind(card.id);
        if (chip == self->_chips.constEnd())
            continue;
        ids.append(card.id);
        building.push_back(prepareLexiconQuizQuestion(self->_hooks.exercise, *chip, self->_pool,
                                                   lexiconQuizSeed(card.id), translation));
    }
    QHash<QString, std::optional<SentenceExercise>> questions;
    for (size_t i = 0; i < building.size(); ++i) {
        std::optional<SentenceExercise> exercise = co_await std::move(building[i]);
        questions.insert(ids.at(qsizetype(i)), std::move(exercise));
    }
    if (!self)
        co_return;
    self->_questions = std::move(questions);
    self->_position = 0;
    self->_score = 0;
    self->_loading = false;
    self->keepRound();
    self->showBody();
}

QCoro::Task<> LexiconQuizScreen::grade(QPointer<LexiconQuizScreen> self, QPointer<ReviewStore> review, QString cardId,
                                       bool right)
{
    if (review) {
        QCoro::Task<> grading = review->grade(cardId, right);
        co_await std::move(grading);
    }
    if (!self)
        co_return;
    if (right)
        ++self->_score;
    ++self->_position;
    self->keepRound();
    self->showBody();
}

void LexiconQuizScreen::showBody()
{
    discardQuizRoundWidget(_body);
    discardQuizRoundWidget(_progressRow);
    _body = nullptr;
    _progressRow = nullptr;
    _progress = nullptr;
    QPointer<LexiconQuizScreen> self(this);
    if (!_round.isEmpty() && !_loading) {
        _progressRow = new QWidget;
        auto *row = new QVBoxLayout(_progressRow);
        row->setContentsMargins(0, 0, 0, 16);
        _progress = new QuizRoundProgress(int(_round.size()), _position);
        row->addWidget(_progress);
        _column->insertWidget(1, _progressRow);
    }
    const QuizRoundBodyState state{.loading = _loading,
                                   .failed = _failed,
                                   .failedMessage = kFailed,
                                   .emptyMessage = kEmpty,
                                   .roundSize = int(_round.size()),
                                   .position = _position};
    _body = quizRoundBody(
        state,
        [this, self] {
            const ReviewCard &card = _round.at(_position);
            CompleteTheSentenceQuizOptions options;
            options.exercise = _questions.value(card.id);
            options.isLast = _position == _round.size() - 1;
            const QString cardId = card.id;
            QPointer<ReviewStore> review = _review;
            auto *question = new CompleteTheSentenceQuiz(
                card, [self, review, cardId](bool right) { startDetached(grade(self, review, cardId, right)); },
                std::move(options));
            question->setObjectName(QStringLiteral("LexiconQuizQuestion:") + card.id + QLatin1Char('#') +
                                    QString::number(_seed));
            return question;
        },
        {.score = _score,
         .onAgain =
             [self] {
                 if (self)
                     self->startRound();
             },
         .onDone =
             [self] {
                 if (self && self->_router)
                     self->_router->pop();
             },
         .featureKey = QStringLiteral("lexicon_quiz"),
         .telemetry = _hooks.telemetry});
    _column->addWidget(_body, 1);
}

QWidget *buildLexiconQuizScreen(const std::optional<QString> &setId, Router &router, AppServices &services)
{
    LexiconQuizScreen::Hooks hooks;
    hooks.rounds = &services.lexiconProviders().quizRounds();
    return new LexiconQuizScreen(router, services.reviewStore(), &services.translationStore(), setId, std::move(hooks));
}

} // namespace lectorio
