/*
 * Gives asset-pack tests a local backend and a temporary folder in place of the real ones, by
 * pointing two environment variables at them and putting the saved values back at the end. Tests
 * stage the remote side by publishing objects or failures, and the disk side by writing or
 * installing packs. They then check the recorded reads and the local files to see what the
 * services did.
 */
#include "asset_pack_env.h"

#include "services/asset_packs/asset_pack_bundle_probe.h"
#include "services/asset_packs/asset_pack_service.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace lectorio::test {
namespace {

const QString kEnvPackBucket = QStringLiteral("asset-packs");

} // namespace

// The old values are captured in the initialiser list, before the body overwrites them. The server
// and the temporary folder are declared earlier in the class, so both already exist here.
AssetPackEnv::AssetPackEnv() : _previousUrl(qgetenv("SUPABASE_URL")), _previousData(qgetenv("LECTORIO_DATA_DIR"))
{
    qputenv("SUPABASE_URL", server().url().toString().toUtf8());
    qputenv("LECTORIO_DATA_DIR", _data.path().toUtf8());
    // Drops answers cached under the earlier folder and address. Reads recorded up to this point
    // are then discarded, so the first takeReads reports what the test itself caused.
    resetCaches();
    (void)server().takePublicReads();
}

AssetPackEnv::~AssetPackEnv()
{
    resetCaches();
    qputenv("SUPABASE_URL", _previousUrl);
    qputenv("LECTORIO_DATA_DIR", _previousData);
}

void AssetPackEnv::resetCaches()
{
    AssetPacks::resetForTesting();
    AssetPackBundleProbe::resetForTesting();
}

void AssetPackEnv::publish(const QString &packId, const QString &path, const QByteArray &bytes)
{
    server().putObject(kEnvPackBucket, packId + QLatin1Char('/') + path, bytes);
}

void AssetPackEnv::publishList(const QString &packId, int version, const QStringList &files)
{
    Json list;
    if (version >= 0)
        list["version"] = version;
    list["files"] = files;
    publish(packId, QStringLiteral("files.json"), json::dumpUtf8(list));
}

void AssetPackEnv::failRemote(const QString &packId, const QString &path, int status)
{
    server().failObject(kEnvPackBucket, packId + QLatin1Char('/') + path, status);
}

// Empties the server's whole log, not just this pack's share. For "plates",
// "asset-packs/plates/files.json" becomes "files.json", while a read of another pack keeps its
// full bucket path and so stands out in a comparison.
QStringList AssetPackEnv::takeReads(const QString &packId)
{
    const QString prefix = kEnvPackBucket + QLatin1Char('/') + packId + QLatin1Char('/');
    QStringList reads;
    for (const QString &read : server().takePublicReads())
        reads.push_back(read.startsWith(prefix) ? read.mid(prefix.size()) : read);
    return reads;
}

QString AssetPackEnv::packFolder(const QString &packId) const
{
    return _data.filePath(QStringLiteral("asset_packs/") + packId);
}

QString AssetPackEnv::localFile(const QString &packId, const QString &path) const
{
    return packFolder(packId) + QLatin1Char('/') + path;
}

void AssetPackEnv::writeLocal(const QString &packId, const QString &path, const QByteArray &bytes) const
{
    const QString target = localFile(packId, path);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    // A short write counts as a failure too; qFatal ends the run, because a test on a half-written
    // fixture would mislead.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(target));
}

void AssetPackEnv::install(const QString &packId, const QStringList &files, int version) const
{
    for (const QString &path : files)
        writeLocal(packId, path, "{}");
    Json manifest;
    manifest["id"] = packId;
    manifest["version"] = version;
    manifest["files"] = files;
    writeLocal(packId, QStringLiteral("pack.json"), json::dumpUtf8(manifest));
}

QByteArray AssetPackEnv::readLocal(const QString &packId, const QString &path) const
{
    QFile file(localFile(packId, path));
    // A file that cannot be opened and an empty file both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList AssetPackEnv::localFiles() const
{
    const QDir dir(_data.path());
    QStringList files;
    // Hidden and system entries are included so that stray dot files show up as well. The iterator
    // promises no order, hence the sort below.
    QDirIterator it(_data.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.push_back(dir.relativeFilePath(it.next()));
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace lectorio::test
