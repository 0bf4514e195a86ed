/*
 * Binds the search to the running program by filling a BibleSearchEnvironment with callables that
 * forward to the shared index cache, the online search service and the given Bible text. It also
 * supplies timers that run on the Qt event loop, where starting, firing and cancelling meet in one
 * table of the timers still pending. The text service is captured by reference, so it must outlive
 * the environment and its copies.
 */
#include "features/bible_search/application/bible_search_environment.h"

#include "services/bible/bible_json_service.h"
#include "services/bible/translation_availability.h"

#include <QHash>
#include <QTimer>

namespace lectorio {
namespace {

// Ids count up from 1 and are not reused, so a stale id finds nothing to cancel. The timers have
// no parent; the destructor deletes those still pending.
class EventLoopSearchTimers final : public BibleSearchTimers {
public:
    Id start(std::chrono::milliseconds delay, std::function<void()> fire) override
    {
        const Id id = ++_last;
        auto *timer = new QTimer;
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, fire = std::move(fire)] {
            // Takes the timer out of the table before fire runs, so a cancel of this id from
            // within fire does nothing.
            cancel(id);
            fire();
        });
        _timers.insert(id, timer);
        timer->start(delay);
        return id;
    }

    void cancel(Id id) override
    {
        if (QTimer *timer = _timers.take(id)) {
            timer->stop();
            // Deletion waits for the event loop because cancel also runs inside this timer's own
            // timeout slot; deleting at once would destroy the lambda that still has to call fire.
            timer->deleteLater();
        }
    }

    ~EventLoopSearchTimers() override
    {
        for (QTimer *timer : std::as_const(_timers))
            delete timer;
    }

private:
    QHash<Id, QTimer *> _timers;
    Id _last = 0;
};

// Gives the id both when the service throws and when it knows no such book.
QString bookNameIn(const BibleJsonService &text, const QString &bookId, const QString &translationId)
{
    try {
        if (const auto book = text.getBookMeta(bookId, translationId))
            return book->name;
    } catch (const std::exception &) {
        // The book list is not loaded: the id stands in.
    }
    return bookId;
}

} // namespace

std::shared_ptr<BibleSearchTimers> makeEventLoopSearchTimers() { return std::make_shared<EventLoopSearchTimers>(); }

BibleSearchEnvironment makeBibleSearchEnvironment(const BibleJsonService &text, std::function<bool()> isOnline,
                                                  std::function<bool(const QString &)> isDownloaded)
{
    // The chips offer the texts the server streams only once it has said so.
    HostedTranslations::instance().ensureAsked();
    // The three delays are not set here and keep their defaults of 150, 450 and 800 ms.
    return BibleSearchEnvironment{
        .isOnline = std::move(isOnline),
        .isDownloaded = std::move(isDownloaded),
        .isReadable = [](const QString &id) { return isReadable(translationAvailability(id, nullptr)); },
        .loadIndex = [](QString id) { return BibleSearchIndexCache::instance().load(std::move(id)); },
        .peekIndex = [](const QString &id) { return BibleSearchIndexCache::instance().peek(id); },
        .holdIndexes = [] { BibleSearchIndexCache::instance().hold(); },
        .letGoOfIndexes = [] { BibleSearchIndexCache::instance().letGo(); },
        .searchOnline =
            [](QString bibleId, QString text, int offset, std::optional<QString> range) {
                // The service takes the offset before the text, unlike this callable.
                return ApiBibleSearchService::instance().search(std::move(bibleId), offset, std::move(text),
                                                                std::move(range));
            },
        .countOnline =
            [](QString bibleId, QString text) {
                return ApiBibleSearchService::instance().count(std::move(bibleId), std::move(text));
            },
        .onlineUnavailable = [](const QString &bibleId) { return ApiBibleSearchService::instance().unavailable(bibleId); },
        .parseReference =
            [&text](const QString &query, const QString &translationId) {
                return parseBibleSearchReference(text, query, translationId);
            },
        .missingChapter =
            [&text](const QString &query, const QString &translationId) {
                return missingBibleSearchChapter(text, query, translationId);
            },
        .bookName = [&text](const QString &bookId,
                            const QString &translationId) { return bookNameIn(text, bookId, translationId); },
        .timers = makeEventLoopSearchTimers(),
    };
}

} // namespace lectorio
