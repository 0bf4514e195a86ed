/*
 * Builds one vocabulary question for a study path from the original-language words behind its
 * first verses. Each verse tried is aligned to Strong's numbers, which are shuffled and resolved
 * to chips; the chips then serve both as subjects and as wrong answers for one another. The first
 * chip that yields an exercise ends the search, and a verse that gives none hands over to the
 * next. The shuffle and the choice of exercise kind draw on a seed made from the path's id and run
 * count, so the same inputs lead to the same choices.
 */
#include "features/paths/application/path_lexicon_question.h"

#include "features/lexicon/application/lexeme_copy.h"
#include "services/lexicon/index/lexeme_index.h"
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "services/word_study/word_study_service.h"
#include "utils/seeded_random.h"

#include <algorithm>

namespace lectorio {
namespace {

constexpr int kPathLexiconVerses = 3;
// Caps the numbers looked up, not the chips kept: of 12 tagged words 8 are tried, and if 3 of
// those do not resolve, at most 5 chips remain.
constexpr int kPathLexiconWordsPerVerse = 8;
// A verse with fewer chips than this borrows from the quiz pool: 3 chips load it, 4 do not.
constexpr int kPathLexiconBankSize = 4;

struct PathAlignedEntry {
    QString word;
    int occurrence = 0;
    QString strong;
};

// The verse's own chips stay in front and the pool is added behind them unfiltered; the caller
// leaves out the chip being asked.
QCoro::Task<QList<LexemeChip>> pathLexiconDistractorBank(QList<LexemeChip> chips, PathLexiconQuizPort quiz)
{
    if (chips.size() >= kPathLexiconBankSize)
        co_return chips;
    QList<LexemeChip> bank = chips;
    try {
        QCoro::Task<QList<LexemeChip>> loading = quiz.pool();
        const QList<LexemeChip> pool = co_await std::move(loading);
        bank.append(pool);
    } catch (...) {
        // The pool is only padding, so a failed load falls back to the verse's own chips instead
        // of ending the question.
        co_return chips;
    }
    co_return bank;
}

std::optional<SentenceExercise> pathLexiconExercise(const PathLexiconQuizPort &quiz, const LexemeChip &chip,
                                                    const QString &word, const QList<LexemeChip> &distractors,
                                                    const QString &citation, quint64 seed)
{
    // The coin is seeded afresh on each call, so within one question it falls the same way for
    // every chip tried. It decides which kind of exercise goes first; the other kind is still
    // tried when the first returns nothing.
    SeededRandom coin(seed);
    if (coin.nextBelow(2) == 1) {
        if (std::optional<SentenceExercise> meaning = quiz.meaningExercise(chip, distractors, distractors, seed))
            return meaning;
        return quiz.originalExercise(chip, word, distractors, distractors, citation, seed);
    }
    if (std::optional<SentenceExercise> original =
                quiz.originalExercise(chip, word, distractors, distractors, citation, seed))
        return original;
    return quiz.meaningExercise(chip, distractors, distractors, seed);
}

} // namespace

PathLexiconQuizPort &PathLexiconQuizPort::program()
{
    // Handed out by mutable reference so that it can be filled in place.
    // buildPathLexiconQuestion() takes a copy, so filling it later does not reach a question
    // already being built.
    static PathLexiconQuizPort port;
    return port;
}

// The vocabulary quiz's function words.
const QSet<QString> &pathLexiconStopList() { return lexiconQuizFunctionWords(); }

QCoro::Task<QList<QPair<QString, QString>>> pathTaggedWords(PathVerse verse, QString translationId,
                                                            PathVerseAligner align)
{
    VerseAlignmentMap aligned;
    try {
        QCoro::Task<VerseAlignmentMap> aligning =
                align ? align(verse.bookId, verse.chapter, translationId, verse.verse)
                      : WordStudyService::instance().alignVerseTokens(verse.bookId, verse.chapter, translationId,
                                                                      verse.verse);
        aligned = co_await std::move(aligning);
    } catch (...) {
        // A failed alignment counts as a verse without words, and the caller moves on to the next
        // verse.
        co_return {};
    }
    QList<PathAlignedEntry> entries;
    for (auto it = aligned.constBegin(); it != aligned.constEnd(); ++it) {
        // "grace|2" splits into the word "grace" and occurrence 2; without a bar, or with a tail
        // that is no number, the occurrence is 0.
        const qsizetype bar = it.key().indexOf(QLatin1Char('|'));
        const QString word = (bar < 0 ? it.key() : it.key().left(bar)).trimmed();
        const int occurrence = bar < 0 ? 0 : it.key().mid(bar + 1).toInt();
        entries.append({word, occurrence, LexiconExplorerService::normalizeStrong(it.value())});
    }
    // Comparing the number last leaves no tie between differing entries, so the result does not
    // depend on the map's iteration order. The seeded shuffle needs this fixed starting order to
    // be repeatable.
    std::sort(entries.begin(), entries.end(), [](const PathAlignedEntry &a, const PathAlignedEntry &b) {
        if (a.word != b.word)
            return a.word < b.word;
        if (a.occurrence != b.occurrence)
            return a.occurrence < b.occurrence;
        return a.strong < b.strong;
    });
    QList<QPair<QString, QString>> words;
    QSet<QString> taken;
    for (const PathAlignedEntry &entry : entries) {
        // One word is kept per number: if "gift" and "grace" share a number, "gift" sorts first
        // and wins.
        if (entry.strong.isEmpty() || entry.word.isEmpty() || pathLexiconStopList().contains(entry.strong) ||
            taken.contains(entry.strong))
            continue;
        taken.insert(entry.strong);
        words.append({entry.strong, entry.word});
    }
    co_return words;
}

QCoro::Task<std::optional<PathQuestion>> buildPathLexiconQuestion(StudyPath path, int runs, QString translationId,
                                                                  QList<PathVerse> verses, PathLexiconQuizPort quiz,
                                                                  PathVerseAligner align)
{
    if (verses.isEmpty() || !quiz.isFilled())
        co_return std::nullopt;
    QCoro::Task<LexemeIndexPtr> indexing = LexemeIndex::load();
    const LexemeIndexPtr index = co_await std::move(indexing);
    QCoro::Task<LexemeCopyPtr> copying = LexemeCopy::load();
    const LexemeCopyPtr copy = co_await std::move(copying);
    LexiconFinderIndexPtr finder;
    try {
        QCoro::Task<LexiconFinderIndexPtr> finding = LexiconFinderIndex::load();
        finder = co_await std::move(finding);
    } catch (...) {
        // Polishing can go on with a null finder, while a failed load of the index or the copy
        // above is not caught and reaches the caller.
        finder.reset();
    }
    const quint64 seed = pathSeed(path.id(), QStringLiteral("lexicon#") + QString::number(runs));
    SeededRandom random(seed);
    for (qsizetype v = 0; v < std::min<qsizetype>(verses.size(), kPathLexiconVerses); ++v) {
        const PathVerse verse = verses[v];
        QCoro::Task<QList<QPair<QString, QString>>> tagging = pathTaggedWords(verse, translationId, align);
        const QList<QPair<QString, QString>> tagged = co_await std::move(tagging);
        if (tagged.isEmpty())
            continue;
        QHash<QString, QString> wordOf;
        QStringList numbers;
        for (const auto &[strong, word] : tagged) {
            wordOf.insert(strong, word);
            numbers.append(strong);
        }
        seededShuffle(numbers, random);
        QList<LexemeChip> chips;
        for (qsizetype n = 0; n < std::min<qsizetype>(numbers.size(), kPathLexiconWordsPerVerse); ++n) {
            QCoro::Task<std::optional<LexemeChip>> resolving = resolveChip(numbers[n], index, copy);
            const std::optional<LexemeChip> resolved = co_await std::move(resolving);
            if (!resolved)
                continue;
            // Polishing comes before the meaning check because a gloss filled in here may be what
            // gives the chip a meaning.
            LexemeChip chip = quiz.polishChip(*resolved, finder);
            if (!quiz.meaning(chip).isEmpty())
                chips.append(std::move(chip));
        }
        if (chips.isEmpty())
            continue;
        QCoro::Task<QList<LexemeChip>> banking = pathLexiconDistractorBank(chips, quiz);
        const QList<LexemeChip> bank = co_await std::move(banking);
        for (const LexemeChip &chip : chips) {
            QList<LexemeChip> distractors;
            for (const LexemeChip &other : bank)
                if (other.strong != chip.strong)
                    distractors.append(other);
            // The chip may carry its number in another form than the tag, so the normalised form
            // is tried second; if neither matches, the word is empty.
            const QString word = wordOf.value(chip.strong, wordOf.value(LexiconExplorerService::normalizeStrong(chip.strong)));
            std::optional<SentenceExercise> exercise =
                    pathLexiconExercise(quiz, chip, word, distractors, verse.citation, seed);
            if (!exercise)
                continue;
            ReviewCard card = quiz.card(chip, QStringLiteral("A word from ") + verse.citation);
            SentenceExercise asked = exercise->copyWith(
                    {QuizVerseRef{.book = verse.bookId, .chapter = verse.chapter, .verse = verse.verse,
                                  .endVerse = verse.verse}});
            co_return PathQuestion{.kind = PathQuestionKind::lexicon, .card = std::move(card),
                                   .exercise = std::move(asked), .link = {}};
        }
    }
    co_return std::nullopt;
}

} // namespace lectorio
