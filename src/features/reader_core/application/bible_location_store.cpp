/*
 * Keeps the reader's book, chapter and scroll offsets in memory, and writes the newest offset to
 * the user's preferences. initialize loads the stored position and must run again when the user
 * changes, since reads and writes use the keys it captured. saveOffset only marks an offset as
 * pending; flush or flushSettled has to be called to store it.
 */
#include "features/reader_core/application/bible_location_store.h"

#include "platform/preference_store.h"
#include "services/recents/reading_progress_service.h"
#include "utils/json.h"

#include <QDebug>
#include <QPointer>

#include <cmath>
#include <limits>

namespace lectorio {
namespace {

using namespace std::chrono_literals;

const QString kScrollOffsetKey = QStringLiteral("bible_scroll_offset");
constexpr std::chrono::microseconds kSettledSpacing = 3s;

// A steady clock does not jump when the system time is changed, so the spacing between writes
// holds.
std::chrono::microseconds steadyNow()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

struct StoredOffset {
    QString bookId;
    int chapter = 0;
    double offset = 0.0;
};

// Strict: "chapter" an integral number, "offset" a finite number above 0.
std::optional<StoredOffset> decodeStoredOffset(const QString &text)
{
    const Json object = json::parse(text);
    if (!object.is_object())
        return std::nullopt;
    const auto book = object.find("bookId");
    const auto chapter = object.find("chapter");
    const auto offset = object.find("offset");
    if (book == object.end() || !book->is_string() || chapter == object.end() || !chapter->is_number_integer()
        || offset == object.end() || !offset->is_number())
        return std::nullopt;
    const auto chapterValue = chapter->get<qint64>();
    const auto offsetValue = offset->get<double>();
    // Checked in 64 bits before narrowing to int, so an oversized chapter is refused instead of
    // wrapping to another one.
    if (chapterValue < std::numeric_limits<int>::min() || chapterValue > std::numeric_limits<int>::max()
        || !std::isfinite(offsetValue) || offsetValue <= 0.0)
        return std::nullopt;
    return StoredOffset{json::toQString(*book), int(chapterValue), offsetValue};
}

} // namespace

BibleLocationStore::BibleLocationStore(QObject *parent) : BibleLocationStore(UserKeys::session(), steadyNow, parent) {}

BibleLocationStore::BibleLocationStore(UserKeys keys, Clock clock, QObject *parent)
    : QObject(parent), _keys(std::move(keys)), _clock(std::move(clock)), _loadedKeys(_keys)
{
}

// Drops any pending offset, so flush first if it should be kept. Raising the revision also stops a
// write still under way from putting its offset back here if it fails, where it would be stored
// under the new user's key.
QCoro::Task<> BibleLocationStore::initialize()
{
    _pending.reset();
    _lastFlush.reset();
    _bookId.reset();
    _chapter.reset();
    _offsets.clear();
    ++_revision;
    _loadedKeys = _keys.heldToCurrentNamespace();
    std::optional<ReadingProgress> progress;
    try {
        progress = ReadingProgressService(_loadedKeys).load();
    } catch (const std::exception &error) {
        qWarning().noquote() << "[BibleLocationStore] reading progress unreadable:" << error.what();
    }
    if (progress) {
        _bookId = progress->bookId;
        _chapter = progress->chapter;
        // Runs only when progress was loaded. The stored offset keeps its own book and chapter, so
        // if they differ from the progress, offsetFor gives 0 for the current chapter.
        _restoreOffset();
    }
    ++_loads;
    Q_EMIT loaded();
    co_return;
}

// Unlike flush, this catches nothing, so a failing save reaches the caller.
void BibleLocationStore::saveProgress(const QString &bookId, int chapter, const QString &translationId,
                                      std::optional<int> verse) const
{
    ReadingProgressService(_loadedKeys).save(bookId, chapter, translationId, verse);
}

void BibleLocationStore::setLocation(const QString &bookId, int chapter)
{
    _bookId = bookId;
    _chapter = chapter;
}

QString BibleLocationStore::_key(const QString &bookId, int chapter)
{
    return bookId + QLatin1Char('|') + QString::number(chapter);
}

// The map remembers every chapter until the next initialize, but only the latest offset is
// pending, so storage holds one chapter's offset.
void BibleLocationStore::saveOffset(const QString &bookId, int chapter, double offset)
{
    _offsets.insert(_key(bookId, chapter), offset);
    _pending = PendingOffset{bookId, chapter, offset, ++_revision};
}

// Returns 0 for a chapter without a saved offset, the same as for one left at its top.
double BibleLocationStore::offsetFor(const QString &bookId, int chapter) const
{
    return _offsets.value(_key(bookId, chapter), 0.0);
}

QCoro::Task<> BibleLocationStore::flush()
{
    if (!_pending)
        co_return;
    // Taken before the first wait: an overlapping flush finds nothing, and
    // the key is this user's even if another signs in meanwhile.
    const PendingOffset taken = *std::exchange(_pending, std::nullopt);
    // Set before the write, so a failed attempt also counts towards the spacing in flushSettled.
    _lastFlush = _clock();
    // The store may be destroyed while the write is awaited; the handler below checks this pointer
    // before touching members.
    QPointer<BibleLocationStore> self(this);
    try {
        PreferenceStore &preferences = _loadedKeys.preferences();
        Json object = Json::object();
        object["bookId"] = taken.bookId;
        object["chapter"] = taken.chapter;
        object["offset"] = taken.offset;
        PreferenceBatch batch;
        batch.set(_loadedKeys.key(kScrollOffsetKey), json::dump(object));
        co_await preferences.writeInBackground(std::move(batch));
    } catch (const std::exception &error) {
        qWarning().noquote() << "[BibleLocationStore] offset write failed:" << error.what();
        // Put back only if nothing changed meanwhile. If revision 7 was taken and a new offset
        // made it 8, the older value must not return.
        if (self && !self->_pending && self->_revision == taken.revision)
            self->_pending = taken;
    }
}

QCoro::Task<> BibleLocationStore::flushSettled()
{
    // After a flush at 10 s, a call at 12 s returns and leaves the offset pending; one at 13 s
    // writes it. No timer follows up, so a last offset needs another call or a plain flush.
    if (_lastFlush && _clock() - *_lastFlush < kSettledSpacing)
        co_return;
    co_await flush();
}

std::optional<QString> BibleLocationStore::_readPref() const
{
    try {
        return _loadedKeys.preferences().getString(_loadedKeys.key(kScrollOffsetKey));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void BibleLocationStore::_restoreOffset()
{
    const std::optional<QString> text = _readPref();
    if (!text || text->isEmpty())
        return;
    try {
        // Goes into the map without becoming pending, so a restored offset is not written straight
        // back.
        if (const auto stored = decodeStoredOffset(*text))
            _offsets.insert(_key(stored->bookId, stored->chapter), stored->offset);
    } catch (const std::exception &) {
        // A stored value that does not decode restores nothing and stays.
    }
}

} // namespace lectorio
