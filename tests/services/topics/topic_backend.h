#pragma once

// The local backend (1000 rows a read at most) with the program's client
// initialised against it, a scripted network, and the built-in topic files
// served from memory. The topic services' caches start and end empty.

#include "support/local_backend_env.h"
#include "support/scripted_connectivity_source.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>

namespace lectorio::test {

class TopicBackend final {
public:
    TopicBackend();
    ~TopicBackend();
    TopicBackend(const TopicBackend &) = delete;
    TopicBackend &operator=(const TopicBackend &) = delete;

    [[nodiscard]] local::LocalBackend &server() { return _backend.server(); }
    [[nodiscard]] ScriptedConnectivitySource &network() { return *_network; }
    // The table reads since the last call, oldest first.
    [[nodiscard]] QList<local::HttpRequest> takeReads(const QString &table);
    // Points the program at the placeholder address, as an unconfigured build.
    void unconfigure();
    void setOffline();

    // A built-in topic file ("topics/detail/trinity.json"); a null array is a missing file.
    void putAsset(const QString &relative, const QByteArray &bytes);
    // The files read since the start, in order.
    [[nodiscard]] QStringList assetReads() const { return *_assetReads; }

    // Rows straight into a table, numbered ids added.
    void seed(const QString &table, Json rows);

private:
    LocalBackendEnv _backend;
    QByteArray _previousUrl;
    std::shared_ptr<ScriptedConnectivitySource> _network;
    std::shared_ptr<QList<local::HttpRequest>> _reads = std::make_shared<QList<local::HttpRequest>>();
    std::shared_ptr<QHash<QString, QByteArray>> _assets = std::make_shared<QHash<QString, QByteArray>>();
    std::shared_ptr<QStringList> _assetReads = std::make_shared<QStringList>();
    int _nextId = 1;
};

// {"book_id", "chapter", "verse", "source", counts} as a topic_verse_sources row.
[[nodiscard]] Json topicVerseRow(const char *bookId, int chapter, int verse, const char *source,
                                 Json letterCount = Json(), Json authorCount = Json(), Json confessionCount = Json());

} // namespace lectorio::test
