/*
 * Finds the letters that cite a verse, in the installed library and, when online, in the hosted
 * tables, then chooses a few and adds their references and topics. The reads run one after another
 * and fill one Gathered: the installed library goes first, so that hosted rows add only letters it
 * lacks. Each read logs its own standard exceptions and returns normally, so one failed source
 * does not cost the results of the other. The full references of hosted letters are read last, for
 * the chosen ones only.
 */
#include "features/topic_orbit/application/verse_citing_letters.h"

#include "services/letters/letter_data_service.h"
#include "services/topics/topic_associations_service.h"
#include "services/topics/topic_backend_reads.h"
#include "utils/async.h"

#include <algorithm>
#include <stdexcept>

namespace lectorio {

namespace {

constexpr int kCitingLettersShown = 4;
constexpr int kUndatedLetterYear = 3000;

const QString kRefColumns =
    QStringLiteral("letter_id,section_id,book_id,chapter_start,verse_start,chapter_end,verse_end,ref_type,source");
const QString kEmbeddedLetter =
    QStringLiteral("letters_catalog!inner(id,title,short_title,author,author_dates,recipient,year_written,"
                   "year_written_qualifier,tradition,subcategory,description,full_text_url,text_format,source,"
                   "translator,is_public_domain)");

QCoro::Task<Json> readLetterRows(TableQuery query, std::chrono::milliseconds limit)
{
    QCoro::Task<std::optional<Json>> limited = withTimeout(query.execute(), limit);
    std::optional<Json> rows = co_await std::move(limited);
    // An empty optional means that the limit ran out. Throwing here lets the caller's one catch
    // deal with a timeout and a malformed answer alike.
    if (!rows)
        throw std::runtime_error(QStringLiteral("timed out after %1 ms").arg(limit.count()).toStdString());
    if (!rows->is_array())
        throw std::runtime_error("the answer is no list of rows");
    co_return std::move(*rows);
}

QCoro::Task<LetterLibrary> installedLetterLibrary(std::chrono::milliseconds limit)
{
    QCoro::Task<std::optional<LetterLibrary>> limited = withTimeout(LetterDataService::instance().loadCatalog(), limit);
    std::optional<LetterLibrary> library = co_await std::move(limited);
    if (!library)
        throw std::runtime_error(QStringLiteral("timed out after %1 ms").arg(limit.count()).toStdString());
    co_return std::move(*library);
}

// What the reads gather: every letter met, and the citing ones in the order found.
struct Gathered {
    QHash<QString, Letter> letters;
    // Ids whose letter came from a hosted row; they mark which of the chosen letters still need
    // their references read.
    QSet<QString> hosted;
    QStringList citing;
    QHash<QString, QList<LetterScriptureRef>> refs;
    QHash<QString, QSet<QString>> topics;

    // Keeps the order of discovery and drops repeats, so a letter that cites the verse twice, or
    // turns up in both sources, counts once in the total.
    void cites(const QString &id)
    {
        if (!citing.contains(id))
            citing.append(id);
    }
};

// `found` is a reference held across suspensions, so the caller must keep it alive until the task
// ends; citingLettersFor does so by awaiting each gather at once. The book id is a copy for the
// same reason.
QCoro::Task<> gatherInstalled(Gathered &found, QString bookId, int chapter, int verse, std::chrono::milliseconds limit)
{
    try {
        QCoro::Task<LetterLibrary> loading = installedLetterLibrary(limit);
        const LetterLibrary library = co_await std::move(loading);
        // Stores all installed letters, citing or not, so that gatherHosted can tell which ones it
        // need not take from its rows.
        for (const Letter &letter : library.letters)
            found.letters.insert(letter.id, letter);
        for (const LetterScriptureRef &ref : library.scriptureRefs) {
            // Recorded before the check, because the result carries a letter's whole list of
            // references and not just those that cover the verse.
            found.refs[ref.letterId].append(ref);
            if (ref.covers(bookId, chapter, verse))
                found.cites(ref.letterId);
        }
        for (auto it = library.topics.cbegin(); it != library.topics.cend(); ++it)
            found.topics[it.key()].unite(QSet<QString>(it.value().cbegin(), it.value().cend()));
    } catch (const std::exception &error) {
        qWarning("VerseOrbit: installed letters failed: %s", error.what());
    }
}

QCoro::Task<> gatherHosted(Gathered &found, QString bookId, int chapter, int verse, std::chrono::milliseconds limit)
{
    try {
        // The query narrows by book and chapter only. For chapter 5 it also returns a reference
        // that starts in chapter 2 and has no end chapter, so each row is checked again with
        // covers().
        QCoro::Task<Json> reading =
            readLetterRows(topicTable(QStringLiteral("letter_scripture_refs"))
                         .select(kRefColumns + QLatin1Char(',') + kEmbeddedLetter)
                         .eq(QStringLiteral("book_id"), bookId)
                         .lte(QStringLiteral("chapter_start"), chapter)
                         .or_({Filter::is(QStringLiteral("chapter_end"), IsValue::Null),
                               Filter::gte(QStringLiteral("chapter_end"), chapter)}),
                     limit);
        const Json rows = co_await std::move(reading);
        for (const Json &row : rows) {
            const LetterScriptureRef ref = LetterScriptureRef::fromJson(row);
            if (!ref.covers(bookId, chapter, verse))
                continue;
            // An installed letter keeps its installed data and is not marked as hosted. A second
            // row for the same hosted letter also skips this block, as the first one stored it.
            if (!found.letters.contains(ref.letterId)) {
                const auto embedded = row.find("letters_catalog");
                if (embedded == row.end() || !embedded->is_object())
                    continue;
                found.letters.insert(ref.letterId, Letter::fromJson(Json(*embedded)));
                found.hosted.insert(ref.letterId);
            }
            // The reference itself is not stored: these rows hold only what matched the book and
            // chapter, and adding them would duplicate entries once the full list is read.
            found.cites(ref.letterId);
        }
    } catch (const std::exception &error) {
        qWarning("VerseOrbit: hosted letter refs failed: %s", error.what());
    }
}

// A hosted letter's references come from this read alone.
QCoro::Task<> gatherHostedRefs(Gathered &found, QStringList ids, std::chrono::milliseconds limit)
{
    try {
        QCoro::Task<Json> reading = readLetterRows(
            topicTable(QStringLiteral("letter_scripture_refs")).select(kRefColumns).in(QStringLiteral("letter_id"), ids),
            limit);
        const Json rows = co_await std::move(reading);
        for (const Json &row : rows) {
            const LetterScriptureRef ref = LetterScriptureRef::fromJson(row);
            found.refs[ref.letterId].append(ref);
        }
    } catch (const std::exception &error) {
        qWarning("VerseOrbit: letter refs for [%s] failed: %s", qPrintable(ids.join(QStringLiteral(", "))),
                 error.what());
    }
}

} // namespace

QList<Letter> pickCitingLetters(QList<Letter> letters)
{
    // Sorting by year first means that the letter kept for an author is the earliest. With A 1530,
    // A 1520 and an undated B, the result is A 1520, then B. Equal years keep the order in which
    // the letters were found.
    std::stable_sort(letters.begin(), letters.end(), [](const Letter &a, const Letter &b) {
        return a.yearWritten.value_or(kUndatedLetterYear) < b.yearWritten.value_or(kUndatedLetterYear);
    });
    QList<Letter> kept;
    QSet<QString> authors;
    for (const Letter &letter : letters) {
        if (kept.size() >= kCitingLettersShown)
            break;
        if (authors.contains(letter.author))
            continue;
        authors.insert(letter.author);
        kept.append(letter);
    }
    return kept;
}

QCoro::Task<VerseCitingLetters> citingLettersFor(QString bookId, int chapter, int verse, VerseOrbitLimits limits)
{
    Gathered found;
    co_await gatherInstalled(found, bookId, chapter, verse, limits.letterLibrary);
    QCoro::Task<bool> onlineCheck = topicQueriesOnline();
    // When offline, the result rests on the installed letters alone.
    if (co_await std::move(onlineCheck))
        co_await gatherHosted(found, bookId, chapter, verse, limits.tableRead);

    QList<Letter> citing;
    for (const QString &id : std::as_const(found.citing))
        citing.append(found.letters.value(id));
    const QList<Letter> chosen = pickCitingLetters(citing);
    QStringList hostedIds;
    for (const Letter &letter : chosen)
        if (found.hosted.contains(letter.id))
            hostedIds.append(letter.id);
    // Waits for the choice so that at most four letters are asked for, and skips the read when
    // none of them is hosted.
    if (!hostedIds.isEmpty())
        co_await gatherHostedRefs(found, hostedIds, limits.tableRead);

    const TopicAssociationsService &tags = TopicAssociationsService::instance();
    // The total counts all citing letters found, before the limits of one per author and four in
    // all: nine found and four chosen gives 9.
    VerseCitingLetters result{.letters = chosen, .total = int(found.citing.size()), .refsByLetter = {}, .topicIdsByLetter = {}};
    for (const Letter &letter : chosen) {
        result.refsByLetter.insert(letter.id, found.refs.value(letter.id));
        QSet<QString> topics = found.topics.value(letter.id);
        // Adds the service's topics to those from the library; the set drops topics named by both.
        // While the service has no map, the library's topics stand alone.
        if (tags.letterTopicIds)
            for (const QString &id : tags.letterTopicIds->value(letter.id))
                topics.insert(id);
        result.topicIdsByLetter.insert(letter.id, topics);
    }
    co_return result;
}

} // namespace lectorio
