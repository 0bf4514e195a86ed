#pragma once

// The program's backend, application-support folder and built-in assets
// pointed at a local backend and temporary folders while it lives, with the
// asset-pack caches emptied before and after.

#include "support/local_backend_env.h"
#include "support/fixture_assets.h"
#include "utils/json.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace lectorio::test {

class AssetPackEnv final {
public:
    AssetPackEnv();
    ~AssetPackEnv();
    AssetPackEnv(const AssetPackEnv &) = delete;
    AssetPackEnv &operator=(const AssetPackEnv &) = delete;

    [[nodiscard]] local::LocalBackend &server() { return _backend.server(); }
    [[nodiscard]] LocalBackendEnv &backend() { return _backend; }
    [[nodiscard]] FixtureAssets &assets() { return _assets; }

    // A file of the pack in the bucket ("assets/lexicons/a.json" or "files.json").
    void publish(const QString &packId, const QString &path, const QByteArray &bytes);
    // The pack's "files.json"; a negative version leaves "version" out.
    void publishList(const QString &packId, int version, const QStringList &files);
    void failRemote(const QString &packId, const QString &path, int status);
    // The files of the pack fetched since the last call, relative to the pack.
    [[nodiscard]] QStringList takeReads(const QString &packId);

    [[nodiscard]] QString root() const { return _data.path(); }
    [[nodiscard]] QString packFolder(const QString &packId) const;
    [[nodiscard]] QString localFile(const QString &packId, const QString &path) const;
    // Writes a file straight into a pack folder.
    void writeLocal(const QString &packId, const QString &path, const QByteArray &bytes) const;
    // Writes the pack's files (content "{}") and its "pack.json" at version.
    void install(const QString &packId, const QStringList &files, int version) const;
    [[nodiscard]] QByteArray readLocal(const QString &packId, const QString &path) const;
    // Every file under the application-support folder, relative to it, sorted.
    [[nodiscard]] QStringList localFiles() const;

    static void resetCaches();

private:
    LocalBackendEnv _backend;
    QTemporaryDir _data;
    FixtureAssets _assets;
    QByteArray _previousUrl;
    QByteArray _previousData;
};

} // namespace lectorio::test
