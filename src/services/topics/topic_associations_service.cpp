/*
 * Answers which hymns and letters belong to a topic, from the backend when it is reachable and
 * from the built-in assets otherwise. The per-topic lists run one shared routine, topicListFor,
 * steered by a small query description, and are read afresh on each call. The counts and id maps
 * are loaded together through _loadCounts and kept in the service, with simultaneous callers
 * waiting on the same task. Backend errors are logged and lead to the offline data.
 */
#include "services/topics/topic_associations_service.h"

#include "services/topics/topic_backend_reads.h"
#include "services/topics/topic_offline_assets.h"

namespace lectorio {
namespace {

constexpr int kTopicPageRows = 1000;

// Flattens each row: {"attestation_kind": "x", "hymn_catalog": {"id": "h1"}} is read as {"id":
// "h1", "attestation_kind": "x"}. Input that is not an array gives an empty list.
template <typename Summary>
QList<Summary> mapTopicRows(const Json &rows, const char *catalogueKey)
{
    QList<Summary> out;
    if (!rows.is_array())
        return out;
    for (const Json &element : rows) {
        if (!element.is_object())
            continue;
        const auto catalogue = element.find(catalogueKey);
        if (catalogue == element.end() || !catalogue->is_object())
            continue;
        Json row = *catalogue;
        const auto attestation = element.find("attestation_kind");
        // A missing kind is written as null, so the summary reader finds the key in either case.
        row["attestation_kind"] = attestation == element.end() ? Json() : *attestation;
        out.push_back(Summary::fromJson(row));
    }
    return out;
}

// What differs between the hymn and letter lists: the table and columns for the backend, the
// array's name in the offline detail, and the prefix for warnings.
struct TopicListQuery {
    const char *table;
    const char *columns;
    const char *detailMember;
    const char *failureLog;
};

// The catalogue named inside the columns must match the key that mapTopicHymnRows looks up, or
// every row would be skipped. The same holds for the letters.
const TopicListQuery kTopicHymnQuery{
    "hymn_topics",
    "hymn_id,attestation_kind,hymn_catalog(id,title,first_line,author,hymnal_short_code,hymnal_tradition,hymnal_year,kind)",
    "hymns", "TopicAssociationsService: hymnsForTopic failed: "};
const TopicListQuery kTopicLetterQuery{
    "letter_topics",
    "letter_id,attestation_kind,letters_catalog(id,title,short_title,author,author_dates,recipient,year_written,tradition,"
    "subcategory)",
    "letters", "TopicAssociationsService: lettersForTopic failed: "};

// Lets topicListFor pick the mapper from its result type. Only the two specialisations have
// bodies, so a new summary type needs its own.
template <typename Summary> QList<Summary> mapTopicListRows(const Json &rows);
template <> QList<TopicHymnSummary> mapTopicListRows(const Json &rows) { return mapTopicHymnRows(rows); }
template <> QList<TopicLetterSummary> mapTopicListRows(const Json &rows) { return mapTopicLetterRows(rows); }

// Tries the backend, then the topic's offline detail. An empty backend answer is final; only an
// exception or being offline leads to the offline file. Both parameters are values, so they remain
// valid across the awaits.
template <typename Summary> QCoro::Task<QList<Summary>> topicListFor(TopicListQuery query, QString topicId)
{
    QCoro::Task<bool> onlineCheck = topicQueriesOnline();
    if (co_await std::move(onlineCheck)) {
        try {
            QCoro::Task<Json> read = executeTopicQuery(topicTable(QString::fromLatin1(query.table))
                                                           .select(QString::fromLatin1(query.columns))
                                                           .eq(QStringLiteral("topic_id"), topicId));
            const Json rows = co_await std::move(read);
            co_return mapTopicListRows<Summary>(rows);
        } catch (const std::exception &error) {
            qWarning("%s%s", query.failureLog, error.what());
        }
    }
    QCoro::Task<std::optional<Json>> detailRead = offlineTopicDetail(topicId);
    const std::optional<Json> detail = co_await std::move(detailRead);
    if (!detail)
        co_return QList<Summary>{};
    const auto member = detail->find(query.detailMember);
    if (member == detail->end() || !member->is_array())
        co_return QList<Summary>{};
    // Offline rows go through the same mapper as backend rows, so one malformed catalogue object
    // loses the whole list here too.
    try {
        co_return mapTopicListRows<Summary>(*member);
    } catch (const std::exception &error) {
        qWarning("%s%s", query.failureLog, error.what());
        co_return QList<Summary>{};
    }
}

} // namespace

QList<TopicHymnSummary> mapTopicHymnRows(const Json &rows)
{
    QList<TopicHymnSummary> hymns = mapTopicRows<TopicHymnSummary>(rows, "hymn_catalog");
    sortTopicHymns(hymns);
    return hymns;
}

QList<TopicLetterSummary> mapTopicLetterRows(const Json &rows)
{
    QList<TopicLetterSummary> letters = mapTopicRows<TopicLetterSummary>(rows, "letters_catalog");
    sortTopicLetters(letters);
    return letters;
}

TopicAssociationsService &TopicAssociationsService::instance()
{
    static TopicAssociationsService service;
    return service;
}

// Returning does not promise loaded maps: with neither the backend nor the counts file readable
// they stay unset, and isLoaded remains false.
QCoro::Task<> TopicAssociationsService::ensureLoaded()
{
    if (isLoaded())
        co_return;
    if (!_pendingLoad)
        _pendingLoad = std::make_shared<SharedTask<void>>(_runLoad(this));
    // This copy keeps the shared task alive while waiting, because _runLoad resets the member as
    // it finishes.
    const std::shared_ptr<SharedTask<void>> load = _pendingLoad;
    QCoro::Task<> waiting = load->get();
    co_await std::move(waiting);
}

// Clears _pendingLoad on success and on error, and passes an error on to those waiting.
QCoro::Task<> TopicAssociationsService::_runLoad(TopicAssociationsService *self)
{
    try {
        QCoro::Task<> loading = self->_loadCounts();
        co_await std::move(loading);
    } catch (...) {
        self->_pendingLoad.reset();
        throw;
    }
    self->_pendingLoad.reset();
}

// Fills all four maps from one origin, backend or file, and does not mix them.
QCoro::Task<> TopicAssociationsService::_loadCounts()
{
    QCoro::Task<bool> onlineCheck = topicQueriesOnline();
    if (co_await std::move(onlineCheck)) {
        try {
            QCoro::Task<Json> letterRead = _fetchAll(QStringLiteral("letter_topics"), QStringLiteral("letter_id, topic_id"));
            QCoro::Task<Json> hymnRead = _fetchAll(QStringLiteral("hymn_topics"), QStringLiteral("hymn_id, topic_id"));
            // Both reads are already under way before the first is awaited, so they overlap
            // instead of running one after the other.
            SharedTask<Json> letters(std::move(letterRead));
            SharedTask<Json> hymns(std::move(hymnRead));
            QCoro::Task<Json> letterWait = letters.get();
            const Json letterRows = co_await std::move(letterWait);
            QCoro::Task<Json> hymnWait = hymns.get();
            const Json hymnRows = co_await std::move(hymnWait);
            // Assigned only once both reads have succeeded, with no await in between, so a failed
            // read leaves the maps as they were and no caller sees half of them.
            letterCounts = _tally(letterRows);
            letterTopicIds = _groupBy(letterRows, "letter_id");
            hymnCounts = _tally(hymnRows);
            hymnTopicIds = _groupBy(hymnRows, "hymn_id");
            co_return;
        } catch (const std::exception &error) {
            qWarning("TopicAssociationsService: count load failed: %s", error.what());
        }
    }
    QCoro::Task<std::optional<Json>> countsRead = offlineTopicCounts();
    const std::optional<Json> counts = co_await std::move(countsRead);
    if (!counts)
        co_return;
    // A key absent from the file yields null, which the converters turn into an empty map. The map
    // then counts as loaded.
    const auto member = [&](const char *key) { return counts->contains(key) ? (*counts)[key] : Json(); };
    letterCounts = offlineIntMap(member("letterCounts"));
    hymnCounts = offlineIntMap(member("hymnCounts"));
    letterTopicIds = offlineStrListMap(member("letterTopicIds"));
    hymnTopicIds = offlineStrListMap(member("hymnTopicIds"));
}

// With 2,500 rows the ranges are 0-999, 1000-1999 and 2000-2999; the last brings 500 and ends the
// loop. With exactly 2,000 rows it takes a third, empty page to end. An error on any page discards
// the pages already read.
QCoro::Task<Json> TopicAssociationsService::_fetchAll(QString table, QString columns)
{
    Json all = Json::array();
    for (int first = 0;; first += kTopicPageRows) {
        QCoro::Task<Json> pageRead =
            executeTopicQuery(topicTable(table).select(columns).range(first, first + kTopicPageRows - 1));
        const Json page = co_await std::move(pageRead);
        for (const Json &row : page)
            all.push_back(row);
        if (int(page.size()) < kTopicPageRows)
            co_return all;
    }
}

// Counts rows, not distinct items, so a repeated pairing counts twice. Rows without a text
// topic_id are left out.
QHash<QString, int> TopicAssociationsService::_tally(const Json &rows)
{
    QHash<QString, int> counts;
    for (const Json &row : rows)
        if (const auto topic = row.find("topic_id"); topic != row.end() && topic->is_string())
            ++counts[json::toQString(*topic)];
    return counts;
}

// Lists topic ids under each value of keyColumn, in row order and with duplicates kept: rows (h1,
// a), (h2, a), (h1, b) give h1 → [a, b] and h2 → [a].
QHash<QString, QStringList> TopicAssociationsService::_groupBy(const Json &rows, const std::string &keyColumn)
{
    QHash<QString, QStringList> groups;
    for (const Json &row : rows) {
        const auto key = row.find(keyColumn);
        const auto topic = row.find("topic_id");
        if (key != row.end() && key->is_string() && topic != row.end() && topic->is_string())
            groups[json::toQString(*key)].append(json::toQString(*topic));
    }
    return groups;
}

QCoro::Task<QList<TopicHymnSummary>> TopicAssociationsService::hymnsForTopic(QString topicId)
{
    return topicListFor<TopicHymnSummary>(kTopicHymnQuery, std::move(topicId));
}

QCoro::Task<QList<TopicLetterSummary>> TopicAssociationsService::lettersForTopic(QString topicId)
{
    return topicListFor<TopicLetterSummary>(kTopicLetterQuery, std::move(topicId));
}

void TopicAssociationsService::resetForTesting()
{
    letterCounts.reset();
    hymnCounts.reset();
    hymnTopicIds.reset();
    letterTopicIds.reset();
    _pendingLoad.reset();
}

} // namespace lectorio
