/*
 * Finds something the player can open for one chapter and, failing that, a reason to show. Files
 * on disk end the search at once without a request. Otherwise `_stream` asks the catalogue and
 * then the outside service, while `block` carries the reason found so far; it reaches the caller
 * only when neither gave an address.
 */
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
    // With files for chapters 3, 4 and 5 and no queueing, mid(0, 1) keeps just the path of 3.
    if (!downloaded.isEmpty())
        co_return BibleChapterSources{.paths = queueFollowing ? downloaded : downloaded.mid(0, 1)};
    co_return co_await _stream(bookId, chapter, translation);
}

QCoro::Task<BibleChapterSources> BibleListenSources::_stream(QString bookId, int chapter, QString translation)
{
    // This first value stands when the catalogue was read but has no entry for the translation.
    RecordingBlock block = RecordingBlock::notOnServer;
    bool catalogueRead = false;
    try {
        const QList<BibleAudioCatalogEntry> catalogue = co_await BibleAudioCatalogService::readCatalog();
        // Set after the read returns: a failed read leaves it false, while an exception from the
        // probe finds it true.
        catalogueRead = true;
        if (const std::optional<BibleAudioCatalogEntry> entry = BibleAudioCatalogService::entryFor(catalogue, translation)) {
            const QString url = entry->chapterUrl(bookId, chapter);
            const std::optional<RecordingBlock> probe = co_await recordingSourceBlock(url);
            if (!probe)
                co_return BibleChapterSources{.paths = {url}};
            block = *probe;
        }
    } catch (...) {
        // The exception ends here instead of leaving the coroutine, so the outside service still
        // gets its turn. A failure without a recognised reason counts as noServer.
        const std::optional<UnavailableReason> reason = requestFailureReason(std::current_exception());
        block = reason ? recordingBlockOf(*reason) : RecordingBlock::noServer;
    }
    const BibleTranslation *known = translationById(translation);
    // audioId() is none for a text barred from outside audio.
    const std::optional<QString> audioId = known ? known->audioId() : std::nullopt;
    if (!audioId)
        co_return BibleChapterSources{.block = block};
    const OnlineAudioChapter outside = co_await ApiBibleAudioService::instance().chapterStreamUrl(bookId, chapter, *audioId);
    if (outside.url)
        co_return BibleChapterSources{.paths = {*outside.url}};
    // A catalogue that could not be read says why; else the outside call does.
    if (catalogueRead && block == RecordingBlock::notOnServer && outside.unavailable)
        block = recordingBlockOf(*outside.unavailable);
    co_return BibleChapterSources{.block = block};
}

} // namespace lectorio
