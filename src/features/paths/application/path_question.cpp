/*
 * Turns a study path into its proof verses and its closing question, and merges the separately
 * built questions into one list. Every random choice here starts from pathSeed, salted with a
 * purpose and the run count, so the same path and run repeat their draw while another run can
 * differ. pathProofVerses feeds buildPathAnalysisQuestion and the builders that take a verse list,
 * and interleavePathQuestions fixes the final order.
 */
#include "features/paths/application/path_question.h"

#include "services/bible/bible_canon.h"
#include "utils/seeded_random.h"
#include "utils/stable_text_hash.h"

#include <QSet>

namespace lectorio {

QString pathQuestionKindKey(PathQuestionKind kind)
{
    switch (kind) {
    case PathQuestionKind::catechism: return QStringLiteral("catechism");
    case PathQuestionKind::topic: return QStringLiteral("topic");
    case PathQuestionKind::lexicon: return QStringLiteral("lexicon");
    case PathQuestionKind::confession: return QStringLiteral("confession");
    case PathQuestionKind::analysis: break;
    }
    return QStringLiteral("analysis");
}

QString PathVerse::key() const
{
    return bookId + QLatin1Char('.') + QString::number(chapter) + QLatin1Char('.') + QString::number(verse);
}

quint64 pathSeed(const QString &key, const QString &salt)
{
    // The mask bounds the seed to 0..2147483647, so it stays non-negative in any signed type of 32
    // bits or more.
    return quint64(stableTextHash(key + QLatin1Char('#') + salt) & 0x7FFFFFFFu);
}

QList<PathVerse> pathProofVerses(const StudyPath &path, int runs)
{
    QList<PathVerse> verses;
    QSet<QString> seen;
    for (const ConfessionSection &section : path.sections)
        for (const ConfessionProofText &proof : section.uniqueProofTexts()) {
            // A proof text without a starting verse or a book id cannot form a verse key, so it
            // contributes nothing.
            if (!proof.verseStart || proof.bookId.isEmpty())
                continue;
            PathVerse verse{.bookId = proof.bookId, .chapter = proof.chapterStart, .verse = *proof.verseStart,
                            .citation = proof.citation};
            if (verse.citation.isEmpty()) {
                const QString book = proof.book.isEmpty() ? BibleCanon::instance().nameOf(proof.bookId) : proof.book;
                verse.citation = book + QLatin1Char(' ') + QString::number(verse.chapter) + QLatin1Char(':') +
                                 QString::number(verse.verse);
            }
            // Duplicates are judged by book, chapter and verse, not by citation text, so the first
            // citation met in section order is the one kept.
            if (seen.contains(verse.key()))
                continue;
            seen.insert(verse.key());
            verses.append(std::move(verse));
        }
    // The shuffle comes after the duplicates are dropped, so which citation survives does not
    // depend on the run.
    SeededRandom random(pathSeed(path.id(), QStringLiteral("verses#") + QString::number(runs)));
    seededShuffle(verses, random);
    return verses;
}

QList<PathQuestion> interleavePathQuestions(const QList<PathQuestion> &base,
                                            const QList<std::optional<PathQuestion>> &extras,
                                            const std::optional<PathQuestion> &last)
{
    QList<PathQuestion> woven;
    for (qsizetype j = 0; j < base.size(); ++j) {
        woven.append(base[j]);
        if (j < extras.size() && extras[j])
            woven.append(*extras[j]);
    }
    // With base A and extras x, none, z, the loop above gives A x and this one adds z; an empty
    // slot leaves no gap.
    for (qsizetype j = base.size(); j < extras.size(); ++j)
        if (extras[j])
            woven.append(*extras[j]);
    if (last)
        woven.append(*last);
    return woven;
}

QString pathAnalysisLink(const PathVerse &verse)
{
    return QStringLiteral("/devotional/synthesis?book=") + verse.bookId + QStringLiteral("&chapter=") +
           QString::number(verse.chapter) + QStringLiteral("&verse=") + QString::number(verse.verse) +
           QStringLiteral("&level=1");
}

std::optional<PathQuestion> buildPathAnalysisQuestion(const StudyPath &path, int runs, const QList<PathVerse> &verses)
{
    // This check must precede the modulo below, which would otherwise divide by zero.
    if (verses.isEmpty())
        return std::nullopt;
    const quint64 seed = pathSeed(path.id(), QStringLiteral("analysis#") + QString::number(runs));
    // A seed of 17 over 5 verses picks index 2.
    const PathVerse &verse = verses[qsizetype(seed % quint64(verses.size()))];
    const QString deck = QStringLiteral("paths:analysis");
    // The id holds the set and path number but neither run nor verse, so a path keeps one analysis
    // card whichever verse is drawn.
    ReviewCard card{.id = deck + QLatin1Char(':') + path.setId + QLatin1Char(':') + QString::number(path.number),
                    .deck = deck,
                    .prompt = QStringLiteral("Match the senses in ") + verse.citation,
                    .answer = {},
                    .extra = verse.citation,
                    .hint = {},
                    .route = {},
                    .source = QStringLiteral("Interpretive Analysis")};
    return PathQuestion{.kind = PathQuestionKind::analysis, .card = std::move(card), .exercise = std::nullopt,
                        .link = pathAnalysisLink(verse)};
}

} // namespace lectorio
