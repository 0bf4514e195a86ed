/*
 * Finds a verse for a lexeme and turns a vocabulary card into one question. The look-up goes from
 * the index's book counts to a concordance occurrence, then to the alignment that names the
 * English word standing for the lexeme there. The exercise builder tries the question kinds in a
 * seeded order and asks for that verse only when a kind needs it. Each choice follows from the
 * seed or a fixed sort, so equal inputs and equal source answers give the same question. A failed
 * look-up counts as no verse, which leaves the meaning question still possible.
 */
#include "features/lexicon/application/lexicon_quiz_verse.h"

#include "services/lexicon/index/lexicon_explorer_service.h"
#include "features/lexicon/application/lexicon_quiz_exercises.h"
#include "services/bible/bible_json_service.h"
#include "services/word_study/word_study_service.h"
#include "utils/seeded_random.h"

#include <QDebug>

#include <algorithm>

namespace lectorio {
namespace {

constexpr int kQuizVerseBooks = 3;

struct QuizAlignedWord {
    QString word;
    int occurrence = 0;
    QString strong;
};

// The alignment carries no token order: its entries are read by word, then
// occurrence, so the same verse always gives the same word.
QList<QuizAlignedWord> quizAlignedWords(const VerseAlignmentMap &aligned)
{
    QList<QuizAlignedWord> words;
    for (auto it = aligned.constBegin(); it != aligned.constEnd(); ++it) {
        // A key is the word, a bar and the occurrence: "love|1" gives "love" and 1. Without a bar
        // the whole key is the word, and a missing or unreadable number counts as 0.
        const qsizetype bar = it.key().indexOf(QLatin1Char('|'));
        bool isNumber = false;
        const int occurrence = bar < 0 ? 0 : it.key().mid(bar + 1).toInt(&isNumber);
        words.append({bar < 0 ? it.key() : it.key().left(bar), isNumber ? occurrence : 0,
                      LexiconExplorerService::normalizeStrong(it.value())});
    }
    std::sort(words.begin(), words.end(), [](const QuizAlignedWord &a, const QuizAlignedWord &b) {
        return a.word != b.word ? a.word < b.word : a.occurrence < b.occurrence;
    });
    return words;
}

// Fills only the empty functions, so a caller can replace one source and keep the defaults for the
// others.
LexiconQuizVerseSources withDefaultSources(LexiconQuizVerseSources sources)
{
    if (!sources.concordance)
        sources.concordance = [](LexiconConcordanceQuery query) {
            return LexiconConcordance::instance().load(std::move(query));
        };
    if (!sources.align)
        sources.align = [](QString bookId, int chapter, QString translationId, int verse) {
            return WordStudyService::instance().alignVerseTokens(std::move(bookId), chapter, std::move(translationId),
                                                                 verse);
        };
    if (!sources.bookName)
        sources.bookName = lexiconQuizBookName;
    return sources;
}

// Lets exceptions from the sources pass through; findLexemeQuizVerse is the caller that catches
// them.
QCoro::Task<std::optional<LexemeQuizVerse>> findQuizVerseUnguarded(LexemeChip chip, LexemeIndexPtr index, quint64 seed,
                                                                   QString translationId, LexiconQuizVerseSources sources)
{
    const QString strong = LexiconExplorerService::normalizeStrong(chip.strong);
    const LexemeRecord *record = index ? index->record(strong) : nullptr;
    if (!record || record->books.isEmpty())
        co_return std::nullopt;
    QList<std::pair<QString, int>> books;
    for (auto it = record->books.constBegin(); it != record->books.constEnd(); ++it)
        books.append({it.key(), it.value()});
    // Commonest book first, with ties broken by book id, so the seed always meets the same order.
    std::sort(books.begin(), books.end(), [](const auto &a, const auto &b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    // At least 1, since a record without books has already returned; the modulo below therefore
    // never divides by zero.
    const qsizetype kept = std::min<qsizetype>(books.size(), kQuizVerseBooks);
    const QString bookId = books.at(qsizetype(seed % quint64(kept))).first;
    const int occurrences = books.at(qsizetype(seed % quint64(kept))).second;
    const QString source = isHebrewStrong(strong) ? LexemeIndex::kHebrew : LexemeIndex::kGreek;

    // The one seed picks both book and occurrence. With seed 7 and three books, 7 % 3 = 1 takes
    // the second commonest; if that book counts 5 occurrences, 7 % 5 = 2 skips two and asks for
    // the third.
    LexiconConcordanceQuery query{.source = source,
                                  .strongNumber = strong,
                                  .bookIds = {bookId},
                                  .translationId = translationId,
                                  .offset = occurrences > 0 ? int(seed % quint64(occurrences)) : 0,
                                  .limit = 1};
    QCoro::Task<QList<LexemeOccurrence>> loading = sources.concordance(query);
    QList<LexemeOccurrence> found = co_await std::move(loading);
    // The offset comes from the index's count, and the concordance may have nothing there, so the
    // first occurrence is tried before giving up.
    if (found.isEmpty()) {
        query.offset = 0;
        QCoro::Task<QList<LexemeOccurrence>> again = sources.concordance(query);
        found = co_await std::move(again);
    }
    // Without English text there is no sentence to ask about.
    if (found.isEmpty() || found.constFirst().english.trimmed().isEmpty())
        co_return std::nullopt;
    const LexemeOccurrence occurrence = found.constFirst();

    QCoro::Task<VerseAlignmentMap> aligning =
        sources.align(occurrence.bookId, occurrence.chapter, translationId, occurrence.verse);
    const VerseAlignmentMap aligned = co_await std::move(aligning);
    // The first match in sorted order wins, not the first in the verse: if both "loved" and
    // "beloved" carry the number, "beloved" is taken. Entries were normalised like the chip's
    // number, so plain equality is enough.
    for (const QuizAlignedWord &entry : quizAlignedWords(aligned)) {
        if (entry.strong != strong || entry.word.isEmpty())
            continue;
        co_return LexemeQuizVerse{.reference = sources.bookName(occurrence.bookId, translationId) + QLatin1Char(' ') +
                                               QString::number(occurrence.chapter) + QLatin1Char(':') +
                                               QString::number(occurrence.verse),
                                  .text = occurrence.english.trimmed(),
                                  .word = entry.word,
                                  .occurrence = entry.occurrence,
                                  .book = occurrence.bookId,
                                  .chapter = occurrence.chapter,
                                  .verse = occurrence.verse};
    }
    co_return std::nullopt;
}

} // namespace

std::optional<QuizVerseRef> LexemeQuizVerse::ref() const
{
    if (book.isEmpty())
        return std::nullopt;
    // A single verse is a range that ends where it starts.
    return QuizVerseRef{.book = book, .chapter = chapter, .verse = verse, .endVerse = verse};
}

QString lexiconQuizBookName(const QString &bookId, const QString &translationId)
{
    const BibleJsonService &bible = BibleJsonService::instance();
    if (!bible.isBibleLoaded(translationId))
        return bookId;
    const std::optional<BibleBookMeta> meta = bible.getBookMeta(bookId, translationId);
    if (!meta || meta->name.isEmpty())
        return bookId;
    // A reference names one psalm, so "Psalms 23:1" would read wrongly.
    return meta->name == QLatin1String("Psalms") ? QStringLiteral("Psalm") : meta->name;
}

QCoro::Task<std::optional<LexemeQuizVerse>> findLexemeQuizVerse(LexemeChip chip, LexemeIndexPtr index, quint64 seed,
                                                                 QString translationId, LexiconQuizVerseSources sources)
{
    // The await has to stay inside the try, because an exception from the inner coroutine is
    // rethrown there. Any failure of a source becomes "no verse".
    try {
        QCoro::Task<std::optional<LexemeQuizVerse>> finding = findQuizVerseUnguarded(
            std::move(chip), std::move(index), seed, std::move(translationId), withDefaultSources(std::move(sources)));
        std::optional<LexemeQuizVerse> verse = co_await std::move(finding);
        co_return verse;
    } catch (...) {
        co_return std::nullopt;
    }
}

QMap<QString, LexemeChip> lexiconQuizRenderings(const LexemeChip &chip, const QList<LexemeChip> &siblings,
                                                const LexiconFinderIndexPtr &finder, const QString &translationId)
{
    QMap<QString, LexemeChip> renderings;
    if (!finder)
        return renderings;
    for (const LexemeChip &sibling : siblings) {
        // A sibling in the other language, or the chip itself, is left out.
        if (sibling.isHebrew() != chip.isHebrew() || sibling.strong == chip.strong)
            continue;
        const QString rendering = finder->topRenderingFor(sibling.strong, translationId).value_or(QString()).trimmed();
        // When two siblings share a rendering the first in the list keeps it, so one English word
        // never stands for two lexemes.
        if (!rendering.isEmpty() && !renderings.contains(rendering))
            renderings.insert(rendering, sibling);
    }
    return renderings;
}

QCoro::Task<std::optional<SentenceExercise>> buildLexiconQuizExercise(LexemeChip chip, LexiconFinderIndexPtr finder,
                                                                      LexiconQuizPool pool, quint64 seed,
                                                                      QString translationId,
                                                                      LexiconQuizVerseSources sources)
{
    QList<LexiconQuizKind> kinds{LexiconQuizKind::meaning, LexiconQuizKind::verse, LexiconQuizKind::original};
    SeededRandom random(seed);
    seededShuffle(kinds, random);
    // Taken once here, before the loop, for all three kinds.
    const QList<LexemeChip> siblings = pool.siblingsOf(chip);
    // Tells "not looked up yet" from "looked up and found nothing", so the verse and original
    // kinds share one look-up even when it fails.
    bool lookedUp = false;
    std::optional<LexemeQuizVerse> verse;
    for (const LexiconQuizKind kind : std::as_const(kinds)) {
        if (kind == LexiconQuizKind::meaning) {
            // A kind that cannot be built does not end the search; the loop goes on to the next in
            // the shuffled order.
            if (std::optional<SentenceExercise> meaning = buildLexemeMeaningExercise(chip, pool.chips, siblings, seed))
                co_return meaning;
            continue;
        }
        if (!lookedUp) {
            lookedUp = true;
            QCoro::Task<std::optional<LexemeQuizVerse>> finding =
                findLexemeQuizVerse(chip, pool.lexemeIndex, seed, translationId, sources);
            verse = co_await std::move(finding);
        }
        if (!verse)
            continue;
        // The verse question draws on the siblings' English renderings, the original question on
        // the pool's chips and the siblings.
        const std::optional<SentenceExercise> exercise =
            kind == LexiconQuizKind::verse
                ? buildLexemeVerseExercise(verse->occurrence,
                                           lexiconQuizRenderings(chip, siblings, finder, translationId), seed,
                                           verse->text, verse->word)
                : buildLexemeOriginalExercise(chip, verse->word, pool.chips, siblings, verse->reference, seed);
        if (!exercise)
            continue;
        const std::optional<QuizVerseRef> ref = verse->ref();
        // Attaches the verse to the finished exercise; the list stays empty when the verse has no
        // book id.
        co_return exercise->copyWith(ref ? QList<QuizVerseRef>{*ref} : QList<QuizVerseRef>{});
    }
    co_return std::nullopt;
}

} // namespace lectorio
