/*
 * Holds the records of downloaded narrations in memory and writes the whole list to the
 * preferences after a change. put, remove and clear load first, then change the list, await the
 * write and emit changed last, so listeners hear of it once the write has ended.
 */
#include "features/confessions/application/downloaded_confession_audio_store.h"

#include "platform/preference_store.h"
#include "services/library/stored_record_list.h"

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
    // A second call neither reads nor emits, so the mutators can call this freely.
    if (_loaded)
        co_return;
    _records.read(PreferenceStore::instance(), kKey);
    _loaded = true;
    Q_EMIT changed();
}

QCoro::Task<> DownloadedConfessionAudioStore::_persist()
{
    PreferenceBatch batch;
    batch.set(kKey, _records.toJsonText());
    co_await PreferenceStore::instance().writeInBackground(std::move(batch));
}

QCoro::Task<> DownloadedConfessionAudioStore::put(DownloadedConfessionAudio record)
{
    co_await initialize();
    _records.upsert(std::move(record));
    co_await _persist();
    Q_EMIT changed();
}

QCoro::Task<> DownloadedConfessionAudioStore::remove(QString documentId)
{
    co_await initialize();
    if (!_records.remove(documentId))
        co_return;
    co_await _persist();
    Q_EMIT changed();
}

QCoro::Task<> DownloadedConfessionAudioStore::clear()
{
    co_await initialize();
    _records.clear();
    PreferenceBatch batch;
    // The key for unreadable elements goes in the same batch, so nothing set aside outlives the
    // list.
    batch.remove(kKey).remove(unreadableKeyOf(kKey));
    co_await PreferenceStore::instance().writeInBackground(std::move(batch));
    Q_EMIT changed();
}

void DownloadedConfessionAudioStore::resetForTesting()
{
    // Touches memory alone; the next initialize() reads the stored text again.
    _records.clear();
    _loaded = false;
}

} // namespace lectorio
