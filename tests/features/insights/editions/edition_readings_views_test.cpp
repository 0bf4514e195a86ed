/*
 * Checks two ways of showing a verse's variant readings: a list of rows per variation unit, and
 * the verse text with coloured spans. Readings come from JSON fixtures or are built by hand, and
 * the widgets are made directly from them, so what a test passes in is all they have to work with.
 * The tint tests first build an orbit graph, take the spans or word colours from it through the
 * free functions, then check that the widgets show the same. Colours tie the two halves together,
 * since a unit has its graph colour wherever it is tinted.
 */
#include "editions_fixtures.h"
#include "features/insights/application/edition_family_orbit.h"
#include "features/insights/application/edition_verse_orbit.h"
#include "features/insights/presentation/widgets/edition_verse_renderings.h"
#include "features/insights/presentation/widgets/variation_readings_list.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

BookReadings johnReadings()
{
    // Parsed afresh on each call, so a test may change its copy without touching another test.
    return BookReadings::fromJson(json::parse(editionsFixture(QStringLiteral("readings/john.json"))));
}

// Flattens a row to one string per reading, label|text|witnesses, so that a single comparison
// covers all three. A base row without a label starts with the bar itself, as in "|οὐδὲ ἕν|WH Treg
// NIV".
QStringList rowTexts(const VariationUnitRow &row)
{
    QStringList texts;
    for (const VariationReadingRow &reading : row.rows())
        texts.append(reading.label + QLatin1Char('|') + reading.text + QLatin1Char('|') + reading.witnesses.join(QLatin1Char(' ')));
    return texts;
}

// A hand-made verse orbit over the given unit bases.
OrbitGraph orbitOver(const QStringList &bases)
{
    EditionVerseOrbitInput input;
    input.baseLabel = QStringLiteral("SBL");
    input.chapter = 1;
    input.verse = 1;
    input.reference = QStringLiteral("1:1");
    input.unitPalette = editionFamilyPalette(false);
    // Each unit gets the same witnesses and one omission as its alternative, so only the base text
    // and its place in the list tell the units apart.
    for (const QString &base : bases)
        input.units.append({base, {QStringLiteral("WH")}, {AltReading{QStringLiteral("\u2013"), {QStringLiteral("RP")}, std::nullopt}}});
    return buildEditionVerseOrbit(input);
}

// Gives the colour expected for the unit at this place in the input. The light palette repeats
// after four units, so index 4 would have the colour of index 0.
QColor unitColour(int index) { return QColor::fromRgba(editionFamilyPalette(false)[index % 4]); }

} // namespace

class EditionReadingsViewsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readingsListShowsTheUnitsOfTheListedVerses()
    {
        const BookReadings readings = johnReadings();
        // No unit is listed for verse 2, and the widget then hides itself rather than show a bare
        // title.
        VariationReadingsList none(readings, 1, {2}, 6, false);
        QVERIFY(none.isEmpty());
        QVERIFY(none.isHidden());

        VariationReadingsList one(readings, 1, {3}, 12, false);
        // With a single verse the title carries the reference and the base row has an empty label.
        // With several verses, further down, the title is plain and the base rows carry the
        // reference instead.
        QCOMPARE(one.title(), QStringLiteral("Readings \u00B7 1:3"));
        QCOMPARE(one.sourceLine(), QStringLiteral("SBLGNT apparatus \u00B7 CC BY 4.0"));
        QCOMPARE(one.unitRows().size(), 1);
        QCOMPARE(rowTexts(*one.unitRows().first()),
                 (QStringList{QStringLiteral("|οὐδὲ ἕν|WH Treg NIV"), QStringLiteral("  \u00B7|οὐδέν|RP")}));
        QCOMPARE(one.unitRows().first()->rows()[1].gloss, std::optional<QString>(QStringLiteral("nothing")));
        // Drawn, the gloss keeps its gap from the reading.
        one.resize(600, one.sizeHint().height());
        one.show();
        QVERIFY(QTest::qWaitForWindowExposed(&one));
        QStringList glosses;
        // The text is read from the drawn lines, not from the row data, because the two leading
        // blanks could be lost only in layout. That is why the widget is sized and shown first.
        for (const KitText *text : one.findChildren<KitText *>())
            if (text->text().contains(QStringLiteral("nothing")))
                glosses.append(text->shownLines());
        QCOMPARE(glosses, QStringList{QStringLiteral("  \u201Cnothing\u201D")});
        QVERIFY(one.moreLine().isEmpty());

        // Four units stay under the limit of 6, so all of them are listed.
        VariationReadingsList chapter(readings, 1, {1, 2, 3, 4, 5}, 6, false);
        QCOMPARE(chapter.title(), QStringLiteral("Readings"));
        QCOMPARE(chapter.unitRows().size(), 4);
        // Several verses: each base row names its verse.
        QCOMPARE(chapter.unitRows()[2]->rows().first().label, QStringLiteral("1:4"));
        // The base row is skipped here, as its label has just been checked.
        QCOMPARE(rowTexts(*chapter.unitRows()[2]).mid(1),
                 (QStringList{QStringLiteral("  \u00B7|omitted|Treg"), QStringLiteral("  \u00B7|+ καὶ|RP")}));
        QCOMPARE(chapter.unitRows()[3]->rows()[1].text, QStringLiteral("reads differently"));

        const BookReadings genesis = BookReadings::fromJson(json::parse(editionsFixture(QStringLiteral("readings/genesis.json"))));
        QCOMPARE(VariationReadingsList(genesis, 8, {17}, 6, true).sourceLine(), QStringLiteral("STEPBible TAHOT \u00B7 CC BY 4.0"));
    }

    void aLongListShowsItsFirstUnitsAndCountsTheRest()
    {
        BookReadings readings;
        readings.source = QStringLiteral("sblgntapp");
        // Seven verses with two units each make 14 units. The limit of 6 counts units, not verses,
        // which leaves 14 - 6 = 8 for the closing line.
        for (int verse = 1; verse <= 7; ++verse)
            for (int i = 0; i < 2; ++i)
                readings.units[1][verse].append({QStringLiteral("λόγος"), {}, {AltReading{QStringLiteral("\u2014"), {}, std::nullopt}}});
        VariationReadingsList list(readings, 1, {1, 2, 3, 4, 5, 6, 7}, 6, false);
        QCOMPARE(list.unitRows().size(), 6);
        QCOMPARE(list.moreLine(), QStringLiteral("+ 8 more in this chapter"));
        // An em dash is no omission here: it shows as written.
        QCOMPARE(list.unitRows().first()->rows()[1].text, QStringLiteral("\u2014"));
    }

    void theVerseIsTintedAtEachBaseReading()
    {
        const QString verse = QStringLiteral("καὶ ὁ λόγος ἦν πρὸς τὸν θεόν, καὶ θεὸς ἦν ὁ λόγος.");
        // ὁ λόγος occurs twice: tinted once; "λόγος ἦν" overlaps it and is left out; "…" is never tinted.
        const OrbitGraph graph = orbitOver({QStringLiteral("ὁ λόγος"), QStringLiteral("λόγος ἦν"), QStringLiteral("θεὸς"),
                                            QStringLiteral("πρὸς … θεόν"), QStringLiteral("οὐκ")});
        // Offsets count from 0: "καὶ " fills 0 to 3, so "ὁ λόγος" covers 4 to 10. "λόγος ἦν" would
        // start at 6, inside that span, and "οὐκ" is not in the verse at all.
        const QList<EditionTint> tints = editionVerseTints(verse, graph, std::nullopt);
        QCOMPARE(tints.size(), 2);
        QCOMPARE(tints[0], (EditionTint{4, 7, unitColour(0)}));
        // The second tint has the colour of unit 2, not 1: a colour follows the unit's place in
        // the graph, even when units before it are left out.
        QCOMPARE(tints[1], (EditionTint{int(verse.indexOf(QStringLiteral("θεὸς"))), 4, unitColour(2)}));
        // A focused unit tints only itself.
        const QList<EditionTint> focused = editionVerseTints(verse, graph, 1);
        // With unit 1 in focus, unit 0 no longer claims the overlapping letters, so "λόγος ἦν"
        // gets its full span of 8 from offset 6.
        QCOMPARE(focused, (QList<EditionTint>{{6, 8, unitColour(1)}}));

        EditionTintedVerse view(verse, graph, true, std::nullopt);
        QCOMPARE(view.body().tints(), tints);
        QCOMPARE(view.body().layoutDirection(), Qt::RightToLeft);
    }

    void theEnglishVerseIsTintedAtTheWordsThatRenderEachUnit()
    {
        const OrbitGraph graph = orbitOver({QStringLiteral("ὁ λόγος"), QStringLiteral("ἦν")});
        EditionVerseEnglish english;
        OriginalTextAlignment alignment;
        alignment.source = QStringLiteral("kjv");
        alignment.translationId = QStringLiteral("niv");
        // Blanks are tokens of their own and count in the indexes, so the words stand at even
        // places: "was" is 6, the second "the" 8 and "Word" 10.
        for (const QString token : {"In", " ", "the", " ", "beginning", " ", "was", " ", "the", " ", "Word"})
            alignment.english.append({token, token != QLatin1String(" "), std::nullopt});
        english.alignment = alignment;
        UnitEnglish word;
        word.englishWords = {8, 10};
        UnitEnglish was;
        // Both units claim token 10. The earlier unit keeps it, so three tokens are coloured: 8
        // and 10 for unit 0, and 6 for unit 1.
        was.englishWords = {6, 10};
        english.units = {word, was};

        const QHash<qsizetype, QColor> colours = editionEnglishTints(english, graph, std::nullopt);
        QCOMPARE(colours.size(), 3);
        QCOMPARE(colours.value(10), unitColour(0));
        QCOMPARE(colours.value(6), unitColour(1));
        EditionEnglishVerse view(english, graph, std::nullopt);
        QVERIFY(view.body());
        QCOMPARE(view.body()->text(), QStringLiteral("In the beginning was the Word"));
        QCOMPARE(view.body()->tints().size(), 3);
        // The caption explains itself only when the words shown come from another translation than
        // the one asked for. Once both ids are equal, below, the bare name is enough.
        QCOMPARE(view.caption(), QStringLiteral("KJV \u00B7 shown in place of NIV, which has no word tags"));

        alignment.translationId = QStringLiteral("kjv");
        QCOMPARE(editionEnglishCaption(alignment), QStringLiteral("KJV"));
        // A default value holds no alignment, so there are no words to draw: no body is made and
        // the widget hides.
        EditionEnglishVerse unaligned(EditionVerseEnglish{}, graph, std::nullopt);
        QVERIFY(!unaligned.body());
        QVERIFY(unaligned.isHidden());
    }
};

LECTORIO_TEST(EditionReadingsViewsTest)
#include "edition_readings_views_test.moc"
