/*
 * Follows the daily verse from a date to its text. selectDailyVerseRef() gives the key verse of a
 * chapter if one is passed, and otherwise an entry of a pool, chosen by day number without a salt
 * and by a shuffle with one; resolveDailyVerse() turns the reference into text. The pools are read
 * from small fixture files and kept in the shared DailyVersePools, so they are reset around the
 * tests to make each read its own files. The text test uses the built-in KJV instead.
 */
#include "services/bible/bible_json_service.h"
#include "services/daily/daily_verse_pools.h"
#include "services/daily/daily_verse_resolver.h"
#include "services/daily/daily_verse_selection.h"
#include "services/daily/daily_verse_shuffle.h"
#include "support/console_capture.h"
#include "support/fixture_assets.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The order matters, as the tests expect John, Psalms and Romans at index 0, 1 and 2.
const char *kCuratedFixture = R"({"entries": [
  {"bookId": "john", "chapter": 3, "verseStart": 16, "verseEnd": 16, "citation": "John 3:16"},
  {"bookId": "psalms", "chapter": 23, "verseStart": 1, "verseEnd": 1, "citation": "Psalms 23:1"},
  {"bookId": "romans", "chapter": 8, "verseStart": 28, "verseEnd": 28, "citation": "Romans 8:28"}]})";

// John 3 is a range here but a single verse in the curated list, so the citation tells which file
// an answer came from.
const char *kKeyVersesFixture = R"({"entries": [
  {"bookId": "genesis", "chapter": 1, "verseStart": 1, "verseEnd": 1, "citation": "Genesis 1:1"},
  {"bookId": "john", "chapter": 3, "verseStart": 16, "verseEnd": 17, "citation": "John 3:16-17"}]})";

void writeDailyPools(FixtureAssets &assets, const char *curated, const char *keyVerses = kKeyVersesFixture)
{
    assets.write(QStringLiteral("widgets/votd_curated.json"), curated);
    assets.write(QStringLiteral("devotional/chapter_key_verses.json"), keyVerses);
}

// No chapter is passed, so the answer has to come from the pool.
DailyVerseRef pickOn(QDate date, qint64 dayNumber, DailyVersePool pool, std::optional<qint64> salt,
                     DailyVerseSelectOptions options = {})
{
    return runToEnd(selectDailyVerseRef(std::nullopt, date, dayNumber, pool, salt, std::move(options)));
}

bool isPsalm(const DailyVerseRef &ref) { return ref.bookId == QLatin1String("psalms"); }
// Matches no entry, to test a preference that would leave nothing to pick from.
bool isNothing(const DailyVerseRef &) { return false; }

const QDate kPickDay(2025, 4, 6);

} // namespace

class DailyVerseSelectionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { DailyVersePools::instance().resetForTesting(); }
    void cleanup() { DailyVersePools::instance().resetForTesting(); }

    void unsaltedAndSaltedPicks()
    {
        FixtureAssets assets;
        writeDailyPools(assets, kCuratedFixture);
        // 7 mod 3 = 1, which is the second entry.
        QCOMPARE(pickOn(kPickDay, 7, DailyVersePool::curated, std::nullopt).citation, QStringLiteral("Psalms 23:1"));
        // The remainder must not be negative: day -1 gives index 2, whereas -1 % 3 in C++ is -1.
        QCOMPARE(pickOn(kPickDay, -1, DailyVersePool::curated, std::nullopt).citation, QStringLiteral("Romans 8:28"));
        // Without a salt the offset is not used.
        QCOMPARE(pickOn(kPickDay, 7, DailyVersePool::curated, std::nullopt, {.shuffleOffset = 1}).citation,
                 QStringLiteral("Psalms 23:1"));
        const QList<DailyVerseRef> pool = runToEnd(DailyVersePools::instance().load(DailyVersePool::curated));
        for (qint64 offset : {0, 1, 2}) {
            const DailyVerseRef salted = pickOn(kPickDay, 7, DailyVersePool::curated, 41, {.shuffleOffset = offset});
            // The salted index is worked out from the date, the salt, the pool size and the
            // offset; the day number 7 plays no part in it.
            QCOMPARE(salted, pool[shuffledVerseIndex(kPickDay, 41, 3, offset)]);
        }
    }

    void preferNarrowsOnlyTheCuratedPool()
    {
        FixtureAssets assets;
        writeDailyPools(assets, kCuratedFixture);
        // Narrowing leaves a single psalm, so the index is 0 on all three days.
        for (qint64 day = 0; day < 3; ++day)
            QCOMPARE(pickOn(kPickDay, day, DailyVersePool::curated, std::nullopt, {.prefer = isPsalm}).bookId,
                     QStringLiteral("psalms"));
        // With no match the whole pool is used after all, and 2 mod 3 gives Romans 8:28.
        QCOMPARE(pickOn(kPickDay, 2, DailyVersePool::curated, std::nullopt, {.prefer = isNothing}).citation,
                 QStringLiteral("Romans 8:28"));
        QCOMPARE(pickOn(kPickDay, 1, DailyVersePool::wholeCanon, std::nullopt, {.prefer = isPsalm}).citation,
                 QStringLiteral("John 3:16-17"));
    }

    void chapterOfTheDayGivesItsKeyVerse()
    {
        FixtureAssets assets;
        writeDailyPools(assets, kCuratedFixture);
        // A given chapter takes precedence over the pool and the salt, so the range from the key
        // verse file is expected and not the curated John 3:16.
        const DailyVerseRef key = runToEnd(selectDailyVerseRef(DailyChapter{QStringLiteral("john"), 3}, kPickDay, 0,
                                                               DailyVersePool::curated, 9));
        QCOMPARE(key.citation, QStringLiteral("John 3:16-17"));
        // Asked again: the kept map still holds the entry.
        QCOMPARE(runToEnd(DailyVersePools::instance().keyVerseFor(QStringLiteral("john"), 3)), key);
        // A chapter without an entry gets its first verse, with a citation put together from the
        // raw book id.
        const DailyVerseRef made = runToEnd(DailyVersePools::instance().keyVerseFor(QStringLiteral("song-of-solomon"), 4));
        QCOMPARE(made, (DailyVerseRef{QStringLiteral("song-of-solomon"), 4, 1, 1, QStringLiteral("song-of-solomon 4:1")}));
    }

    void emptyPoolGivesJohn316()
    {
        FixtureAssets assets;
        writeDailyPools(assets, R"({"entries": []})");
        ConsoleCapture console;
        // Both ways of picking need a pool size above zero, so each has to end in the fixed verse
        // when there are no entries.
        for (std::optional<qint64> salt : {std::optional<qint64>(), std::optional<qint64>(5)}) {
            const DailyVerseRef ref = pickOn(kPickDay, 4, DailyVersePool::curated, salt);
            QCOMPARE(ref, (DailyVerseRef{QStringLiteral("john"), 3, 16, 16, QStringLiteral("John 3:16")}));
        }
        // One line is logged for each of the two picks, so the message is not held back the second
        // time.
        QCOMPARE(console.linesStartingWith(QStringLiteral("[DailyVersePools] empty pool curated")).size(), 2);
        // John 3:16 is supplied by the selection and is not added to the pool, which stays empty.
        QCOMPARE(runToEnd(DailyVersePools::instance().load(DailyVersePool::curated)).size(), 0);
    }

    void failedLoadsAreNotKept_data()
    {
        QTest::addColumn<QByteArray>("broken");
        // An empty value means that no curated file is written at all.
        QTest::newRow("missing file") << QByteArray();
        QTest::newRow("malformed") << QByteArray(R"({"entries": [)");
        QTest::newRow("entry without citation")
            << QByteArray(R"({"entries": [{"bookId": "john", "chapter": 3, "verseStart": 16, "verseEnd": 16}]})");
        // 3.0 is a real number and not an integer, so the entry is refused instead of being read
        // as chapter 3.
        QTest::newRow("chapter as real") << QByteArray(
            R"({"entries": [{"bookId": "john", "chapter": 3.0, "verseStart": 16, "verseEnd": 16, "citation": "x"}]})");
    }
    void failedLoadsAreNotKept()
    {
        QFETCH(QByteArray, broken);
        FixtureAssets assets;
        if (!broken.isEmpty())
            assets.write(QStringLiteral("widgets/votd_curated.json"), broken);
        QVERIFY(!failureTextOf(selectDailyVerseRef(std::nullopt, kPickDay, 0, DailyVersePool::curated, std::nullopt))
                     .isEmpty());
        // There is no reset between the two picks, so the second one succeeds only if the failure
        // was not kept and the file is read again.
        writeDailyPools(assets, kCuratedFixture);
        QCOMPARE(pickOn(kPickDay, 0, DailyVersePool::curated, std::nullopt).citation, QStringLiteral("John 3:16"));
    }

    // The built-in KJV; the cache of books is the program's, so the failing
    // cases use a book that no translation has.
    void resolvingText()
    {
        auto &bible = BibleJsonService::instance();
        const QString kjv316 = runToEnd(bible.getVerse(QStringLiteral("john"), 3, 16, QStringLiteral("kjv")));
        QVERIFY(kjv316.startsWith(QStringLiteral("For God so loved")));
        const DailyVerseRef one{QStringLiteral("john"), 3, 16, 16, QStringLiteral("John 3:16")};
        QCOMPARE(runToEnd(resolveDailyVerse(&BibleJsonService::instance(), one, QStringLiteral("kjv"))), kjv316);
        // "rv" is a known translation whose files this build does not carry.
        QCOMPARE(runToEnd(resolveDailyVerse(&BibleJsonService::instance(), one, QStringLiteral("rv"))), kjv316);

        const DailyVerseRef range{QStringLiteral("numbers"), 6, 24, 26, QStringLiteral("Numbers 6:24-26")};
        QStringList parts;
        // In a range each verse has its number in front and a space joins the verses, giving 24,
        // its text, 25, its text and so on. The single verse above comes without a number.
        for (int v = 24; v <= 26; ++v)
            parts << QString::number(v) + QLatin1Char(' ')
                         + runToEnd(bible.getVerse(QStringLiteral("numbers"), 6, v, QStringLiteral("kjv")));
        QCOMPARE(runToEnd(resolveDailyVerse(&BibleJsonService::instance(), range, QStringLiteral("RV"))),
                 parts.join(QLatin1Char(' ')));

        // Neither the requested translation nor the KJV has this book, so the citation itself is
        // returned in place of the text, and the task does not fail.
        const DailyVerseRef unreadable{QStringLiteral("no-such-book"), 1, 1, 2, QStringLiteral("Nowhere 1:1-2")};
        QCOMPARE(runToEnd(resolveDailyVerse(&BibleJsonService::instance(), unreadable, QStringLiteral("rv"))),
                 QStringLiteral("Nowhere 1:1-2"));
        QCOMPARE(runToEnd(resolveDailyVerse(&BibleJsonService::instance(), unreadable, QStringLiteral("KJV"))),
                 QStringLiteral("Nowhere 1:1-2"));
    }
};

LECTORIO_TEST(DailyVerseSelectionTest)
#include "daily_verse_selection_test.moc"
