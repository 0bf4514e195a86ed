#pragma once

// The three questions a topic card may be asked as: which passage the
// confessions cite for a doctrine, which doctrine a passage is cited for, or
// a word of the verse itself.

#include "features/review/application/quiz_verse_ref.h"
#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"
#include "features/topics/application/topic_quiz_pool.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

enum class TopicQuizKind { proofText, doctrine, verse };

struct TopicQuizQuestion {
    ReviewCard card;
    // None: the quiz view blanks a word of the card's answer.
    std::optional<SentenceExercise> exercise;
};

// The verse text of a reference; a throw or a blank text drops the verse kind.
using TopicVerseTextLookup = std::function<QCoro::Task<QString>(TopicVerseRef ref)>;

QCoro::Task<TopicQuizQuestion> buildTopicQuizQuestion(TopicQuizItem item, TopicQuizPool pool, quint64 seed,
                                                      TopicVerseTextLookup verseText);

[[nodiscard]] std::optional<SentenceExercise> buildTopicProofTextExercise(const TopicQuizEntry &entry,
                                                                          const TopicVerseRef &ref,
                                                                          const QList<TopicQuizEntry> &others,
                                                                          quint64 seed);
[[nodiscard]] std::optional<SentenceExercise> buildTopicDoctrineExercise(const TopicQuizEntry &entry,
                                                                         const TopicVerseRef &ref,
                                                                         const QList<TopicQuizEntry> &others,
                                                                         quint64 seed);

// The first clause of a description, at most about 90 characters.
[[nodiscard]] QString topicQuizGist(const QString &text);
// "cited by 3 confessions for Grace"; empty without a confession.
[[nodiscard]] QString topicProofTextNote(const TopicQuizEntry &entry, const TopicVerseRef &ref);
[[nodiscard]] QuizVerseRef topicQuizVerse(const TopicVerseRef &ref);
// Lower case, only a-z and 0-9 kept.
[[nodiscard]] QString foldTopicName(const QString &text);

} // namespace lectorio
