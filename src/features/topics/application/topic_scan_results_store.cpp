#include "features/topics/application/topic_scan_results_store.h"

#include "platform/preference_store.h"
#include "services/session/user_session.h"

namespace lectorio {

TopicScanResultsStore::TopicScanResultsStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> TopicScanResultsStore::initialize()
{
    if (_loaded)
        co_return;
    _results = Json::object();
    const auto text = PreferenceStore::instance().getString(UserSession::key(QStringLiteral("topic_scan_results_v1")));
    if (text) {
        try {
            Json stored = json::parse(*text);
            if (stored.is_object())
                _results = std::move(stored);
        } catch (const std::exception &) {
            // A malformed map reads as empty; the stored text is left as it is.
        }
    }
    _loaded = true;
    Q_EMIT changed();
}

QCoro::Task<> TopicScanResultsStore::reload()
{
    _loaded = false;
    _results = Json::object();
    co_await initialize();
}

} // namespace lectorio
