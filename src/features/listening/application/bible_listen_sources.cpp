#include "features/listening/application/bible_listen_sources.h"

#include "constants/bible_translations.h"
#include "services/audio/bible_audio_catalog_service.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/bible/online/api_bible_audio_service.h"

namespace lectorio {

QCoro::Task<BibleChapterSources> BibleListenSources::resolve(QString bookId, int chapter, QString translation,
                                                              bool queueFollowing)
{
    const QStringList downloaded = BibleAudioStorageService::instance().chapterPathsFrom(translation, bookId, chapter);
    if (!downloaded.isEmpty())
        co_return BibleChapterSources{.paths = queueFollowing ? downloaded : downloaded.mid(0, 1)};
    co_return co_await _stream(bookId, chapter, translation);
}

QCoro::Task<BibleChapterSources> BibleListenSources::_stream(QString bookId, int chapter, QString translation)
{
    RecordingBlock block = RecordingBlock::notOnServer;
    try {
        const std::optional<QList<BibleAudioCatalogEntry>> catalogue =
                co_await BibleAudioCatalogService::instance().tryFetchCatalog();
        if (!catalogue)
            block = RecordingBlock::noServer;
        if (const std::optional<BibleAudioCatalogEntry> entry =
                    BibleAudioCatalogService::entryFor(catalogue.value_or(QList<BibleAudioCatalogEntry>()), translation)) {
            const QString url = entry->chapterUrl(bookId, chapter);
            const std::optional<RecordingBlock> probe = co_await recordingSourceBlock(url);
            if (!probe)
                co_return BibleChapterSources{.paths = {url}};
            block = *probe;
        }
    } catch (...) {
        block = RecordingBlock::noServer;
    }
    const BibleTranslation *known = translationById(translation);
    // audioId() is none for a text barred from outside audio.
    const std::optional<QString> audioId = known ? known->audioId() : std::nullopt;
    if (!audioId)
        co_return BibleChapterSources{.block = block};
    try {
        if (const std::optional<QString> url =
                    co_await ApiBibleAudioService::instance().chapterStreamUrl(bookId, chapter, *audioId))
            co_return BibleChapterSources{.paths = {*url}};
    } catch (...) {
        // Told as the catalogue's answer.
    }
    co_return BibleChapterSources{.block = block};
}

} // namespace lectorio
