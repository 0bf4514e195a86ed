#pragma once

// The questions of one study path: their kinds, the proof verses they are
// drawn from, the seeds that make every draw repeat for the same path and run
// count, and the weaving of the extra questions between the catechism ones.

#include "features/paths/application/study_path.h"
#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

enum class PathQuestionKind { catechism, topic, lexicon, confession, analysis };

// "catechism", "topic", "lexicon", "confession" or "analysis": the telemetry key.
[[nodiscard]] QString pathQuestionKindKey(PathQuestionKind kind);

struct PathQuestion final {
    PathQuestionKind kind = PathQuestionKind::catechism;
    ReviewCard card;
    std::optional<SentenceExercise> exercise; // topic and lexicon questions
    QString link;                             // analysis questions only

    [[nodiscard]] const QString &id() const { return card.id; }
    friend bool operator==(const PathQuestion &, const PathQuestion &) = default;
};

// One proof verse of a path: the first verse of a proof text.
struct PathVerse final {
    QString bookId;
    int chapter = 0;
    int verse = 0;
    QString citation;

    // bookId + "." + chapter + "." + verse.
    [[nodiscard]] QString key() const;
    friend bool operator==(const PathVerse &, const PathVerse &) = default;
};

// The low 31 bits of the stable hash of key + "#" + salt.
[[nodiscard]] quint64 pathSeed(const QString &key, const QString &salt);

// Each verse the path's sections cite once, in an order seeded by the path and its run count.
[[nodiscard]] QList<PathVerse> pathProofVerses(const StudyPath &path, int runs);

// The base questions with extra j after base question j; extras past the
// base questions follow them; `last` closes the list.
[[nodiscard]] QList<PathQuestion> interleavePathQuestions(const QList<PathQuestion> &base,
                                                          const QList<std::optional<PathQuestion>> &extras,
                                                          const std::optional<PathQuestion> &last);

// "/devotional/synthesis?book=…&chapter=…&verse=…&level=1".
[[nodiscard]] QString pathAnalysisLink(const PathVerse &verse);
// The matching board over one proof verse; none without proof verses.
[[nodiscard]] std::optional<PathQuestion> buildPathAnalysisQuestion(const StudyPath &path, int runs,
                                                                    const QList<PathVerse> &verses);

} // namespace lectorio
