/*
 * Fetches one online chapter from the server and has OnlineChapter::fromJson parse it. Nothing is
 * kept here, so each call with a configured backend and a known book goes to the server.
 * Exceptions from the call are logged and reported in the result, not passed to the caller.
 */
#include "services/bible/online/api_bible_service.h"

#include "services/bible/online/api_bible_book_codes.h"
#include "services/backend/backend_client.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"

#include <QDebug>

namespace lectorio {
namespace {

// Built outside the coroutine: braced initialisers misbehave in its frame.
Json chapterRequest(const QString &onlineBibleId, const QString &chapterId)
{
    // OnlineChapter::fromJson sets linesComplete only when the answer names this same format, 3.
    return Json{{"bibleId", onlineBibleId.toStdString()}, {"chapterId", chapterId.toStdString()}, {"format", 3}};
}

} // namespace

ApiBibleService &ApiBibleService::instance()
{
    static ApiBibleService service;
    return service;
}

QCoro::Task<FetchedOnlineChapter> ApiBibleService::fetchChapter(QString onlineBibleId, QString bookId, int chapter)
{
    if (!SupabaseConfig::isConfigured())
        co_return FetchedOnlineChapter{.unavailable = UnavailableReason::noAccountServer};
    const auto code = usfmCodeForBookId(bookId);
    if (!code)
        co_return FetchedOnlineChapter{};
    FetchedOnlineChapter fetched;
    try {
        Json body = chapterRequest(onlineBibleId, *code + QLatin1Char('.') + QString::number(chapter));
        const BackendResponse response = co_await SupabaseService::instance().client().functions().invoke(
            QStringLiteral("bible-text"), std::move(body));
        // An answer that cannot be parsed gives none without throwing, so chapter and unavailable
        // are then both empty.
        fetched.chapter = OnlineChapter::fromJson(response.json());
    } catch (const std::exception &error) {
        qWarning().noquote() << "[ApiBibleService] chapter" << bookId << chapter << "failed:" << error.what();
        fetched.unavailable = serverFunctionReasonOf(std::current_exception());
    }
    co_return fetched;
}

} // namespace lectorio
