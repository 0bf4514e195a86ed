/*
 * Turns the saved passages and topics into the lists and labels that the studies tab shows. A
 * passage must pass the search, topic, testament and reference type filters together, though
 * within topics or types one match is enough. The store is asked for a passage's topics or links
 * only when that filter is set. The functions return new lists and keep nothing between calls; the
 * testament lookup is a table the caller fills first and passes in.
 */
#include "services/study/study_list_filter.h"

#include "services/study/bible_study_store.h"
#include "services/bible/bible_json_service.h"
#include "utils/reference_format.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lectorio {

namespace {

constexpr double kStudyGridCellWidth = 492;

// Expects a query already trimmed and lower-cased, as filterStudyPassages makes it; a capital in
// it could not match the lower-cased text.
bool passesSearch(const BiblePassage &passage, const QString &query)
{
    return query.isEmpty() || formatReference(passage).toLower().contains(query)
           || passage.text.toLower().contains(query);
}

bool carriesAnyTopic(const BiblePassage &passage, const QSet<QString> &topicIds, const BibleStudyStore &store)
{
    if (topicIds.isEmpty())
        return true;
    const QList<Topic> topics = store.getTopicsForPassage(passage.id);
    return std::any_of(topics.begin(), topics.end(), [&](const Topic &topic) { return topicIds.contains(topic.id); });
}

bool linkedByAnyType(const BiblePassage &passage, const QList<ReferenceType> &types, const BibleStudyStore &store)
{
    if (types.isEmpty())
        return true;
    const QList<ReferenceLink> links = store.getReferencesForPassage(passage.id);
    return std::any_of(links.begin(), links.end(), [&](const ReferenceLink &link) { return types.contains(link.type); });
}

} // namespace

BookTestaments BookTestaments::ofKjv(const BibleJsonService &bible)
{
    BookTestaments testaments;
    const QString kjv = QStringLiteral("kjv");
    if (!bible.isBibleLoaded(kjv))
        return testaments;
    for (const BibleBookMeta &book : bible.getBibleIndex(kjv).books)
        testaments.add(book.name, book.testament);
    return testaments;
}

void BookTestaments::add(const QString &bookName, const QString &testament)
{
    const QString key = bookName.toLower();
    // A plain insert would overwrite, so this test is what lets the first book of a name win.
    if (!_byName.contains(key))
        _byName.insert(key, testament);
}

std::optional<QString> BookTestaments::of(const QString &bookName) const
{
    const auto found = _byName.constFind(bookName.toLower());
    if (found == _byName.cend())
        return std::nullopt;
    return *found;
}

QList<BiblePassage> studiesByReference(const QList<BiblePassage> &passages)
{
    // Each reference is formatted once, not in every comparison, and the index leads from the
    // sorted key back to its passage.
    QList<std::pair<QString, qsizetype>> keys;
    keys.reserve(passages.size());
    for (qsizetype i = 0; i < passages.size(); ++i)
        keys.append({formatReference(passages[i]), i});
    // Stable, so passages with the same printed reference keep their given order.
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<BiblePassage> sorted;
    sorted.reserve(passages.size());
    for (const auto &key : std::as_const(keys))
        sorted.append(passages[key.second]);
    return sorted;
}

QList<BiblePassage> filterStudyPassages(const QList<BiblePassage> &passages, const StudyListFilters &filters,
                                        const BibleStudyStore &store, const BookTestaments &testaments)
{
    const QString query = filters.query.trimmed().toLower();
    QList<BiblePassage> kept;
    for (const BiblePassage &passage : passages) {
        if (!passesSearch(passage, query) || !carriesAnyTopic(passage, filters.topicIds, store))
            continue;
        // A book missing from the table gives an empty optional, which differs from any testament
        // asked for, so its passage is dropped. With an empty table this filter lets nothing
        // through.
        if (filters.testament && testaments.of(passage.reference.book) != filters.testament)
            continue;
        if (!linkedByAnyType(passage, filters.referenceTypes, store))
            continue;
        kept.append(passage);
    }
    return kept;
}

QList<CountedTopic> topicFilterList(const BibleStudyStore &store, const QString &query, TopicSheetSort sort)
{
    const QString needle = query.toLower();
    QList<CountedTopic> listed;
    for (const Topic &topic : store.topics())
        if (topic.name.toLower().contains(needle))
            listed.append({topic, store.getPassageCountForTopic(topic.id)});
    // For "all" neither branch runs and the store's order stands; it also settles ties in the two
    // sorts.
    if (sort == TopicSheetSort::most)
        std::stable_sort(listed.begin(), listed.end(),
                         [](const CountedTopic &a, const CountedTopic &b) { return a.count > b.count; });
    else if (sort == TopicSheetSort::az)
        std::stable_sort(listed.begin(), listed.end(),
                         [](const CountedTopic &a, const CountedTopic &b) { return a.topic.name < b.topic.name; });
    return listed;
}

QString countedNoun(int count, const QString &one, const QString &many)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

int studyGridColumns(double contentWidth)
{
    // A width of 984 gives 2 columns and 985 gives 3. The clamp turns a width of 0 into 1 column,
    // and 5000, which would need 11, into 8.
    return std::clamp(int(std::ceil(contentWidth / kStudyGridCellWidth)), 1, 8);
}

} // namespace lectorio
