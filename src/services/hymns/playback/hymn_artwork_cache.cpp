/*
 * Resolves artwork references to local picture files and remembers the results. resolve() looks in
 * the memo, then goes by the form of the reference: web addresses are downloaded, assets are
 * scaled to PNG, and anything else is taken as a path that must exist. File names come from a hash
 * of the reference, so one reference maps to the same file each time. The cache may be destroyed
 * while a task waits, so code that resumes checks a QPointer before touching members.
 */
#include "services/hymns/playback/hymn_artwork_cache.h"

#include "config/app_paths.h"
#include "platform/desktop/image_downscale.h"
#include "platform/file_replacement.h"
#include "services/downloads/binary_download_client.h"
#include "services/hymns/playback/hymn_track.h"
#include "utils/async.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>

#include <chrono>

namespace lectorio {

namespace {

// Limits how long a remote picture can hold up a track, since the playback store awaits resolve()
// before it gives the player a source.
constexpr std::chrono::milliseconds kArtworkFetchLimit{4000};

} // namespace

quint32 artworkTextHash(const QString &text)
{
    quint32 hash = 2166136261u;
    for (const char byte : text.toUtf8()) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the upper bits and give another hash. The multiplication wraps modulo 2^32
        // as the algorithm expects; empty text gives the starting value 2166136261.
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return hash;
}

HymnArtworkCache::HymnArtworkCache(QString folder, QObject *parent)
    : QObject(parent), _folder(folder.isEmpty() ? QDir::tempPath() : std::move(folder))
{
}

QCoro::Task<std::optional<QUrl>> HymnArtworkCache::resolve(std::optional<QString> reference)
{
    // Copies: g++ 12 moves from a member named in co_return.
    if (!reference || reference->isEmpty())
        co_return std::optional<QUrl>(_fallback);
    if (const auto found = _memo.constFind(*reference); found != _memo.constEnd())
        co_return std::optional<QUrl>(*found);
    QPointer<HymnArtworkCache> self(this);
    std::optional<QUrl> resolved;
    if (reference->startsWith(QLatin1String("http://")) || reference->startsWith(QLatin1String("https://"))) {
        resolved = co_await _download(*reference);
    } else if (reference->startsWith(QLatin1String("assets/"))) {
        resolved = co_await _assetArtwork(*reference);
    } else {
        const QUrl asUrl(*reference);
        // Accepts both a file: address and a bare path. A file that does not exist leaves
        // `resolved` empty and so ends in the fallback.
        const QString path = asUrl.isLocalFile() ? asUrl.toLocalFile() : *reference;
        if (QFileInfo::exists(path))
            resolved = QUrl::fromLocalFile(path);
    }
    // From here on members are reached through `self`, as the awaits above may have outlived the
    // cache.
    if (!self)
        co_return std::nullopt;
    if (!resolved)
        co_return std::optional<QUrl>(self->_fallback);
    self->_memo.insert(*reference, *resolved);
    co_return resolved;
}

QCoro::Task<> HymnArtworkCache::loadFallback()
{
    if (_fallback)
        co_return;
    QPointer<HymnArtworkCache> self(this);
    const auto icon = co_await _assetArtwork(kAppIconAsset);
    // Two overlapping calls can both pass the first test; the one that finishes first sets the
    // icon and the other leaves it alone.
    if (self && !self->_fallback)
        self->_fallback = icon;
}

QCoro::Task<std::optional<QUrl>> HymnArtworkCache::_assetArtwork(QString assetReference)
{
    // The width is part of the name, so changing kArtworkWidth makes new files instead of reusing
    // pictures of the old size.
    const QString path = QStringLiteral("%1/art_%2_%3.png")
                             .arg(_folder)
                             .arg(artworkTextHash(assetReference))
                             .arg(kArtworkWidth);
    try {
        // A file left by an earlier run is used as it is, without opening or scaling the asset
        // again.
        if (!QFileInfo::exists(path)) {
            QFile asset(assetPath(assetReference.mid(qsizetype(qstrlen("assets/")))));
            if (!asset.open(QIODevice::ReadOnly))
                throw std::runtime_error(asset.errorString().toStdString());
            QPointer<HymnArtworkCache> self(this);
            const QByteArray png = co_await _downscale(asset.readAll());
            if (!self)
                co_return std::nullopt;
            QString error;
            if (!replaceFileContents(path, png, &error))
                throw std::runtime_error(error.toStdString());
        }
        co_return QUrl::fromLocalFile(path);
    } catch (...) {
        qWarning().noquote() << "HymnArtworkCache asset artwork failed for " + assetReference + ": " +
                                    describeException(std::current_exception());
    }
    co_return std::nullopt;
}

// Decoding and scaling run on the thread pool, so the caller's thread stays free meanwhile.
QCoro::Task<QByteArray> HymnArtworkCache::_downscale(QByteArray bytes)
{
    co_return co_await QtConcurrent::run(&scaledPngAtWidth, bytes, int(kArtworkWidth));
}

// Unlike the asset path this does not look for an existing file: each call fetches and replaces
// it, and only the memo in resolve() saves a repeat.
QCoro::Task<std::optional<QUrl>> HymnArtworkCache::_download(QString url)
{
    const QString path = QStringLiteral("%1/hymn_art_%2.jpg").arg(_folder).arg(artworkTextHash(url));
    try {
        const auto body = co_await withTimeout(BinaryDownloadClient::readBytes(url), kArtworkFetchLimit);
        if (!body)
            throw std::runtime_error("no answer within 4 s");
        if (body->isEmpty())
            co_return std::nullopt;
        QString error;
        if (!replaceFileContents(path, *body, &error))
            throw std::runtime_error(error.toStdString());
        // An HTTP error status gives no picture and no warning, just like an empty body; timeouts,
        // write errors and other failures are logged.
        co_return QUrl::fromLocalFile(path);
    } catch (const HttpStatusException &) {
        co_return std::nullopt;
    } catch (...) {
        qWarning().noquote() << "HymnArtworkCache fetch failed: " + describeException(std::current_exception());
    }
    co_return std::nullopt;
}

} // namespace lectorio
