#pragma once

// The local backend with the default schema and the topic scan's answers,
// the program's client initialised against it, and a fresh preference store.

#include "local_backend.h"
#include "support/temp_preferences.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace lectorio::test {

class TopicScanRig final {
public:
    // kjvAssets: the folder the scan's answers read the KJV from; empty, the server's own default.
    explicit TopicScanRig(std::optional<QString> kjvAssets = std::nullopt);
    ~TopicScanRig();
    TopicScanRig(const TopicScanRig &) = delete;
    TopicScanRig &operator=(const TopicScanRig &) = delete;

    [[nodiscard]] local::LocalBackend &server() { return *_server; }
    [[nodiscard]] PreferenceStore &prefs() { return _prefs.store(); }
    // Signs up (first time) or in and enters the user's namespace; the user id.
    QString signIn(const QString &email);
    void signOut();

    // The ai-generate bodies sent since the last call, oldest first.
    [[nodiscard]] QList<Json> takeScanBodies();
    // Requests to a table since the last call, oldest first: the method, the
    // conflict columns, a GET's order and a POST's number of rows.
    QStringList takeTableCalls(const QString &table);
    // The signed-in user's rows of a table, in insertion order.
    [[nodiscard]] Json rows(const QString &table, const QString &order = QStringLiteral("topic_id"));

private:
    TempPreferences _prefs;
    std::unique_ptr<local::LocalBackend> _server;
    QByteArray _previousUrl;
    std::shared_ptr<QList<local::HttpRequest>> _requests = std::make_shared<QList<local::HttpRequest>>();
};

} // namespace lectorio::test
