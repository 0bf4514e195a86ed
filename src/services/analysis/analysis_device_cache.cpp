/*
 * Keeps analysis answers as JSON text in the preference store, turning exceptions from the store
 * or the JSON code into an absent value or a log line so that callers carry on without the cache.
 */
#include "services/analysis/analysis_device_cache.h"

#include "platform/preference_store.h"

#include <QDebug>

namespace lectorio::analysis_device_cache {

std::optional<Json> readObject(const QString &key)
{
    try {
        const std::optional<QString> stored = PreferenceStore::instance().getString(key);
        if (!stored)
            return std::nullopt;
        return json::parseObject(*stored);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QCoro::Task<> writeObject(QString key, Json answer)
{
    try {
        PreferenceBatch batch;
        batch.set(key, json::dump(answer));
        // Awaited inside the try, so a failure of the background write is caught here too.
        co_await PreferenceStore::instance().writeInBackground(std::move(batch));
    } catch (const std::exception &error) {
        qWarning().noquote() << "[analysis] could not keep the answer on the device:" << key << error.what();
    }
}

} // namespace lectorio::analysis_device_cache
