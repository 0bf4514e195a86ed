/*
 * Saves and removes one letter's text and narration by joining the letter data service to the text
 * store and the audio service. Both downloads first await the full library load and discard the
 * library it returns, because what they need is the raw letter object that load records on the
 * way. Deletion and the body id lookup work from the saved letter instead and need no load.
 */
#include "services/letters/downloads/letter_download_service.h"

#include "services/letters/downloads/downloaded_letters_store.h"
#include "services/letters/downloads/letter_audio_download_service.h"
#include "services/letters/letter_data_service.h"

namespace lectorio {

LetterDownloadService &LetterDownloadService::instance()
{
    static LetterDownloadService service;
    return service;
}

QCoro::Task<std::optional<DownloadedLetter>> LetterDownloadService::downloadText(QString letterId, qint64 nowMs)
{
    LetterDataService &data = LetterDataService::instance();
    (void)co_await data.loadCatalogFull();
    const std::optional<Json> raw = data.rawLetterFor(letterId);
    if (!raw || !raw->is_object())
        co_return std::nullopt;
    // The size is the byte length of the object dumped as compact JSON, so {"id":"a"} counts as
    // 10. The portrait is known only once the full library is complete; after a load with failed
    // collections the letter is saved without one.
    DownloadedLetter letter{.raw = *raw,
                            .portraitUrl = data.portraitUrlFor(letterId),
                            .sizeBytes = qint64(raw->dump().size()),
                            .downloadedAtMs = nowMs};
    co_await DownloadedLettersStore::instance().put(letter);
    co_return letter;
}

bool LetterDownloadService::isTextDownloaded(const QString &letterId) const
{
    return DownloadedLettersStore::instance().isDownloaded(letterId);
}

QString LetterDownloadService::bodyIdFor(const QString &letterId) const
{
    // A body can carry an id of its own: when letter "a" was saved with a body whose id is "b",
    // the answer is "b".
    if (const auto saved = DownloadedLettersStore::instance().byId(letterId)) {
        try {
            if (const auto body = saved->body(); body && !body->id.isEmpty())
                return body->id;
        } catch (const JsonError &) {
            // A body that does not parse files nothing under its own id.
        }
    }
    return letterId;
}

QCoro::Task<> LetterDownloadService::deleteText(QString letterId)
{
    co_await DownloadedLettersStore::instance().remove(letterId);
}

QCoro::Task<bool> LetterDownloadService::downloadAudio(QString letterId, qint64 nowMs)
{
    LetterDataService &data = LetterDataService::instance();
    (void)co_await data.loadCatalogFull();
    const std::optional<Json> raw = data.rawLetterFor(letterId);
    if (!raw || !raw->is_object())
        co_return false;
    const auto body = raw->find("body");
    if (body == raw->end() || !body->is_object())
        co_return false;
    const LetterBody parsed = LetterBody::fromJson(*body);
    const auto record = co_await LetterAudioDownloadService::instance().download(parsed, nowMs);
    co_return record.has_value();
}

QCoro::Task<> LetterDownloadService::deleteAudio(QString letterId)
{
    co_await LetterAudioDownloadService::instance().deleteAudio(bodyIdFor(letterId));
}

QCoro::Task<> LetterDownloadService::deleteLetter(QString letterId)
{
    // The narration must go first, because deleteAudio finds its folder through the saved letter's
    // body id. With the text already gone, bodyIdFor would fall back to the letter id.
    co_await deleteAudio(letterId);
    co_await deleteText(letterId);
}

} // namespace lectorio
