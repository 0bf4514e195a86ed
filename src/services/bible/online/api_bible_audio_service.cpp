/*
 * Finds the recorded audio that belongs to a text Bible and the stream address of a single
 * chapter, through one server function told apart by its "action". A chapter request first awaits
 * the shared lookup in _audioBibleIdFor, then makes its own call with the id found there. Lookups
 * are kept in _lookups by text Bible id, while chapter addresses are not kept and are asked for
 * anew. Exceptions from the server calls are logged here and come back as a result without an id
 * or address, with a reason where one is known.
 */
#include "services/bible/online/api_bible_audio_service.h"

#include "services/backend/backend_client.h"
#include "services/bible/online/api_bible_book_codes.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"

#include <QDebug>

namespace lectorio {
namespace {

const QString kBibleAudioFunction = QStringLiteral("bible-audio");

// Built outside the coroutines: braced initialisers misbehave in their frames.
Json audioBiblesRequest(const QString &bibleId)
{
    return Json{{"action", "audio-bibles"}, {"bibleId", bibleId.toStdString()}};
}

Json audioChapterRequest(const QString &audioBibleId, const QString &chapterId)
{
    return Json{{"action", "chapter"}, {"audioBibleId", audioBibleId.toStdString()}, {"chapterId", chapterId.toStdString()}};
}

// An object with an "audioBibles" array is an answer, an empty list included.
AudioBibleLookup readAudioBibles(const Json &answer)
{
    if (!answer.is_object())
        return {};
    const auto list = answer.find("audioBibles");
    if (list == answer.end() || !list->is_array())
        return {};
    AudioBibleLookup lookup{.answered = true};
    // Only the first entry counts. If it has no string "id", the lookup is still answered but
    // without an id, even when a later entry has one.
    if (!list->empty() && list->front().is_object()) {
        const auto id = list->front().find("id");
        if (id != list->front().end() && id->is_string())
            lookup.audioBibleId = QString::fromStdString(id->get<std::string>());
    }
    return lookup;
}

} // namespace

ApiBibleAudioService &ApiBibleAudioService::instance()
{
    static ApiBibleAudioService service;
    return service;
}

QCoro::Task<bool> ApiBibleAudioService::hasAudio(QString bibleId)
{
    const AudioBibleLookup lookup = co_await _audioBibleIdFor(std::move(bibleId));
    co_return lookup.audioBibleId.has_value();
}

QCoro::Task<AudioBibleLookup> ApiBibleAudioService::lookUpAudio(QString bibleId)
{
    return _audioBibleIdFor(std::move(bibleId));
}

QCoro::Task<AudioBibleLookup> ApiBibleAudioService::_audioBibleIdFor(QString bibleId)
{
    auto found = _lookups.find(bibleId);
    // The entry is in the map before this coroutine awaits, so a second caller arriving while the
    // request runs finds it and awaits the same task.
    if (found == _lookups.end())
        found = _lookups.emplace(bibleId, PendingLookup{++_generation, SharedTask(_requestAudioBible(bibleId))}).first;
    // Generation and task are copied out because the entry may be erased during the await, which
    // would leave the iterator invalid.
    const std::uint64_t generation = found->second.generation;
    const SharedTask<AudioBibleLookup> pending = found->second.task;
    const AudioBibleLookup lookup = co_await pending.get();
    if (!lookup.answered) {
        // Forgotten so that a passing network failure is not kept for the run.
        const auto again = _lookups.find(bibleId);
        // Two callers may share failed generation 1. The first erases it and a new request may
        // store generation 2; the second then sees 2 instead of 1 and leaves the newer entry
        // alone.
        if (again != _lookups.end() && again->second.generation == generation)
            _lookups.erase(again);
    }
    co_return lookup;
}

QCoro::Task<AudioBibleLookup> ApiBibleAudioService::_requestAudioBible(QString bibleId)
{
    AudioBibleLookup failed;
    try {
        // The result keeps answered at false, so the lookup is forgotten and a later call checks
        // again.
        if (!SupabaseService::isReady())
            co_return AudioBibleLookup{.unavailable = UnavailableReason::noAccountServer};
        Json body = audioBiblesRequest(bibleId);
        const BackendResponse response
            = co_await SupabaseService::instance().client().functions().invoke(kBibleAudioFunction, std::move(body));
        co_return readAudioBibles(response.json());
    } catch (const std::exception &error) {
        qWarning().noquote() << "[ApiBibleAudioService] audio lookup for" << bibleId << "failed:" << error.what();
        failed.unavailable = serverFunctionReasonOf(std::current_exception());
    }
    co_return failed;
}

QCoro::Task<OnlineAudioChapter> ApiBibleAudioService::chapterStreamUrl(QString bookId, int chapter, QString bibleId)
{
    if (!SupabaseConfig::isConfigured())
        co_return OnlineAudioChapter{.unavailable = UnavailableReason::noAccountServer};
    const auto code = usfmCodeForBookId(bookId);
    if (!code)
        co_return OnlineAudioChapter{};
    const AudioBibleLookup lookup = co_await _audioBibleIdFor(bibleId);
    // Passes on the reason of a failed lookup. When the service answered that there is no audio
    // Bible, that reason is empty.
    if (!lookup.audioBibleId)
        co_return OnlineAudioChapter{.unavailable = lookup.unavailable};
    OnlineAudioChapter failed;
    try {
        // The chapter id joins code and number with a dot: "JHN" and 3 give "JHN.3".
        Json body = audioChapterRequest(*lookup.audioBibleId, *code + QLatin1Char('.') + QString::number(chapter));
        const BackendResponse response
            = co_await SupabaseService::instance().client().functions().invoke(kBibleAudioFunction, std::move(body));
        const Json answer = response.json();
        if (!answer.is_object())
            co_return OnlineAudioChapter{};
        const auto url = answer.find("resourceUrl");
        // An empty address counts as none, so a url that is set has text in it.
        if (url == answer.end() || !url->is_string() || url->get<std::string>().empty())
            co_return OnlineAudioChapter{};
        co_return OnlineAudioChapter{.url = QString::fromStdString(url->get<std::string>())};
    } catch (const std::exception &error) {
        qWarning().noquote() << "[ApiBibleAudioService] chapter" << bookId << chapter << "failed:" << error.what();
        failed.unavailable = serverFunctionReasonOf(std::current_exception());
    }
    co_return failed;
}

} // namespace lectorio
