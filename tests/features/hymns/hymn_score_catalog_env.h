#pragma once

// The library tests' backend and folders, online through a scripted
// connection, with hymn_catalog rows whose scores lie in a public bucket.

#include "features/hymns/application/downloaded_hymns_store.h"
#include "features/hymns/application/hymn_scores.h"
#include "services/connectivity/connectivity_service.h"
#include "services/library/installed_content_env.h"
#include "support/scripted_connectivity_source.h"

#include <QString>

#include <memory>

namespace lectorio::test {

// A small readable map declaring `verses` verses.
QString smallScoreMap(int verses = 3);

class HymnScoreCatalogEnv final {
public:
    HymnScoreCatalogEnv();
    ~HymnScoreCatalogEnv();
    HymnScoreCatalogEnv(const HymnScoreCatalogEnv &) = delete;
    HymnScoreCatalogEnv &operator=(const HymnScoreCatalogEnv &) = delete;

    [[nodiscard]] InstalledContentEnv &content() { return _content; }
    // Publishes the two files as scores/<id>.svg and scores/<id>.map.json
    // and seeds the hymn's row pointing at them; gives the SVG address.
    QString publishScore(const QString &hymnId, const QByteArray &svg, const QByteArray &mapJson,
                         const Json &lyrics = nullptr);
    // A row with these columns besides "id", "title" and "status".
    void seedRow(const QString &hymnId, Json columns);
    void setOnline(bool online);
    // As setOnline, and tells every listener of the connection at once.
    void announceOnline(bool online);
    // Score files fetched from the bucket since the last call.
    [[nodiscard]] QStringList takeScoreReads();

private:
    InstalledContentEnv _content;
    std::shared_ptr<ScriptedConnectivitySource> _network = std::make_shared<ScriptedConnectivitySource>();
};

} // namespace lectorio::test
