#pragma once

// The topic quiz on "/topics/quiz": rounds of at most 8 proof-text cards of a
// seeded choice of doctrines, or of one topic, graded through the review store.

#include "features/review/presentation/screens/quiz_round_screen.h"
#include "features/topics/application/topic_quiz_pool.h"

#include <functional>
#include <optional>

namespace lectorio {

class BibleJsonService;
class BibleStudyStore;

class TopicQuizScreen final : public QuizRoundScreen {
    Q_OBJECT
public:
    static inline const QString kFailed = QStringLiteral("Unable to load this quiz.");
    static inline const QString kNoBackbone = QStringLiteral("Nothing to quiz yet — the topic backbone is not installed.");
    static inline const QString kTooFew =
        QStringLiteral("Nothing to quiz here yet — the confessions cite too few proof-texts for this topic.");
    static inline const QString kDefaultTitle = QStringLiteral("Proof-texts of the Reformed confessions");

    struct Hooks {
        // The verse text in a translation; the Bible service's by default.
        std::function<QCoro::Task<QString>(TopicVerseRef ref, QString translationId)> verseText;
        // A fresh seed below 2^30; the system generator by default.
        std::function<quint64()> freshSeed;
    };

    TopicQuizScreen(Router &router, BibleStudyStore &study, BibleJsonService &text, ReviewStore &review,
                    TranslationStore &translations, std::optional<QString> topicId, Hooks hooks = {},
                    QWidget *parent = nullptr);
};

} // namespace lectorio
