/*
 * Holds the plan and verse assets to the canon: every book id must be known and every chapter must
 * exist. Both plan tests read the JSON directly and then load the same asset through its service,
 * while the two verse tests go through DailyVersePools alone. Asynchronous calls pass through
 * runToEnd, so each check sees a finished result. Three of the tests build the
 * book-to-chapter-count lookup afresh and measure the assets against it.
 */
#include "services/bible/bible_canon.h"
#include "services/bible/bible_json_service.h"
#include "services/daily/daily_verse_pools.h"
#include "services/daily/mcheyne_plan.h"
#include "services/daily/weekly_reading_plan.h"
#include "services/asset_packs/asset_pack_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QHash>
#include <QSet>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

Json generatedAsset(const QString &path) { return json::parseObject(AssetPacks::loadBuiltIn(path)); }

QHash<QString, int> canonChapterCounts()
{
    QHash<QString, int> counts;
    for (const CanonBook &book : runToEnd(BibleCanon::instance().books()))
        counts.insert(book.id, book.chapterCount);
    return counts;
}

// Makes one set entry per chapter, such as "john 3". The space keeps an id that ends in a digit
// from running into the chapter number.
QString chapterKeyOf(const QString &bookId, qint64 chapter) { return bookId + QLatin1Char(' ') + QString::number(chapter); }

} // namespace

// What the importer's devotional step wrote into the build's assets.
class DevotionalAssetsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneYearPlanCoversTheBible()
    {
        const QHash<QString, int> counts = canonChapterCounts();
        const Json days = generatedAsset(QStringLiteral("assets/devotional/mcheyne_plan.json"))["days"];
        // A fixed 365 entries, so the asset has none of its own for a leap day.
        QCOMPARE(int(days.size()), 365);
        QSet<QString> read;
        for (const Json &day : days) {
            QCOMPARE(int(day.size()), 4);
            for (const Json &reading : day) {
                const QString book = json::requireString(reading, "bookId");
                const qint64 chapter = json::requireInt(reading, "chapter");
                // Checked before the range so that an unknown book is named in the failure. On the
                // const hash, counts[book] would give 0 and fail the next line without saying
                // which book.
                QVERIFY2(counts.contains(book), qPrintable(book));
                QVERIFY(chapter >= 1 && chapter <= counts[book]);
                read.insert(chapterKeyOf(book, chapter));
            }
        }
        // 365 days of 4 readings are 1460, so 271 of them repeat a chapter; the set counts the
        // distinct ones, which must be the whole canon.
        QCOMPARE(read.size(), 1189);
        runToEnd(McheynePlan::instance().ensureLoaded());
        QCOMPARE(McheynePlan::instance().citationsForLoaded(QDate(2025, 1, 1)).first(), QStringLiteral("Genesis 1"));
    }

    void weeklyPlansHaveACellPerWeekday_data()
    {
        QTest::addColumn<QString>("asset");
        QTest::newRow("genre") << "assets/devotional/genre_weekly_plan.json";
        QTest::newRow("new testament") << "assets/devotional/nt_year_plan.json";
        QTest::newRow("psalms and proverbs") << "assets/devotional/psalms_proverbs_plan.json";
    }
    void weeklyPlansHaveACellPerWeekday()
    {
        QFETCH(QString, asset);
        const QHash<QString, int> counts = canonChapterCounts();
        const Json plan = generatedAsset(asset);
        // The weekday list sets the width of the plan: each week, and the track labels where there
        // are any, must have just as many entries.
        const std::size_t columns = plan["weekdays"].size();
        QVERIFY(columns >= 1 && columns <= 7);
        if (plan.contains("trackLabels"))
            QCOMPARE(plan["trackLabels"].size(), columns);
        QCOMPARE(int(plan["weeks"].size()), 52);
        for (const Json &week : plan["weeks"]) {
            QCOMPARE(week.size(), columns);
            for (const Json &cell : week) {
                const QString book = json::requireString(cell, "bookId");
                QVERIFY2(counts.contains(book), qPrintable(book));
                const qint64 first = json::requireInt(cell, "chapter");
                const qint64 end = json::requireInt(cell, "end");
                // The range is inclusive, so a cell for a single chapter has chapter equal to end.
                QVERIFY(first >= 1 && first <= end && end <= counts[book]);
            }
        }
        WeeklyReadingPlan loaded(asset);
        runToEnd(loaded.ensureLoaded());
        // The citations come back for a whole week, one per column, and not one for the day asked.
        QCOMPARE(loaded.citationsForLoaded(QDate(2025, 1, 6)).size(), qsizetype(columns));
    }

    void keyVersesOnePerChapter()
    {
        const QHash<QString, int> counts = canonChapterCounts();
        const QList<DailyVerseRef> keyVerses = runToEnd(DailyVersePools::instance().load(DailyVersePool::wholeCanon));
        QCOMPARE(keyVerses.size(), 1189);
        QSet<QString> chapters;
        for (const DailyVerseRef &ref : keyVerses) {
            // value() gives 0 for an unknown id, so this range also fails for a book outside the
            // canon.
            QVERIFY(ref.chapter >= 1 && ref.chapter <= counts.value(ref.bookId));
            chapters.insert(chapterKeyOf(ref.bookId, ref.chapter));
        }
        // 1189 entries with 1189 distinct keys leave no room for a chapter with two key verses or
        // one with none.
        QCOMPARE(chapters.size(), 1189);
        const DailyVerseRef john3 = runToEnd(DailyVersePools::instance().keyVerseFor(QStringLiteral("john"), 3));
        QCOMPARE(john3.citation, QStringLiteral("John 3:16"));
        const DailyVerseRef jude = runToEnd(DailyVersePools::instance().keyVerseFor(QStringLiteral("jude"), 1));
        // A book of a single chapter is still cited with its chapter number.
        QCOMPARE(jude, (DailyVerseRef{QStringLiteral("jude"), 1, 1, 1, QStringLiteral("Jude 1:1")}));
    }

    void curatedVersesHaveKjvText()
    {
        const QList<DailyVerseRef> curated = runToEnd(DailyVersePools::instance().load(DailyVersePool::curated));
        QVERIFY(curated.size() >= 25);
        auto &bible = BibleJsonService::instance();
        for (const DailyVerseRef &ref : curated) {
            // With start and end swapped, the loop below would run zero times and the entry would
            // pass unread.
            QVERIFY(ref.verseStart <= ref.verseEnd);
            for (int verse = ref.verseStart; verse <= ref.verseEnd; ++verse)
                QVERIFY2(!runToEnd(bible.getVerse(ref.bookId, ref.chapter, verse, QStringLiteral("kjv"))).isEmpty(),
                         qPrintable(ref.citation));
        }
    }
};

LECTORIO_TEST(DevotionalAssetsTest)
#include "devotional_assets_test.moc"
