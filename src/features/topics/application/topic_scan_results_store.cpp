/*
 * Keeps the scans in memory, reads and writes them through the preference store, and merges new
 * runs over old ones. initialize() fixes the namespace, reads the local values, announces them and
 * then starts remote work; save() and removeForTopic() change memory first, then persist, notify
 * and queue the matching push or delete. Topics awaiting a remote delete are kept in _removed and
 * stored beside the results, so a delete survives a restart. Coroutines here hold a QPointer where
 * they touch the store after a wait, because it may be destroyed meanwhile.
 */
#include "features/topics/application/topic_scan_results_store.h"

#include "constants/canon_division_books.h"
#include "platform/preference_store.h"
#include "services/session/guest_value_merges.h"
#include "services/session/user_session.h"
#include "utils/json.h"

#include <QDebug>
#include <QHash>

#include <algorithm>

namespace lectorio {
namespace {

// Each book id of the division table and its position there.
const QHash<QString, int> &scanBookOrder()
{
    // Built on first use and kept, since the sort looks up positions for each comparison.
    static const QHash<QString, int> order = [] {
        QHash<QString, int> out;
        const QStringList &ids = canonDivisionBookIds();
        for (int i = 0; i < ids.size(); ++i)
            out.insert(ids.at(i), i);
        return out;
    }();
    return order;
}

// A guest's scans join the user's at a sign-in: per topic, the later run, as a pull keeps it.
std::optional<QString> mergeGuestScans(const QString &guest, const QString &user)
{
    try {
        const Json guestScans = json::parseObject(guest);
        Json merged = json::parseObject(user);
        for (auto it = guestScans.begin(); it != guestScans.end(); ++it) {
            // An entry that is not an object counts as time 0, so it cannot displace a user's
            // entry that has a positive time.
            const auto scannedAt = [](const Json &entry) { return entry.is_object() ? json::optionalTruncated(entry, "scannedAt").value_or(0) : 0; };
            // The guest's scan must be strictly later: at 200 against 200 the user's own stays.
            // Testing contains() first also keeps merged[...] from creating a null entry for a
            // missing topic.
            if (!merged.contains(it.key()) || scannedAt(*it) > scannedAt(merged[it.key()]))
                merged[it.key()] = *it;
        }
        return json::dump(merged);
    } catch (const std::exception &) {
        // If either text does not parse, no merged value is offered.
        return std::nullopt;
    }
}

// These two objects are there for their construction at static initialization, which ties the
// stored keys to the guest sign-in handling.
const GuestValueMergeRegistration kGuestScansMerge(TopicScanResultsStore::kKey, mergeGuestScans);
const GuestPendingDeletionsRegistration kGuestScanRemovals(TopicScanResultsStore::kRemovedKey);

} // namespace

TopicScanResultsStore::TopicScanResultsStore(QObject *parent) : QObject(parent) {}

std::optional<TopicScanResult> TopicScanResultsStore::resultFor(const QString &topicId) const
{
    // The result is copied out, so the caller never holds a pointer into a map that a later save
    // replaces.
    if (const TopicScanResult *found = _results.find(topicId))
        return *found;
    return std::nullopt;
}

void TopicScanResultsStore::_readLocal()
{
    PreferenceStore &prefs = PreferenceStore::instance();
    const QString key = _keyFor(kKey);
    std::optional<QString> text;
    try {
        // The results are read before the removals, so if the second read throws, text is already
        // set and the results still load.
        text = prefs.getString(key);
        _removed = prefs.getStringList(_keyFor(kRemovedKey)).value_or(QStringList());
    } catch (const PreferenceError &error) {
        qWarning().noquote() << QStringLiteral("TopicScanResultsStore: unreadable stored value: ") + QString::fromUtf8(error.what());
    }
    if (!text || text->isEmpty())
        return;
    // Stays null if parsing throws, so broken JSON and valid JSON of another shape, such as a
    // list, both reach the branch below.
    Json stored;
    try {
        stored = json::parse(*text);
    } catch (const JsonError &) {
    }
    if (!stored.is_object()) {
        // Kept aside, so the next save does not erase what could not be read.
        prefs.setString(key + QStringLiteral("_unreadable"), *text);
        return;
    }
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        const QString topicId = QString::fromStdString(it.key());
        try {
            if (!it->is_object())
                throw JsonError(std::string("not an object"));
            _results.put(topicId, TopicScanResult::fromJson(*it));
        } catch (const JsonError &error) {
            // One unreadable entry is skipped alone and written back unchanged.
            qWarning().noquote() << QStringLiteral("TopicScanResultsStore: skipped unreadable result of ") + topicId
                                        + QStringLiteral(": ") + QString::fromUtf8(error.what());
            _unreadableEntries[it.key()] = *it;
        }
    }
}

QCoro::Task<> TopicScanResultsStore::initialize()
{
    if (_loaded)
        co_return;
    // Set before _readLocal(), because _keyFor() builds the storage keys from it, and before the
    // remote work, which requires it to equal the current namespace.
    _loadedNamespace = UserSession::currentNamespace();
    _results = Results();
    _unreadableEntries = Json::object();
    _removed.clear();
    _readLocal();
    _loaded = true;
    Q_EMIT changed();
    // A copy is walked because each finished delete takes its topic out of _removed.
    const QStringList pendingDeletes = _removed;
    for (const QString &topicId : pendingDeletes)
        _startTopicWork(topicId, RemoteOp::remove, std::nullopt);
    _startPull();
}

QCoro::Task<> TopicScanResultsStore::reload()
{
    // Without this, initialize() would return at once and the old user's namespace would stay in
    // use.
    _loaded = false;
    _results = Results();
    _unreadableEntries = Json::object();
    _removed.clear();
    QCoro::Task<> load = initialize();
    co_await std::move(load);
}

QCoro::Task<> TopicScanResultsStore::_persist()
{
    // The text is built before the first wait, so the write holds the state at the time of the
    // call.
    Json object = Json::object();
    for (const TopicScanResult &result : _results.values())
        object[result.topicId.toStdString()] = result.toJson();
    // An unreadable entry is carried along until its topic has a readable result, which then takes
    // its place.
    for (auto it = _unreadableEntries.begin(); it != _unreadableEntries.end(); ++it)
        if (!_results.contains(QString::fromStdString(it.key())))
            object[it.key()] = *it;
    // The results and the pending removals go in one batch because they describe the same change:
    // a removed topic leaves one and enters the other.
    PreferenceBatch batch;
    batch.set(_keyFor(kKey), json::dump(object));
    if (_removed.isEmpty())
        batch.remove(_keyFor(kRemovedKey));
    else
        batch.set(_keyFor(kRemovedKey), _removed);
    try {
        QCoro::Task<> write = PreferenceStore::instance().writeInBackground(std::move(batch));
        co_await std::move(write);
    } catch (const std::exception &error) {
        // The results stay in memory and reach the backend; the next write tries again.
        qWarning().noquote() << QStringLiteral("TopicScanResultsStore: save failed: ") + QString::fromUtf8(error.what());
    }
}

QCoro::Task<> TopicScanResultsStore::save(TopicScanResult result, TopicScanCoverage coverage)
{
    QPointer self(this);
    // Loading first matters: a merge over an empty map would find no prior result, and the write
    // would then replace the stored scans with this one.
    if (!_loaded) {
        QCoro::Task<> load = initialize();
        co_await std::move(load);
        if (!self)
            co_return;
    }
    // From the merge to the assignment nothing waits, so no other save can slip in between and be
    // lost.
    const TopicScanResult merged = _mergedOverPrior(result, coverage);
    Results next = _results;
    next.put(merged.topicId, merged);
    _results = std::move(next);
    // A new run cancels a pending removal; otherwise the next initialize() would delete the fresh
    // scan remotely.
    _removed.removeAll(merged.topicId);
    QCoro::Task<> write = _persist();
    co_await std::move(write);
    if (!self)
        co_return;
    Q_EMIT changed();
    // The merged result is pushed, not the bare run, because a push replaces the topic's remote
    // rows as a whole.
    _startTopicWork(merged.topicId, RemoteOp::push, merged);
}

QCoro::Task<> TopicScanResultsStore::removeForTopic(QString topicId)
{
    QPointer self(this);
    if (!_results.contains(topicId))
        co_return;
    Results next = _results;
    next.remove(topicId);
    _results = std::move(next);
    // Recorded before the write, so a delete that fails or is cut short is tried again by the next
    // initialize().
    if (!_removed.contains(topicId))
        _removed.append(topicId);
    QCoro::Task<> write = _persist();
    co_await std::move(write);
    if (!self)
        co_return;
    Q_EMIT changed();
    _startTopicWork(topicId, RemoteOp::remove, std::nullopt);
}

TopicScanResult TopicScanResultsStore::_mergedOverPrior(const TopicScanResult &result, const TopicScanCoverage &coverage) const
{
    const TopicScanResult *prior = _results.find(result.topicId);
    if (!prior)
        return result;
    // Starts from the new run, so the name, definition, scope and time are the latest even when
    // old matches are kept.
    TopicScanResult merged = result;
    merged.verses.clear();
    // Example: the stored scan has verses in books A and B and the run covered A. Old A verses go,
    // even those not found again, old B verses stay, and the new A verses are added.
    for (const TopicScanVerse &verse : prior->verses)
        if (!coverage.bookIds.contains(verse.bookId))
            merged.verses.append(verse);
    merged.verses.append(result.verses);
    std::stable_sort(merged.verses.begin(), merged.verses.end(),
                     [](const TopicScanVerse &a, const TopicScanVerse &b) { return _canonicalOrder(a, b) < 0; });
    // A complete corpus is replaced, so an empty new list clears it. An incomplete one is joined
    // with the old matches, since a missing match may belong to an unanswered part.
    merged.letters = coverage.lettersComplete ? result.letters : _unionById(prior->letters, result.letters);
    merged.hymns = coverage.hymnsComplete ? result.hymns : _unionById(prior->hymns, result.hymns);
    return merged;
}

QList<TopicScanContentMatch> TopicScanResultsStore::_unionById(const QList<TopicScanContentMatch> &prior,
                                                               const QList<TopicScanContentMatch> &next)
{
    if (next.isEmpty())
        return prior;
    InsertionOrderedMap<TopicScanContentMatch> byId;
    for (const TopicScanContentMatch &match : prior)
        byId.put(match.id, match);
    // The new matches go in after the old, so for a shared id the newer attestation and note are
    // the last ones put.
    for (const TopicScanContentMatch &match : next)
        byId.put(match.id, match);
    return byId.values();
}

int TopicScanResultsStore::_canonicalOrder(const TopicScanVerse &a, const TopicScanVerse &b)
{
    const QHash<QString, int> &order = scanBookOrder();
    // One past the last position, so unknown books sort after the known ones: with 3 books at 0 to
    // 2, an unknown one gets 3. Two unknown books tie here and are ordered by chapter and verse.
    const int missing = int(order.size());
    const int pa = order.value(a.bookId, missing);
    const int pb = order.value(b.bookId, missing);
    if (pa != pb)
        return pa < pb ? -1 : 1;
    if (a.chapter != b.chapter)
        return a.chapter < b.chapter ? -1 : 1;
    if (a.verse != b.verse)
        return a.verse < b.verse ? -1 : 1;
    return 0;
}

} // namespace lectorio
