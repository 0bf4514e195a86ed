#pragma once

// The hub's day picks against the local backend: the topic backend (client,
// scripted network, topic files from memory), cross references seeded per
// test, the KJV loaded for verse texts, and empty caches at both ends.

#include "features/analyze/application/featured_verse.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/cross_reference_service.h"
#include "services/daily/daily_verse_pools.h"
#include "services/topics/book_insights_lookup.h"
#include "support/run_task.h"
#include "topic_backend.h"

#include <QDateTime>

namespace lectorio::test {

inline Json analyzeCrossReference(const char *book, int chapter, int verse, const char *target, int targetChapter,
                                  int start, int end, int votes)
{
    return Json{{"source_book", book},   {"source_chapter", chapter},       {"source_verse", verse},
                {"target_book", target}, {"target_chapter", targetChapter}, {"target_verse_start", start},
                {"target_verse_end", end}, {"votes", votes}};
}

// Noon of a local date: the picks of that day.
inline QDateTime analyzeNoonOf(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0));
}

inline PassageRef analyzePassage(const char *bookId, const char *book, int chapter, int verse,
                                 std::optional<int> end = std::nullopt)
{
    return PassageRef{QString::fromLatin1(bookId), QString::fromUtf8(book), chapter, verse, end};
}

class AnalyzeDayRig final {
public:
    AnalyzeDayRig()
    {
        runWithin(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")), std::chrono::seconds(60));
        CrossReferenceService::instance().resetForTesting();
        DailyVersePools::instance().resetForTesting();
    }
    ~AnalyzeDayRig()
    {
        CrossReferenceService::instance().resetForTesting();
        DailyVersePools::instance().resetForTesting();
        setBookInsightsIndexLoader({});
    }
    AnalyzeDayRig(const AnalyzeDayRig &) = delete;
    AnalyzeDayRig &operator=(const AnalyzeDayRig &) = delete;

    void crossReferences(Json rows) { backend.server().seedRows(QStringLiteral("cross_references"), rows); }

    TopicBackend backend;
};

} // namespace lectorio::test
