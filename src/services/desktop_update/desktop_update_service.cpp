#include "services/desktop_update/desktop_update_service.h"

#include "platform/file_replacement.h"
#include "services/desktop_update/desktop_update_installers.h"
#include "services/desktop_update/desktop_update_trust.h"
#include "services/downloads/binary_download_client.h"
#include "services/downloads/download_caps.h"
#include "services/session/supabase_config.h"
#include "utils/async.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace lectorio {
namespace {

constexpr qint64 kHashBlock = 4 * 1024 * 1024;

// OpenSSL's assembly SHA-256 is several times faster than Qt's portable one
// over a whole installer.
QString fileSha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DesktopUpdateException(DesktopUpdateException::verificationFailed());
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        throw DesktopUpdateException(DesktopUpdateException::verificationFailed());
    QByteArray block(kHashBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(block.data(), block.size());
        if (read < 0)
            throw DesktopUpdateException(DesktopUpdateException::verificationFailed());
        if (read == 0)
            break;
        if (EVP_DigestUpdate(context.get(), block.constData(), size_t(read)) != 1)
            throw DesktopUpdateException(DesktopUpdateException::verificationFailed());
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        throw DesktopUpdateException(DesktopUpdateException::verificationFailed());
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
}

void removeIfPresent(const QString &path)
{
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

} // namespace

DesktopUpdateService &DesktopUpdateService::instance()
{
    static DesktopUpdateService service;
    return service;
}

bool DesktopUpdateService::isSupported() const { return SupabaseConfig::isConfigured(); }

// The system this build runs on, as the published manifests are named after it.
QString DesktopUpdateService::target()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#else
    return QStringLiteral("linux");
#endif
}

QString DesktopUpdateService::manifestUrl()
{
    return SupabaseConfig::url().toString() + QStringLiteral("/storage/v1/object/public/desktop-builds/desktop-latest-")
           + target() + QStringLiteral(".json");
}

QCoro::Task<DesktopUpdateCheck> DesktopUpdateService::checkForUpdate()
{
    if (!isSupported())
        co_return DesktopUpdateCheck{};
    const Limits limits = _limits;
    try {
        ReplyPtr reply = co_await BinaryDownloadClient::openResponse(manifestUrl(), limits.responseHead);
        QByteArray body;
        co_await BinaryDownloadClient::boundedBody(
            reply.get(),
            [&body](const QByteArray &chunk) {
                if (body.size() + chunk.size() > kJsonContentCap)
                    throw DownloadTooLarge(kJsonContentCap);
                body.append(chunk);
            },
            limits.stall);
        std::optional<DesktopUpdateManifest> manifest = DesktopUpdateManifest::fromJson(json::parse(body));
        if (manifest && manifest->build <= runningDesktopBuild())
            manifest.reset();
        co_return DesktopUpdateCheck{true, std::move(manifest)};
    } catch (...) {
        // Routine while nothing is published; the next trigger tries again.
        qInfo().noquote() << "[update] check failed: " + describeException(std::current_exception());
        co_return DesktopUpdateCheck{};
    }
}

QCoro::Task<StagedDesktopUpdate> DesktopUpdateService::stage(DesktopUpdateManifest manifest,
                                                             DesktopUpdateProgress progress)
{
    // Refused before the staging folder is even made.
    requireTrustedInstaller(manifest);
    const QString path = DesktopUpdateInstallers::stagingPath(manifest.build);
    const QString part = path + QStringLiteral(".part");
    try {
        if (!QDir().mkpath(QFileInfo(part).absolutePath()))
            throw std::runtime_error("cannot create the staging folder");
        co_await _downloadTo(manifest, part, std::move(progress));
        verifyDownload(part, manifest);
        removeIfPresent(path);
        if (!QFile::rename(part, path))
            throw std::runtime_error("cannot move the installer into place");
        co_return StagedDesktopUpdate{std::move(manifest), path};
    } catch (const DesktopUpdateException &) {
        removeIfPresent(part);
        throw;
    } catch (...) {
        qWarning().noquote() << "[update] staging failed: " + describeException(std::current_exception());
        removeIfPresent(part);
        throw DesktopUpdateException(DesktopUpdateException::downloadFailed());
    }
}

QCoro::Task<> DesktopUpdateService::_downloadTo(DesktopUpdateManifest manifest, QString file,
                                                DesktopUpdateProgress progress)
{
    const Limits limits = _limits;
    ReplyPtr reply = co_await BinaryDownloadClient::openResponse(manifest.url, limits.responseHead);
    // A redirect may not lead the installer elsewhere.
    if (!isTrustedInstallerAddress(reply->url()))
        throw DesktopUpdateException(DesktopUpdateException::verificationFailed());
    // An installer of the stated size is whole at that size; a byte more is
    // never written, so a hostile server cannot fill the disk before the check.
    const qint64 limit = std::min(manifest.sizeBytes.value_or(kInstallerCap), kInstallerCap);
    const qint64 length = BinaryDownloadClient::expectedLength(*reply);
    if (length > limit)
        throw DesktopUpdateException(DesktopUpdateException::verificationFailed());
    std::optional<qint64> expected = manifest.sizeBytes;
    if (!expected && length >= 1)
        expected = length;
    QFile out(file);
    if (!openAsNewFile(out))
        throw std::runtime_error(("cannot write " + file + ": " + out.errorString()).toStdString());
    qint64 received = 0;
    try {
        co_await BinaryDownloadClient::boundedBody(
            reply.get(),
            [&](const QByteArray &chunk) {
                if (received + chunk.size() > limit)
                    throw DesktopUpdateException(DesktopUpdateException::verificationFailed());
                if (out.write(chunk) != chunk.size())
                    throw std::runtime_error(("cannot write " + file + ": " + out.errorString()).toStdString());
                received += chunk.size();
                if (progress)
                    progress(received, expected ? std::optional<qint64>(std::max(*expected, received)) : std::nullopt);
            },
            limits.stall);
        if (!out.flush())
            throw std::runtime_error(("cannot write " + file).toStdString());
    } catch (...) {
        out.close();
        throw;
    }
    out.close();
}

void DesktopUpdateService::verifyDownload(const QString &file, const DesktopUpdateManifest &manifest)
{
    const qint64 length = QFileInfo(file).size();
    if (length == 0 || (manifest.sizeBytes && *manifest.sizeBytes != length))
        throw DesktopUpdateException(DesktopUpdateException::incomplete());
    // Never staged without a hash to check it against; the hash is the one
    // the manifest's signature covers.
    if (!manifest.sha256 || fileSha256(file) != *manifest.sha256)
        throw DesktopUpdateException(DesktopUpdateException::verificationFailed());
}

QCoro::Task<std::optional<QString>> DesktopUpdateService::apply(StagedDesktopUpdate staged, bool relaunch)
{
    try {
        co_await DesktopUpdateInstallers::launchSwap(staged.path, relaunch);
    } catch (...) {
        qWarning().noquote() << "[update] install hand-off failed: " + describeException(std::current_exception());
        co_return DesktopUpdateException::installFailed();
    }
    // The batch file waits for this process to end, so it ends now.
    if (_exit)
        _exit();
    else
        QCoreApplication::exit(0);
    co_return std::nullopt;
}

} // namespace lectorio
