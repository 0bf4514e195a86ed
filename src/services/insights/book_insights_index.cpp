/*
 * Loads the topic links and the commentary summary of a book and answers lookups by chapter and
 * verse. load() keeps one shared task per book id in a static table. That task parses the bundled
 * JSON on a worker thread; if reading or parsing throws, it asks the backend instead, whose rows
 * fill only the topics. A book that ends up without topics on that path removes itself from the
 * table, so the next load() tries again. The nested JSON maps go through one reader that skips
 * entries it can't use.
 */
#include "services/insights/book_insights_index.h"

#include "services/asset_packs/asset_pack_service.h"
#include "services/bible/bible_book_table.h"
#include "services/topics/topic_backend_reads.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/json_lenient.h"

#include <QHash>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <cmath>
#include <memory>

namespace lectorio {

namespace {

using InsightLoads = QHash<QString, std::shared_ptr<SharedTask<BookInsightsIndex>>>;

// Holds tasks rather than finished results, so a caller that comes while a book is still loading
// finds the running load instead of starting a second one.
InsightLoads &insightIndexLoads()
{
    static InsightLoads loads;
    return loads;
}

// The whole key must be a number: "12" gives 12, while "12a" and an empty key give none.
std::optional<int> insightIntegerKey(const std::string &key)
{
    bool ok = false;
    const int value = QString::fromStdString(key).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A JSON number cut toward zero.
qint64 insightTruncated(const Json &value)
{
    // Integers are taken directly because a double is exact only up to 2^53; a mask with a higher
    // bit set could lose its low bits on the way through one.
    if (value.is_number_integer())
        return value.get<qint64>();
    return qint64(std::trunc(value.get<double>()));
}

// chapter -> verse -> the object's value at each, for the keys that read as
// integers and the values `keep` reads.
template <typename T, typename Read>
ByVerse<T> insightByVerse(const Json &root, Read read)
{
    ByVerse<T> result;
    if (!root.is_object())
        return result;
    for (const auto &[chapterKey, verses] : root.items()) {
        const std::optional<int> chapter = insightIntegerKey(chapterKey);
        if (!chapter || !verses.is_object())
            continue;
        // The row is created before its verses are read, so a chapter whose verses are all skipped
        // still stays in the result as an empty row.
        std::map<int, T> &row = result[*chapter];
        for (const auto &[verseKey, value] : verses.items()) {
            const std::optional<int> verse = insightIntegerKey(verseKey);
            if (!verse)
                continue;
            // A value the reader turns down leaves the verse out altogether, which differs from a
            // verse kept with an empty value.
            if (std::optional<T> kept = read(value))
                row[*verse] = std::move(*kept);
        }
    }
    return result;
}

std::optional<QList<VerseTopicLink>> insightLinksOf(const Json &value)
{
    // Only a value that is no array drops the verse; an empty array keeps it with no links. In
    // [["grace","c"],["faith"]] the second link is too short and is skipped, the first stays.
    if (!value.is_array())
        return std::nullopt;
    QList<VerseTopicLink> links;
    for (const Json &link : value)
        if (link.is_array() && link.size() >= 2)
            links.push_back({json::textForm(link[0]), json::textForm(link[1])});
    return links;
}

std::optional<std::map<int, int>> insightCenturiesOf(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    std::map<int, int> centuries;
    for (const auto &[key, count] : value.items()) {
        const std::optional<int> century = insightIntegerKey(key);
        if (century && count.is_number())
            centuries[*century] = int(insightTruncated(count));
    }
    return centuries;
}

// Each part is read on its own, so a missing or malformed one leaves its field at the default and
// the others still count.
BookCommentary insightCommentaryOf(const Json &value)
{
    BookCommentary commentary;
    if (!value.is_object())
        return commentary;
    if (const auto authors = value.find("byAuthor"); authors != value.end() && authors->is_array())
        for (const Json &entry : *authors)
            if (entry.is_array() && entry.size() >= 2 && entry[1].is_number())
                commentary.byAuthor.push_back({json::textForm(entry[0]), int(insightTruncated(entry[1]))});
    // A mask that is no number gives none, so the verse gets no entry and maskAt() later answers 0
    // for it.
    if (const auto bits = value.find("authorBits"); bits != value.end())
        commentary.authorBits = insightByVerse<qint64>(*bits, [](const Json &mask) -> std::optional<qint64> {
            return mask.is_number() ? std::optional<qint64>(insightTruncated(mask)) : std::nullopt;
        });
    // {"3":{"16":{"19":4}}} becomes byVerse[3][16][19] = 4: four commentators of century 19 on
    // verse 3:16.
    if (const auto byVerse = value.find("byVerse"); byVerse != value.end())
        commentary.byVerse = insightByVerse<std::map<int, int>>(*byVerse, insightCenturiesOf);
    // Without a numeric total, the authors that could be read are counted: three usable entries
    // give 3.
    const auto total = value.find("total");
    commentary.total = total != value.end() && total->is_number() ? int(insightTruncated(*total))
                                                                  : int(commentary.byAuthor.size());
    return commentary;
}

// A missing or unknown source ends as "l", which VerseTopicLink::provenance() reads as inferred.
QString insightSourceCode(const QString &source)
{
    if (source == QLatin1String("confessional"))
        return QStringLiteral("c");
    if (source == QLatin1String("corpus-citation"))
        return QStringLiteral("r");
    return QStringLiteral("l");
}

// The backend's links of the book, the first row of a topic on a verse
// winning; none offline, unconfigured or on any failure.
QCoro::Task<ByVerse<QList<VerseTopicLink>>> fetchInsightTopicsOnline(QString bookId)
{
    ByVerse<QList<VerseTopicLink>> topics;
    try {
        QCoro::Task<bool> online = topicQueriesOnline();
        if (!co_await std::move(online))
            co_return topics;
        QCoro::Task<Json> read = executeTopicQuery(topicTable(QStringLiteral("topic_verse_sources"))
                                                       .select(QStringLiteral("topic_id,chapter,verse,source"))
                                                       .eq(QStringLiteral("book_id"), bookId));
        const Json rows = co_await std::move(read);
        for (const Json &row : rows) {
            // at() and get() throw on a missing or mistyped field, so one malformed row ends the
            // whole read, unlike the bundled file, where a bad entry is merely skipped.
            const int chapter = row.at("chapter").get<int>();
            const int verse = row.at("verse").get<int>();
            const QString topicId = QString::fromStdString(row.at("topic_id").get<std::string>());
            const auto source = row.find("source");
            const QString code = insightSourceCode(
                source != row.end() && source->is_string() ? QString::fromStdString(source->get<std::string>()) : QString());
            // Creates the chapter and verse entries on first sight, so rows may come in any order.
            QList<VerseTopicLink> &links = topics[chapter][verse];
            const bool known = std::any_of(links.cbegin(), links.cend(),
                                           [&topicId](const VerseTopicLink &link) { return link.topicId == topicId; });
            if (!known)
                links.push_back({topicId, code});
        }
    } catch (const std::exception &error) {
        qDebug("BookInsightsIndex: online topics failed: %s", error.what());
        // Rows gathered before the failure are dropped too. A partial answer would look like a
        // full one and stay in the table for the run, whereas an empty one is asked for again.
        topics.clear();
    }
    co_return topics;
}

QCoro::Task<BookInsightsIndex> loadInsightIndex(QString bookId)
{
    // The load is in the table before any step of it can end it.
    co_await nextTurn();
    BookInsightsIndex index;
    try {
        QCoro::Task<QString> reading = AssetPacks::loadString(QStringLiteral("assets/insights/") + bookId + QStringLiteral(".json"));
        const QByteArray text = (co_await std::move(reading)).toUtf8();
        // Parsing runs on the thread pool to keep a large book from holding up the event loop. An
        // exception from parse() comes out at the co_await and so reaches the handler below.
        QFuture<BookInsightsIndex> parsing = QtConcurrent::run(&BookInsightsIndex::parse, text);
        index = co_await parsing;
        co_return index;
    } catch (const std::exception &) {
    }
    // Reached only when the bundled copy could not be read or parsed, as success returns above.
    // The fallback stands after the handler because co_await isn't allowed inside one.
    QCoro::Task<ByVerse<QList<VerseTopicLink>>> online = fetchInsightTopicsOnline(bookId);
    index.topics = co_await std::move(online);
    // Applies to the online answer alone: a bundled file without topics is a valid result and
    // stays in the table.
    if (index.topics.empty())
        insightIndexLoads().remove(bookId);
    co_return index;
}

// Gives load(), which is no coroutine itself, a finished task to return for an id it turns down.
QCoro::Task<BookInsightsIndex> emptyInsightIndex() { co_return BookInsightsIndex{}; }

} // namespace

QString topicProvenanceLabel(TopicProvenance provenance)
{
    // The inferred case leaves the switch for the last return, which thus also covers a value
    // outside the enumerators.
    switch (provenance) {
    case TopicProvenance::confessional: return QStringLiteral("Confessional proof-texts");
    case TopicProvenance::citation: return QStringLiteral("Cited by the Reformers");
    case TopicProvenance::inferred: break;
    }
    return QStringLiteral("AI-suggested");
}

double topicProvenanceWeight(TopicProvenance provenance)
{
    switch (provenance) {
    case TopicProvenance::confessional: return 1.0;
    case TopicProvenance::citation: return 0.7;
    case TopicProvenance::inferred: break;
    }
    return 0.3;
}

TopicProvenance VerseTopicLink::provenance() const
{
    if (source == QLatin1String("c"))
        return TopicProvenance::confessional;
    if (source == QLatin1String("r"))
        return TopicProvenance::citation;
    return TopicProvenance::inferred;
}

// The masks alone decide here: a chapter found only in byVerse isn't listed.
QList<int> BookCommentary::chaptersWithCommentary() const
{
    QList<int> chapters;
    for (const auto &[chapter, verses] : authorBits)
        chapters.push_back(chapter);
    return chapters;
}

QList<int> BookCommentary::versesWithCommentary(int chapter) const
{
    QList<int> verses;
    if (const auto found = authorBits.find(chapter); found != authorBits.end())
        for (const auto &[verse, mask] : found->second)
            verses.push_back(verse);
    return verses;
}

// Bits follow the order of byAuthor, so a mask of 5 (binary 101) means its entries 0 and 2.
// Looking up with find() keeps a query from adding empty rows.
qint64 BookCommentary::maskAt(int chapter, int verse) const
{
    const auto found = authorBits.find(chapter);
    if (found == authorBits.end())
        return 0;
    const auto at = found->second.find(verse);
    return at == found->second.end() ? 0 : at->second;
}

std::map<int, int> BookCommentary::centuriesIn(int chapter, int verse) const
{
    const auto found = byVerse.find(chapter);
    if (found == byVerse.end())
        return {};
    const auto at = found->second.find(verse);
    return at == found->second.end() ? std::map<int, int>() : at->second;
}

// Adds up the centuries: {16: 2, 19: 3} gives 5. The number comes from byVerse, not from the bits
// of the verse's mask.
int BookCommentary::commentatorsIn(int chapter, int verse) const
{
    int sum = 0;
    for (const auto &[century, count] : centuriesIn(chapter, verse))
        sum += count;
    return sum;
}

QList<VerseTopicLink> BookInsightsIndex::linksFor(int chapter, int verse) const
{
    const auto row = topics.find(chapter);
    if (row == topics.end())
        return {};
    const auto links = row->second.find(verse);
    return links == row->second.end() ? QList<VerseTopicLink>() : links->second;
}

QList<ChapterVerse> BookInsightsIndex::verses(std::optional<int> chapter) const
{
    QList<ChapterVerse> result;
    for (const auto &[number, row] : topics) {
        if (chapter && number != *chapter)
            continue;
        for (const auto &[verse, links] : row)
            result.push_back({number, verse});
    }
    return result;
}

BookInsightsIndex BookInsightsIndex::parse(const QByteArray &json)
{
    const Json root = json::parse(json);
    BookInsightsIndex index;
    if (!root.is_object())
        return index;
    // Topics and commentary are independent, so a file with only one of them still gives a usable
    // index.
    if (const auto topics = root.find("topics"); topics != root.end())
        index.topics = insightByVerse<QList<VerseTopicLink>>(*topics, insightLinksOf);
    if (const auto commentary = root.find("commentary"); commentary != root.end())
        index.commentary = insightCommentaryOf(*commentary);
    return index;
}

QCoro::Task<BookInsightsIndex> BookInsightsIndex::load(QString bookId)
{
    // Only canon ids name a file or a filter.
    if (!bibleBookPosition(bookId))
        return emptyInsightIndex();
    InsightLoads &loads = insightIndexLoads();
    auto found = loads.find(bookId);
    // loadInsightIndex() starts running at the call but pauses at its nextTurn() until the entry
    // is in. Otherwise its remove() could come before this insert, and an empty answer would stay
    // in the table.
    if (found == loads.end())
        found = loads.insert(bookId, std::make_shared<SharedTask<BookInsightsIndex>>(loadInsightIndex(bookId)));
    return found.value()->get();
}

void BookInsightsIndex::resetLoadsForTesting() { insightIndexLoads().clear(); }

} // namespace lectorio
