#include "features/topics/presentation/screens/topic_quiz_screen.h"

#include "services/bible/reader/translation_store.h"
#include "features/review/application/review_due_test.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_body.h"
#include "features/review/presentation/widgets/quiz_round_progress.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/translation_choice.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr quint64 kTopicQuizSeedLimit = 1u << 30;

} // namespace

TopicQuizScreen::TopicQuizScreen(Router &router, BibleStudyStore &study, ReviewStore &review,
                                 TranslationStore &translations, std::optional<QString> topicId, Hooks hooks,
                                 QWidget *parent)
    : QWidget(parent), _router(&router), _study(&study), _review(&review), _translations(&translations),
      _topicId(std::move(topicId)), _hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("TopicQuizScreen"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppColors::scaffold());
    setPalette(palette);
    if (!_hooks.freshSeed)
        _hooks.freshSeed = [] { return QRandomGenerator::system()->bounded(quint64(kTopicQuizSeedLimit)); };
    if (!_hooks.verseText)
        _hooks.verseText = [](TopicVerseRef ref, QString translationId) {
            return BibleJsonService::instance().getVerse(ref.bookId, ref.chapter, ref.verse, translationId);
        };
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new PageHeader(QStringLiteral("Quiz"), 22, router));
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
    _column->setContentsMargins(20, 0, 20, 16);
    _column->setSpacing(10);
    _titleLine = new KitText(QString(), {.font = kitFont(13), .colour = &AppColors::textMuted, .wrap = false});
    _titleLine->setObjectName(QStringLiteral("TopicQuizTitle"));
    _titleLine->hide();
    _column->addWidget(_titleLine);
    showBody();
    startDetached(load(QPointer<TopicQuizScreen>(this)));
}

QString TopicQuizScreen::translationId()
{
    if (!_translationId)
        _translationId = resolveAnalysisTranslation(_translations ? _translations->translationId() : QString());
    return *_translationId;
}

QCoro::Task<> TopicQuizScreen::load(QPointer<TopicQuizScreen> self)
{
    TopicQuizPool pool;
    try {
        QList<Topic> topics;
        if (self->_study)
            topics = self->_study->topics();
        const quint64 seed = self->_hooks.freshSeed();
        auto loading = loadTopicQuizPool(seed, std::move(topics), 10, self->_topicId);
        pool = co_await std::move(loading);
        if (self && self->_review && !self->_review->isLoaded()) {
            auto starting = self->_review->initialize();
            co_await std::move(starting);
        }
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[TopicQuiz] not loaded:") << describeException(std::current_exception());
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
    QList<QString> order;
    for (TopicQuizItem &item : topicQuizItems(self->_pool)) {
        if (!self->_items.contains(item.card.id))
            order.append(item.card.id);
        self->_items.insert(item.card.id, std::move(item));
    }
    for (const QString &id : order)
        self->_cards.append(self->_items.value(id).card);
    self->_title = self->_pool.topicName.value_or(kDefaultTitle);
    self->_titleLine->setText(self->_title);
    self->_titleLine->setVisible(!self->_title.isEmpty());
    self->startRound();
}

void TopicQuizScreen::startRound() { startDetached(dealRound(QPointer<TopicQuizScreen>(this))); }

QCoro::Task<> TopicQuizScreen::dealRound(QPointer<TopicQuizScreen> self)
{
    if (!self)
        co_return;
    const quint64 seed = self->_hooks.freshSeed();
    const QList<ReviewCard> round = pickTopicQuizRound(self->_cards, reviewDueTest(self->_review, self->_cards), seed);
    self->_loading = true;
    self->_seed = seed;
    self->_round = round;
    self->showBody();
    QHash<QString, TopicQuizQuestion> questions;
    for (const ReviewCard &card : round) {
        auto building = self->questionFor(card);
        TopicQuizQuestion question = co_await std::move(building);
        if (!self)
            co_return;
        questions.insert(card.id, std::move(question));
    }
    self->_questions = std::move(questions);
    self->_index = 0;
    self->_right = 0;
    self->_loading = false;
    self->showBody();
}

QCoro::Task<TopicQuizQuestion> TopicQuizScreen::questionFor(ReviewCard card)
{
    const auto item = _items.constFind(card.id);
    if (item == _items.constEnd())
        co_return TopicQuizQuestion{card, std::nullopt};
    const QString translation = translationId();
    auto lookup = _hooks.verseText;
    TopicVerseTextLookup verseText = [lookup, translation](TopicVerseRef ref) { return lookup(ref, translation); };
    auto building = buildTopicQuizQuestion(*item, _pool, topicQuizSeed(card.id), std::move(verseText));
    co_return co_await std::move(building);
}

QCoro::Task<> TopicQuizScreen::grade(QPointer<TopicQuizScreen> self, ReviewCard card, bool right)
{
    QPointer<ReviewStore> review = self ? self->_review : nullptr;
    if (review) {
        auto grading = review->grade(card.id, right);
        co_await std::move(grading);
    }
    if (!self)
        co_return;
    if (right)
        ++self->_right;
    ++self->_index;
    self->showBody();
}

void TopicQuizScreen::showBody()
{
    discardQuizRoundWidget(_body);
    discardQuizRoundWidget(_progress);
    _progress = nullptr;
    QPointer<TopicQuizScreen> self(this);
    if (!_round.isEmpty() && !_loading) {
        _progress = new QuizRoundProgress(int(_round.size()), _index);
        _column->insertWidget(1, _progress);
    }
    const QuizRoundBodyState state{.loading = _loading,
                                   .failed = _failed,
                                   .failedMessage = kFailed,
                                   .emptyMessage = _topicId ? kTooFew : kNoBackbone,
                                   .roundSize = int(_round.size()),
                                   .position = _index};
    _body = quizRoundBody(
        state,
        [this, self] {
            const ReviewCard &roundCard = _round[_index];
            const auto question = _questions.constFind(roundCard.id);
            const bool hasQuestion = question != _questions.constEnd();
            CompleteTheSentenceQuizOptions options;
            options.exercise = hasQuestion ? question->exercise : std::nullopt;
            auto *view = new CompleteTheSentenceQuiz(
                hasQuestion ? question->card : roundCard,
                [self, roundCard](bool right) { startDetached(grade(self, roundCard, right)); }, std::move(options));
            view->setObjectName(QStringLiteral("TopicQuizQuestion:") + roundCard.id + QLatin1Char('#') +
                                QString::number(_seed));
            return view;
        },
        {.score = _right,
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
         .featureKey = QStringLiteral("topic_quiz"),
         .telemetry = nullptr});
    _column->addWidget(_body, 1);
}

} // namespace lectorio
