#include "features/journal/application/journal_store.h"

#include "platform/preference_store.h"
#include "services/session/user_session.h"
#include "utils/async.h"

#include <QDebug>

namespace lectorio {

JournalStore::JournalStore(QObject *parent) : QObject(parent) { startDetached(load()); }

QCoro::Task<> JournalStore::load()
{
    _entries = Json::array();
    if (!PreferenceStore::hasInstance())
        co_return;
    const auto text = PreferenceStore::instance().getString(UserSession::key(QStringLiteral("journal_entries_v1")));
    if (text) {
        try {
            const Json stored = json::parse(*text);
            if (stored.is_array())
                for (const Json &entry : stored)
                    if (entry.is_object())
                        _entries.push_back(entry);
        } catch (const std::exception &error) {
            qWarning().noquote() << "[journal] stored entries unreadable:" << error.what();
        }
    }
    Q_EMIT changed();
}

} // namespace lectorio
