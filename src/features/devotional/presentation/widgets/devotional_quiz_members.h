#pragma once

// The three devotional quizzes as members of the one quiz view: each reads
// its step's route, builds the day's round and names its texts.

#include "features/devotional/application/devotional_quiz_rounds.h"
#include "features/devotional/presentation/widgets/devotional_quiz_view.h"
#include "models/study/topic.h"

namespace lectorio {

// Words of the route's "book", "chapter" and "verse" first.
[[nodiscard]] DevotionalQuizMember devotionalLexiconQuiz(const QString &route, QString translationId, qint64 daySeed,
                                                         DevotionalLexiconQuizSources sources = {});
// Proof texts of the route's "book" and "chapter" first; verses read in the translation.
[[nodiscard]] DevotionalQuizMember devotionalTopicQuiz(const QString &route, QList<Topic> topics, QString translationId,
                                                       qint64 daySeed, BibleJsonService &text,
                                                       DevotionalTopicQuizSources sources = {});
// Articles of the route's "doc".
[[nodiscard]] DevotionalQuizMember devotionalConfessionQuiz(const QString &route, qint64 daySeed,
                                                            DevotionalConfessionLoader load = {},
                                                            ReviewStore *review = nullptr);

} // namespace lectorio
