/*
 * Holds the download records in memory and writes the whole list as JSON under one key after a
 * change. Changes wait for the load first, so they are applied to the stored records and not to an
 * empty list that would then replace them. Listeners hear of a change after its write has been
 * awaited.
 */
#include "features/letters/application/downloaded_letter_audio_store.h"

#include "services/library/stored_record_list.h"
#include "platform/preference_store.h"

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
    _records.read(PreferenceStore::instance(), kKey);
    // Set before the signal, so a listener that asks isLoaded gets true.
    _loaded = true;
    Q_EMIT changed();
}

QCoro::Task<> DownloadedLetterAudioStore::_persist()
{
    PreferenceBatch batch;
    batch.set(kKey, _records.toJsonText());
    co_await PreferenceStore::instance().writeInBackground(std::move(batch));
}

QCoro::Task<> DownloadedLetterAudioStore::put(DownloadedLetterAudio record)
{
    co_await initialize();
    _records.upsert(std::move(record));
    co_await _persist();
    Q_EMIT changed();
}

QCoro::Task<> DownloadedLetterAudioStore::remove(QString bodyId)
{
    co_await initialize();
    if (!_records.remove(bodyId))
        co_return;
    co_await _persist();
    Q_EMIT changed();
}

QCoro::Task<> DownloadedLetterAudioStore::clear()
{
    co_await initialize();
    _records.clear();
    PreferenceBatch batch;
    // Also drops the elements set aside as unreadable, which removing the main key alone would
    // leave behind.
    batch.remove(kKey).remove(unreadableKeyOf(kKey));
    co_await PreferenceStore::instance().writeInBackground(std::move(batch));
    Q_EMIT changed();
}

void DownloadedLetterAudioStore::resetForTesting()
{
    // Only memory is reset; the next initialize reads the stored value again.
    _records.clear();
    _loaded = false;
}

} // namespace lectorio
