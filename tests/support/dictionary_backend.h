#pragma once

// The local backend seeded with hand-made dictionary and encyclopedia rows,
// the program's client signed to it, and the built-in assets pointed at the
// hand-made key and headword indexes of tests/fixtures. The dictionary and
// encyclopedia services start empty and are emptied again afterwards.

#include "support/local_backend_env.h"
#include "support/fixture_assets.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace lectorio::test {

class DictionaryBackend final {
public:
    DictionaryBackend();
    ~DictionaryBackend();
    DictionaryBackend(const DictionaryBackend &) = delete;
    DictionaryBackend &operator=(const DictionaryBackend &) = delete;

    [[nodiscard]] local::LocalBackend &server() { return _backend.server(); }
    [[nodiscard]] FixtureAssets &assets() { return _assets; }
    // The table reads made since the last call, oldest first.
    [[nodiscard]] QList<local::HttpRequest> takeReads(const QString &table);
    // Points the client at the placeholder address, as an unconfigured build.
    void unconfigure();
    void reconfigure();

    // Called with every table read before it is answered (a test may make
    // the backend fail it).
    void setReadHook(std::function<void(const local::HttpRequest &)> hook) { *_readHook = std::move(hook); }

    // Copies tests/fixtures/<relative> to the assets folder under the same path.
    void copyFixtureAsset(const QString &relative);

private:
    LocalBackendEnv _backend;
    FixtureAssets _assets;
    QByteArray _previousUrl;
    std::shared_ptr<QList<local::HttpRequest>> _reads = std::make_shared<QList<local::HttpRequest>>();
    std::shared_ptr<std::function<void(const local::HttpRequest &)>> _readHook =
        std::make_shared<std::function<void(const local::HttpRequest &)>>();
};

} // namespace lectorio::test
