/*
 * Loads and saves the card choice as one encoded string under the user's key. Errors derived from
 * std::exception stop here: loading falls back to the default and saving logs a line.
 */
#include "features/share_card/application/share_card_prefs.h"

#include "platform/preference_store.h"

#include <QDebug>

#include <exception>

namespace lectorio {

namespace {

const QString kShareCardConfigBase = QStringLiteral("share_card_config");

} // namespace

QCoro::Task<ShareCardConfig> loadShareCardConfig(UserKeys keys)
{
    try {
        const std::optional<QString> stored = keys.preferences().getString(keys.key(kShareCardConfigBase));
        if (!stored)
            co_return ShareCardConfig{};
        co_return ShareCardConfig::decode(*stored);
    } catch (const std::exception &) {
        co_return ShareCardConfig{};
    }
}

// Both parameters are taken by value so that the coroutine owns them while it is suspended.
QCoro::Task<> saveShareCardConfig(ShareCardConfig config, UserKeys keys)
{
    try {
        PreferenceBatch batch;
        batch.set(keys.key(kShareCardConfigBase), config.encode());
        // Awaited inside the try so that an exception from the write reaches the handler below.
        co_await keys.preferences().writeInBackground(std::move(batch));
    } catch (const std::exception &error) {
        qInfo().noquote() << "[ShareCard] the card choice was not saved:" << error.what();
    }
}

} // namespace lectorio
