/*
 * Searches an online Bible page by page and counts hits, keeping the results in memory. Both
 * search and count look in their cache first, then send a body through _callBibleText, let _noted
 * record or clear the Bible's failure reason, and read the JSON last. A search without a range
 * stores its total under the very key that count uses, so a later count of the same query needs no
 * call. A cache hit leaves the recorded reason as it was.
 */
#include "services/bible/online/api_bible_search_service.h"

#include "services/backend/backend_client.h"
#include "services/bible/online/api_bible_book_codes.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"
#include "utils/json_numbers.h"

#include <QDebug>

#include <limits>

namespace lectorio {
namespace {

constexpr int kCachedPages = 80;
const QString kBibleTextFunction = QStringLiteral("bible-text");

// Bible "b1", no range and query "Light" give "b1||light". "light" shares that entry, though the
// request itself sends the text as typed.
QString countKey(const QString &bibleId, const std::optional<QString> &range, const QString &query)
{
    return bibleId + QLatin1Char('|') + range.value_or(QString()) + QLatin1Char('|') + query.toLower();
}

// Adds the offset to the count key, so offset 15 of the same search is kept as "b1||light|15".
QString pageKey(const QString &bibleId, const std::optional<QString> &range, const QString &query, int offset)
{
    return countKey(bibleId, range, query) + QLatin1Char('|') + QString::number(offset);
}

// Built outside the coroutines: braced initialisers misbehave in their
// frames. The typed text travels as a JSON value, never as JSON text.
Json pageRequest(const QString &bibleId, const QString &query, int offset, const std::optional<QString> &range)
{
    Json search{{"query", query.toStdString()}, {"offset", offset}, {"limit", ApiBibleSearchService::kPageSize}};
    // For the whole Bible the field is left out, not sent as null.
    if (range)
        search["range"] = range->toStdString();
    return Json{{"bibleId", bibleId.toStdString()}, {"search", std::move(search)}};
}

Json countRequest(const QString &bibleId, const QString &query)
{
    Json search{{"query", query.toStdString()}, {"countOnly", true}};
    return Json{{"bibleId", bibleId.toStdString()}, {"search", std::move(search)}};
}

std::optional<int> readTotal(const Json &answer)
{
    if (!answer.is_object())
        return std::nullopt;
    const auto total = answer.find("total");
    if (total == answer.end() || !total->is_number())
        return std::nullopt;
    const auto value = json::truncatedValue(*total);
    // Checked before the cast below, so a total of 3000000000 gives none and not a different
    // number.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

std::optional<ApiBibleSearchVerse> readVerse(const Json &item)
{
    if (!item.is_object())
        return std::nullopt;
    const auto book = item.find("book");
    const auto chapter = item.find("chapter");
    const auto verse = item.find("verse");
    const auto text = item.find("text");
    if (book == item.end() || chapter == item.end() || verse == item.end() || text == item.end())
        return std::nullopt;
    // get<std::string>() throws on a value that is not a string, so such a value goes to the
    // lookup as its JSON text, 43 as "43". Upper-casing is needed because bookIdForUsfmCode
    // compares exactly: "jhn" has to become "JHN".
    const QString code = QString::fromStdString(book->is_string() ? book->get<std::string>() : book->dump()).toUpper();
    const auto bookId = bookIdForUsfmCode(code);
    const auto chapterNumber = json::truncatedValue(*chapter);
    const auto verseNumber = json::truncatedValue(*verse);
    if (!bookId || !chapterNumber || !verseNumber || !text->is_string())
        return std::nullopt;
    const QString verseText = QString::fromStdString(text->get<std::string>());
    // Trimming serves this test only; the verse keeps its text as received.
    if (verseText.trimmed().isEmpty())
        return std::nullopt;
    return ApiBibleSearchVerse{*bookId, int(*chapterNumber), verseText, int(*verseNumber)};
}

std::optional<ApiBibleSearchPage> readPage(const Json &answer)
{
    // The total is required: without it the page is refused even if it has verses.
    const auto total = readTotal(answer);
    if (!total)
        return std::nullopt;
    ApiBibleSearchPage page{.total = *total};
    const auto verses = answer.find("verses");
    // A missing list gives an empty page, and an unreadable verse is dropped alone. The page can
    // therefore hold fewer verses than were sent, while total stays as reported.
    if (verses != answer.end() && verses->is_array())
        for (const Json &item : *verses)
            if (auto verse = readVerse(item))
                page.verses.append(std::move(*verse));
    return page;
}

} // namespace

ApiBibleSearchService &ApiBibleSearchService::instance()
{
    static ApiBibleSearchService service;
    return service;
}

// _pages and _pageOrder have to be emptied together, since search judges how full the cache is by
// the length of _pageOrder.
void ApiBibleSearchService::resetForTesting()
{
    _pages.clear();
    _pageOrder.clear();
    _counts.clear();
    _unavailable.clear();
}

QCoro::Task<ApiBibleSearchService::Answer> ApiBibleSearchService::_callBibleText(Json body)
{
    if (!SupabaseConfig::isConfigured())
        co_return Answer{.unavailable = UnavailableReason::noAccountServer};
    try {
        const BackendResponse response
            = co_await SupabaseService::instance().client().functions().invoke(kBibleTextFunction, std::move(body));
        // Read inside the try, so an exception from json() is handled like a failed call.
        co_return Answer{.json = response.json()};
    } catch (const std::exception &error) {
        qWarning().noquote() << "[ApiBibleSearchService] search failed:" << error.what();
        co_return Answer{.unavailable = serverFunctionReasonOf(std::current_exception())};
    }
}

// A failure with no known reason arrives with both fields empty. It also removes an older reason,
// and the caller sees it only as a missing result.
std::optional<Json> ApiBibleSearchService::_noted(const QString &bibleId, Answer answer)
{
    if (answer.unavailable)
        _unavailable.insert(bibleId, *answer.unavailable);
    else
        _unavailable.remove(bibleId);
    return std::move(answer.json);
}

std::optional<UnavailableReason> ApiBibleSearchService::unavailable(const QString &bibleId) const
{
    const auto found = _unavailable.constFind(bibleId);
    return found == _unavailable.constEnd() ? std::nullopt : std::optional<UnavailableReason>(*found);
}

QCoro::Task<std::optional<ApiBibleSearchPage>> ApiBibleSearchService::search(QString bibleId, int offset, QString query,
                                                                             std::optional<QString> range)
{
    const QString key = pageKey(bibleId, range, query, offset);
    if (const auto cached = _pages.constFind(key); cached != _pages.constEnd()) {
        ApiBibleSearchPage page = *cached;
        co_return page;
    }
    Answer called = co_await _callBibleText(pageRequest(bibleId, query, offset, range));
    const std::optional<Json> answer = _noted(bibleId, std::move(called));
    if (!answer)
        co_return std::nullopt;
    std::optional<ApiBibleSearchPage> page = readPage(*answer);
    if (!page)
        co_return std::nullopt;
    // Asked again after the await, because another search for the same page may have stored it
    // meanwhile. A key listed twice would take up two places and have its page removed too early.
    if (!_pages.contains(key)) {
        // The page stored first goes first; being read from the cache does not renew it. With 80
        // keys listed, storing another removes the oldest.
        if (_pageOrder.size() >= kCachedPages)
            _pages.remove(_pageOrder.takeFirst());
        _pageOrder.append(key);
    }
    _pages.insert(key, *page);
    // Each offset of a search writes the same count key, so the total of the latest page stands.
    _counts.insert(countKey(bibleId, range, query), page->total);
    co_return page;
}

QCoro::Task<std::optional<int>> ApiBibleSearchService::count(QString bibleId, QString query)
{
    const QString key = countKey(bibleId, std::nullopt, query);
    if (const auto cached = _counts.constFind(key); cached != _counts.constEnd()) {
        const int total = *cached;
        co_return total;
    }
    Answer called = co_await _callBibleText(countRequest(bibleId, query));
    const std::optional<Json> answer = _noted(bibleId, std::move(called));
    if (!answer)
        co_return std::nullopt;
    const std::optional<int> total = readTotal(*answer);
    // An unreadable total is not stored, so the next count asks again. unavailable() gives no
    // reason for it, as the call itself was answered.
    if (total)
        _counts.insert(key, *total);
    co_return total;
}

} // namespace lectorio
