#pragma once

#include "features/bible_search/application/bible_search_index_cache.h"
#include "features/bible_search/application/bible_search_reference.h"
#include "services/bible/online/api_bible_search_service.h"

#include "services/downloads/unavailable_reason.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class BibleJsonService;

// One-shot delays of the search; tests drive them by a clock of their own.
class BibleSearchTimers {
public:
    using Id = std::uint64_t;
    virtual ~BibleSearchTimers() = default;
    virtual Id start(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
    // Nothing for an id that fired or was cancelled already.
    virtual void cancel(Id id) = 0;
};

// Timers on the event loop.
[[nodiscard]] std::shared_ptr<BibleSearchTimers> makeEventLoopSearchTimers();

// Everything the search controller asks of the program, injected.
struct BibleSearchEnvironment final {
    std::function<bool()> isOnline;
    std::function<bool(const QString &translationId)> isDownloaded;
    // Whether the translation can be read here, by the choosers' rule; unset: every one can.
    std::function<bool(const QString &translationId)> isReadable;
    std::function<QCoro::Task<BibleSearchIndexPtr>(QString translationId)> loadIndex;
    std::function<BibleSearchIndexPtr(const QString &translationId)> peekIndex;
    // Held by a search while it is open, so that the indexes go once no search is; unset: nothing is held.
    std::function<void()> holdIndexes;
    std::function<void()> letGoOfIndexes;
    std::function<QCoro::Task<std::optional<ApiBibleSearchPage>>(QString bibleId, QString text, int offset,
                                                                 std::optional<QString> range)>
        searchOnline;
    std::function<QCoro::Task<std::optional<int>>(QString bibleId, QString text)> countOnline;
    // Why the online service's last answer for the Bible id was not had; unset: no reason is known.
    std::function<std::optional<UnavailableReason>(const QString &bibleId)> onlineUnavailable;
    std::function<std::optional<BibleSearchReference>(const QString &text, const QString &translationId)> parseReference;
    // The chapter a reference names that its book lacks; none for any other text.
    std::function<std::optional<BibleSearchMissingChapter>(const QString &text, const QString &translationId)>
        missingChapter;
    // The translation's name of the book; the id itself when it is not known.
    std::function<QString(const QString &bookId, const QString &translationId)> bookName;
    std::chrono::milliseconds localDebounce{150};
    std::chrono::milliseconds onlineDebounce{450};
    std::chrono::milliseconds countDelay{800};
    std::shared_ptr<BibleSearchTimers> timers;
};

// The program's environment: the index cache, the online search service,
// the Bible text service, event-loop timers and the two tests given.
[[nodiscard]] BibleSearchEnvironment makeBibleSearchEnvironment(const BibleJsonService &text,
                                                                std::function<bool()> isOnline,
                                                                std::function<bool(const QString &)> isDownloaded);

} // namespace lectorio
