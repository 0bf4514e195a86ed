/*
 * Backs the personal link stores with ids from the clock, verse range tests, and reads and writes
 * of text under the current user's key. Reading and setting unreadable text aside log a failure
 * and carry on, so a failed read looks like an empty list, while a failed write throws through to
 * the caller. The key is worked out through the session on each call, not kept.
 */
#include "services/study/personal_links/personal_links_storage.h"

#include "platform/preference_store.h"
#include "services/session/user_session.h"
#include "utils/async.h"

#include <QDebug>

#include <chrono>

namespace lectorio {

namespace {

QString base36(quint64 value)
{
    return QString::number(value, 36);
}

} // namespace

QString personalLinkId(const QString &prefix)
{
    using namespace std::chrono;
    // Shared by every prefix. If the last id used 1000 and the clock still says 1000, or has
    // stepped back to 990, the next id takes 1001.
    static quint64 lastMicros = 0;
    quint64 micros = quint64(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
    // Two links made within one microsecond still get two ids.
    if (micros <= lastMicros)
        micros = lastMicros + 1;
    lastMicros = micros;
    return prefix + base36(micros);
}

bool personalSpanCovers(const PersonalVerseSpan &span, const QString &bookId, int chapter, int verse)
{
    if (span.bookId != bookId || chapter < span.chapterStart || chapter > span.chapterEnd)
        return false;
    // Verses limit only the first and last chapters: a span from 3:16 to 5:2 covers 4:30, but not
    // 3:15 or 5:3.
    if (chapter == span.chapterStart && verse < span.verseStart)
        return false;
    return chapter != span.chapterEnd || verse <= span.verseEnd;
}

bool personalSpansOverlap(const PersonalVerseSpan &a, const PersonalVerseSpan &b)
{
    const auto startOf = [](const PersonalVerseSpan &s) { return std::pair(s.chapterStart, s.verseStart); };
    const auto endOf = [](const PersonalVerseSpan &s) { return std::pair(s.chapterEnd, s.verseEnd); };
    // Pairs compare by chapter, then verse. 1:5 to 1:10 overlaps 1:10 to 2:3, as the second starts
    // no later than the first ends.
    const bool bStartsInA = startOf(a) <= startOf(b) && startOf(b) <= endOf(a);
    const bool aStartsInB = startOf(b) <= startOf(a) && startOf(a) <= endOf(b);
    return bStartsInA || aStartsInB;
}

QString readPersonalRecordsText(const QString &baseKey)
{
    try {
        return PreferenceStore::instance().getString(UserSession::key(baseKey)).value_or(QString());
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[PersonalLinks] could not read ") + baseKey + QStringLiteral(": ")
                + describeException(std::current_exception());
        return {};
    }
}

void keepUnreadablePersonalRecords(const QString &baseKey, const QString &text, const char *logTag)
{
    const QString key = UserSession::key(baseKey);
    // One fixed name per key, so a later backup replaces the earlier one.
    const QString backup = key + QStringLiteral("_unreadable");
    try {
        PreferenceStore::instance().setString(backup, text);
        qWarning().noquote() << QStringLiteral("[%1] skipped unreadable records under ").arg(QLatin1String(logTag)) + key
                + QStringLiteral("; the stored text is kept under ") + backup;
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[%1] could not keep the unreadable records of ").arg(QLatin1String(logTag))
                + key + QStringLiteral(": ") + describeException(std::current_exception());
    }
}

void writePersonalRecords(const QString &baseKey, const Json &list)
{
    PreferenceStore::instance().setString(UserSession::key(baseKey), json::dump(list));
}

} // namespace lectorio
