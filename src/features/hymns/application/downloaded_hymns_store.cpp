/*
 * Keeps the saved hymns in a list in memory and mirrors it as one JSON array in the preferences.
 * initialize fills the list once, lookups read only the list, and put and remove change the list,
 * write it back whole and then emit changed. Because each write replaces the entire stored array,
 * initialize has to run before the first put or remove.
 */
#include "features/hymns/application/downloaded_hymns_store.h"

#include "platform/preference_store.h"
#include "services/downloads/documents_folder.h"
#include "utils/json.h"

#include <QDebug>

#include <algorithm>

namespace lectorio {

const QString DownloadedHymnsStore::kKey = QStringLiteral("downloaded_hymns_v1");
const QString DownloadedHymnsStore::kUnreadableKey = QStringLiteral("downloaded_hymns_v1_unreadable");

DownloadedHymnsStore &DownloadedHymnsStore::instance()
{
    static DownloadedHymnsStore store;
    return store;
}

QCoro::Task<> DownloadedHymnsStore::initialize()
{
    if (_loaded)
        co_return;
    _load();
    // Set before the signal, so a listener that asks isLoaded() already gets true. The signal is
    // sent even when nothing was stored.
    _loaded = true;
    Q_EMIT changed();
}

void DownloadedHymnsStore::_load()
{
    PreferenceStore &prefs = PreferenceStore::instance();
    const std::optional<QString> text = prefs.getString(kKey);
    if (!text || text->isEmpty())
        return;
    Json list;
    try {
        list = json::parse(*text);
    } catch (const JsonError &) {
        // Text that does not parse becomes null and so takes the same path as valid JSON that is
        // not an array.
        list = nullptr;
    }
    if (!list.is_array()) {
        qWarning("[DownloadedHymns] stored list unreadable; kept aside");
        prefs.setString(kUnreadableKey, *text);
        return;
    }
    // Copied before the paths are rebased, so a record that fails below is set aside as it was
    // stored. Index i must mean the same record in both lists.
    const Json stored = list;
    const bool rebased = rebaseStoredManifest(list, QStringLiteral("hymn_downloads"));
    Json unreadable = Json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        try {
            const DownloadedHymn record = DownloadedHymn::fromJson(list[i]);
            // For a repeated id the later record wins but takes the earlier one's place: a, b, a
            // loads as the second a, then b.
            const qsizetype at = _indexOf(record.id);
            if (at < 0)
                _records.push_back(record);
            else
                _records[at] = record;
        } catch (const JsonError &error) {
            qWarning("[DownloadedHymns] record %zu skipped: %s", i, error.what());
            unreadable.push_back(stored[i]);
        }
    }
    // When a record was skipped, the stored list stays untouched and the rebased paths live only
    // in memory until the next put or remove.
    if (!unreadable.empty())
        prefs.setString(kUnreadableKey, json::dump(unreadable));
    // A list written back now would lose the records just skipped.
    else if (rebased)
        _persist();
}

void DownloadedHymnsStore::_persist() const
{
    Json list = Json::array();
    for (const DownloadedHymn &record : _records)
        list.push_back(record.toJson());
    PreferenceStore::instance().setString(kKey, json::dump(list));
}

qsizetype DownloadedHymnsStore::_indexOf(const QString &hymnId) const
{
    const auto it = std::find_if(_records.cbegin(), _records.cend(),
                                 [&hymnId](const DownloadedHymn &record) { return record.id == hymnId; });
    return it == _records.cend() ? -1 : qsizetype(it - _records.cbegin());
}

QList<DownloadedHymn> DownloadedHymnsStore::all() const
{
    // Sorts a copy, so the stored order is unaffected; hymns with equal times keep their insertion
    // order.
    QList<DownloadedHymn> sorted = _records;
    std::stable_sort(sorted.begin(), sorted.end(), [](const DownloadedHymn &a, const DownloadedHymn &b) {
        return a.downloadedAtMs > b.downloadedAtMs;
    });
    return sorted;
}

std::optional<DownloadedHymn> DownloadedHymnsStore::byId(const QString &hymnId) const
{
    const qsizetype at = _indexOf(hymnId);
    if (at < 0)
        return std::nullopt;
    return _records[at];
}

qint64 DownloadedHymnsStore::totalSizeBytes() const
{
    qint64 total = 0;
    for (const DownloadedHymn &record : _records)
        total += record.sizeBytes;
    return total;
}

bool DownloadedHymnsStore::hasUpdate(const QString &hymnId, int latestVersion) const
{
    // A hymn that is not saved has no update. Saved version 2 against latest 3 gives true, 3
    // against 3 false.
    const qsizetype at = _indexOf(hymnId);
    return at >= 0 && _records[at].version < latestVersion;
}

QCoro::Task<> DownloadedHymnsStore::put(DownloadedHymn record)
{
    // Looked up before the record is moved away, while its id can still be read.
    const qsizetype at = _indexOf(record.id);
    if (at < 0)
        _records.push_back(std::move(record));
    else
        _records[at] = std::move(record);
    _persist();
    Q_EMIT changed();
    co_return;
}

QCoro::Task<> DownloadedHymnsStore::remove(QString hymnId)
{
    const qsizetype at = _indexOf(hymnId);
    if (at < 0)
        co_return;
    _records.removeAt(at);
    _persist();
    Q_EMIT changed();
}

QCoro::Task<> DownloadedHymnsStore::clear()
{
    _records.clear();
    // The key is removed instead of storing an empty array; records set aside under kUnreadableKey
    // remain.
    PreferenceStore::instance().remove(kKey);
    Q_EMIT changed();
    co_return;
}

// Touches neither the preferences nor the listeners, so the next initialize reads the stored list
// again.
void DownloadedHymnsStore::resetForTesting()
{
    _records.clear();
    _loaded = false;
}

} // namespace lectorio
