/*
 * Checks the widget-free logic under the hymn score: turning a playback fraction into a cursor
 * column and needle, splitting lyric text into numbered stanzas and refrains, decoding character
 * entities, placing lyric labels and finding a typical note length. Two builders give small score
 * maps whose numbers can be worked out by hand, and tests alter single fields of them to reach an
 * edge. The table-driven tests come in pairs: the slot ending in _data fills the rows, and the
 * slot of the same name reads them by column name.
 */
#include "features/hymns/domain/hymn_lyric_stanzas.h"
#include "features/hymns/domain/hymn_score_playback.h"
#include "features/hymns/domain/hymn_sheet_view.h"
#include "features/hymns/domain/note_roll_lyric_places.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// The column width is set by hand to 150 although the two points lie 200 apart, so a resolved
// width of 150 can only come from that field and one of 200 only from the points.
HymnScoreMap oneSystemMap()
{
    HymnScoreMap map;
    map.w = 1000;
    map.h = 400;
    map.columnWidth = 150;
    map.systems = {ScoreSystem{.y = 20, .h = 300, .x = 0, .w = 1000, .rows = {}, .shared = false}};
    // Only the first point carries a head, which lets a test see that a column takes its heads
    // from the point it starts at.
    map.cursor = {CursorPoint{.f = 0, .x = 100, .sys = 0, .heads = {{100, 50}}},
                  CursorPoint{.f = 0.5, .x = 300, .sys = 0, .heads = {}}};
    return map;
}

// The edge cases are built in: x falls from 400 back to 100 where the second system starts, that
// system ends at 900 instead of 1000, and the last point names a system that does not exist.
HymnScoreMap twoSystemMap()
{
    HymnScoreMap map;
    map.w = 1000;
    map.h = 800;
    map.columnWidth = 200;
    map.systems = {ScoreSystem{.y = 0, .h = 300, .x = 0, .w = 1000, .rows = {}, .shared = false},
                   ScoreSystem{.y = 400, .h = 300, .x = 0, .w = 900, .rows = {}, .shared = false}};
    map.cursor = {CursorPoint{.f = 0, .x = 100, .sys = 0, .heads = {}},
                  CursorPoint{.f = 0.25, .x = 400, .sys = 0, .heads = {}},
                  CursorPoint{.f = 0.5, .x = 100, .sys = 1, .heads = {}},
                  CursorPoint{.f = 0.75, .x = 800, .sys = 9, .heads = {}}};
    return map;
}

// Keeps the empty number of a refrain in the list, so that one comparison covers the count, the
// order and the numbering of the stanzas.
QList<std::optional<int>> numbersOf(const QList<HymnStanza> &stanzas)
{
    QList<std::optional<int>> numbers;
    for (const HymnStanza &stanza : stanzas)
        numbers.push_back(stanza.number);
    return numbers;
}

} // namespace

class HymnScoreSurfacesLogicTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resolveFindsTheColumnAndItsNeedle()
    {
        const HymnScoreMap map = oneSystemMap();
        // 0.25 is halfway between the points at 0 and 0.5, so progress is 0.5. The width is 300 -
        // 100 = 200 and the needle stands at 100 + 0.5 * 200 = 200.
        const auto mid = HymnScorePlayback::resolve(map, 0.25);
        QVERIFY(mid);
        QCOMPARE(mid->x, 100.0);
        QCOMPARE(mid->width, 200.0);
        QCOMPARE(mid->progress, 0.5);
        QCOMPARE(mid->needleX, 200.0);
        QCOMPARE(mid->systemTop, 20.0);
        QCOMPARE(mid->systemHeight, 300.0);
        QCOMPARE(mid->heads.size(), 1);

        // A fraction before the first point is held at the start of the first column instead of
        // giving no result.
        const auto below = HymnScorePlayback::resolve(map, -0.3);
        QCOMPARE(below->x, 100.0);
        QCOMPARE(below->progress, 0.0);

        // The last column: the median width, its needle running to the end of the pass.
        const auto last = HymnScorePlayback::resolve(map, 0.75);
        // With no next point, progress runs towards 1.0: (0.75 - 0.5) / (1.0 - 0.5) = 0.5, and the
        // needle stands at 300 + 0.5 * 150 = 375.
        QCOMPARE(last->x, 300.0);
        QCOMPARE(last->width, 150.0);
        QCOMPARE(last->progress, 0.5);
        QCOMPARE(last->needleX, 375.0);
        QCOMPARE(HymnScorePlayback::resolve(map, 1.0)->progress, 1.0);
    }

    void resolveKeepsTheLastColumnInsideItsSystem()
    {
        HymnScoreMap map = oneSystemMap();
        // From 950 the usual 150 would reach 1100, past the system's right edge at 1000, so the
        // column is cut to 50 and the needle ends on the edge.
        map.cursor.back().x = 950;
        const auto last = HymnScorePlayback::resolve(map, 1.0);
        QCOMPARE(last->width, 50.0);
        QCOMPARE(last->needleX, 1000.0);
    }

    void resolveAcrossSystems()
    {
        const HymnScoreMap map = twoSystemMap();
        // The next point is in the other system: the median width, progress towards its fraction.
        const auto edge = HymnScorePlayback::resolve(map, 0.375);
        // Subtracting x values here would give 100 - 400 = -300. The fractions still count across
        // the break: 0.375 is halfway from 0.25 to 0.5, which puts the needle at 400 + 0.5 * 200 =
        // 500.
        QCOMPARE(edge->systemIndex, 0);
        QCOMPARE(edge->width, 200.0);
        QCOMPARE(edge->progress, 0.5);
        QCOMPARE(edge->needleX, 500.0);
        // "sys" 9 of two systems draws on the last.
        const auto beyond = HymnScorePlayback::resolve(map, 0.9);
        QCOMPARE(beyond->systemIndex, 1);
        QCOMPARE(beyond->systemTop, 400.0);
        QCOMPARE(beyond->width, 100.0); // the median, kept within the system's right edge at 900

        // Each half starts again from the full map, so just one list is missing at a time, and
        // either one missing is enough for no result.
        HymnScoreMap empty = map;
        empty.cursor.clear();
        QVERIFY(!HymnScorePlayback::resolve(empty, 0.5));
        empty = map;
        empty.systems.clear();
        QVERIFY(!HymnScorePlayback::resolve(empty, 0.5));
    }

    // Apart from the sized row, each row spoils a single value, so a failure names the condition
    // that is not checked.
    void mapsWithoutSizeAreNotUsable_data()
    {
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("systemHeight");
        QTest::addColumn<bool>("usable");
        QTest::newRow("sized") << 1000.0 << 800.0 << 300.0 << true;
        QTest::newRow("no width") << 0.0 << 800.0 << 300.0 << false;
        QTest::newRow("negative height") << 1000.0 << -1.0 << 300.0 << false;
        QTest::newRow("flat system") << 1000.0 << 800.0 << 0.0 << false;
    }
    void mapsWithoutSizeAreNotUsable()
    {
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(double, systemHeight);
        HymnScoreMap map = twoSystemMap();
        map.w = w;
        map.h = h;
        // The second system is the one changed: a check that looked at the first system alone
        // would still call the map usable.
        map.systems[1].h = systemHeight;
        QFETCH(bool, usable);
        QCOMPARE(map.isUsable(), usable);
    }

    void rowForFindsTheVerseRow()
    {
        // The y value doubles as a name for the row, so the tests can tell which row was returned.
        const auto row = [](double y, std::optional<int> n = std::nullopt) {
            return VerseRow{.y = y, .h = 10, .x = 5, .n = n};
        };
        // Rows without numbers are counted from 1, so verse 2 gets the second row, while 0 and 5
        // fall outside the four rows and get nothing.
        ScoreSystem unnumbered{.y = 0, .h = 100, .x = 0, .w = 100, .rows = {row(1), row(2), row(3), row(4)}, .shared = false};
        QCOMPARE(unnumbered.rowFor(2)->y, 2.0);
        QVERIFY(!unnumbered.rowFor(5));
        QVERIFY(!unnumbered.rowFor(0));
        // The rows stand in the order 3, 1, so verse 1 must be found by its number in the second
        // place.
        ScoreSystem numbered{.y = 0, .h = 100, .x = 0, .w = 100, .rows = {row(1, 3), row(2, 1)}, .shared = false};
        QCOMPARE(numbered.rowFor(1)->y, 2.0);
        QVERIFY(!numbered.rowFor(2)); // numbered rows are not taken by position
        // A shared system gives its one row to a verse far beyond the row count, but with no rows
        // it must give nothing instead of reading the front of an empty list.
        ScoreSystem shared{.y = 0, .h = 100, .x = 0, .w = 100, .rows = {row(7)}, .shared = true};
        QCOMPARE(shared.rowFor(4)->y, 7.0);
        shared.rows.clear();
        QVERIFY(!shared.rowFor(1));
    }

    void stanzasSplitNumberedVersesAndRefrains_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<std::optional<int>>>("numbers");
        QTest::addColumn<QStringList>("firstLines");
        QTest::addColumn<QStringList>("lastLines");
        using N = QList<std::optional<int>>;
        // A line holding just a number starts a verse and is not kept as a lyric line.
        QTest::newRow("number lines") << "1\nA b\nC d\n\n2\nE f\nG h" << N{1, 2} << QStringList{"A b", "E f"}
                                      << QStringList{"C d", "G h"};
        // Words after the label on the same line stay as the refrain's first line, and the refrain
        // has no number.
        QTest::newRow("refrain tag") << "Verse one\nline two\n\nRefrain: Sing it out\nagain" << N{1, std::nullopt}
                                     << QStringList{"Verse one", "Sing it out"} << QStringList{"line two", "again"};
        // A refrain at the front does not use up a number: the verse after it is still 1.
        QTest::newRow("bracketed chorus") << "[Chorus]\nHallelujah\nAmen\n\nA b\nC d" << N{std::nullopt, 1}
                                          << QStringList{"Hallelujah", "A b"} << QStringList{"Amen", "C d"};
        // A cue at the end of a line or on a line of its own is trimmed away, and it makes no
        // refrain stanza.
        QTest::newRow("refrain cues") << "A b\nC d [Refrain]\n\nE f\nG h\nChorus" << N{1, 2} << QStringList{"A b", "E f"}
                                      << QStringList{"C d", "G h"};
        // This heading ends the reading altogether, so the later "E f" block is lost too. The
        // label "Doxology:" further down drops just its own block and the verses after it go on as
        // 2.
        QTest::newRow("translation ends") << "A b\nC d\n\nLatin\nGloria\n\nE f\nG h" << N{1} << QStringList{"A b"}
                                          << QStringList{"C d"};
        QTest::newRow("rule ends") << "A b\nC d\n\n-----\n\nE f\nG h" << N{1} << QStringList{"A b"} << QStringList{"C d"};
        QTest::newRow("label drops its block") << "A b\nC d\n\nDoxology:\nPraise God\nfrom whom\n\nE f\nG h" << N{1, 2}
                                               << QStringList{"A b", "E f"} << QStringList{"C d", "G h"};
        QTest::newRow("heading dropped") << "VERSE ONE:\nA b\nC d" << N{1} << QStringList{"A b"} << QStringList{"C d"};
        // Verses are numbered by their place, not by what is printed: "2." becomes 1 and "3)"
        // becomes 2. A line holding only a carriage return still counts as blank.
        QTest::newRow("leading number") << "2. A b\nC d\n\r\n3) E f\r\nG h" << N{1, 2} << QStringList{"A b", "E f"}
                                        << QStringList{"C d", "G h"};
        QTest::newRow("one-line verses kept") << "One\n\nTwo\n\nThree" << N{1, 2, 3} << QStringList{"One", "Two", "Three"}
                                              << QStringList{"One", "Two", "Three"};
        // One-line blocks stay while there is no longer verse. Here "Two a / Two b" pushes them
        // out, and numbering is counted after that, so it becomes 1.
        QTest::newRow("a long verse drops the short") << "One\n\nTwo a\nTwo b\n\nThree" << N{1} << QStringList{"Two a"}
                                                      << QStringList{"Two b"};
        QTest::newRow("empty") << "  \n\n " << N{} << QStringList{} << QStringList{};
    }
    void stanzasSplitNumberedVersesAndRefrains()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, firstLines);
        QFETCH(QStringList, lastLines);
        const QList<HymnStanza> stanzas = hymnLyricStanzas(text);
        QFETCH(QList<std::optional<int>>, numbers);
        // This comes before the loop because it also fixes the number of stanzas. A failed
        // comparison leaves the function, so the loop cannot index past the expected lines.
        QCOMPARE(numbersOf(stanzas), numbers);
        for (qsizetype i = 0; i < stanzas.size(); ++i) {
            QCOMPARE(stanzas[i].lines.front(), firstLines[i]);
            QCOMPARE(stanzas[i].lines.back(), lastLines[i]);
        }
    }

    void entitiesDecode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("named") << "Faith &amp; hope &quot;x&quot; &lt;&gt;&apos;&nbsp;." << "Faith & hope \"x\" <>' .";
        QTest::newRow("decimal") << "God&#8217;s" << QStringLiteral("God\u2019s");
        QTest::newRow("hexadecimal") << "God&#x2019;s" << QStringLiteral("God\u2019s");
        QTest::newRow("not hexadecimal") << "a &#xZZ; b" << "a &#xZZ; b";
        // The last Unicode code point is 0x10FFFF, so this is one too many. A reference that
        // cannot be decoded stays in the text exactly as written.
        QTest::newRow("beyond the characters") << "a &#x110000; b" << "a &#x110000; b";
        QTest::newRow("code zero") << "a &#0; b" << "a &#0; b";
        // 0xD800 is half of a surrogate pair and not a character by itself.
        QTest::newRow("surrogate") << "a &#xD800; b" << "a &#xD800; b";
        // The number does not fit in 64 bits, so a failed conversion must also leave the text
        // alone.
        QTest::newRow("too many digits") << "a &#99999999999999999999; b" << "a &#99999999999999999999; b";
        // Code points above 0xFFFF take two QChars, so the expected string is built from UCS-4 and
        // not from a single unit.
        QTest::newRow("astral") << "&#x1F54A;" << QString::fromUcs4(U"\U0001F54A", 1);
    }
    void entitiesDecode()
    {
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        QCOMPARE(_unescape(text), decoded);
    }

    void lyricLabelsTakeTwoLanes()
    {
        // The first label fills lane 0 up to 30 and the second lane 1 up to 40. At 20 both are
        // taken: lane 0 is free from 30 + 6 = 36, a shift of 16, and lane 1 from 46, a shift of
        // 26, so the smaller shift wins.
        const QList<LyricLabelPlace> places = placeLyricLabels({0, 10, 20}, {30, 30, 30});
        const QList<LyricLabelPlace> expected{{0, 0}, {1, 0}, {0, 16}};
        QCOMPARE(places, expected);
        // Room again after a gap of 6 px.
        QCOMPARE(placeLyricLabels({0, 36}, {30, 30}), (QList<LyricLabelPlace>{{0, 0}, {0, 0}}));
        QVERIFY(placeLyricLabels({}, {}).isEmpty());
    }

    void typicalNoteIsTheUpperMedianOfTheMelody()
    {
        HymnNoteRoll roll;
        QCOMPARE(_typicalNoteMs(roll), 700.0);
        // A note whose last field is 1 is not melody, so the roll still counts as having none and
        // the default of 700 holds.
        roll.notes = {RollNote{0, 400, 60, 1}};
        QCOMPARE(_typicalNoteMs(roll), 700.0);
        QVERIFY(qAbs(54.0 / _typicalNoteMs(roll) - 0.0771) < 0.0001);
        // The melody lengths are 300, 600, 500 and 100. Sorted they are 100, 300, 500, 600, and of
        // the two middle values the upper one is taken. The 5000 of the other voice is left out.
        roll.notes = {RollNote{0, 300, 60, 0}, RollNote{300, 900, 62, 0}, RollNote{900, 1400, 64, 0},
                      RollNote{1400, 1500, 65, 0}, RollNote{0, 5000, 48, 1}};
        QCOMPARE(_typicalNoteMs(roll), 500.0);
        // The result is held between 250 and 2000, so one very short or very long note cannot give
        // an extreme value.
        roll.notes = {RollNote{0, 100, 60, 0}};
        QCOMPARE(_typicalNoteMs(roll), 250.0);
        roll.notes = {RollNote{0, 9000, 60, 0}};
        QCOMPARE(_typicalNoteMs(roll), 2000.0);
    }

    void syllablesForAVerse()
    {
        HymnNoteRoll roll;
        // The outer list is by verse, counted from 1, and the inner pairs are note index and text.
        // Index 1 appears twice, and the later text replaces the earlier one.
        roll.syllables = {{{0, "All"}, {1, "peo"}, {1, "peo-"}}, {{0, "Him"}}};
        QCOMPARE(roll.syllablesFor(1), (QMap<int, QString>{{0, "All"}, {1, "peo-"}}));
        QCOMPARE(roll.syllablesFor(2).value(0), QStringLiteral("Him"));
        QVERIFY(roll.syllablesFor(0).isEmpty());
        QVERIFY(roll.syllablesFor(3).isEmpty());
    }

    void sheetViewsAreStoredByName()
    {
        // Each view must survive the way to its name and back, or a stored choice would be lost
        // when read again.
        for (const auto view : {HymnSheetView::sheet, HymnSheetView::notes, HymnSheetView::lyrics, HymnSheetView::portrait})
            QCOMPARE(hymnSheetViewNamed(hymnSheetViewName(view)), std::optional(view));
        QCOMPARE(hymnSheetViewName(HymnSheetView::notes), QStringLiteral("notes"));
        QCOMPARE(hymnSheetViewLabel(HymnSheetView::portrait), QStringLiteral("Portrait"));
        // Names are matched by exact case, so the capitalised form gives no view.
        QVERIFY(!hymnSheetViewNamed(QStringLiteral("Sheet")));
    }
};

LECTORIO_TEST(HymnScoreSurfacesLogicTest)
#include "hymn_score_surfaces_logic_test.moc"
