#include "features/listening/application/bible_listen_sources.h"

#include "constants/bible_translations.h"
#include "services/audio/bible_audio_catalog_service.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/bible/online/api_bible_audio_service.h"
#include "services/downloads/binary_download_client.h"

namespace lectorio {

QCoro::Task<QStringList> BibleListenSources::resolve(QString bookId, int chapter, QString translation,
                                                     bool queueFollowing)
{
    const QStringList downloaded = BibleAudioStorageService::instance().chapterPathsFrom(translation, bookId, chapter);
    if (!downloaded.isEmpty())
        co_return queueFollowing ? downloaded : downloaded.mid(0, 1);
    const std::optional<QString> stream = co_await _streamUrl(bookId, chapter, translation);
    co_return stream ? QStringList{*stream} : QStringList();
}

QCoro::Task<std::optional<QString>> BibleListenSources::_streamUrl(QString bookId, int chapter, QString translation)
{
    try {
        const std::optional<BibleAudioCatalogEntry> entry = BibleAudioCatalogService::entryFor(
            co_await BibleAudioCatalogService::instance().fetchCatalog(), translation);
        if (entry) {
            const QString url = entry->chapterUrl(bookId, chapter);
            if (co_await BinaryDownloadClient::exists(url))
                co_return url;
        }
    } catch (...) {
        // The outside service is tried next.
    }
    const BibleTranslation *known = translationById(translation);
    if (!known)
        co_return std::nullopt;
    // audioId() is none for a text barred from outside audio.
    const std::optional<QString> audioId = known->audioId();
    if (!audioId)
        co_return std::nullopt;
    try {
        co_return co_await ApiBibleAudioService::instance().chapterStreamUrl(bookId, chapter, *audioId);
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace lectorio
