/*
 * Looks for the timing on disk first and goes to the catalogue when there is no file. The two
 * paths fail differently: an unreadable file throws, while a failed download gives none.
 */
#include "features/listening/application/bible_audio_timing_source.h"

#include "services/audio/bible_audio_catalog_service.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/downloads/binary_download_client.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace lectorio {
namespace {

QString readLocalTiming(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    return QString::fromUtf8(file.readAll());
}

} // namespace

QCoro::Task<std::optional<QString>> BibleAudioTimingSource::fetchRaw(QString bookId, int chapter, QString translation)
{
    const QString local = BibleAudioStorageService::instance().localPathForTiming(translation, bookId, chapter);
    // A missing file falls through to the catalogue; one that exists is final, even when reading
    // it throws.
    if (!local.isEmpty() && QFileInfo::exists(local))
        co_return readLocalTiming(local);
    const std::optional<BibleAudioCatalogEntry> entry
        = BibleAudioCatalogService::entryFor(co_await BibleAudioCatalogService::instance().fetchCatalog(), translation);
    // No catalogue entry serves this translation, so there is no address to ask.
    if (!entry)
        co_return std::nullopt;
    co_return co_await get(entry->timingUrl(bookId, chapter));
}

QCoro::Task<std::optional<QString>> BibleAudioTimingSource::get(QString url)
{
    try {
        co_return QString::fromUtf8(co_await BinaryDownloadClient::readBytes(url));
    } catch (...) {
        // Any download error becomes "no timing", so callers cannot tell the cause.
        co_return std::nullopt;
    }
}

} // namespace lectorio
