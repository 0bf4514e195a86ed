#pragma once

// The three-card quizzes of a devotional day: Greek and Hebrew words of the
// step's verse first, proof texts of the step's chapter first, and articles
// of a creed or catechism. Every round is seeded by the day, so reopening a
// step on the same day deals the same cards.

#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"
#include "features/topics/application/topic_quiz_pool.h"
#include "features/topics/application/topic_quiz_questions.h"
#include "models/confessions/confession_document.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BibleJsonService;
class ReviewStore;

inline constexpr int kDevotionalQuizCards = 3;

// The day seed: the day ordinal of the local date.
[[nodiscard]] qint64 devotionalQuizDaySeed(const QDate &day);

// "Song of Solomon 2:1"; "today's verse" without book, chapter or verse.
[[nodiscard]] QString verseCitation(const std::optional<QString> &bookId, std::optional<int> chapter,
                                    std::optional<int> verse);

// The verse cards in a seeded order, up to three, then the pool's (due first) to fill three.
[[nodiscard]] QList<ReviewCard> pickDevotionalLexiconCards(qint64 seed,
                                                           const std::function<bool(const ReviewCard &)> &isDue,
                                                           const QList<ReviewCard> &poolCards,
                                                           const QList<ReviewCard> &verseCards);

// The Strong's numbers of a verse's tagged words in reading order.
using DevotionalVerseStrongs =
    std::function<QCoro::Task<QStringList>(QString bookId, int chapter, QString translationId, int verse)>;
QCoro::Task<QStringList> devotionalVerseStrongs(BibleJsonService &text, QString bookId, int chapter,
                                                QString translationId, int verse);
// The program's numbers: the verse read through the text service, then aligned.
[[nodiscard]] DevotionalVerseStrongs devotionalVerseStrongsIn(BibleJsonService &text);

// The lexeme chips of the verse's studiable words, each number once; empty when the verse cannot be aligned.
QCoro::Task<QList<LexemeChip>> verseQuizChips(LexiconQuizPool pool, QString bookId, int chapter, QString translationId,
                                              int verse, DevotionalVerseStrongs strongs);

struct DevotionalLexiconQuizRound {
    QList<ReviewCard> cards;
    QHash<QString, std::optional<SentenceExercise>> exercises;
};

// What the lexicon round reads; each default is the program's, but for the
// verse's numbers: without them the round asks no word of the verse.
struct DevotionalLexiconQuizSources {
    std::function<QCoro::Task<LexiconQuizPool>()> pool;
    DevotionalVerseStrongs strongs;
    std::function<QCoro::Task<std::optional<SentenceExercise>>(LexemeChip chip, LexiconQuizPool pool, quint64 seed,
                                                               QString translationId)>
        exercise;
    // The process's store when null.
    ReviewStore *review = nullptr;
};

// Throws when the pool cannot be loaded.
QCoro::Task<DevotionalLexiconQuizRound> buildDevotionalLexiconQuizRound(std::optional<QString> bookId,
                                                                        std::optional<int> chapter, qint64 seed,
                                                                        QString translationId, std::optional<int> verse,
                                                                        DevotionalLexiconQuizSources sources = {});

struct DevotionalTopicQuizRound {
    QList<ReviewCard> cards;
    QHash<QString, TopicQuizQuestion> questions;
};

struct DevotionalTopicQuizSources {
    std::function<QCoro::Task<TopicQuizPool>(quint64 seed, QList<Topic> topics)> pool;
    ReviewStore *review = nullptr;
};

using DevotionalVerseLoader = std::function<QCoro::Task<QString>(QString bookId, int chapter, int verse)>;

// Throws when the pool cannot be loaded.
QCoro::Task<DevotionalTopicQuizRound> buildDevotionalTopicQuizRound(qint64 seed, std::optional<QString> bookId,
                                                                    std::optional<int> chapter, QList<Topic> topics,
                                                                    DevotionalVerseLoader verseText,
                                                                    DevotionalTopicQuizSources sources = {});

inline const QString kDevotionalDefaultConfession = QStringLiteral("westminster-confession");

using DevotionalConfessionLoader = std::function<QCoro::Task<ConfessionDocument>(QString id)>;

// The document's cards, or the default confession's when it cannot be read; then three, due first.
QCoro::Task<QList<ReviewCard>> buildDevotionalConfessionQuizRound(std::optional<QString> documentId, qint64 seed,
                                                                  DevotionalConfessionLoader load = {},
                                                                  ReviewStore *review = nullptr);

} // namespace lectorio
