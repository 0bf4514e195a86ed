#pragma once

// The vocabulary quiz on "/lexicon/quiz": rounds of at most eight Greek and
// Hebrew words of today's mix, or of one theme set ("?set="), each asked as
// one complete-the-sentence question and graded into the review store.

#include "features/lexicon/application/lexicon_quiz_pool.h"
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

class AppServices;
class FeatureTelemetry;
class KitText;
class QuizRoundProgress;
class ReviewStore;
class Router;
class TranslationStore;

// What the quiz screen reads; each default is the program's.
class LexiconQuizRoundMemory;

struct LexiconQuizScreenHooks final {
    // The pool of the set, or of today; the lexicon's by default.
    std::function<QCoro::Task<LexiconQuizPool>(std::optional<QString> setId)> pool;
    // A fresh seed below 2^30; the system generator by default.
    std::function<quint64()> freshSeed;
    // A card's prepared question; the lexicon's by default.
    std::function<QCoro::Task<std::optional<SentenceExercise>>(LexemeChip chip, LexiconQuizPool pool, quint64 seed,
                                                               QString translationId)>
        exercise;
    // Where the summary counts its event; the process's recorder when null.
    FeatureTelemetry *telemetry = nullptr;
    // Rounds in progress that a new screen of the same quiz resumes; none deals afresh each time.
    LexiconQuizRoundMemory *rounds = nullptr;
};

class LexiconQuizScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kContentMaxWidth = 820;
    static inline const QString kFailed = QStringLiteral("Unable to load this quiz.");
    static inline const QString kEmpty = QStringLiteral(
        "Nothing to quiz yet — the Lexicon needs its definition files before it can ask what a word means.");
    static inline const QString kDailyTitle = QStringLiteral("Today's Greek and Hebrew words");

    using Hooks = LexiconQuizScreenHooks;

    LexiconQuizScreen(Router &router, ReviewStore &review, TranslationStore *translations,
                      std::optional<QString> setId, Hooks hooks = {}, QWidget *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] bool hasFailed() const { return _failed; }
    [[nodiscard]] const QList<ReviewCard> &cards() const { return _cards; }
    [[nodiscard]] const QList<ReviewCard> &round() const { return _round; }
    [[nodiscard]] const QHash<QString, std::optional<SentenceExercise>> &questions() const { return _questions; }
    [[nodiscard]] int position() const { return _position; }
    [[nodiscard]] int score() const { return _score; }
    [[nodiscard]] quint64 roundSeed() const { return _seed; }
    [[nodiscard]] const QString &titleLine() const { return _title; }
    [[nodiscard]] QWidget *body() const { return _body; }
    [[nodiscard]] QuizRoundProgress *progress() const { return _progress; }

    void startRound();

private:
    static QCoro::Task<> load(QPointer<LexiconQuizScreen> self);
    static QCoro::Task<> dealRound(QPointer<LexiconQuizScreen> self);
    static QCoro::Task<> grade(QPointer<LexiconQuizScreen> self, QPointer<ReviewStore> review, QString cardId,
                               bool right);
    void showBody();
    [[nodiscard]] QString translationId();
    // The quiz's key in the round memory: its set, or the daily words, in its translation.
    [[nodiscard]] QString roundKey();
    // The kept round of this quiz, when every card of it is still in the pool.
    [[nodiscard]] bool resumeRound();
    void keepRound();

    QPointer<Router> _router;
    QPointer<ReviewStore> _review;
    QPointer<TranslationStore> _translations;
    std::optional<QString> _setId;
    Hooks _hooks;
    LexiconQuizPool _pool;
    QHash<QString, LexemeChip> _chips;
    QList<ReviewCard> _cards;
    QList<ReviewCard> _round;
    QHash<QString, std::optional<SentenceExercise>> _questions;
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

[[nodiscard]] QWidget *buildLexiconQuizScreen(const std::optional<QString> &setId, Router &router,
                                              AppServices &services);

} // namespace lectorio
