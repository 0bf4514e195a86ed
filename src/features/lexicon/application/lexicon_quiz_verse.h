#pragma once

// Which question a vocabulary card asks today, and the verse the verse and
// original questions stand on: a real occurrence of the lexeme in one of its
// three commonest books, with the English word that renders it there.

#include "features/lexicon/application/lexeme_chip.h"
#include "features/lexeme_analysis/application/lexicon_concordance.h"
#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "features/review/application/sentence_exercise.h"
#include "models/word_study/word_study_verse_alignment.h"

#include <QList>
#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

enum class LexiconQuizKind { meaning, verse, original };

struct LexemeQuizVerse final {
    // "John 3:16", with the book's name in the translation.
    QString reference;
    QString text;
    QString word;
    // Which use of the word in the verse is meant, from 0.
    int occurrence = 0;
    QString book;
    int chapter = 0;
    int verse = 0;

    // None without a book id.
    [[nodiscard]] std::optional<QuizVerseRef> ref() const;
    friend bool operator==(const LexemeQuizVerse &, const LexemeQuizVerse &) = default;
};

// What the verse look-up reads; each default is the program's service.
struct LexiconQuizVerseSources final {
    std::function<QCoro::Task<QList<LexemeOccurrence>>(LexiconConcordanceQuery)> concordance;
    std::function<QCoro::Task<VerseAlignmentMap>(QString bookId, int chapter, QString translationId, int verse)> align;
    // The book's name in the translation's loaded index; "Psalms" reads "Psalm".
    std::function<QString(const QString &bookId, const QString &translationId)> bookName;
};

// The book's name in the translation's loaded index, "Psalm" for the Psalms,
// else the id itself.
[[nodiscard]] QString lexiconQuizBookName(const QString &bookId, const QString &translationId);

// A verse of the lexeme from one of its three commonest books, picked by the
// seed; none when it has none or no English word aligned with it.
QCoro::Task<std::optional<LexemeQuizVerse>> findLexemeQuizVerse(LexemeChip chip, LexemeIndexPtr index, quint64 seed,
                                                                 QString translationId,
                                                                 LexiconQuizVerseSources sources = {});

// English rendering to the sibling of the chip's language it renders; empty without a finder index.
[[nodiscard]] QMap<QString, LexemeChip> lexiconQuizRenderings(const LexemeChip &chip, const QList<LexemeChip> &siblings,
                                                              const LexiconFinderIndexPtr &finder,
                                                              const QString &translationId);

// The first kind, in an order drawn from the seed, that can be built; none when none can.
QCoro::Task<std::optional<SentenceExercise>> buildLexiconQuizExercise(LexemeChip chip, LexiconFinderIndexPtr finder,
                                                                      LexiconQuizPool pool, quint64 seed,
                                                                      QString translationId,
                                                                      LexiconQuizVerseSources sources = {});

} // namespace lectorio
