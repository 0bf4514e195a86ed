#pragma once

// A quiz page over review cards: rounds of a deck's cards, each asked as one
// complete-the-sentence question and graded into the review store, then a
// summary that deals another round or leaves. What a quiz reads, and where
// its title sits, come from its setup; the load starts on construction.

#include "features/review/application/quiz_round_state.h"
#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class FeatureTelemetry;
class KitText;
class QuizRoundProgress;
class ReviewStore;
class Router;
class TranslationStore;

struct QuizRoundDeck {
    QList<ReviewCard> cards;
    QString title;
};

struct QuizRoundQuestion {
    // The card as the question shows it, when it differs from the deck's.
    std::optional<ReviewCard> shown;
    // None: the quiz view blanks a word of the card's answer.
    std::optional<SentenceExercise> exercise;
};

struct QuizRoundSetup {
    // Names the screen ("<prefix>Screen"), its title line, its questions and its log lines.
    QString prefix;
    QString featureKey;
    QString failedMessage;
    QString emptyMessage;
    // The title under the page header's title, or at the top of the quiz's column.
    bool titleUnderHeader = false;
    // The last question of a round says so on its button.
    bool marksLastQuestion = false;
    // Where the summary counts its event; the process's recorder when null.
    FeatureTelemetry *telemetry = nullptr;
    // The deck and its title line; a throw shows the failure.
    std::function<QCoro::Task<QuizRoundDeck>()> load;
    std::function<QList<ReviewCard>(const QList<ReviewCard> &cards,
                                    const std::function<bool(const ReviewCard &)> &isDue, quint64 seed)>
        pickRound;
    std::function<QCoro::Task<QuizRoundQuestion>(ReviewCard card, QString translationId)> question;
    // A fresh seed below 2^30; the system generator when empty.
    std::function<quint64()> freshSeed;
    // A round of this quiz kept from an earlier page, and where this one is kept; none deals afresh each time.
    std::function<std::optional<QuizRoundState>(const QString &translationId)> keptRound;
    std::function<void(const QString &translationId, const QuizRoundState &state)> keepRound;
};

// A fresh seed below 2^30 from the system generator.
[[nodiscard]] quint64 freshQuizSeed();

class QuizRoundScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kContentMaxWidth = 820;

    QuizRoundScreen(Router &router, ReviewStore &review, TranslationStore *translations, QuizRoundSetup setup,
                    QWidget *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] bool hasFailed() const { return _failed; }
    [[nodiscard]] const QList<ReviewCard> &cards() const { return _cards; }
    [[nodiscard]] const QList<ReviewCard> &round() const { return _round; }
    [[nodiscard]] const QHash<QString, std::optional<SentenceExercise>> &questions() const { return _questions; }
    [[nodiscard]] int position() const { return _position; }
    [[nodiscard]] int score() const { return _score; }
    [[nodiscard]] quint64 roundSeed() const { return _seed; }
    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] QWidget *body() const { return _body; }
    [[nodiscard]] QuizRoundProgress *progress() const { return _progress; }

    void startRound();

private:
    static QCoro::Task<> load(QPointer<QuizRoundScreen> self);
    static QCoro::Task<> dealRound(QPointer<QuizRoundScreen> self);
    static QCoro::Task<> grade(QPointer<QuizRoundScreen> self, QPointer<ReviewStore> review, QString cardId,
                               bool right);
    void showBody();
    [[nodiscard]] QString translationId();
    // The kept round, when every card of it is still in the deck.
    [[nodiscard]] bool resumeRound();
    void keepRound();

    QPointer<Router> _router;
    QPointer<ReviewStore> _review;
    QPointer<TranslationStore> _translations;
    QuizRoundSetup _setup;
    QList<ReviewCard> _cards;
    QList<ReviewCard> _round;
    QHash<QString, std::optional<SentenceExercise>> _questions;
    QHash<QString, ReviewCard> _shownCards;
    int _position = 0;
    int _score = 0;
    quint64 _seed = 0;
    bool _loading = true;
    bool _failed = false;
    QString _title;
    std::optional<QString> _translationId;
    QVBoxLayout *_column;
    KitText *_titleLine;
    QWidget *_progressRow = nullptr;
    QuizRoundProgress *_progress = nullptr;
    QWidget *_body = nullptr;
};

} // namespace lectorio
