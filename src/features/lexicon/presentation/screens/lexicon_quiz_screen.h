#pragma once

// The vocabulary quiz on "/lexicon/quiz": rounds of at most eight Greek and
// Hebrew words of today's mix, or of one theme set ("?set="), each asked as
// one complete-the-sentence question and graded into the review store.

#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "features/review/presentation/screens/quiz_round_screen.h"

#include <functional>
#include <optional>

namespace lectorio {

class AppServices;
class LexiconQuizRoundMemory;

// What the quiz screen reads; each default is the program's.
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

class LexiconQuizScreen final : public QuizRoundScreen {
    Q_OBJECT
public:
    static inline const QString kFailed = QStringLiteral("Unable to load this quiz.");
    static inline const QString kEmpty = QStringLiteral(
        "Nothing to quiz yet — the Lexicon needs its definition files before it can ask what a word means.");
    static inline const QString kDailyTitle = QStringLiteral("Today's Greek and Hebrew words");

    using Hooks = LexiconQuizScreenHooks;

    LexiconQuizScreen(Router &router, ReviewStore &review, TranslationStore *translations,
                      std::optional<QString> setId, Hooks hooks = {}, QWidget *parent = nullptr);
};

[[nodiscard]] QWidget *buildLexiconQuizScreen(const std::optional<QString> &setId, Router &router,
                                              AppServices &services);

} // namespace lectorio
