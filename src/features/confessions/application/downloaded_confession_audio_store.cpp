#include "features/confessions/application/downloaded_confession_audio_store.h"

#include "platform/preference_store.h"
#include "services/library/stored_record_list.h"

#include <algorithm>
#include <utility>

namespace lectorio {

const QString DownloadedConfessionAudioStore::kKey = QStringLiteral("downloaded_confession_audio_v1");

DownloadedConfessionAudioStore &DownloadedConfessionAudioStore::instance()
{
    static DownloadedConfessionAudioStore store;
    return store;
}

QCoro::Task<> DownloadedConfessionAudioStore::initialize()
{
    if (_loaded)
        co_return;
    readStoredRecordList(PreferenceStore::instance(), kKey, [this](const Json &element) {
        DownloadedConfessionAudio record = DownloadedConfessionAudio::fromJson(element);
        const qsizetype at = _indexOf(record.id);
        if (at < 0)
            _records.push_back(std::move(record));
        else
            _records[at] = std::move(record);
    });
    _loaded = true;
    Q_EMIT changed();
}

QCoro::Task<> DownloadedConfessionAudioStore::_persist()
{
    Json list = Json::array();
    for (const DownloadedConfessionAudio &record : std::as_const(_records))
        list.push_back(record.toJson());
    PreferenceBatch batch;
    batch.set(kKey, json::dump(list));
    co_await PreferenceStore::instance().writeInBackground(std::move(batch));
}

qsizetype DownloadedConfessionAudioStore::_indexOf(const QString &documentId) const
{
    const auto it = std::find_if(_records.cbegin(), _records.cend(),
                                 [&documentId](const DownloadedConfessionAudio &record) { return record.id == documentId; });
    return it == _records.cend() ? -1 : qsizetype(it - _records.cbegin());
}

std::optional<DownloadedConfessionAudio> DownloadedConfessionAudioStore::byId(const QString &documentId) const
{
    const qsizetype at = _indexOf(documentId);
    if (at < 0)
        return std::nullopt;
    return _records[at];
}

QCoro::Task<> DownloadedConfessionAudioStore::put(DownloadedConfessionAudio record)
{
    co_await initialize();
    const qsizetype at = _indexOf(record.id);
    if (at < 0)
        _records.push_back(std::move(record));
    else
        _records[at] = std::move(record);
    co_await _persist();
    Q_EMIT changed();
}

QCoro::Task<> DownloadedConfessionAudioStore::remove(QString documentId)
{
    co_await initialize();
    const qsizetype at = _indexOf(documentId);
    if (at < 0)
        co_return;
    _records.removeAt(at);
    co_await _persist();
    Q_EMIT changed();
}

QCoro::Task<> DownloadedConfessionAudioStore::clear()
{
    co_await initialize();
    _records.clear();
    PreferenceBatch batch;
    batch.remove(kKey).remove(unreadableKeyOf(kKey));
    co_await PreferenceStore::instance().writeInBackground(std::move(batch));
    Q_EMIT changed();
}

void DownloadedConfessionAudioStore::resetForTesting()
{
    _records.clear();
    _loaded = false;
}

} // namespace lectorio
