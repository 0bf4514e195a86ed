#include "features/letters/application/downloaded_letter_audio_store.h"

#include "services/library/stored_record_list.h"
#include "platform/preference_store.h"

#include <algorithm>
#include <utility>

namespace lectorio {

const QString DownloadedLetterAudioStore::kKey = QStringLiteral("downloaded_letter_audio_v1");

DownloadedLetterAudioStore &DownloadedLetterAudioStore::instance()
{
    static DownloadedLetterAudioStore store;
    return store;
}

QCoro::Task<> DownloadedLetterAudioStore::initialize()
{
    if (_loaded)
        co_return;
    readStoredRecordList(PreferenceStore::instance(), kKey, [this](const Json &element) {
        DownloadedLetterAudio record = DownloadedLetterAudio::fromJson(element);
        const qsizetype at = _indexOf(record.id);
        if (at < 0)
            _records.push_back(std::move(record));
        else
            _records[at] = std::move(record);
    });
    _loaded = true;
    Q_EMIT changed();
}

QCoro::Task<> DownloadedLetterAudioStore::_persist()
{
    Json list = Json::array();
    for (const DownloadedLetterAudio &record : std::as_const(_records))
        list.push_back(record.toJson());
    PreferenceBatch batch;
    batch.set(kKey, json::dump(list));
    co_await PreferenceStore::instance().writeInBackground(std::move(batch));
}

qsizetype DownloadedLetterAudioStore::_indexOf(const QString &bodyId) const
{
    const auto it = std::find_if(_records.cbegin(), _records.cend(),
                                 [&bodyId](const DownloadedLetterAudio &record) { return record.id == bodyId; });
    return it == _records.cend() ? -1 : qsizetype(it - _records.cbegin());
}

std::optional<DownloadedLetterAudio> DownloadedLetterAudioStore::byId(const QString &bodyId) const
{
    const qsizetype at = _indexOf(bodyId);
    if (at < 0)
        return std::nullopt;
    return _records[at];
}

QCoro::Task<> DownloadedLetterAudioStore::put(DownloadedLetterAudio record)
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

QCoro::Task<> DownloadedLetterAudioStore::remove(QString bodyId)
{
    co_await initialize();
    const qsizetype at = _indexOf(bodyId);
    if (at < 0)
        co_return;
    _records.removeAt(at);
    co_await _persist();
    Q_EMIT changed();
}

QCoro::Task<> DownloadedLetterAudioStore::clear()
{
    co_await initialize();
    _records.clear();
    PreferenceBatch batch;
    batch.remove(kKey).remove(unreadableKeyOf(kKey));
    co_await PreferenceStore::instance().writeInBackground(std::move(batch));
    Q_EMIT changed();
}

void DownloadedLetterAudioStore::resetForTesting()
{
    _records.clear();
    _loaded = false;
}

} // namespace lectorio
