/*
 * Checks how the JSON text of a score map becomes a HymnScoreMap, and how that map turns a
 * position in a recording into a pass and a fraction of the score. The parsing tests add keys to a
 * small valid map or write a whole one, and separate errors that reject the map from those that
 * only lose a key. The timing tests fill in the fields directly and call the resolving methods
 * without any JSON. Last, parsed maps are handed to HymnVersePlan to see when a recording can be
 * looped for its verses.
 */
#include "services/hymns/playback/hymn_verse_plan.h"
#include "services/hymns/playback/hymn_score_map.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// A readable map with one system of two rows and the extra keys given (a JSON object's inner text).
QString scoreMapText(const QString &extra = {})
{
    // The object is left open so that extra keys can go inside it before the brace is added. Its
    // one system has two rows, which is where a verse count of 2 comes from when no usable
    // verseCount is given.
    QString text = QStringLiteral(R"({"format": "hymn-scoremap-v1", "w": 2000, "h": 900,
        "systems": [{"y": 10, "h": 300, "rows": [{"y": 200, "h": 40}, {"y": 240, "h": 40}]}],
        "cursor": [{"f": 0, "x": 100, "sys": 0}])");
    if (!extra.isEmpty())
        text += QStringLiteral(", ") + extra;
    return text + QLatin1Char('}');
}

// Stops the whole run and prints the extra keys if they don't parse, so the tests below can use
// the map without checking. Only keys that leave the map readable belong here.
HymnScoreMap parsedMap(const QString &extra)
{
    const auto map = _parseScoreMap(scoreMapText(extra));
    if (!map)
        qFatal("fixture map did not parse: %s", qPrintable(extra));
    return *map;
}

// Leaves systems and cursor empty, since working out a position uses only the timing fields.
HymnScoreMap timingOnlyMap(std::optional<qint64> passMs, QList<qint64> timedFor, QList<qint64> passStarts = {})
{
    HymnScoreMap map;
    map.passMs = passMs;
    map.timedFor = std::move(timedFor);
    map.passStarts = std::move(passStarts);
    return map;
}

} // namespace

// Every test builds its own map and nothing is kept between them, so they can run in any order.
class HymnScoreMapTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A missing or mistyped value in any of these keys rejects the whole map, even deep inside a
    // system, row or cursor column. Keys that are merely dropped when wrong are covered by the
    // next test.
    void unreadableMapsGiveNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no text") << QString();
        QTest::newRow("not json") << "{\"format\": ";
        QTest::newRow("another format") << R"({"format": "hymn-scoremap-v2", "w": 1, "h": 1})";
        QTest::newRow("no format") << R"({"w": 1, "h": 1})";
        QTest::newRow("an array") << R"([{"format": "hymn-scoremap-v1", "w": 1, "h": 1}])";
        QTest::newRow("no w") << R"({"format": "hymn-scoremap-v1", "h": 1})";
        QTest::newRow("w as text") << R"({"format": "hymn-scoremap-v1", "w": "1", "h": 1})";
        QTest::newRow("f as text") << R"({"format": "hymn-scoremap-v1", "w": 1, "h": 1, "cursor": [{"f": "0", "x": 1, "sys": 0}]})";
        QTest::newRow("cursor without sys") << R"({"format": "hymn-scoremap-v1", "w": 1, "h": 1, "cursor": [{"f": 0, "x": 1}]})";
        // The same kind of mistake in passMs costs only that key, so the two durations must not
        // share one way of reading.
        QTest::newRow("durationMs as text") << R"({"format": "hymn-scoremap-v1", "w": 1, "h": 1, "durationMs": "5"})";
        QTest::newRow("verseCount as bool") << R"({"format": "hymn-scoremap-v1", "w": 1, "h": 1, "verseCount": true})";
        QTest::newRow("systems as object") << R"({"format": "hymn-scoremap-v1", "w": 1, "h": 1, "systems": {}})";
        QTest::newRow("system not an object") << R"({"format": "hymn-scoremap-v1", "w": 1, "h": 1, "systems": [3]})";
        QTest::newRow("system x as text") << R"({"format": "hymn-scoremap-v1", "w": 1, "h": 1, "systems": [{"y": 0, "h": 1, "x": "2"}]})";
        QTest::newRow("row without h") << R"({"format": "hymn-scoremap-v1", "w": 1, "h": 1, "systems": [{"y": 0, "h": 1, "rows": [{"y": 0}]}]})";
        QTest::newRow("row n as text") << R"({"format": "hymn-scoremap-v1", "w": 1, "h": 1, "systems": [{"y": 0, "h": 1, "rows": [{"y": 0, "h": 1, "n": "1"}]}]})";
    }
    void unreadableMapsGiveNothing()
    {
        QFETCH(QString, text);
        // A null QString stands for having no text at all and is passed as an empty optional. The
        // other rows are passed as text.
        QVERIFY(!_parseScoreMap(text.isNull() ? std::optional<QString>() : text));
    }

    // Bad values for passMs and space leave the map readable: passMs becomes unset and space goes
    // back to 180.
    void lenientKeysKeepTheMap_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<std::optional<qint64>>("passMs");
        QTest::addColumn<double>("space");
        QTest::newRow("negative passMs") << R"("passMs": -5)" << std::optional<qint64>() << 180.0;
        QTest::newRow("passMs as text") << R"("passMs": "60000")" << std::optional<qint64>() << 180.0;
        // passMs is rounded, so 59999.5 gives 60000, while durationMs is cut off at the decimal
        // point, as the next test shows.
        QTest::newRow("rounded passMs") << R"("passMs": 59999.5)" << std::optional<qint64>(60000) << 180.0;
        QTest::newRow("space 0") << R"("space": 0)" << std::optional<qint64>() << 180.0;
        QTest::newRow("space as text") << R"("space": "12")" << std::optional<qint64>() << 180.0;
        QTest::newRow("space kept") << R"("space": 96.5)" << std::optional<qint64>() << 96.5;
    }
    void lenientKeysKeepTheMap()
    {
        QFETCH(QString, extra);
        QFETCH(std::optional<qint64>, passMs);
        QFETCH(double, space);
        const HymnScoreMap map = parsedMap(extra);
        QCOMPARE(map.passMs, passMs);
        QCOMPARE(map.space, space);
        QCOMPARE(map.w, 2000.0);
    }

    // One map with odd but acceptable values in many places. The checks below tell which are cut
    // off, which are rounded, which fall back to a default and which are skipped.
    void readsEveryKeyAsWritten()
    {
        const auto map = _parseScoreMap(QStringLiteral(R"({"format": "hymn-scoremap-v1", "w": 1200.5, "h": 800,
            "durationMs": 49999.9, "noteFraction": null, "loopMs": 0, "bpm": 92.5, "audioPasses": 2.9,
            "passStarts": [0, 61000.4, "x", 122000.6], "timedFor": "180000",
            "systems": [{"y": 10, "h": 300, "x": 40, "w": 1100, "shared": 1,
                         "rows": [{"y": 200, "h": 40, "x": 80, "n": 1.7}, {"y": 240, "h": 40, "n": null}]},
                        {"y": 400, "h": 300, "x": null, "rows": null, "shared": true}],
            "cursor": [{"f": 0, "x": 100, "sys": 1.9, "n": [[100, 210], [100], "x", [101, "y"], [102, 220, 5]]},
                       {"f": 0.5, "x": 300, "sys": 0, "n": 4}]})"));
        QVERIFY(map);
        QCOMPARE(map->w, 1200.5);
        // 49999.9 loses its fraction and is not rounded up to 50000.
        QCOMPARE(map->durationMs, qint64(49999));
        // A null counts as a missing key and gives the default of 1.0.
        QCOMPARE(map->noteFraction, 1.0);
        // A loop point of 0 means none, so callers don't have to tell 0 from unset.
        QCOMPARE(map->loopMs, std::nullopt);
        QCOMPARE(map->bpm, std::optional<double>(92.5));
        QCOMPARE(map->declaredAudioPasses, std::optional<int>(2));
        // Entries are rounded one by one, 61000.4 to 61000 and 122000.6 to 122001, and the text
        // "x" is skipped without losing the rest.
        QCOMPARE(map->passStarts, QList<qint64>({0, 61000, 122001}));
        // A text where a list belongs gives an empty list, not a rejected map.
        QVERIFY(map->timedFor.isEmpty());
        QCOMPARE(map->systems.size(), 2);
        const ScoreSystem &first = map->systems[0];
        QCOMPARE(first.x, 40.0);
        QCOMPARE(first.w, 1100.0);
        // Only a JSON true counts; the number 1 leaves the flag off.
        QVERIFY(!first.shared);
        // A row number of 1.7 is cut to 1, a null one stays unset and a missing x becomes 0.
        QCOMPARE(first.rows, QList<VerseRow>({{.y = 200, .h = 40, .x = 80, .n = 1}, {.y = 240, .h = 40, .x = 0, .n = {}}}));
        QVERIFY(map->systems[1].shared);
        QVERIFY(map->systems[1].rows.isEmpty());
        QCOMPARE(map->cursor[0].sys, 1);
        // A head needs two numbers. [100] is too short, "x" is no pair and [101, "y"] has a text
        // in it, so all three are dropped; the third value of [102, 220, 5] is ignored.
        QCOMPARE(map->cursor[0].heads, QList<NoteHead>({{100, 210}, {102, 220}}));
        QVERIFY(map->cursor[1].heads.isEmpty());
        QCOMPARE(map->verseCount(), 2);
        QVERIFY(map->isUsable());
    }

    // The width is the median distance between neighbouring columns of one system, taking the
    // higher middle value when the count is even. The steps 150 and 170 give 170; the step from
    // 420 to 90 crosses into system 1 and is left out.
    void columnWidthIsTheUpperMedianWithinASystem_data()
    {
        QTest::addColumn<QString>("cursor");
        QTest::addColumn<double>("width");
        QTest::newRow("two steps in system 0")
            << R"([{"f": 0, "x": 100, "sys": 0}, {"f": 0.1, "x": 250, "sys": 0}, {"f": 0.2, "x": 420, "sys": 0}, {"f": 0.3, "x": 90, "sys": 1}])"
            << 170.0;
        // With no two neighbours in the same system there is no step to measure, so the default of
        // 700 applies.
        QTest::newRow("no pair") << R"([{"f": 0, "x": 100, "sys": 0}, {"f": 0.5, "x": 90, "sys": 1}])" << 700.0;
        QTest::newRow("none") << "[]" << 700.0;
        // The steps are -50, 100 and 20, sorted -50, 20, 100, so the median is 20. Dropping the
        // negative step would give 100, and using its size would give 50.
        QTest::newRow("odd count, negative step kept")
            << R"([{"f": 0, "x": 100, "sys": 0}, {"f": 0.1, "x": 50, "sys": 0}, {"f": 0.2, "x": 150, "sys": 0}, {"f": 0.3, "x": 170, "sys": 0}])"
            << 20.0;
    }
    void columnWidthIsTheUpperMedianWithinASystem()
    {
        QFETCH(QString, cursor);
        QFETCH(double, width);
        const auto map = _parseScoreMap(QStringLiteral(R"({"format": "hymn-scoremap-v1", "w": 1, "h": 1, "cursor": )")
                                        + cursor + QLatin1Char('}'));
        QVERIFY(map);
        QCOMPARE(map->columnWidth, width);
    }

    // A verseCount of 0 is treated as missing and 3.8 is cut to 3. Without a usable count the rows
    // of the first system decide, and without systems the answer is 1.
    void verseCountFallsBackToTheFirstSystemsRows()
    {
        QCOMPARE(parsedMap(R"("verseCount": 0)").verseCount(), 2);
        QCOMPARE(parsedMap(R"("verseCount": 3.8)").verseCount(), 3);
        const auto fourRows = _parseScoreMap(QStringLiteral(R"({"format": "hymn-scoremap-v1", "w": 1, "h": 1,
            "systems": [{"y": 0, "h": 1, "rows": [{"y": 0, "h": 1}, {"y": 1, "h": 1}, {"y": 2, "h": 1}, {"y": 3, "h": 1}]}]})"));
        QCOMPARE(fourRows->verseCount(), 4);
        QCOMPARE(_parseScoreMap(QStringLiteral(R"({"format": "hymn-scoremap-v1", "w": 1, "h": 1})"))->verseCount(), 1);
    }

    void rollKeepsOnlyWellFormedNotesAndSyllables()
    {
        const HymnScoreMap map = parsedMap(QStringLiteral(R"("roll": {"notes": [[0, 500, 60, 0], [1000, 1000, 60, 0],
            [0, 500, 62, 0, "x"], [500, 1000, 62, 0], [1000, 1500.4, 64, 1], [1500, 2000, 65, 0], [2000, 2500, 67.2, 0],
            [2500, 3000, 69, 0], [3000], "n"],
            "syl": [[[0, "Tis"], [4.4, "brow"], [5, "past"], [-1, "neg"], ["1", "x"], [1, 2]], "none", [[1, "and"]]]})"));
        QVERIFY(map.roll);
        const HymnNoteRoll &roll = *map.roll;
        // Six of ten entries remain. Refused are the note that ends where it starts, the one with
        // five values, the one with a single value and the bare text.
        QCOMPARE(roll.notes.size(), 6);
        QCOMPARE(roll.notes[2], (RollNote{.startMs = 1000, .endMs = 1500, .pitch = 64, .voice = 1}));
        QCOMPARE(roll.syllables.size(), 3);
        // Syllables point at the accepted notes, numbered 0 to 5 here. 4.4 is cut to 4 and 5 is
        // the last valid index; the negative index, the index given as text and the syllable that
        // is a number are dropped.
        QCOMPARE(roll.syllables[0], QList<RollSyllable>({{0, "Tis"}, {4, "brow"}, {5, "past"}}));
        // An unreadable verse keeps an empty place in the list. Removing it would move the third
        // verse's syllables onto the second.
        QVERIFY(roll.syllables[1].isEmpty());
        QCOMPARE(roll.syllables[2], QList<RollSyllable>({{1, "and"}}));
        QCOMPARE(roll.pitches, QList<int>({60, 62, 64, 65, 67, 69}));
    }

    // Five notes allow the indexes 0 to 4, so "gone" at 5 is skipped and "fifth" at 4.4 goes to 4.
    void rollOutOfRangeSyllableIsSkipped()
    {
        const auto roll = HymnNoteRoll::tryParse(Json::parse(
            R"({"notes": [[0,1,60,0],[1,2,61,0],[2,3,62,0],[3,4,63,0],[4,5,64,0]], "syl": [[[5, "gone"], [4.4, "fifth"]]]})"));
        QVERIFY(roll);
        QCOMPARE(roll->syllables, QList<QList<RollSyllable>>({{{4, "fifth"}}}));
    }

    void invalidRollsGiveNoRollButKeepTheMap_data()
    {
        QTest::addColumn<QString>("roll");
        QTest::newRow("not an object") << "[]";
        QTest::newRow("no notes") << R"({"syl": []})";
        QTest::newRow("notes not an array") << R"({"notes": {}})";
        // Both entries are refused, one for having no length and one for its fifth value. A roll
        // left without notes counts as no roll.
        QTest::newRow("no accepted note") << R"({"notes": [[1000, 1000, 60, 0], [0, 500, 62, 0, "x"]]})";
    }
    void invalidRollsGiveNoRollButKeepTheMap()
    {
        QFETCH(QString, roll);
        const HymnScoreMap map = parsedMap(QStringLiteral("\"roll\": ") + roll);
        QVERIFY(!map.roll);
    }

    // Only the pitch class matters, which is the pitch modulo 12. The first row has classes 10, 3
    // and 6 and the second 6 and 1, so class 6 appears in both and doesn't settle the matter by
    // itself. With no black keys at all the answer is flats.
    void flatsOrSharps_data()
    {
        QTest::addColumn<QList<int>>("pitches");
        QTest::addColumn<bool>("flats");
        QTest::newRow("Bb Eb Gb") << QList<int>{70, 63, 66} << true;
        QTest::newRow("F# C#") << QList<int>{66, 61} << false;
        QTest::newRow("C E G") << QList<int>{60, 64, 67} << true;
        // In C++ -2 % 12 is -2, so the remainder has to be brought into 0 to 11 before it is
        // recognised as class 10.
        QTest::newRow("negative pitch is class 10") << QList<int>{-2, 3} << true;
    }
    void flatsOrSharps()
    {
        QFETCH(QList<int>, pitches);
        QFETCH(bool, flats);
        QList<RollNote> notes;
        for (const int pitch : pitches)
            notes.push_back({.startMs = 0, .endMs = 1, .pitch = pitch, .voice = 0});
        QCOMPARE(HymnNoteRoll::_prefersFlats(notes), flats);
    }

    void passesInARecording_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<qint64>("audioMs");
        QTest::addColumn<int>("passes");
        // The file is 3.4 times the duration of one pass. Two passes leave 1.7 durations for each
        // and three leave about 1.13; two is the expected choice.
        QTest::newRow("ratio 1.7 wins") << R"("durationMs": 50000, "verseCount": 3)" << qint64(170000) << 2;
        // At 0.6 of a duration the file is too short for even one full pass, so the answer falls
        // back to 1.
        QTest::newRow("every ratio skipped") << R"("durationMs": 50000, "verseCount": 3)" << qint64(30000) << 1;
        // A declared count is used as it stands, although this file would be far too short for
        // four passes.
        QTest::newRow("declared") << R"("durationMs": 50000, "verseCount": 3, "audioPasses": 4)" << qint64(30000) << 4;
        QTest::newRow("one verse") << R"("durationMs": 50000, "verseCount": 1)" << qint64(170000) << 1;
        QTest::newRow("no duration") << R"("verseCount": 3)" << qint64(170000) << 1;
    }
    void passesInARecording()
    {
        QFETCH(QString, extra);
        QFETCH(qint64, audioMs);
        QFETCH(int, passes);
        QCOMPARE(parsedMap(extra).audioPassesFor(audioMs), passes);
    }

    // The limit of 400 ms is inclusive on both sides: 180400 and 179600 match, 180401 doesn't. A
    // matching length is not enough without passMs, as the last check shows.
    void timingAppliesWithin400Ms()
    {
        const HymnScoreMap map = timingOnlyMap(60000, {180000});
        QVERIFY(map.isTimedFor(180400));
        QVERIFY(map.isTimedFor(179600));
        QVERIFY(!map.isTimedFor(180401));
        QVERIFY(!timingOnlyMap(std::nullopt, {180000}).isTimedFor(180000));
    }

    void evenPeriod_data()
    {
        QTest::addColumn<QList<qint64>>("starts");
        QTest::addColumn<std::optional<qint64>>("period");
        QTest::newRow("one start") << QList<qint64>{0} << std::optional<qint64>();
        // The gaps are 61000 and 61040. They differ by 40, which is still accepted, and the result
        // is the first gap, not the average of 61020.
        QTest::newRow("even within 40") << QList<qint64>{0, 61000, 122040} << std::optional<qint64>(61000);
        QTest::newRow("41 off") << QList<qint64>{0, 61000, 122041} << std::optional<qint64>();
        // Equal starts give a gap of 0, which is no usable period.
        QTest::newRow("not rising") << QList<qint64>{500, 500} << std::optional<qint64>();
    }
    void evenPeriod()
    {
        QFETCH(QList<qint64>, starts);
        QFETCH(std::optional<qint64>, period);
        QCOMPARE(timingOnlyMap(60000, {}, starts)._evenPeriod(), period);
    }

    // With at least two listed starts the pass follows from them; otherwise the position is
    // divided by passMs. In both cases the fraction is the time into the pass over passMs, held at
    // 1 at most.
    void timedPositionsResolveToTheirPass_data()
    {
        QTest::addColumn<QList<qint64>>("starts");
        QTest::addColumn<int>("passes");
        QTest::addColumn<qint64>("positionMs");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("pass");
        const QList<qint64> even{0, 61000, 122000};
        // The even gap of 61000 suggests a fourth start at 183000. 190000 is 7000 ms into it, so
        // pass 4 is returned although the caller passed 3.
        QTest::newRow("a pass beyond the listed ones") << even << 3 << qint64(190000) << 7000.0 / 60000 << 4;
        QTest::newRow("inside the second") << even << 3 << qint64(91000) << 0.5 << 2;
        // The first pass is measured from 0 and not from its listed start: 30000 / 60000 is 0.5,
        // where counting from 3000 would give 0.45.
        QTest::newRow("before the second start") << QList<qint64>{3000, 61000} << 3 << qint64(30000) << 0.5 << 1;
        QTest::newRow("rest of a pass clamps to 1") << QList<qint64>{0, 70000} << 2 << qint64(65000) << 1.0 << 1;
        // One start gives no gap to go by, so its 500 is not used: 150000 / 60000 is 2.5, which is
        // halfway through the third pass.
        QTest::newRow("single start: by passMs") << QList<qint64>{500} << 3 << qint64(150000) << 0.5 << 3;
        QTest::newRow("no starts, one pass") << QList<qint64>{} << 1 << qint64(150000) << 1.0 << 1;
        // 200000 / 60000 would lie in a fourth pass, but the caller allows two, so the cursor
        // rests at the end of the second.
        QTest::newRow("no starts, clamped to the last pass") << QList<qint64>{} << 2 << qint64(200000) << 1.0 << 2;
    }
    void timedPositionsResolveToTheirPass()
    {
        QFETCH(QList<qint64>, starts);
        QFETCH(int, passes);
        QFETCH(qint64, positionMs);
        QFETCH(double, fraction);
        QFETCH(int, pass);
        // The timed length equals the audio length passed below; otherwise the listed starts would
        // not apply.
        const HymnScoreMap map = timingOnlyMap(60000, {244000}, starts);
        const auto [gotFraction, gotPass] = map.resolvePlayback(passes, positionMs, 244000);
        QCOMPARE(gotPass, pass);
        QVERIFY2(qAbs(gotFraction - fraction) < 1e-9, qPrintable(QString::number(gotFraction)));
    }

    void aPassTooCloseToTheEndIsNotAssumed()
    {
        // 183000 + 61000 is not before 250000 - 30500: the fourth pass runs on.
        const HymnScoreMap map = timingOnlyMap(60000, {250000}, {0, 61000, 122000, 183000});
        // A fifth start would fall at 244000, past the limit of 219500. The position therefore
        // stays in the pass that began at 183000, and 66000 / 60000 is held at 1.
        QCOMPARE(map.resolvePlayback(4, 249000, 250000), (std::pair<double, int>{1.0, 4}));
    }

    // Without timing for the file, each pass gets an equal share of it, and the cursor crosses the
    // score during the first noteFraction of that share. With 0.8, position 40000 of 100000 gives
    // 0.4 / 0.8 = 0.5, and from 80000 on the cursor rests at 1.
    void untimedPositionsSplitTheFileEvenly_data()
    {
        QTest::addColumn<double>("noteFraction");
        QTest::addColumn<int>("passes");
        QTest::addColumn<qint64>("positionMs");
        QTest::addColumn<qint64>("audioMs");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("pass");
        QTest::newRow("cursor rests at the end") << 0.8 << 1 << qint64(90000) << qint64(100000) << 1.0 << 1;
        QTest::newRow("travels over 80 %") << 0.8 << 1 << qint64(40000) << qint64(100000) << 0.5 << 1;
        // A note fraction of 0 can't be divided by and counts as the whole share, so a quarter of
        // the file gives 0.25.
        QTest::newRow("non-positive note fraction") << 0.0 << 1 << qint64(25000) << qint64(100000) << 0.25 << 1;
        // Each share is 30000 ms, so 50000 lies 20000 into the second.
        QTest::newRow("second of three") << 1.0 << 3 << qint64(50000) << qint64(90000) << 20000.0 / 30000 << 2;
        // Dividing gives exactly 3, which would start a fourth pass; the result has to stay at the
        // end of the third.
        QTest::newRow("at the end") << 1.0 << 3 << qint64(90000) << qint64(90000) << 1.0 << 3;
        // An audio length of 0 has no shares to divide by, so the answer is the start of the first
        // pass.
        QTest::newRow("empty file") << 1.0 << 3 << qint64(0) << qint64(0) << 0.0 << 1;
    }
    void untimedPositionsSplitTheFileEvenly()
    {
        QFETCH(double, noteFraction);
        QFETCH(int, passes);
        QFETCH(qint64, positionMs);
        QFETCH(qint64, audioMs);
        QFETCH(double, fraction);
        QFETCH(int, pass);
        HymnScoreMap map;
        map.noteFraction = noteFraction;
        const auto [gotFraction, gotPass] = map.resolvePlayback(passes, positionMs, audioMs);
        QCOMPARE(gotPass, pass);
        QVERIFY2(qAbs(gotFraction - fraction) < 1e-9, qPrintable(QString::number(gotFraction)));
    }

    // A recording with one pass can be looped to cover three verses. A loop point at 59000 of
    // 60000 ms is kept, while one at 59800 is too close to the end and is dropped, though the plan
    // itself remains.
    void versePlanFromAParsedMap()
    {
        const QString timed = QStringLiteral(R"("verseCount": 3, "passMs": 58000, "timedFor": [60000], "audioPasses": 1)");
        const auto looping = HymnVersePlan::of(parsedMap(timed + QStringLiteral(R"(, "loopMs": 59000)")), 60000);
        QVERIFY(looping);
        QCOMPARE(looping->verses, 3);
        QCOMPARE(looping->loopAtMs, std::optional<qint64>(59000));
        const auto late = HymnVersePlan::of(parsedMap(timed + QStringLiteral(R"(, "loopMs": 59800)")), 60000);
        QVERIFY(late);
        QCOMPARE(late->loopAtMs, std::nullopt);
        // With two passes declared the recording no longer holds just one verse to repeat, so
        // there is no plan at all.
        QVERIFY(!HymnVersePlan::of(
            parsedMap(QStringLiteral(R"("verseCount": 3, "passMs": 58000, "timedFor": [60000], "audioPasses": 2)")), 60000));
    }
};

LECTORIO_TEST(HymnScoreMapTest)
#include "hymn_score_map_test.moc"
