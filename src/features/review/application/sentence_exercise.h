#pragma once

// The one question shape of every quiz: a sentence with one blank and four
// word options, one of them right.

#include "features/review/application/quiz_verse_ref.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct SentenceExercise {
    QString before; // untrimmed
    QString after;  // untrimmed
    QString answer;
    // In display order, the answer among them.
    QStringList options;
    // A short explanation per option text; empty when the exercise has none.
    QMap<QString, QString> glosses;
    QList<QuizVerseRef> refs;

    [[nodiscard]] SentenceExercise copyWith(QList<QuizVerseRef> newRefs) const;

    bool operator==(const SentenceExercise &) const = default;
};

// Blanks a key word of the text's first sentence and offers three distractor
// words beside it, in an order drawn from the seed key (a card id, "#" and a
// day number), so that the same text and key always give the same exercise.
// None when the text has no word of ASCII letters. A word shown twice (in the
// sentence or in the line above it, a catechism question) is not blanked,
// since the other would give the answer away, unless no other key word is
// left; no distractor is a word the sentence or that line shows.
[[nodiscard]] std::optional<SentenceExercise> buildSentenceExercise(const QString &text, const QString &seedKey,
                                                                    const QString &shownAbove = {});

// The generator seed of a key: the lowest 31 bits of its stable hash.
[[nodiscard]] quint64 sentenceExerciseSeed(const QString &seedKey);

} // namespace lectorio
