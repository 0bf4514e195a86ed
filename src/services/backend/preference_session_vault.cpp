/*
 * Keeps the session as base64 text under kKey in the preference store, or in _memory while no
 * store instance exists. Each call chooses between the two anew. A PreferenceError never reaches
 * the caller: load() then reports no session, while store() and clear() log it and complete
 * normally.
 */
#include "services/backend/preference_session_vault.h"

#include "platform/preference_store.h"

#include <QDebug>

namespace lectorio {

QCoro::Task<std::optional<QByteArray>> PreferenceSessionVault::load()
{
    if (!PreferenceStore::hasInstance()) {
        QCoro::Task<std::optional<QByteArray>> remembered = _memory.load();
        co_return co_await std::move(remembered);
    }
    std::optional<QString> kept;
    try {
        kept = PreferenceStore::instance().getString(QString::fromLatin1(kKey));
    } catch (const PreferenceError &) {
        // A value of another kind is no session.
    }
    // Covers a missing key, a caught error, which leaves kept unset, and an empty text.
    if (!kept || kept->isEmpty())
        co_return std::nullopt;
    co_return QByteArray::fromBase64(kept->toLatin1());
}

QCoro::Task<> PreferenceSessionVault::store(QByteArray secret)
{
    if (!PreferenceStore::hasInstance()) {
        QCoro::Task<> keeping = _memory.store(std::move(secret));
        co_await std::move(keeping);
        co_return;
    }
    try {
        // The secret is arbitrary bytes but the store takes text; base64 carries any byte through
        // a QString unchanged, and load() decodes it.
        PreferenceStore::instance().setString(QString::fromLatin1(kKey), QString::fromLatin1(secret.toBase64()));
    } catch (const PreferenceError &error) {
        qWarning().noquote() << "[Auth] The session could not be kept in the preference file:" << error.what();
    }
}

QCoro::Task<> PreferenceSessionVault::clear()
{
    if (!PreferenceStore::hasInstance()) {
        QCoro::Task<> forgetting = _memory.clear();
        co_await std::move(forgetting);
        co_return;
    }
    try {
        PreferenceStore::instance().remove(QString::fromLatin1(kKey));
    } catch (const PreferenceError &error) {
        qWarning().noquote() << "[Auth] The kept session could not be removed from the preference file:" << error.what();
    }
}

} // namespace lectorio
