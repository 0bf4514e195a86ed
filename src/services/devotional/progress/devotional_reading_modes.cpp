/*
 * Turns a reading mode, a date and a level into a book and chapter, along two paths.
 * dailyChapterResolver answers at once from the plans' readingForLoaded and packs its inputs into
 * a function the caller can keep, while resolveCanonicalChapter is a coroutine that awaits
 * readingFor. Both ask weeklyPlanForMode whether a weekly plan applies, and both get the
 * book-by-book chapter from the reading plan store's chapterForBuild. The two stores are only read
 * here.
 */
#include "services/devotional/progress/devotional_reading_modes.h"

#include "services/devotional/progress/devotional_profile_store.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "services/devotional/progress/devotional_streak_codec.h"
#include "services/bible/bible_canon.h"
#include "services/daily/mcheyne_plan.h"
#include "services/daily/weekly_reading_plan.h"

namespace lectorio {

WeeklyReadingPlan *weeklyPlanForMode(ScriptureReadingMode mode)
{
    switch (mode) {
    case ScriptureReadingMode::genreWeekly:
        return &WeeklyReadingPlan::genreWeekly();
    case ScriptureReadingMode::ntYear:
        return &WeeklyReadingPlan::ntYear();
    case ScriptureReadingMode::psalmsProverbs:
        return &WeeklyReadingPlan::psalmsProverbs();
    default:
        return nullptr;
    }
}

std::optional<DevotionalChapter> currentCanonicalChapter(const DevotionalProfileStore &profiles,
                                                         const DevotionalReadingPlanStore &plan, const QDate &today)
{
    const std::optional<QString> book = plan.activeBookId();
    if (profiles.profile().readingMode != ScriptureReadingMode::canonical || !book)
        return std::nullopt;
    // Level 1 adds nothing to the base, so this is today's pinned chapter, or the next unread one
    // when today has no pin.
    const std::optional<int> chapter = plan.chapterForBuild(devotionalDateKey(today), 1);
    if (!chapter)
        return std::nullopt;
    return DevotionalChapter{*book, *chapter};
}

DevotionalChapter projectCanonicalChapter(const DevotionalChapter &chapter, int days)
{
    const BibleCanon &canon = BibleCanon::instance();
    // Today, a past day and a book the canon does not know give the chapter back unchanged, so the
    // loop below starts from a known book.
    if (days <= 0 || !canon.byId(chapter.bookId))
        return chapter;
    QString bookId = chapter.bookId;
    int n = chapter.chapter + days;
    int count = canon.chapterCount(bookId);
    // John 20 plus 3 days makes n = 23; John has 21 chapters, so 2 remain and the result is
    // chapter 2 of the following book. A count of 0 ends the loop with n as it stands.
    while (count > 0 && count < n) {
        n -= count;
        // Past the last book: around to the first.
        std::optional<CanonBook> next = canon.nextAfter(bookId);
        if (!next)
            next = canon.first();
        bookId = next->id;
        count = next->chapterCount;
    }
    return DevotionalChapter{bookId, n};
}

std::optional<DailyChapterResolver> dailyChapterResolver(const DevotionalProfileStore &profiles,
                                                         const DevotionalReadingPlanStore &plan, const QDate &today)
{
    const DevotionalProfile profile = profiles.profile();
    if (profile.readingMode == ScriptureReadingMode::mcheyne) {
        const std::optional<QDate> start = profile.mcheynePlanStartDate();
        // The start date is captured by value, so a kept resolver goes on using it after the
        // profile changes.
        return DailyChapterResolver([start](const QDate &date) {
            return McheynePlan::instance().readingForLoaded(date, 1, start);
        });
    }
    if (WeeklyReadingPlan *weekly = weeklyPlanForMode(profile.readingMode)) {
        const std::optional<QDate> start = profile.weeklyPlanStartDate();
        return DailyChapterResolver(
            [weekly, start](const QDate &date) { return weekly->readingForLoaded(date, 1, start); });
    }
    if (profile.readingMode == ScriptureReadingMode::canonical) {
        const std::optional<DevotionalChapter> current = currentCanonicalChapter(profiles, plan, today);
        if (!current)
            return std::nullopt;
        // The chapter and today are fixed when the resolver is made: tomorrow gives one chapter
        // on, and dates before today give today's chapter. A change in the plan shows only in a
        // newly made resolver.
        return DailyChapterResolver([chapter = *current, today](const QDate &date) {
            return std::optional(projectCanonicalChapter(chapter, int(today.daysTo(date))));
        });
    }
    return std::nullopt;
}

QCoro::Task<std::optional<DevotionalChapter>> resolveCanonicalChapter(QString dayKey, int track,
                                                                      std::optional<QDate> mcheyneStart,
                                                                      ScriptureReadingMode mode,
                                                                      std::optional<QDate> weeklyStart,
                                                                      const DevotionalReadingPlanStore *plan)
{
    // A key that does not parse gives no chapter in any mode, even canonical, which otherwise uses
    // just the key's text.
    const std::optional<QDate> date = devotionalParseDateKey(dayKey);
    if (!date)
        co_return std::nullopt;
    if (mode == ScriptureReadingMode::mcheyne) {
        const PlanReading reading = co_await McheynePlan::instance().readingFor(*date, track, mcheyneStart);
        co_return reading;
    }
    if (WeeklyReadingPlan *weekly = weeklyPlanForMode(mode)) {
        const std::optional<PlanReading> reading = co_await weekly->readingFor(*date, track, weeklyStart);
        co_return reading;
    }
    // The plan may be null, which gives no chapter. It is read as it stands, without loading it,
    // so a plan with no active book also ends in none.
    if (mode == ScriptureReadingMode::canonical && plan) {
        const std::optional<QString> book = plan->activeBookId();
        const std::optional<int> chapter = plan->chapterForBuild(dayKey, track);
        if (book && chapter)
            co_return DevotionalChapter{*book, *chapter};
    }
    co_return std::nullopt;
}

} // namespace lectorio
