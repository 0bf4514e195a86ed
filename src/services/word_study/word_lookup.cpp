/*
 * Answers a word lookup in two stages. fastLookup finds the number, the alignment and the lexicon
 * entry, and enrichAfter waits for that same result and adds counts and renderings. Latin
 * translations take a path of their own, by word form and lemma instead of Strong number, and are
 * recognised later by the source set in the first stage. When the counts came from stored
 * aggregates the list of verses is left empty, and ensureFullOccurrences loads it on request.
 */
#include "services/word_study/word_study_service.h"

#include "constants/canon_divisions.h"
#include "services/bible/bible_json_service.h"
#include "services/lexicon/latin_lexicon_service.h"
#include "services/lexicon/lexicon_service.h"
#include "services/word_study/tagged_text_service.h"
#include "services/bible/translation_choice.h"

#include <QSet>

#include <tuple>

namespace lectorio {
namespace {

// Serves for all Latin translations, as the source the verse texts are read from and as the mark
// by which _enrichWithOccurrences chooses the Latin path.
const QString kLatinSource = QStringLiteral("vulgate");

// Chapter and verse of a "book:chapter:verse" reference; a part that is not
// a number counts as 0.
std::optional<std::tuple<QString, int, int>> latinReference(const QString &reference)
{
    const QStringList parts = reference.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return std::nullopt;
    const int chapter = parts.at(1).toInt();
    const int verse = parts.at(2).toInt();
    // toInt gives 0 for a part that is no number, so this test refuses it: "gen:1:3" passes,
    // "gen:x:3" does not.
    if (chapter < 1 || verse < 1)
        return std::nullopt;
    return std::tuple(parts.at(0), chapter, verse);
}

} // namespace

// The first letter decides, and no number at all means that the word itself was searched for.
QString WordStudyService::_languageLabelForStrong(const std::optional<QString> &strong)
{
    if (!strong || strong->isEmpty())
        return QStringLiteral("Literal");
    if (strong->startsWith(QLatin1Char('G')))
        return QStringLiteral("Greek");
    if (strong->startsWith(QLatin1Char('H')))
        return QStringLiteral("Hebrew");
    return QStringLiteral("Original");
}

bool WordStudyService::isLatinTranslation(const QString &translationId)
{
    static const QSet<QString> latin{QStringLiteral("vulgate"), QStringLiteral("vulgj"), QStringLiteral("vulgs"),
                                     QStringLiteral("vulgch"), QStringLiteral("vulgcc")};
    return latin.contains(translationId);
}

// Both tasks in the result rest on one run of fastLookup: the second holds the first and waits for
// it, so the caller can show the quick answer while the counts are still loading.
WordLookup WordStudyService::lookupWord(QString bookId, int chapter, QString word, int occurrence,
                                        QString translationId, int verse, QStringList preferredLexiconSourceIds)
{
    SharedTask<WordStudyResult> fast(
        fastLookup(bookId, chapter, word, occurrence, translationId, verse, std::move(preferredLexiconSourceIds)));
    SharedTask<WordStudyResult> enriched(enrichAfter(fast));
    return {fast, enriched};
}

// Takes the shared task by value, so that the coroutine keeps its own handle on it while
// suspended.
QCoro::Task<WordStudyResult> WordStudyService::enrichAfter(SharedTask<WordStudyResult> fast)
{
    WordStudyResult result = co_await fast.get();
    co_return co_await instance()._enrichWithOccurrences(std::move(result));
}

QCoro::Task<WordStudyResult> WordStudyService::fastLookup(QString bookId, int chapter, QString word, int occurrence,
                                                          QString translationId, int verse,
                                                          QStringList preferredLexiconSourceIds)
{
    WordStudyResult result{.word = word, .query = normalizeWord(word), .source = resolveWordStudySource(translationId)};
    // A word of punctuation alone can normalise to nothing. The later stages test for the empty
    // query too and hand such a result back as it is.
    if (result.query.isEmpty()) {
        result.language = QStringLiteral("Literal");
        co_return result;
    }
    if (isLatinTranslation(translationId)) {
        // The lookup gets the word as written, not the normalised query, and the first entry found
        // is used. No number or alignment is set on this path.
        const QList<LexiconEntryRecord> entries = co_await LatinLexiconService::instance().lookupByForm(word);
        if (!entries.isEmpty())
            result.lexiconEntry = entries.first();
        result.language = QStringLiteral("Latin");
        result.source = kLatinSource;
        co_return result;
    }
    // A tagged translation carries its own numbers, so no source verse is matched and `alignment`
    // stays unset.
    if (const std::optional<QString> tagged = TaggedTextService::sourceForTranslation(translationId)) {
        result.strong = co_await TaggedTextService::instance().strongForWord(bookId, chapter, result.query, occurrence,
                                                                            *tagged, translationId, verse);
    } else {
        const std::optional<ParsedUsfmVerse> parsed = co_await _loadVerseFromSource(bookId, chapter, result.source, verse);
        const AlignedTokenChoice choice =
            _selectAlignedToken(result.query, occurrence, parsed ? parsed->tokens : QList<UsfmWordToken>());
        result.alignment = _buildVerseAlignment(choice.token, result.source, parsed);
        result.alignmentOutcome = choice.outcome;
        // A chosen token implies a parsed verse: without one the token list is empty and
        // _selectAlignedToken gives no token.
        if (choice.token) {
            const UsfmWordToken &token = parsed->tokens.at(*choice.token);
            result.strong = token.strong;
            result.tokenSource = token.src;
            // After a stem match the source has another form than the one asked for, so its own
            // word is kept for display.
            if (choice.outcome == WordAlignmentOutcome::stem)
                result.matchedSourceWord = token.surface;
        }
    }
    if (result.strong && !result.strong->isEmpty()) {
        result.lexiconEntry =
            co_await LexiconService::instance().lookupByStrong(*result.strong, std::move(preferredLexiconSourceIds));
        // Set when there is a number, even if the lexicon has no entry for it. The later stages
        // rely on `strong` being filled whenever this is true.
        result.isStrongSearch = true;
    }
    // Has to wait until the number is settled, as the label is read from it.
    result.language = _languageLabelForStrong(result.strong);
    co_return result;
}

// Tries the stored aggregates first and falls back to collecting the verses themselves, which also
// serves words without a number.
QCoro::Task<WordStudyResult> WordStudyService::_enrichWithOccurrences(WordStudyResult fast)
{
    if (fast.query.isEmpty())
        co_return fast;
    // Comes before the other searches because a Latin result has no Strong number and would
    // otherwise be searched for by its literal text.
    if (fast.source == kLatinSource)
        co_return co_await enrichLatin(std::move(fast));
    if (fast.isStrongSearch) {
        // The counts may come from another source than the one being read.
        const QString counting = co_await _countingSourceFor(fast.source, *fast.strong);
        co_await _ensureStrongAggregatesLoaded(fast.source);
        const std::optional<StrongAggregates> counted = _strongAggregatesFor(counting, *fast.strong);
        // The renderings stay the source's own: they are how the text read renders the word.
        const std::optional<StrongAggregates> rendered = _strongAggregatesFor(fast.source, *fast.strong);
        // Both sets are needed. If either is missing, the figures are worked out from the verse
        // list below.
        if (counted && rendered) {
            WordStudyResult enriched = fast;
            // With a total of 120 and a verse count of 100, totalOccurrences becomes 100 and
            // occurrenceCount 120. Without a verse count both are 120.
            enriched.totalOccurrences = counted->verseCount.value_or(counted->total);
            enriched.occurrenceCount = counted->total;
            enriched.renderings = rendered->renderings;
            enriched.testamentCounts = {{QStringLiteral("OT"), counted->otCount},
                                        {QStringLiteral("NT"), counted->ntCount}};
            // The empty list goes with a filled total, so a reader must not take it to mean that
            // there are no occurrences.
            enriched.occurrences.clear();
            co_return enriched;
        }
    }
    QList<WordStudyOccurrence> list;
    if (fast.isStrongSearch)
        list = co_await _loadOccurrencesByStrong(fast.source, *fast.strong);
    else
        list = co_await _loadOccurrencesByLiteral(fast.query, fast.source);
    WordStudyResult enriched = fast;
    // On this path all figures come from the one list, so they agree with what is shown.
    enriched.totalOccurrences = int(list.size());
    enriched.renderings = _buildRenderingStats(list);
    enriched.testamentCounts = _buildTestamentCounts(list);
    enriched.occurrences = list;
    co_return enriched;
}

// Builds the occurrences from the references stored for the lemma. Without statistics for the
// lemma the quick result is returned unchanged.
QCoro::Task<WordStudyResult> WordStudyService::enrichLatin(WordStudyResult fast)
{
    const std::optional<QString> lemma = fast.lexiconEntry ? fast.lexiconEntry->lemma : std::nullopt;
    const std::optional<LatinLemmaStats> stats = co_await LatinLexiconService::instance().lookupStats(lemma);
    if (!stats)
        co_return fast;
    // Forms of a single letter are left out. The same list goes with each occurrence as its
    // renderings.
    QStringList forms;
    for (const LatinLemmaStats::Form &form : stats->forms)
        if (form.form.size() >= 2)
            forms.push_back(form.form);
    QHash<QString, BookMetaSnapshot> meta;
    // A failure here costs just the book names: each occurrence then shows the book id instead.
    try {
        meta = co_await _loadBookMetaMap(kLatinSource);
    } catch (const std::exception &) {
        meta.clear();
    }
    // Chapters already read, by "book:chapter". References "gen:1:1" and "gen:1:3" read chapter 1
    // once.
    QHash<QString, QList<BibleVerseData>> chapters;
    QList<WordStudyOccurrence> occurrences;
    for (const QString &reference : stats->refs) {
        const auto parsed = latinReference(reference);
        if (!parsed)
            continue;
        const auto &[bookId, chapter, verse] = *parsed;
        const QString chapterKey = bookId + QLatin1Char(':') + QString::number(chapter);
        if (!chapters.contains(chapterKey)) {
            QList<BibleVerseData> verses;
            try {
                verses = co_await _text.getChapterVerses(bookId, chapter, kLatinSource);
            } catch (const std::exception &) {
                // The empty list is stored below like any other, so a chapter that failed is not
                // tried again for its other references.
                verses.clear();
            }
            chapters.insert(chapterKey, verses);
        }
        // Takes the first verse with that number that has text. A reference without one adds no
        // occurrence, so the list can be shorter than the total, which comes from the statistics.
        for (const BibleVerseData &found : chapters.value(chapterKey)) {
            if (found.number != verse || found.text.isEmpty())
                continue;
            // The id is lower-cased for this test alone, and the result keeps it as the reference
            // has it. Any group other than 1 counts as Old Testament.
            const bool newTestament = canonDivisionGroup(divisionForBookId(bookId.toLower())) == 1;
            occurrences.push_back({.bookId = bookId,
                                   .bookName = meta.contains(bookId) ? meta.value(bookId).name : bookId,
                                   .chapter = chapter,
                                   .verse = verse,
                                   .text = found.text,
                                   .testament = newTestament ? QStringLiteral("NT") : QStringLiteral("OT"),
                                   .renderings = forms});
            break;
        }
    }
    BookCounts bookCounts;
    for (const LatinLemmaStats::Book &book : stats->books)
        if (!book.bookId.isEmpty())
            bookCounts.push_back({book.bookId, book.count});
    // Built afresh, so a field of `fast` that is not named here does not carry over. A new field
    // that Latin results need must be added to this list.
    WordStudyResult enriched{.word = fast.word,
                             .query = fast.query,
                             .alignment = fast.alignment,
                             .lexiconEntry = fast.lexiconEntry,
                             .language = fast.language,
                             .source = kLatinSource,
                             .isStrongSearch = false,
                             .totalOccurrences = stats->verseCount,
                             .renderings = fast.renderings,
                             .testamentCounts = {{QStringLiteral("OT"), stats->ot}, {QStringLiteral("NT"), stats->nt}},
                             .occurrences = occurrences,
                             .bookCounts = bookCounts};
    co_return enriched;
}

// Adds the verse list to a result that has only its figures. Figures already there are kept, since
// they may come from a different source than the list does.
QCoro::Task<WordStudyResult> WordStudyService::ensureFullOccurrences(WordStudyResult result)
{
    if (result.query.isEmpty())
        co_return result;
    const bool byStrong = result.isStrongSearch && result.strong && !result.strong->isEmpty();
    QList<WordStudyOccurrence> list;
    if (byStrong)
        list = co_await _loadOccurrencesByStrong(result.source, *result.strong);
    else
        list = co_await _loadOccurrencesByLiteral(result.query, result.source);
    // Nothing found leaves the result as it was, with its counts intact.
    if (list.isEmpty())
        co_return result;
    WordStudyResult full = result;
    full.occurrences = list;
    // Each figure is filled from the list only where it is still missing, so a stored total of 100
    // stays even if the list has 98 verses.
    if (full.totalOccurrences < 1)
        full.totalOccurrences = int(list.size());
    if (full.renderings.isEmpty())
        full.renderings = _buildRenderingStats(list);
    if (full.testamentCounts.isEmpty())
        full.testamentCounts = _buildTestamentCounts(list);
    full.bookCounts.reset();
    co_return full;
}

} // namespace lectorio
