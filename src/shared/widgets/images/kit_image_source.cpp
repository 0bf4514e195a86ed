/*
 * Turns an address into a picture of an exact pixel size. loadKitImage looks among the kept
 * pictures, resolves the address to a location, then joins a load already running for the same
 * address and size or starts one. loadAndKeep fetches and decodes, takes its entry out of the
 * running loads and keeps a success. The kept pictures and the running loads share one key and
 * have no lock, so calls must come from one thread.
 */
#include "shared/widgets/images/kit_image_source.h"

#include "config/app_paths.h"
#include "services/asset_packs/asset_pack_paths.h"
#include "services/downloads/binary_download_client.h"
#include "services/downloads/documents_folder.h"
#include "utils/async.h"

#include <QBuffer>
#include <QCache>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QUrl>

#include <memory>

namespace lectorio {

namespace {

// Pictures kept, by their decoded bytes.
constexpr int kKeptImageBytes = 48 * 1024 * 1024;
constexpr qint64 kMaxImageDownload = 16 * 1024 * 1024;

using ImageLoad = SharedTask<std::optional<QImage>>;

// Costs are counted in bytes; when the limit is passed, QCache drops the least recently used
// pictures.
QCache<QString, QImage> &keptImages()
{
    static QCache<QString, QImage> cache(kKeptImageBytes);
    return cache;
}

QHash<QString, std::shared_ptr<ImageLoad>> &imageLoadsInFlight()
{
    static QHash<QString, std::shared_ptr<ImageLoad>> loads;
    return loads;
}

// The size is part of the key, as a picture cropped for one box does not fit another: "96x96|"
// followed by the address.
QString keptImageKey(const QString &address, QSize pixels)
{
    return QString::number(pixels.width()) + QLatin1Char('x') + QString::number(pixels.height()) + QLatin1Char('|')
           + address;
}

// Expects a canonical path and makes the root canonical too, so that links compare alike. An
// unknown or nonexistent folder contains nothing.
bool isInsideDocuments(const QString &resolved)
{
    const std::optional<QString> documents = currentDocumentsDir();
    if (!documents)
        return false;
    const QString root = QFileInfo(*documents).canonicalFilePath();
    return !root.isEmpty() && isInsideFolder(resolved, root);
}

// Decoded straight at the size that covers the box, then cropped to it.
std::optional<QImage> decodeCovering(QImageReader &reader, QSize pixels)
{
    const QSize natural = reader.size();
    // For a 1200x800 picture and a 100x100 box the reader is asked for 150x100. A reader that
    // cannot tell the size beforehand decodes at full size, and the step below scales the result.
    if (natural.isValid() && !natural.isEmpty())
        reader.setScaledSize(natural.scaled(pixels, Qt::KeepAspectRatioByExpanding));
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (image.size() != pixels) {
        image = image.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // Cuts equal parts off both sides: 150x100 for a 100x100 box starts at x = 25.
        image = image.copy((image.width() - pixels.width()) / 2, (image.height() - pixels.height()) / 2,
                           pixels.width(), pixels.height());
    }
    return image;
}

std::optional<QImage> decodeFile(const QString &path, QSize pixels)
{
    QImageReader reader(path);
    return decodeCovering(reader, pixels);
}

std::optional<QImage> decodeBytes(QByteArray bytes, QSize pixels)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return decodeCovering(reader, pixels);
}

// Arguments are taken by value because the coroutine can outlive the caller's variables.
QCoro::Task<std::optional<QImage>> fetchImage(KitImageLocation where, QSize pixels)
{
    switch (where.kind) {
    case KitImageLocation::Kind::none: co_return std::nullopt;
    case KitImageLocation::Kind::asset:
    case KitImageLocation::Kind::documentsFile: co_return decodeFile(where.location, pixels);
    case KitImageLocation::Kind::network: break;
    }
    try {
        const QByteArray bytes = co_await BinaryDownloadClient::readBytes(where.location, {}, kMaxImageDownload);
        co_return decodeBytes(bytes, pixels);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QImage>> loadAndKeep(QString key, KitImageLocation where, QSize pixels)
{
    std::optional<QImage> image = co_await fetchImage(std::move(where), pixels);
    // Removed after a failure too, so that the next request tries again instead of joining a
    // finished load.
    imageLoadsInFlight().remove(key);
    if (image)
        keptImages().insert(key, new QImage(*image), int(std::min<qint64>(image->sizeInBytes(), kKeptImageBytes)));
    co_return image;
}

} // namespace

KitImageLocation kitImageLocation(const QString &address)
{
    using Kind = KitImageLocation::Kind;
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (trimmed.startsWith(QLatin1String("assets/")))
        return isContainedAssetPath(trimmed) ? KitImageLocation{Kind::asset, assetPath(trimmed.mid(7))} : KitImageLocation{};
    if (trimmed.startsWith(QLatin1String("http://")) || trimmed.startsWith(QLatin1String("https://"))) {
        const QUrl url(trimmed);
        return url.isValid() && !url.host().isEmpty() ? KitImageLocation{Kind::network, trimmed} : KitImageLocation{};
    }
    const QString local = QDir::fromNativeSeparators(trimmed);
    // Network shares and relative paths are turned away before the file system is asked about
    // them.
    if (local.startsWith(QLatin1String("//")) || !QDir::isAbsolutePath(local))
        return {};
    // Resolves links and ".." parts, so a link is judged by where it leads; a file that does not
    // exist gives an empty path.
    const QString resolved = QFileInfo(local).canonicalFilePath();
    if (resolved.isEmpty() || !isInsideDocuments(resolved))
        return {};
    return {Kind::documentsFile, resolved};
}

std::optional<QImage> keptKitImage(const QString &address, QSize pixels)
{
    if (const QImage *image = keptImages().object(keptImageKey(address, pixels)))
        return *image;
    return std::nullopt;
}

QCoro::Task<std::optional<QImage>> loadKitImage(QString address, QSize pixels)
{
    if (pixels.isEmpty())
        co_return std::nullopt;
    if (std::optional<QImage> kept = keptKitImage(address, pixels))
        co_return kept;
    const KitImageLocation where = kitImageLocation(address);
    if (where.kind == KitImageLocation::Kind::none)
        co_return std::nullopt;
    const QString key = keptImageKey(address, pixels);
    std::shared_ptr<ImageLoad> load = imageLoadsInFlight().value(key);
    if (!load) {
        load = std::make_shared<ImageLoad>(loadAndKeep(key, where, pixels));
        // A file is decoded without suspending, so its load can be finished already and its
        // removal has run. Inserting it now would leave the entry in the table.
        if (!load->isSettled())
            imageLoadsInFlight().insert(key, load);
    }
    // The local pointer keeps the task alive while waiting, even after its table entry is gone.
    co_return co_await load->get();
}

void clearKeptKitImages()
{
    keptImages().clear();
    imageLoadsInFlight().clear();
}

} // namespace lectorio
