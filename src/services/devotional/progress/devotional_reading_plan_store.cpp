/*
 * Keeps the book-by-book reading in memory and mirrors it as one JSON object in the preferences.
 * initialize fills the state for one user's namespace, and later writes go to that namespace even
 * if the current user has changed since. startBook, markChapterRead and mergeRemote load first if
 * needed, return early when nothing would change, then alter the fields, await _persist and emit
 * changed. ensurePinnedFor is synchronous and neither loads nor waits. The public coroutines can
 * outlive the store, so they test a QPointer after an await before using members again.
 */
#include "services/devotional/progress/devotional_reading_plan_store.h"

#include "services/devotional/progress/devotional_route_coords.h"
#include "services/devotional/progress/devotional_streak_codec.h"
#include "platform/preference_store.h"
#include "services/bible/bible_canon.h"
#include "services/session/guest_value_merges.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QPointer>

#include <algorithm>

namespace lectorio {
namespace {

const QString kReadingPlanKey = QStringLiteral("devotional_reading_plan");

// A guest's chapters read join the user's plan at a sign-in as the account's
// row would: the further chapter of each book, the guest's book only where the user has none.
std::optional<QString> mergeGuestReadingPlan(const QString &guest, const QString &user)
{
    try {
        Json merged = json::parse(user);
        const Json other = json::parse(guest);
        if (!merged.is_object() || !other.is_object())
            return std::nullopt;
        if (const auto completed = other.find("completed"); completed != other.end() && completed->is_object()) {
            Json &into = merged["completed"];
            if (!into.is_object())
                into = Json::object();
            // Each book keeps its higher number: a guest's 5 replaces the user's 3 but not a 7. A
            // user value that is not a number gives way to the guest's number, and guest values
            // that are not numbers are passed over.
            for (auto it = completed->begin(); it != completed->end(); ++it)
                if (it.value().is_number() && (!into.contains(it.key()) || !into[it.key()].is_number()
                                               || into[it.key()].get<double>() < it.value().get<double>()))
                    into[it.key()] = it.value();
        }
        // A missing key and a null both count as no active book. The user's pin fields stay
        // untouched, since only the two keys handled here are merged.
        if (merged.value("activeBookId", Json()).is_null() && other.contains("activeBookId"))
            merged["activeBookId"] = other["activeBookId"];
        return json::dump(merged);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Must stay below kReadingPlanKey: namespace-scope objects in one file are constructed in order,
// and placed above it this would receive a string not yet constructed.
const GuestValueMergeRegistration kGuestReadingPlanMerge(kReadingPlanKey, mergeGuestReadingPlan);

// Absent and null both mean none. A value of another type throws, which ends _decode at that
// field.
std::optional<QString> readingPlanTextOrNull(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw JsonError(std::string(key) + ": expected string");
    return json::toQString(*it);
}

int readingPlanNumber(const Json &value, const char *what)
{
    if (!value.is_number())
        throw JsonError(std::string(what) + ": expected number");
    // Fractions are cut toward zero, so 3.7 becomes 3.
    return int(value.get<double>());
}

} // namespace

DevotionalReadingPlanStore::DevotionalReadingPlanStore(UserKeys keys, DevotionalClock clock, QObject *parent)
    : DevotionalReadingPlanSyncStore(parent), _keys(std::move(keys)), _clock(std::move(clock))
{
}

DevotionalReadingPlanStore &DevotionalReadingPlanStore::instance()
{
    static DevotionalReadingPlanStore store(UserKeys::session(), devotionalProcessClock());
    return store;
}

QString DevotionalReadingPlanStore::_todayKey() const { return devotionalDateKey(_clock()); }

QCoro::Task<> DevotionalReadingPlanStore::initialize()
{
    QPointer self(this);
    // The number and the namespace are taken before the wait. When two calls overlap, only the
    // latest passes the check below, so a slow earlier call cannot put the previous user's plan
    // over the new one.
    const quint64 generation = ++_loadGeneration;
    const QString ns = _keys.currentNamespace();
    co_await BibleCanon::instance().books();
    // A later initialize (another user) has taken over.
    if (!self || generation != _loadGeneration)
        co_return;
    _namespace = ns;
    _decode(devotionalStoredText(_keys.preferences(), devotionalKeyIn(kReadingPlanKey, ns)));
    _loaded = true;
    Q_EMIT changed();
}

void DevotionalReadingPlanStore::_decode(const std::optional<QString> &text)
{
    _activeBookId.reset();
    _completed.clear();
    _pinnedDayKey.clear();
    _pinnedBookId.reset();
    _pinnedChapter = 0;
    if (!text || text->isEmpty())
        return;
    try {
        const Json object = json::parse(*text);
        if (!object.is_object())
            return;
        _activeBookId = readingPlanTextOrNull(object, "activeBookId");
        if (const auto it = object.find("completed"); it != object.end()) {
            if (!it->is_object())
                return;
            // Filled aside and moved in whole, so one bad entry leaves no half-read map. With
            // {"john": 3, "acts": "x"} the active book is kept, but the counts and the pin stay at
            // their reset values.
            QMap<QString, int> completed;
            for (auto entry = it->begin(); entry != it->end(); ++entry)
                completed.insert(QString::fromStdString(entry.key()), readingPlanNumber(entry.value(), "completed"));
            _completed = std::move(completed);
        }
        _pinnedDayKey = readingPlanTextOrNull(object, "pinnedDayKey").value_or(QString());
        _pinnedBookId = readingPlanTextOrNull(object, "pinnedBookId");
        if (const auto pinned = object.find("pinnedChapter"); pinned != object.end() && !pinned->is_null())
            _pinnedChapter = readingPlanNumber(*pinned, "pinnedChapter");
    } catch (const JsonError &) {
        // What was read before the bad value stays.
    } catch (const nlohmann::json::exception &) {
    }
}

// Writes the whole state each time. The text is finished before the await, so changes made to the
// fields during the write do not alter it.
QCoro::Task<> DevotionalReadingPlanStore::_persist()
{
    Json completed = Json::object();
    for (auto it = _completed.cbegin(); it != _completed.cend(); ++it)
        completed[it.key().toStdString()] = it.value();
    Json out = Json::object();
    out["activeBookId"] = _activeBookId;
    out["completed"] = completed;
    out["pinnedDayKey"] = _pinnedDayKey;
    out["pinnedBookId"] = _pinnedBookId;
    out["pinnedChapter"] = _pinnedChapter;
    PreferenceBatch batch;
    batch.set(devotionalKeyIn(kReadingPlanKey, _namespace), json::dump(out));
    co_await _keys.preferences().writeInBackground(std::move(batch));
}

int DevotionalReadingPlanStore::_nextUnread(const QString &bookId) const
{
    const int count = BibleCanon::instance().chapterCount(bookId);
    if (count == 0)
        return 1;
    // With 3 chapters read the next is 4. A finished book stays on its last chapter: 21 read of 21
    // gives 22, cut back to 21.
    return std::clamp(_completed.value(bookId, 0) + 1, 1, count);
}

std::optional<int> DevotionalReadingPlanStore::chapterForBuild(const QString &dayKey, int level) const
{
    if (!_activeBookId)
        return std::nullopt;
    // The pin counts only when both its day and its book match; a stale one is ignored here
    // without being cleared.
    const int base = _pinnedDayKey == dayKey && _pinnedBookId == _activeBookId ? _pinnedChapter
                                                                               : _nextUnread(*_activeBookId);
    const int count = BibleCanon::instance().chapterCount(*_activeBookId);
    if (count == 0)
        return base;
    // In a 5-chapter book with base 2, level 3 gives chapter 4, and level 6 would give 7 and is
    // held at 5.
    return std::clamp(base + level - 1, 1, count);
}

void DevotionalReadingPlanStore::ensurePinnedFor(const QString &dayKey)
{
    // A pin that already fits is left alone. Without this test a call after a chapter was read
    // would move the day on to the next one.
    if (!_activeBookId || (_pinnedDayKey == dayKey && _pinnedBookId == _activeBookId))
        return;
    _pinnedDayKey = dayKey;
    _pinnedBookId = _activeBookId;
    _pinnedChapter = _nextUnread(*_activeBookId);
    startDetached(_persist());
    Q_EMIT changed();
}

QCoro::Task<> DevotionalReadingPlanStore::startBook(QString bookId)
{
    QPointer self(this);
    if (!_loaded) {
        // Loading has to come first: initialize replaces all the fields, so a book set before it
        // would be lost.
        co_await initialize();
        if (!self)
            co_return;
    }
    // Choosing the active book again keeps its pin and writes nothing.
    if (_activeBookId == bookId)
        co_return;
    _activeBookId = bookId;
    // Today is pinned at once in place of the former book's pin, so the new book's first chapter
    // holds for the day even after it is marked read.
    _pinnedDayKey = _todayKey();
    _pinnedBookId = bookId;
    _pinnedChapter = _nextUnread(bookId);
    co_await _persist();
    if (self)
        Q_EMIT changed();
}

QCoro::Task<> DevotionalReadingPlanStore::markChapterRead(QString bookId, int chapter)
{
    QPointer self(this);
    if (!_loaded) {
        co_await initialize();
        if (!self)
            co_return;
    }
    // The number stands for the furthest chapter read: marking 5 also covers 1 to 4, and marking 3
    // afterwards changes nothing.
    if (_completed.value(bookId, 0) >= chapter)
        co_return;
    _completed[bookId] = chapter;
    co_await _persist();
    if (self)
        Q_EMIT changed();
}

bool DevotionalReadingPlanStore::isBookFinished(const QString &bookId) const
{
    const int count = BibleCanon::instance().chapterCount(bookId);
    // The count > 0 test keeps a book without a chapter count from passing as finished with 0 >=
    // 0.
    return count > 0 && _completed.value(bookId, 0) >= count;
}

QCoro::Task<bool> DevotionalReadingPlanStore::mergeRemote(std::optional<QString> activeBookId,
                                                          QMap<QString, int> completed)
{
    QPointer self(this);
    if (!_loaded) {
        co_await initialize();
        if (!self)
            co_return false;
    }
    bool changedAnything = false;
    for (auto it = completed.cbegin(); it != completed.cend(); ++it) {
        if (_completed.value(it.key(), 0) < it.value()) {
            _completed[it.key()] = it.value();
            changedAnything = true;
        }
    }
    if (!_activeBookId && activeBookId) {
        _activeBookId = activeBookId;
        changedAnything = true;
    }
    // A remote copy that is equal or behind causes no write and no signal.
    if (!changedAnything)
        co_return false;
    co_await _persist();
    if (self)
        Q_EMIT changed();
    co_return true;
}

bool devotionalPassageRead(const DevotionalStep &step, ScriptureReadingMode mode, const DevotionalReadingPlanStore &plan)
{
    if (mode != ScriptureReadingMode::canonical)
        return true;
    const std::optional<DevotionalBookChapter> chapter = devotionalBookChapterOf(step.route);
    // Compares with the furthest chapter read, not with the pin; a book without an entry counts as
    // 0.
    return !chapter || plan.completed().value(chapter->bookId, 0) >= chapter->chapter;
}

} // namespace lectorio
