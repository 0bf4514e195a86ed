/*
 * Checks the arithmetic of the rail: ChronologyRailScale turns years and counts into fractions
 * from 0 to 1 and back, and ChronologyRailStops gives each pericope a place of its own to stand
 * at. The scale tests share one worked example whose numbers can be followed by hand. The stop
 * tests leave the scale out and use simple placing functions, so a wrong stop cannot come from a
 * wrong scale.
 */
#include "services/chronology/chronology_rail_scale.h"
#include "services/chronology/chronology_rail_stops.h"
#include "support/test_registry.h"

#include <QTest>

#include <optional>

using namespace lectorio;

namespace {

BibleEra railEra(int id, int from, int to, int share)
{
    BibleEra era;
    era.id = id;
    era.name = QStringLiteral("Era %1").arg(id);
    era.from = from;
    era.to = to;
    era.textShare = share;
    return era;
}

// Eras A {1, 2000 → 1500, share 3} and B {2, 1500 → 1000, share 10} with the count running to 2000.
ChronologyRailScale workedScale(int countSpan = 2000)
{
    // The eras take 3 and 10 units and the counts 7, which makes 20: counts fill 0 to 0.35, the
    // first era 0.35 to 0.5 and the second 0.5 to 1. A span of 0 removes the count segment.
    return ChronologyRailScale({railEra(1, 2000, 1500, 3), railEra(2, 1500, 1000, 10)}, countSpan);
}

// Pericopes whose natural place is the year given (the placer reads years as fractions here).
Pericope placedAt(double place, const char *title)
{
    Pericope p;
    p.book = QStringLiteral("genesis");
    // Years are whole numbers, so a place is kept in thousandths, and stopsOf divides it by 1000
    // again.
    p.low = int(place * 1000);
    p.title = QString::fromLatin1(title);
    return p;
}

ChronologyRailStops stopsOf(const QList<Pericope> &pericopes)
{
    return ChronologyRailStops::build(
        pericopes, [](double year) { return std::optional<double>(year / 1000); },
        [](double) { return std::optional<double>(); });
}

} // namespace

class ChronologyRailScaleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workedExampleTotals()
    {
        const ChronologyRailScale scale = workedScale();
        QCOMPARE(scale.total(), 20);
        QCOMPARE(scale.countEnd(), 0.35);
    }

    void fractionForYear_data()
    {
        QTest::addColumn<double>("year");
        QTest::addColumn<double>("fraction");
        // 1750 is half-way from 2000 to 1500, so it stands at (7 + 1.5) / 20 = 0.425. Years
        // outside the eras are held at the nearer edge: 2500 at 0.35, where the counts end, and
        // 500 at 1.
        QTest::newRow("inside the first era") << 1750.0 << 0.425;
        QTest::newRow("boundary year belongs to the earlier era") << 1500.0 << 0.5;
        QTest::newRow("older than every era") << 2500.0 << 0.35;
        QTest::newRow("after the last era") << 500.0 << 1.0;
        QTest::newRow("first year of the first era") << 2000.0 << 0.35;
        QTest::newRow("last year of the last era") << 1000.0 << 1.0;
    }
    void fractionForYear()
    {
        QFETCH(double, year);
        QFETCH(double, fraction);
        const auto answer = workedScale().fractionForYear(year);
        QVERIFY(answer);
        QVERIFY2(qAbs(*answer - fraction) < 1e-9, qPrintable(QString::number(*answer)));
    }

    void countAndYearsBackFromFractions()
    {
        const ChronologyRailScale scale = workedScale();
        QCOMPARE(scale.fractionForCount(1), 0.0);
        QCOMPARE(scale.fractionForCount(2000), 0.35);
        // 0.45 is unit 9, which is 2 of the 3 units into the first era: 2000 - 500 * 2 / 3 is
        // about 1666.67.
        QVERIFY(qAbs(*scale.yearForFraction(0.45) - 1666.6667) < 1e-3);
        QCOMPARE(scale.yearForFraction(0.2), std::nullopt);
        // Counts start at 1, so 0.2 gives 1 + 1999 * 0.2 / 0.35, about 1143.29. A year and a count
        // exclude each other: each has an answer only on its own part of the rail.
        QVERIFY(qAbs(*scale.countForFraction(0.2) - 1143.2857) < 1e-3);
        QCOMPARE(scale.countForFraction(0.5), std::nullopt);
        QCOMPARE(scale.yearForFraction(1.0), 1000.0);
        // A fraction past the rail's end stays on the last era's last year.
        QCOMPARE(scale.yearForFraction(1.5), 1000.0);
    }

    void erasAtFractions()
    {
        const ChronologyRailScale scale = workedScale();
        // 0.1 lies among the counts, before any era begins, and is answered with the first era.
        QCOMPARE(scale.eraAtFraction(0.1)->id, 1);
        QCOMPARE(scale.eraAtFraction(0.45)->id, 1);
        QCOMPARE(scale.eraAtFraction(0.9)->id, 2);
        QCOMPARE(ChronologyRailScale({}, 2000).eraAtFraction(0.5), std::nullopt);
    }

    void segmentsOfAWindow()
    {
        const auto segments = workedScale().segments(0.3, 0.6);
        QCOMPARE(segments.size(), 3);
        QCOMPARE(segments[0].era, std::nullopt);
        QCOMPARE(segments[1].era->id, 1);
        QCOMPARE(segments[2].era->id, 2);
        // Positions are relative to the window, which is 0.3 wide: the counts end at (0.35 - 0.3)
        // / 0.3 = 1/6 and the first era at (0.5 - 0.3) / 0.3 = 2/3. The outer segments are cut off
        // at the window's edges, and the count segment is the one without an era.
        const double expected[][2] = {{0, 1.0 / 6}, {1.0 / 6, 2.0 / 3}, {2.0 / 3, 1}};
        for (int i = 0; i < 3; ++i) {
            QVERIFY(qAbs(segments[i].start - expected[i][0]) < 1e-9);
            QVERIFY(qAbs(segments[i].end - expected[i][1]) < 1e-9);
        }
        QVERIFY(workedScale().segments(0.5, 0.5).isEmpty());
        QVERIFY(workedScale().segments(0.6, 0.3).isEmpty());
        QVERIFY(ChronologyRailScale({}, 0).segments(0, 1).isEmpty());
    }

    void withoutCountsThereIsNoCountSegment()
    {
        const ChronologyRailScale scale = workedScale(0);
        // Only 3 + 10 units remain, so the first era starts at 0 and no fraction has a count.
        QCOMPARE(scale.total(), 13);
        QCOMPARE(scale.countEnd(), 0.0);
        QCOMPARE(scale.fractionForYear(2000), 0.0);
        QCOMPARE(scale.fractionForCount(5), std::nullopt);
        QCOMPARE(scale.countForFraction(0), std::nullopt);
        const auto segments = scale.segments(0, 1);
        QCOMPARE(segments.size(), 2);
        QCOMPARE(segments[0].era->id, 1);
    }

    void withoutErasNothingIsPlaced()
    {
        // Counts alone do not make a rail: without eras even a count within the span has no place.
        const ChronologyRailScale scale({}, 2000);
        QCOMPARE(scale.fractionForYear(1500), std::nullopt);
        QCOMPARE(scale.fractionForCount(10), std::nullopt);
        QCOMPARE(scale.yearForFraction(0.5), std::nullopt);
    }

    void stopsSpreadSharedPlacesOverTheirCell()
    {
        const ChronologyRailStops stops = stopsOf({placedAt(0.6, "d"), placedAt(0.425, "b"), placedAt(0.2, "a"),
                                                   placedAt(0.425, "c")});
        QStringList titles;
        for (const Pericope &p : stops.pericopes())
            titles << p.title;
        QCOMPARE(titles, QStringList({"a", "b", "c", "d"}));
        // Cells meet half-way between neighbouring places: 0.2, 0.425 and 0.6 give borders at
        // 0.3125 and 0.5125. "a" stands in the middle of 0 to 0.3125. "b" and "c" share the cell
        // from 0.3125 to 0.5125 in two halves, in the order they were given, and stand at 0.3625
        // and 0.4625.
        const QList<double> expected{0.15625, 0.3625, 0.4625, 0.75625};
        QCOMPARE(stops.fractions().size(), 4);
        for (int i = 0; i < 4; ++i)
            QVERIFY2(qAbs(stops.fractions()[i] - expected[i]) < 1e-9, qPrintable(QString::number(stops.fractions()[i])));
        // "c" has the same year as "b", so the stop must be found by the pericope itself and not
        // by its year.
        QVERIFY(qAbs(*stops.fractionOf(stops.pericopes()[2]) - 0.4625) < 1e-9);
    }

    void nearestStop()
    {
        const ChronologyRailStops stops = stopsOf({placedAt(0.2, "a"), placedAt(0.425, "b"), placedAt(0.425, "c"),
                                                   placedAt(0.6, "d")});
        // Stops at 0.25 and 0.75: exactly half-way answers the earlier one.
        const ChronologyRailStops pair = stopsOf({placedAt(0.75, "late"), placedAt(0.25, "early")});
        QCOMPARE(pair.fractions(), QList<double>({0.25, 0.75}));
        QCOMPARE(pair.at(0.5)->title, QStringLiteral("early"));
        QCOMPARE(pair.at(0.5000001)->title, QStringLiteral("late"));
        // "b" stands at 0.3625 and "c" at 0.4625, so 0.45 is nearer to "c" although both belong to
        // 0.425. Fractions outside 0 to 1 answer the first or the last stop.
        QCOMPARE(stops.at(0.37)->title, QStringLiteral("b"));
        QCOMPARE(stops.at(0.45)->title, QStringLiteral("c"));
        QCOMPARE(stops.at(-1)->title, QStringLiteral("a"));
        QCOMPARE(stops.at(2)->title, QStringLiteral("d"));
        QCOMPARE(stopsOf({}).at(0.5), std::nullopt);
    }

    void anUndatedUncountedPericopeHasNoStop()
    {
        Pericope undated;
        undated.book = QStringLiteral("job");
        const ChronologyRailStops stops = stopsOf({undated, placedAt(0.5, "a")});
        QCOMPARE(stops.pericopes().size(), 1);
        QCOMPARE(stops.fractionOf(undated), std::nullopt);
        // The pericope without a place takes no part in the cells either: the other one has the
        // whole rail as its cell and stands in the middle.
        QCOMPARE(stops.fractions().first(), 0.5);
    }
};

LECTORIO_TEST(ChronologyRailScaleTest)
#include "chronology_rail_scale_test.moc"
