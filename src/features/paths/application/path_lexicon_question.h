#pragma once

// The path question about a Hebrew or Greek word of one of the path's proof
// verses: which original word an English word translates, or what an
// original word means.

#include "features/lexicon/application/lexeme_chip.h"
#include "services/lexicon/index/lexicon_finder_index.h"
#include "features/paths/application/path_question.h"
#include "models/word_study/word_study_verse_alignment.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// The lexicon vocabulary quiz's pieces the question is made with. The
// program's port stays empty until that quiz exists; an unfilled port asks
// no lexicon question.
struct PathLexiconQuizPort final {
    // The chip with lemma and gloss filled from the finder index when missing.
    std::function<LexemeChip(const LexemeChip &chip, const LexiconFinderIndexPtr &finder)> polishChip;
    // The chip's short meaning for quizzes; "" when it has none.
    std::function<QString(const LexemeChip &chip)> meaning;
    // The review card of a chip, with the set title as its prompt.
    std::function<ReviewCard(const LexemeChip &chip, const QString &setTitle)> card;
    // The chips of the day's quiz pool, padding a small distractor bank.
    std::function<QCoro::Task<QList<LexemeChip>>()> pool;
    std::function<std::optional<SentenceExercise>(const LexemeChip &chip, const QList<LexemeChip> &candidates,
                                                  const QList<LexemeChip> &more, quint64 seed)>
            meaningExercise;
    std::function<std::optional<SentenceExercise>(const LexemeChip &chip, const QString &word,
                                                  const QList<LexemeChip> &candidates, const QList<LexemeChip> &more,
                                                  const QString &citation, quint64 seed)>
            originalExercise;

    [[nodiscard]] bool isFilled() const
    {
        return polishChip && meaning && card && pool && meaningExercise && originalExercise;
    }

    // The process's port; empty until the lexicon vocabulary quiz fills it.
    [[nodiscard]] static PathLexiconQuizPort &program();
};

// Every tagged word of a verse as "word|occurrence" to its Strong's number.
using PathVerseAligner =
        std::function<QCoro::Task<VerseAlignmentMap>(QString bookId, int chapter, QString translationId, int verse)>;

// The Strong's numbers never asked (articles, conjunctions, pronouns), normalised.
[[nodiscard]] const QSet<QString> &pathLexiconStopList();

// Normalised number to the English word that renders it, first word first;
// empty when the verse cannot be aligned. The alignment carries no token
// order, so its entries are read sorted by word and then occurrence.
QCoro::Task<QList<QPair<QString, QString>>> pathTaggedWords(PathVerse verse, QString translationId,
                                                            PathVerseAligner align);

// At most one lexicon question from the first three proof verses; none with
// an unfilled port. An empty aligner reads the word study service.
QCoro::Task<std::optional<PathQuestion>> buildPathLexiconQuestion(StudyPath path, int runs, QString translationId,
                                                                  QList<PathVerse> verses, PathLexiconQuizPort quiz,
                                                                  PathVerseAligner align = {});

} // namespace lectorio
