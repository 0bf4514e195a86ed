/*
 * Exercises the parsers and loaders of the bundled reading data: variation units, scroll coverage,
 * Septuagint verse maps and Rotherham notes. The parsers are fed fixtures or inline JSON directly,
 * which shows what malformed input is dropped and what throws. The loaders run against
 * FixtureAssets, where a file is written between two loads to see whether the first result was
 * kept. BookReadings and RotherhamNotes keep the empty result of a missing file, while
 * LxxVersification reads again after a missing or damaged file and DssCoverage after a damaged
 * one. That state outlives a single test, so the loaders are reset around each one.
 */
#include "editions_fixtures.h"
#include "features/insights/application/book_readings.h"
#include "features/insights/application/dss_coverage.h"
#include "features/insights/application/rotherham_notes.h"
#include "features/insights/application/versification_maps.h"
#include "support/console_capture.h"
#include "support/fixture_assets.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QRegularExpression>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

Json fixtureJson(const QString &relative) { return json::parse(editionsFixture(relative)); }

// Keeps the order of the scrolls, so comparing the result with a list checks the sorting as well
// as the labels.
QStringList displaysOf(const QList<DssScroll> &scrolls)
{
    QStringList out;
    for (const DssScroll &scroll : scrolls)
        out.append(scroll.display());
    return out;
}

} // namespace

class EditionDataFilesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init before and cleanup after each test function. Without the reset, a result
    // kept by one test would be returned to the next, which expects its own files to be read.
    void init() { resetEditionLoaders(); }
    void cleanup() { resetEditionLoaders(); }

    void readingsKeepNumberedChaptersAndTheirUnits()
    {
        const BookReadings readings = BookReadings::fromJson(fixtureJson(QStringLiteral("readings/john.json")));
        QVERIFY(readings.isNewTestament());
        QCOMPARE(readings.units.keys(), QList<int>{1});
        QCOMPARE(readings.units.value(1).keys(), (QList<int>{1, 3, 4, 5}));
        // A verse without units and a chapter that does not exist both give an empty list, so a
        // caller need not check for the key first.
        QVERIFY(readings.unitsFor(1, 2).isEmpty());
        QVERIFY(readings.unitsFor(9, 1).isEmpty());

        const VariationUnit unit = readings.unitsFor(1, 3).first();
        QCOMPARE(unit.base, QStringLiteral("οὐδὲ ἕν"));
        QCOMPARE(unit.witnesses, (QStringList{"WH", "Treg", "NIV"}));
        QCOMPARE(unit.alternatives.first().gloss, std::optional<QString>(QStringLiteral("nothing")));
        // WH is among the witnesses of the base text and does not count as differing; RP is not
        // among them and does.
        QVERIFY(unit.differsFor(QStringLiteral("RP")));
        QVERIFY(!unit.differsFor(QStringLiteral("WH")));
        // An alternative without a gloss holds nullopt, which stays distinct from a gloss with
        // text.
        QCOMPARE(readings.unitsFor(1, 5).first().alternatives.first().gloss, std::nullopt);

        const QList<AltReading> fourth = readings.unitsFor(1, 4).first().alternatives;
        QVERIFY(fourth[0].isOmission());
        QVERIFY(!fourth[1].isOmission());
        // An em dash omits for the classification, not here; nor does a padded dash.
        QVERIFY(!(AltReading{QStringLiteral("\u2014"), {}, std::nullopt}.isOmission()));
        QVERIFY(!(AltReading{QStringLiteral(" \u2013 "), {}, std::nullopt}.isOmission()));
        // A lone hyphen does count as an omission.
        QVERIFY((AltReading{QStringLiteral("-"), {}, std::nullopt}.isOmission()));
    }

    void readingsSkipWhatHasTheWrongShape()
    {
        // Wrongly shaped parts are dropped one by one instead of failing the book. Chapter 2 goes
        // because it is not an object. In chapter 3, verse 1 goes because it is not a list and "x"
        // because it is not a number; verse 2 stays with an empty list, and verse 4 loses the bare
        // 5 but keeps its object.
        const BookReadings readings = BookReadings::fromJson(json::parse(QStringLiteral(R"({
            "source": 7,
            "units": {
                "2": "not an object",
                "3": {"1": "not a list", "2": [], "x": [{"base": "x"}],
                      "4": [5, {"base": 12, "with": "WH", "alt": [{"with": ["RP", 3]}, "x"]}]}
            }})")));
        // Numbers are accepted where text is expected: the source 7 becomes "7" and the base 12
        // becomes "12".
        QCOMPARE(readings.source, QStringLiteral("7"));
        QVERIFY(!readings.isNewTestament());
        QCOMPARE(readings.units.keys(), QList<int>{3});
        QCOMPARE(readings.units.value(3).keys(), (QList<int>{2, 4}));
        QVERIFY(readings.unitsFor(3, 2).isEmpty());
        const QList<VariationUnit> units = readings.unitsFor(3, 4);
        QCOMPARE(units.size(), 1);
        QCOMPARE(units[0].base, QStringLiteral("12"));
        // A bare string under "with" gives no witnesses; it is not read as a list of one. Inside a
        // proper list, as in the alternative below, the number 3 becomes the witness "3".
        QVERIFY(units[0].witnesses.isEmpty());
        QCOMPARE(units[0].alternatives.size(), 1);
        // The alternative has no text of its own and is kept with an empty string, while the bare
        // "x" beside it is dropped.
        QCOMPARE(units[0].alternatives[0].text, QString());
        QCOMPARE(units[0].alternatives[0].witnesses, (QStringList{"RP", "3"}));
        // A root that is not an object gives empty readings and does not throw.
        QVERIFY(BookReadings::fromJson(json::parse(QStringLiteral("[1]"))).isEmpty());
    }

    void aMissingReadingsFileStaysEmptyForTheProcess()
    {
        FixtureAssets assets;
        // This load finds no file, and its empty result is kept. The file written next is
        // therefore ignored until resetForTesting forgets that result.
        QVERIFY(runToEnd(BookReadings::load(QStringLiteral("john"))).isEmpty());
        assets.write(QStringLiteral("readings/john.json"), editionsFixture(QStringLiteral("readings/john.json")));
        QVERIFY(runToEnd(BookReadings::load(QStringLiteral("john"))).isEmpty());
        BookReadings::resetForTesting();
        // The four entries are verses 1, 3, 4 and 5 of chapter 1.
        QCOMPARE(runToEnd(BookReadings::load(QStringLiteral("john"))).units.value(1).size(), 4);
        // A book id that could leave the folder reads nothing.
        QVERIFY(runToEnd(BookReadings::load(QStringLiteral("../readings/john"))).isEmpty());
    }

    // Readings are made for the New Testament: a book without them (the Old Testament's) is no
    // fault and logs nothing; a damaged file still says so.
    void aBookWithoutReadingsLogsNothing()
    {
        FixtureAssets assets;
        // The capture has to exist before the loads, or their log lines would be missed.
        ConsoleCapture console;
        QVERIFY(runToEnd(BookReadings::load(QStringLiteral("genesis"))).isEmpty());
        QVERIFY(console.linesStartingWith(QStringLiteral("[BookReadings]")).isEmpty());
        assets.write(QStringLiteral("readings/mark.json"), QByteArrayLiteral("{ not json"));
        QVERIFY(runToEnd(BookReadings::load(QStringLiteral("mark"))).isEmpty());
        // Absent and damaged files both return empty readings, so the log line is what tells them
        // apart. Exactly one is expected for a failed load.
        QCOMPARE(console.linesStartingWith(QStringLiteral("[BookReadings] no readings for mark")).size(), 1);
    }

    void scrollsPreservingAVerseListManuscriptsFirst()
    {
        const DssCoverage coverage = DssCoverage::fromJson(fixtureJson(QStringLiteral("readings/dss_coverage.json")));
        const QString genesis = QStringLiteral("genesis");
        // 4Q252 has no siglum and shows its id; it only quotes, so it comes last.
        QCOMPARE(displaysOf(coverage.scrollsAt(genesis, 1, 1)),
                 (QStringList{QStringLiteral("4QGen\u1D47"), QStringLiteral("4QGen\u1D4D"), QStringLiteral("4Q252")}));
        QCOMPARE(displaysOf(coverage.scrollsAt(genesis, 1, 3)), QStringList{QStringLiteral("4Q252")});
        // At 1:3 the only scroll left is the one that quotes, so a caller cannot assume that the
        // first entry is a manuscript.
        QVERIFY(!coverage.scrollsAt(genesis, 1, 3).first().isManuscript);
        // An uncovered chapter and an unknown book both give an empty list.
        QVERIFY(coverage.scrollsAt(genesis, 2, 1).isEmpty());
        QVERIFY(coverage.scrollsAt(QStringLiteral("exodus"), 1, 1).isEmpty());
        // The range of one item is skipped, the others kept.
        QCOMPARE(coverage.books.value(genesis).at(2).ranges.size(), 1);
    }

    void coverageThatCannotBeReadIsTriedAgain()
    {
        // Unlike the readings, coverage rejects the whole document for some errors: ranges given
        // as text, and a range bound given as text, both throw JsonError.
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)DssCoverage::fromJson(json::parse(
                                                QStringLiteral(R"({"books": {"genesis": [{"id": "a", "ranges": "1"}]}})"))));
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)DssCoverage::fromJson(json::parse(QStringLiteral(
                                                R"({"books": {"genesis": [{"id": "a", "ranges": [[1, "2", 3]]}]}})"))));
        // Other slips are tolerated. The bare 5 is dropped, "a" is kept although its ranges are
        // null, and exodus is left out because its value is an object and not a list.
        const DssCoverage lenient = DssCoverage::fromJson(json::parse(QStringLiteral(
            R"({"books": {"genesis": [5, {"id": "a", "ranges": null}, {"id": "b", "ranges": [[1, 2.9, 3]]}], "exodus": {}}})")));
        QCOMPARE(lenient.books.keys(), QStringList{QStringLiteral("genesis")});
        QCOMPARE(lenient.books.value(QStringLiteral("genesis")).size(), 2);
        // Fractions are cut off, not rounded: 2.9 becomes verse 2.
        QCOMPARE(lenient.books.value(QStringLiteral("genesis")).at(1).ranges.first().firstVerse, 2);

        FixtureAssets assets;
        assets.write(QStringLiteral("readings/dss_coverage.json"),
                     R"({"books": {"genesis": [{"id": "a", "ranges": [["x", 1, 2]]}]}})");
        // The loader turns the parse error into empty coverage and does not keep it. The next load
        // reads the replaced file without a reset in between.
        QVERIFY(runToEnd(DssCoverage::load()).books.isEmpty());
        assets.write(QStringLiteral("readings/dss_coverage.json"),
                     editionsFixture(QStringLiteral("readings/dss_coverage.json")));
        QCOMPARE(runToEnd(DssCoverage::load()).books.value(QStringLiteral("genesis")).size(), 3);
    }

    void siglaRaiseTheirCaretRuns_data()
    {
        QTest::addColumn<QString>("siglum");
        QTest::addColumn<QString>("display");
        QTest::newRow("one letter") << QStringLiteral("4QSam^a") << QStringLiteral("4QSam\u1D43");
        QTest::newRow("inside a word") << QStringLiteral("4QpaleoExod^m") << QStringLiteral("4QpaleoExod\u1D50");
        // An upper-case letter does not open a raised run, so the caret itself stays in the text.
        QTest::newRow("upper case stays") << QStringLiteral("4QJer^A") << QStringLiteral("4QJer^A");
        QTest::newRow("letters and digits") << QStringLiteral("11QPs^a2") << QStringLiteral("11QPs\u1D43\u00B2");
        // The run "qr" is taken as a whole, so its caret goes even though q stays as it is and
        // only r is raised.
        QTest::newRow("q has no raised form") << QStringLiteral("X^qr") << QStringLiteral("Xq\u02B3");
        // A run ends at the space, and each caret opens its own.
        QTest::newRow("two runs") << QStringLiteral("a^b c^d") << QStringLiteral("a\u1D47 c\u1D48");
        QTest::newRow("none") << QStringLiteral("1QIsa") << QStringLiteral("1QIsa");
    }

    void siglaRaiseTheirCaretRuns()
    {
        QFETCH(QString, siglum);
        QFETCH(QString, display);
        QCOMPARE(displaySiglum(siglum), display);
    }

    void septuagintMapTellsAMissingKeyFromOneMappedToNothing()
    {
        const LxxVersification map =
            parseLxxVersification(QString::fromUtf8(editionsFixture(QStringLiteral("readings/lxx_versification.json"))));
        const auto genesis = map.books.value(QStringLiteral("genesis"));
        // The four keys are 1:2, 31:55, 2:4 and 2:5. Verse 2:6 is listed as unreliable and has no
        // mapping here.
        QCOMPARE(genesis.size(), 4);
        QCOMPARE(genesis.value(QStringLiteral("1:2"))->bookId, QStringLiteral("genesis"));
        // A verse can move into another chapter: 31:55 maps to 32:1.
        QCOMPARE(genesis.value(QStringLiteral("31:55"))->chapter, 32);
        QCOMPARE(genesis.value(QStringLiteral("31:55"))->verse, 1);
        // The values are optionals, and value() also returns an empty one for an absent key. Only
        // contains() tells a verse mapped to nothing from one that has no entry.
        QVERIFY(genesis.contains(QStringLiteral("2:4")) && !genesis.value(QStringLiteral("2:4")));
        // A chapter written as text maps the key to nothing.
        QVERIFY(genesis.contains(QStringLiteral("2:5")) && !genesis.value(QStringLiteral("2:5")));
        QVERIFY(!genesis.contains(QStringLiteral("1:1")));
        QCOMPARE(map.unreliable.value(QStringLiteral("genesis")), QSet<QString>{QStringLiteral("2:6")});

        // The third item of a mapping names the target book, as in 10:1. A number in that place
        // (10:2) or a lone number (10:3) keeps the key but maps it to nothing.
        const LxxVersification other = parseLxxVersification(QStringLiteral(
            R"({"books": {"psalms": {"10:1": [9, 22, "psalms-lxx"], "10:2": [9, 23, 4], "10:3": [1]}, "x": 3},
                "unreliable": {"psalms": ["10:4", 5], "job": "10:5"}})"));
        const auto psalms = other.books.value(QStringLiteral("psalms"));
        QCOMPARE(psalms.value(QStringLiteral("10:1"))->bookId, QStringLiteral("psalms-lxx"));
        QVERIFY(!psalms.value(QStringLiteral("10:2")));
        QVERIFY(!psalms.value(QStringLiteral("10:3")));
        // The number 5 in the list becomes the key "5", whereas job is left out because its value
        // is text and not a list.
        QCOMPARE(other.unreliable.value(QStringLiteral("psalms")), (QSet<QString>{"10:4", "5"}));
        QVERIFY(!other.unreliable.contains(QStringLiteral("job")));
        // Valid JSON of the wrong kind gives an empty map, but broken JSON throws.
        QVERIFY(parseLxxVersification(QStringLiteral("[]")).books.isEmpty());
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)parseLxxVersification(QStringLiteral("{")));
    }

    void mapsThatCannotBeReadAreTriedAgain()
    {
        FixtureAssets assets;
        QVERIFY(runToEnd(LxxVersification::load()).books.isEmpty());
        assets.write(QStringLiteral("readings/lxx_versification.json"), "{");
        // The expected warning has to be announced before the load that logs it. QtTest fails the
        // test if the message never comes, so this also proves that the damaged file is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("LxxVersification.*load failed")));
        QVERIFY(runToEnd(LxxVersification::load()).books.isEmpty());
        assets.write(QStringLiteral("readings/lxx_versification.json"),
                     editionsFixture(QStringLiteral("readings/lxx_versification.json")));
        // Neither the missing nor the damaged file was remembered, so the third load succeeds
        // without a reset.
        QCOMPARE(runToEnd(LxxVersification::load()).books.size(), 1);
    }

    void rotherhamNotesAreAllItsOwnAndKeepNoEmptyNote()
    {
        const BsbTextBasis notes =
            parseRotherhamNotes(QString::fromUtf8(editionsFixture(QStringLiteral("readings/rotherham_versions.json"))));
        const QList<TextBasisNote> exodus = notes.notesFor(QStringLiteral("exodus"), 1, 11);
        QCOMPARE(exodus.size(), 1);
        QCOMPARE(exodus.first().source, TextBasisSource::rotherham);
        QVERIFY(notes.notesFor(QStringLiteral("exodus"), 1, 12).isEmpty());
        // The verse is absent from the map itself, so code that walks the keys does not meet a
        // verse without notes.
        QVERIFY(!notes.books.value(QStringLiteral("exodus")).value(1).contains(12));

        FixtureAssets assets;
        QVERIFY(runToEnd(RotherhamNotes::load()).books.isEmpty());
        // A missing file is not read again.
        assets.write(QStringLiteral("readings/rotherham_versions.json"),
                     editionsFixture(QStringLiteral("readings/rotherham_versions.json")));
        QVERIFY(runToEnd(RotherhamNotes::load()).books.isEmpty());
    }
};

LECTORIO_TEST(EditionDataFilesTest)
#include "edition_data_files_test.moc"
