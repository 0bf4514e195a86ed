/*
 * Answers where and how often a Strong's number occurs, from two separate sets of data. The index
 * is built from a source's parsed USFM books and lists, for each number, the verses that hold it.
 * The aggregates are ready-made totals and renderings read from a built-in JSON file. Both are
 * kept per source id, and the synchronous getters see only what is already loaded, so the matching
 * _ensure method must be awaited first. A failed index build is tried again on the next call,
 * while a failed aggregates load is remembered and not repeated.
 */
#include "services/word_study/word_study_service.h"

#include "services/asset_packs/asset_pack_service.h"
#include "services/bible/translation_ids.h"
#include "utils/json_parse.h"
#include "services/bible/translation_choice.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lectorio {
namespace {

// The KJV's Strong's tags: the lexicon's counts are theirs.
const QString kCountingTags = QStringLiteral("kjv");

// The integer part of a number (fractions cut off).
int truncatedNumber(const Json &value, const char *key)
{
    // A key that is present with a null or a string throws here; only an absent key counts as
    // missing, and truncatedFigure handles that.
    if (!value.is_number())
        throw JsonError(std::string("\"") + key + "\" is not a number");
    // Truncation goes toward zero: 3.9 becomes 3 and -3.9 becomes -3.
    const double whole = std::trunc(value.get<double>());
    // The range is tested on the double, before the cast, because converting a value that int
    // cannot hold is undefined behaviour. Infinity and NaN are refused here too.
    if (!std::isfinite(whole) || whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        throw JsonError(std::string("\"") + key + "\" is out of range");
    return int(whole);
}

std::optional<int> truncatedFigure(const Json &entry, const char *key)
{
    const auto found = entry.find(key);
    return found == entry.end() ? std::nullopt : std::optional<int>(truncatedNumber(*found, key));
}

StrongAggregates aggregatesOf(const Json &entry)
{
    if (!entry.is_object())
        throw JsonError(std::string("an aggregates entry is not an object"));
    // Absent totals become 0, but an absent "v" stays empty, so a reader can tell an unknown verse
    // count from a count of zero.
    StrongAggregates aggregates{.total = truncatedFigure(entry, "t").value_or(0),
                                .verseCount = truncatedFigure(entry, "v"),
                                .otCount = truncatedFigure(entry, "o").value_or(0),
                                .ntCount = truncatedFigure(entry, "n").value_or(0)};
    const auto renderings = entry.find("r");
    if (renderings == entry.end())
        return aggregates;
    if (!renderings->is_array())
        throw JsonError(std::string("\"r\" is not an array"));
    for (const Json &pair : *renderings) {
        // Elements after the second are ignored. ["love", 3.7] is accepted and stored as "love"
        // with 3.
        if (!pair.is_array() || pair.size() < 2 || !pair[0].is_string())
            throw JsonError(std::string("a rendering is not [text, count]"));
        aggregates.renderings.push_back({QString::fromStdString(pair[0].get<std::string>()), truncatedNumber(pair[1], "r")});
    }
    return aggregates;
}

QHash<QString, StrongAggregates> aggregatesOfFile(const Json &document)
{
    QHash<QString, StrongAggregates> map;
    const auto strongs = document.find("strongs");
    // A document without "strongs" gives an empty map, which the caller stores as loaded, not as
    // failed.
    if (strongs == document.end())
        return map;
    if (!strongs->is_object())
        throw JsonError(std::string("\"strongs\" is not an object"));
    map.reserve(qsizetype(strongs->size()));
    // One malformed entry throws out of the loop and rejects the whole file, so no partly read map
    // is ever stored.
    for (const auto &[number, entry] : strongs->items())
        map.insert(QString::fromStdString(number), aggregatesOf(entry));
    return map;
}

} // namespace

// Returns null until _ensureStrongIndexBuilt has finished for this source. The pointer does not
// own the index, which belongs to the _strongIndexes entry.
const StrongIndex *WordStudyService::builtStrongIndex(const QString &sourceId) const
{
    const auto found = _strongIndexes.constFind(sourceId);
    return found == _strongIndexes.constEnd() ? nullptr : found->get();
}

// The source's books that have metadata, in canon order: testament, then
// the book's order in that source's metadata.
QCoro::Task<std::vector<std::pair<QString, QString>>> WordStudyService::canonBookPaths(QString sourceId)
{
    const QHash<QString, QString> books = co_await _loadSourceBookAssetMap(sourceId);
    const QHash<QString, BookMetaSnapshot> meta = co_await _loadBookMetaMap(sourceId);
    std::vector<std::pair<QString, QString>> kept;
    // Books without metadata are dropped before the sort, because place() dereferences the
    // metadata lookup without a test.
    for (auto it = books.constBegin(); it != books.constEnd(); ++it)
        if (meta.contains(it.key()))
            kept.emplace_back(it.key(), it.value());
    const auto place = [&meta](const QString &bookId) {
        const BookMetaSnapshot &book = *meta.constFind(bookId);
        return std::pair(_testamentRank(book.testament), book.order);
    };
    // QHash iterates in no fixed order, so the sort is what makes the result repeatable. The file
    // path decides between books of equal rank and order.
    std::sort(kept.begin(), kept.end(), [&](const auto &a, const auto &b) {
        const auto left = place(a.first);
        const auto right = place(b.first);
        return left != right ? left < right : a.second < b.second;
    });
    co_return kept;
}

QCoro::Task<> WordStudyService::_ensureStrongIndexBuilt(QString sourceId)
{
    if (_strongIndexes.contains(sourceId))
        co_return;
    auto pending = _strongIndexBuilds.find(sourceId);
    if (pending == _strongIndexBuilds.end())
        pending = _strongIndexBuilds
                      .emplace(sourceId, SharedTask<std::shared_ptr<const StrongIndex>>(buildStrongIndex(sourceId)))
                      .first;
    // The copy keeps the build alive for this waiter after another one has erased the entry.
    const SharedTask<std::shared_ptr<const StrongIndex>> build = pending->second;
    try {
        std::shared_ptr<const StrongIndex> index = co_await build.get();
        _strongIndexBuilds.erase(sourceId);
        // Every waiter of one build resumes here; the first stores the index and the others leave
        // it in place, so pointers from builtStrongIndex stay valid.
        if (!_strongIndexes.contains(sourceId))
            _strongIndexes.insert(sourceId, index);
    } catch (...) {
        _strongIndexBuilds.erase(sourceId);
        throw;
    }
}

// Makes one entry per number and verse, in canon order and then in the order of verses within the
// parsed book. The entries hold positions, not references, so index.books must keep the order it
// is given here.
QCoro::Task<std::shared_ptr<const StrongIndex>> WordStudyService::buildStrongIndex(QString sourceId)
{
    const std::vector<std::pair<QString, QString>> books = co_await canonBookPaths(sourceId);
    // Every file's parse starts before the first is awaited.
    std::vector<SharedTask<std::shared_ptr<const ParsedUsfmBook>>> parses;
    parses.reserve(books.size());
    for (const auto &[bookId, path] : books)
        parses.emplace_back(_loadParsedUsfm(path));
    auto built = std::make_shared<StrongIndex>();
    StrongIndex &index = *built;
    for (std::size_t b = 0; b < books.size(); ++b) {
        // Awaiting by position keeps the canon order, whichever parse finishes first. A parse that
        // throws ends the whole build.
        std::shared_ptr<const ParsedUsfmBook> parsed = co_await parses[b].get();
        // The index shares ownership of the parsed book, since readers turn an entry back into
        // chapter and verse through it.
        index.books.push_back({books[b].first, parsed});
    }
    std::vector<quint32> seenInVerse;
    for (quint32 b = 0; b < quint32(index.books.size()); ++b) {
        const ParsedUsfmBook &book = *index.books[b].parsed;
        // The lists of this book's numbers, by their string index.
        std::vector<std::vector<StrongIndex::Entry> *> lists;
        for (quint32 v = 0; v < quint32(book.verseCount()); ++v) {
            const ParsedUsfmBook::Verse &verse = book.verseAt(v);
            seenInVerse.clear();
            for (quint32 t = verse.firstToken; t < verse.firstToken + verse.tokenCount; ++t) {
                const quint32 strong = book.tokenAt(t).strong;
                // Index 0 marks a token without a number. A number repeated in the verse is
                // counted once: tokens 7, 0, 7, 12 give one entry for 7 and one for 12.
                if (strong == 0 || std::find(seenInVerse.begin(), seenInVerse.end(), strong) != seenInVerse.end())
                    continue;
                seenInVerse.push_back(strong);
                // The table grows to the highest index met: 12 needs 13 places, and the gaps stay
                // null until their number appears.
                if (lists.size() <= strong)
                    lists.resize(strong + 1, nullptr);
                // The pointer is kept while later numbers are added, so index.entries must be a
                // map that does not move its values on insertion.
                if (!lists[strong])
                    lists[strong] = &index.entries[book.string(strong)];
                lists[strong]->push_back({b, v});
            }
        }
    }
    co_return std::shared_ptr<const StrongIndex>(std::move(built));
}

QCoro::Task<> WordStudyService::_ensureStrongAggregatesLoaded(QString sourceId)
{
    // A source that failed counts as settled. Its file is built in, so an installed pack could not
    // change the outcome.
    if (_strongAggregates.contains(sourceId) || _failedAggregates.contains(sourceId))
        co_return;
    auto pending = _strongAggregateLoads.find(sourceId);
    if (pending == _strongAggregateLoads.end())
        pending = _strongAggregateLoads.emplace(sourceId, SharedTask<void>(loadStrongAggregates(sourceId))).first;
    const SharedTask<void> load = pending->second;
    // No catch is needed to clean up as in _ensureStrongIndexBuilt: loadStrongAggregates turns
    // standard exceptions into an entry in _failedAggregates.
    co_await load.get();
    _strongAggregateLoads.erase(sourceId);
}

QCoro::Task<> WordStudyService::loadStrongAggregates(QString sourceId)
{
    try {
        // The id goes into a file name below. A refused one takes the same way out as a missing or
        // malformed file.
        if (!isSafePathId(sourceId))
            throw JsonError(std::string("not a source id"));
        // The application's own copy only: a pack never replaces it.
        const QString text =
            AssetPacks::loadBuiltIn(QStringLiteral("assets/word_study/strong_index_") + sourceId + QStringLiteral(".json"));
        const Json document = co_await decodeJsonMap(text);
        _strongAggregates.insert(sourceId, aggregatesOfFile(document));
    } catch (const std::exception &) {
        _failedAggregates.insert(sourceId);
    }
}

// Empty both when the source's file is not loaded and when the file has no such number; callers
// that need to tell these apart must look at the maps.
std::optional<StrongAggregates> WordStudyService::_strongAggregatesFor(const QString &sourceId,
                                                                       const QString &strong) const
{
    const auto source = _strongAggregates.constFind(sourceId);
    if (source == _strongAggregates.constEnd())
        return std::nullopt;
    const auto found = source->constFind(strong);
    if (found == source->constEnd())
        return std::nullopt;
    return *found;
}

// Chooses the KJV tags when their aggregates know the number, and otherwise keeps the given
// source. An empty number returns at once, without loading anything.
QCoro::Task<QString> WordStudyService::_countingSourceFor(QString sourceId, QString strong)
{
    if (sourceId == kCountingTags || strong.isEmpty())
        co_return sourceId;
    co_await _ensureStrongAggregatesLoaded(kCountingTags);
    co_return _strongAggregatesFor(kCountingTags, strong) ? kCountingTags : sourceId;
}

QCoro::Task<QList<std::pair<int, int>>> WordStudyService::countedVersesIn(QString bookId, QString strong)
{
    co_await _ensureStrongIndexBuilt(kCountingTags);
    // The shared pointer keeps the index alive while the entries are walked. It is set here
    // because the await above throws if the build fails.
    const std::shared_ptr<const StrongIndex> index = _strongIndexes.value(kCountingTags);
    QList<std::pair<int, int>> verses;
    const auto entries = index->entries.find(strong);
    if (entries == index->entries.end())
        co_return verses;
    // The list covers the whole source, so each entry is filtered by book; the verses come out in
    // the order of the parsed book.
    for (const StrongIndex::Entry &entry : entries->second) {
        const StrongIndex::Book &book = index->books[entry.book];
        if (book.id == bookId)
            verses.push_back({book.parsed->verseAt(entry.verse).chapter, book.parsed->verseAt(entry.verse).verse});
    }
    co_return verses;
}

QCoro::Task<QList<WordRenderingStat>> WordStudyService::renderingsForStrong(QString strong, QString translationId)
{
    // The figures come from the translation's own source, with no change to the KJV as in
    // _countingSourceFor. An unknown number or a failed file gives an empty list.
    const QString source = resolveWordStudySource(translationId);
    co_await _ensureStrongAggregatesLoaded(source);
    const std::optional<StrongAggregates> aggregates = _strongAggregatesFor(source, strong);
    co_return aggregates ? aggregates->renderings : QList<WordRenderingStat>();
}

QCoro::Task<int> WordStudyService::renderingTotalForStrong(QString strong, QString translationId)
{
    const QString source = resolveWordStudySource(translationId);
    co_await _ensureStrongAggregatesLoaded(source);
    const std::optional<StrongAggregates> aggregates = _strongAggregatesFor(source, strong);
    // A result of 0 can also mean that the source has no aggregates or does not list the number.
    co_return aggregates ? aggregates->total : 0;
}

} // namespace lectorio
