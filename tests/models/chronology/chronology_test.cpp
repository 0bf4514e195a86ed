/*
 * Checks how Bible years become labels and how eras and pericopes are read, dated and compared.
 * Years count downwards: BC is positive, AD is zero or negative, so the larger number is the
 * earlier year. A slot ending in _data fills a table, and Qt Test runs the slot of the same base
 * name once for each row. Unusable input shows up as a JsonError or as an empty optional, and the
 * tests keep the two apart.
 */
#include "models/chronology/bible_era.h"
#include "models/chronology/pericope.h"
#include "support/json_object.h"
#include "support/test_registry.h"
#include "utils/bible_year.h"

#include <QTest>

using namespace lectorio;

namespace {

using lectorio::test::obj;

// QVERIFY leaves by a bare return and so cannot be used in a function with a result; qFatal ends
// the whole run instead. Input meant to be refused must go straight to Pericope::fromJson.
Pericope pericope(const char *text)
{
    const auto p = Pericope::fromJson(obj(text));
    if (!p)
        qFatal("fixture pericope did not read");
    return *p;
}

// low is the earlier year and so holds the larger number, as in 1000 to 900.
Pericope withYears(std::optional<int> low, std::optional<int> high)
{
    Pericope p;
    p.book = QStringLiteral("genesis");
    p.low = low;
    p.high = high;
    return p;
}

} // namespace

class ChronologyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void yearLabels_data()
    {
        QTest::addColumn<double>("year");
        QTest::addColumn<QString>("label");
        QTest::newRow("BC") << 1446.0 << QStringLiteral("1446 BC");
        // There is no year 0, so 0 and -1 both read as AD 1.
        QTest::newRow("zero is AD 1") << 0.0 << QStringLiteral("AD 1");
        QTest::newRow("minus one is AD 1") << -1.0 << QStringLiteral("AD 1");
        QTest::newRow("AD 30") << -30.0 << QStringLiteral("AD 30");
        // Rounding comes before the choice of era: 0.6 becomes 1 and reads as BC, where cutting
        // off the fraction would give 0 and AD 1.
        QTest::newRow("0.6 rounds to 1 BC") << 0.6 << QStringLiteral("1 BC");
        QTest::newRow("-0.4 rounds to AD 1") << -0.4 << QStringLiteral("AD 1");
    }
    void yearLabels()
    {
        QFETCH(double, year);
        QFETCH(QString, label);
        QCOMPARE(formatBibleYear(year), label);
    }

    void rangeLabels_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("label");
        // An era shared by both ends is written once, after BC years but before AD ones.
        QTest::newRow("both BC") << 1446 << 1406 << QStringLiteral("1446 \u2013 1406 BC");
        QTest::newRow("equal years") << 4 << 4 << QStringLiteral("4 BC");
        QTest::newRow("across the era") << 5 << -30 << QStringLiteral("5 BC \u2013 AD 30");
        QTest::newRow("both AD, one AD") << -30 << -33 << QStringLiteral("AD 30 \u2013 33");
        QTest::newRow("zero reads as 1") << 0 << -33 << QStringLiteral("AD 1 \u2013 33");
    }
    void rangeLabels()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, label);
        QCOMPARE(formatBibleYearRange(first, last), label);
    }

    void eraReadsDefaultsAndWorldEvents()
    {
        // Fractions are cut off, so id 2.9 reads as 2 and year 1200.5 as 1200. The bare text in
        // world is passed over, while the object without an event is kept, which leaves two of the
        // three.
        const auto era = BibleEra::fromJson(obj(R"({"id":2.9,"name":"The Judges","short":"Judges","from":1375,
            "to":1050,"world":[{"year":1200.5,"event":"Bronze Age collapse"},"skip",{"year":1100}]})"));
        QCOMPARE(era.id, 2);
        QCOMPARE(era.shortName, QStringLiteral("Judges"));
        QCOMPARE(era.textShare, 1);
        QCOMPARE(era.reach, 15);
        QVERIFY(era.reading.isEmpty());
        QCOMPARE(era.world.size(), 2);
        QCOMPARE(era.world[0].year, 1200);
        QCOMPARE(era.world[0].event, QStringLiteral("Bronze Age collapse"));
        QVERIFY(era.world[1].event.isEmpty());

        // The cases are a missing short, an id given as text, and a world object without a year.
        // That last one throws, although a world element that is no object is merely skipped.
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)BibleEra::fromJson(obj(R"({"id":1,"name":"N","from":3,"to":1})")));
        QVERIFY_THROWS_EXCEPTION(JsonError,
                                 (void)BibleEra::fromJson(obj(R"({"id":"1","name":"N","short":"S","from":3,"to":1})")));
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)BibleEra::fromJson(obj(
                                                R"({"id":1,"name":"N","short":"S","from":3,"to":1,"world":[{}]})")));
    }

    void fractionOfClampsAndHandlesEmptySpan()
    {
        BibleEra era;
        // The span counts down, so 950 gives (1000 - 950) / 100 = 0.5. Year 2000 would give -10
        // and year -50 would give 10.5, which clamp to 0 and 1.
        era.from = 1000;
        era.to = 900;
        QCOMPARE(era.fractionOf(1000), 0.0);
        QCOMPARE(era.fractionOf(950), 0.5);
        QCOMPARE(era.fractionOf(900), 1.0);
        QCOMPARE(era.fractionOf(2000), 0.0);
        QCOMPARE(era.fractionOf(-50), 1.0);
        // Now the span is 0 and cannot be divided by; the answer is 0 even for a much later year
        // such as 10.
        era.to = 1000;
        QCOMPARE(era.fractionOf(1000), 0.0);
        QCOMPARE(era.fractionOf(10), 0.0);
    }

    void pericopeNeedsPositionsAndBook_data()
    {
        QTest::addColumn<QByteArray>("text");
        // A position needs two elements. These rows make fromJson return an empty optional, not
        // throw.
        QTest::newRow("start of one element") << QByteArray(R"({"book":"genesis","start":[1],"end":[2,3]})");
        QTest::newRow("end missing") << QByteArray(R"({"book":"genesis","start":[1,1]})");
        QTest::newRow("start not a list") << QByteArray(R"({"book":"genesis","start":"1:1","end":[2,3]})");
        QTest::newRow("empty book") << QByteArray(R"({"book":"","start":[1,1],"end":[2,3]})");
        QTest::newRow("book not text") << QByteArray(R"({"book":7,"start":[1,1],"end":[2,3]})");
    }
    void pericopeNeedsPositionsAndBook()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!Pericope::fromJson(json::parseObject(text)));
    }

    void pericopeReadsFields()
    {
        // Verse 1.9 is cut to 1, an era that is no number becomes 1, and a high year given as text
        // counts as missing. Confidence is trimmed before it is compared, or the spaces would hide
        // the disputed mark.
        const auto p = pericope(R"({"book":"1-samuel","start":[17,1.9],"end":[17,58],"title":"  David and Goliath ",
            "era":"x","low":1025,"high":"1020","confidence":" disputed ","genre":"narrative"})");
        QCOMPARE(p.book, QStringLiteral("1-samuel"));
        QCOMPARE(p.startVerse, 1);
        QCOMPARE(p.endVerse, 58);
        QCOMPARE(p.title, QStringLiteral("David and Goliath"));
        QCOMPARE(p.era, 1);
        QCOMPARE(p.low, std::optional<int>(1025));
        QVERIFY(!p.high);
        QVERIFY(p.isDisputed());
        QCOMPARE(p.year(), std::optional<double>(1025));
        QCOMPARE(p.dateLabel(), QStringLiteral("1025 BC"));
        QCOMPARE(p.bookName(), QStringLiteral("1 Samuel"));
        QCOMPARE(p.chapterLabel(), QStringLiteral("1 Samuel 17"));
        QCOMPARE(p.verseLabel(), QStringLiteral("verses 1\u201358"));

        // A start that is a list but holds text throws, unlike a start that is no list at all,
        // which gives an empty optional.
        QVERIFY_THROWS_EXCEPTION(JsonError,
                                 (void)Pericope::fromJson(obj(R"({"book":"genesis","start":["1",1],"end":[2,3]})")));
    }

    void creationCountsAndPrehistory_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("dateLabel");
        QTest::addColumn<bool>("hasPlace");
        QTest::newRow("am range") << QByteArray(R"("am":[2000,2100])")
                                  << QStringLiteral("Years 2000 \u2013 2100 from creation") << true;
        QTest::newRow("am single") << QByteArray(R"("am":1656)") << QStringLiteral("Year 1656 from creation") << true;
        // A creation count is a number or a list of two. This list of one is ignored, and with no
        // years either, nothing is left to date or place it.
        QTest::newRow("am list of one") << QByteArray(R"("am":[1656])") << QStringLiteral("Before the record") << false;
        // Prehistory sets the BC years aside, so they give neither label nor place. A creation
        // count still gives both, as the next row shows.
        QTest::newRow("prehistory with years") << QByteArray(R"("low":4000,"high":3900,"confidence":"prehistory")")
                                               << QStringLiteral("Before the record") << false;
        QTest::newRow("prehistory with years and am")
            << QByteArray(R"("low":4000,"confidence":"prehistory","am":[1,1])")
            << QStringLiteral("Year 1 from creation") << true;
        QTest::newRow("dated range") << QByteArray(R"("low":1446,"high":1406)") << QStringLiteral("1446 \u2013 1406 BC")
                                     << true;
    }
    void creationCountsAndPrehistory()
    {
        QFETCH(QByteArray, extra);
        QFETCH(QString, dateLabel);
        QFETCH(bool, hasPlace);
        // The fixed part ends in a comma and the closing brace follows extra, so a row holds bare
        // members without braces or a leading comma.
        const auto p = Pericope::fromJson(
            json::parseObject(QByteArray(R"({"book":"genesis","start":[1,1],"end":[2,3],)") + extra + "}"));
        QVERIFY(p);
        QCOMPARE(p->dateLabel(), dateLabel);
        QCOMPARE(p->hasPlace(), hasPlace);
    }

    void labelsAcrossChapters()
    {
        // With both years known, year() is their midpoint: (950 + 930) / 2 = 940.
        const auto p = pericope(R"({"book":"song-of-solomon","start":[1,18],"end":[2,16],"low":950,"high":930})");
        QCOMPARE(p.verseLabel(), QStringLiteral("1:18 \u2013 2:16"));
        QCOMPARE(p.chapterLabel(), QStringLiteral("Song Of Solomon 1\u20132"));
        QCOMPARE(p.year(), std::optional<double>(940));
        QCOMPARE(pericope(R"({"book":"jude","start":[1,3],"end":[1,3]})").verseLabel(), QStringLiteral("verse 3"));
    }

    void yearsFromGivesSignedGap_data()
    {
        QTest::addColumn<int>("thisLow");
        QTest::addColumn<int>("thisHigh");
        QTest::addColumn<int>("otherLow");
        QTest::addColumn<int>("otherHigh");
        QTest::addColumn<int>("gap");
        // This one later (smaller numbers): negative.
        QTest::newRow("this wholly later") << 500 << 480 << 1000 << 900 << -400;
        // The gap lies between the nearest ends: here 900 - 500 = 400, and in the row above 500 -
        // 900 = -400.
        QTest::newRow("other wholly later") << 1000 << 900 << 500 << 480 << 400;
        QTest::newRow("share one year") << 1000 << 900 << 900 << 800 << 0;
        QTest::newRow("overlap") << 1000 << 800 << 950 << 850 << 0;
    }
    void yearsFromGivesSignedGap()
    {
        QFETCH(int, thisLow);
        QFETCH(int, thisHigh);
        QFETCH(int, otherLow);
        QFETCH(int, otherHigh);
        QFETCH(int, gap);
        QCOMPARE(withYears(thisLow, thisHigh).yearsFrom(withYears(otherLow, otherHigh)), std::optional<int>(gap));
    }

    void yearsFromWithoutYears()
    {
        QVERIFY(!withYears(std::nullopt, std::nullopt).yearsFrom(withYears(10, 5)));
        // A high year without a low one still counts as undated.
        QVERIFY(!withYears(10, 5).yearsFrom(withYears(std::nullopt, 3)));
        // A missing high year counts as the low one.
        QCOMPARE(withYears(100, std::nullopt).yearsFrom(withYears(300, 200)), std::optional<int>(-100));
    }
};

LECTORIO_TEST(ChronologyTest)
#include "chronology_test.moc"
