/*
 * Checks the edition comparison from its plain sentence functions up to the widgets and cards that
 * show it. Helpers in the unnamed namespace build a small comparison for John 3 out of
 * verse-to-reading maps, and the slots hand it to the functions directly or, wrapped in a shared
 * pointer, to a widget. The widget tests then read back lines, rows, chips and legends, showing
 * the widget first where a click is needed. Results that may arrive through the event loop are
 * polled with the QTRY macros. The card tests go through providers instead of a hand-made
 * comparison, and cover the state without tagged text.
 */
#include "features/insights/application/edition_matrix.h"
#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/edition_family_orbit_panel.h"
#include "features/insights/presentation/widgets/edition_matrix_parts.h"
#include "features/insights/presentation/widgets/edition_verse_map_card.h"
#include "features/insights/presentation/widgets/edition_verse_orbit_panel.h"
#include "features/insights/presentation/widgets/editions_card.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/variation_readings_list.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "support/booted_window.h"
#include "support/fixture_assets.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

using Readings = QMap<int, WitnessReading>;

// Builds one edition whose label is the id in capitals and whose name is "Name of " plus the id.
// Anything not set here, such as isSynthetic, keeps its default, so tests that need a scroll row
// set that flag afterwards.
EditionWitness row(const QString &id, Readings readings, QMap<int, QString> texts = {})
{
    // Without texts, each verse that has a reading gets a recognisable one: id "wlc" and verse 3
    // give "text of wlc3". Readings marked absent or unavailable get a text too, so a test that
    // cares about missing text must pass its own map. When the readings are empty as well, the
    // texts stay empty.
    if (texts.isEmpty())
        for (auto it = readings.cbegin(); it != readings.cend(); ++it)
            texts.insert(it.key(), QStringLiteral("text of ") + id + QString::number(it.key()));
    // The readings are moved here, so the loop above has to run first; after the move there would
    // be no dependable keys to walk.
    return EditionWitness{id, id.toUpper(), QStringLiteral("Name of ") + id, std::move(readings), std::move(texts)};
}

// Gives the listed verses one and the same reading. Tests use it as a ground layer and then
// overwrite single verses with insert, which replaces the earlier value.
Readings allOf(const QList<int> &verses, WitnessReading reading)
{
    Readings readings;
    for (int verse : verses)
        readings.insert(verse, reading);
    return readings;
}

// Verses 1 to count inclusive, in ascending order; a count of zero gives an empty list.
QList<int> oneTo(int count)
{
    QList<int> verses;
    for (int verse = 1; verse <= count; ++verse)
        verses.push_back(verse);
    return verses;
}

// Book and chapter are fixed to John 3, so the widgets below are given chapter 3 as well and an
// apparatus unit must sit under chapter 3 to count. The readings member is left at its default,
// which means no units until a test assigns some. The base is a plain id and need not match a row.
EditionWitnesses comparisonOf(QList<int> verses, QList<EditionWitness> rows, QString base = QStringLiteral("sblgnt"))
{
    EditionWitnesses comparison;
    comparison.bookId = QStringLiteral("john");
    comparison.chapter = 3;
    comparison.verses = std::move(verses);
    comparison.baseEdition = std::move(base);
    comparison.witnesses = std::move(rows);
    return comparison;
}

// Takes the comparison by value, so a test can pass its local variable, keep its own copy, and
// wrap it again later. Two calls with the same content give two distinct objects.
std::shared_ptr<const EditionWitnesses> shared(EditionWitnesses comparison)
{
    return std::make_shared<const EditionWitnesses>(std::move(comparison));
}

// One verse with one variation unit: the word is carried by SBL, and the single alternative "–" by
// TR. The result is a whole new BookReadings, so assigning it replaces earlier units and also
// resets the source to "sblgntapp".
BookReadings unitAt(int chapter, int verse)
{
    BookReadings readings;
    readings.source = QStringLiteral("sblgntapp");
    readings.units[chapter][verse] = {VariationUnit{QStringLiteral("λόγος"), {QStringLiteral("SBL")},
                                                    {AltReading{QStringLiteral("–"), {QStringLiteral("TR")}, {}}}}};
    return readings;
}

} // namespace

// Qt Test runs each private slot as its own test, apart from the slot ending in _data, which feeds
// the slot of the same name. The fixtures are locals of each slot, so no state passes from one
// test to the next through this class.
class EditionsCardTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The arguments of the summary are contested verses, verses in all, and columns shown. The
    // "first 8 shown" tail appears when fewer are shown than contested, as with 8 of 12, and goes
    // away when the numbers match, as with 3 of 3.
    void theSentencesCountWhatTheMatrixShows()
    {
        QCOMPARE(editionMatrixSummary(12, 30, 8),
                 QStringLiteral("12 of 30 verses read differently, or are lacking, in at least one edition · "
                                "first 8 shown."));
        QCOMPARE(editionMatrixSummary(3, 5, 3),
                 QStringLiteral("3 of 5 verses read differently, or are lacking, in at least one edition."));
        QCOMPARE(editionAlikeLine(7, 5), QStringLiteral("All 7 editions read these 5 verses alike."));
        // A single verse changes the wording to "this verse" instead of "these 1 verses"; the same
        // holds for the sentence about a lone edition below.
        QCOMPARE(editionAlikeLine(3, 1), QStringLiteral("All 3 editions read this verse alike."));
        // One edition alone is alike with nothing.
        QCOMPARE(editionAlikeLine(1, 31),
                 QStringLiteral("Only 1 edition could be read here, so there is nothing to compare these 31 verses with."));
        QCOMPARE(editionAlikeLine(1, 1),
                 QStringLiteral("Only 1 edition could be read here, so there is nothing to compare this verse with."));
    }

    // Each contested verse here has a different cause: verse 2 differs in tr, verse 4 is absent
    // from it, and verse 5 has no tr reading at all but does have an apparatus unit. Verses 1 and
    // 3 agree and stay out.
    void aVerseIsContestedByADifferenceAnAbsenceOrAnApparatusUnit()
    {
        EditionWitnesses comparison = comparisonOf(
            oneTo(5), {row(QStringLiteral("sblgnt"), allOf(oneTo(5), WitnessReading::agrees)),
                       row(QStringLiteral("tr"), {{1, WitnessReading::agrees}, {2, WitnessReading::differs},
                                                  {3, WitnessReading::agrees}, {4, WitnessReading::absent}}),
                       // Unreadable rows count for contested verses but are not shown.
                       row(QStringLiteral("byz"), {}, {})});
        // The unit has to be under chapter 3, the comparison's own chapter, to make verse 5
        // contested.
        comparison.readings = unitAt(3, 5);
        QCOMPARE(editionContestedVerses(comparison), (QList<int>{2, 4, 5}));
        const QList<EditionWitness> rows = editionAvailableRows(comparison);
        // Three rows go in and two come out, since byz has neither readings nor texts.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(editionBaseLabel(comparison), QStringLiteral("SBLGNT"));
        // No row has the id "wlc", so there is no label to show. The empty result is what lets a
        // legend fall back to a general wording.
        comparison.baseEdition = QStringLiteral("wlc");
        QCOMPARE(editionBaseLabel(comparison), QString());
    }

    // Verses marked present or differs can count as preserved, while notExtant does not. The names
    // come from the verse texts, split at the middle dot.
    void theScrollsLineNamesEachScrollOnceInOrder()
    {
        struct Case {
            QList<int> verses;
            QMap<int, QString> texts;
            QString line;
        };
        const Readings readings{{1, WitnessReading::present}, {2, WitnessReading::differs},
                                {3, WitnessReading::notExtant}};
        // In the first case verses 1 and 2 count, hence "2 of 3". The stray blanks and the empty
        // piece between two dots vanish, 4QGen-g is named once although both verses have it, and
        // 1QIsa-a leads although it is met last, so the names are sorted. In the third case verses
        // 1 and 2 have favourable readings but no texts, and the line still says that no scroll
        // preserves them: a reading without a scroll name is not enough.
        const QList<Case> cases{
            {{1, 2, 3},
             {{1, QStringLiteral("4QGen-b · 4QGen-g")}, {2, QStringLiteral(" 4QGen-g ·  · 1QIsa-a")}, {3, {}}},
             QStringLiteral("Scrolls preserve 2 of 3 verses here: 1QIsa-a · 4QGen-b · 4QGen-g")},
            {{1}, {{1, QStringLiteral("4QGen-b")}}, QStringLiteral("Preserved in 4QGen-b")},
            {{1, 2}, {}, QStringLiteral("No Dead Sea scroll preserves these verses.")},
            {{3}, {}, QStringLiteral("No Dead Sea scroll preserves this verse.")},
        };
        for (const Case &c : cases) {
            const EditionWitness scrolls{QStringLiteral("dss"), QStringLiteral("DSS"), QStringLiteral("Scrolls"),
                                         readings, c.texts};
            const EditionScrollsText text = editionScrollsText(scrolls, c.verses);
            // The function returns the sentence in two parts; joining them checks the wording and
            // the spacing at the seam together.
            QCOMPARE(text.lead + text.names, c.line);
        }
    }

    // Exercises the column limit: more verses are contested than the matrix shows, so the line has
    // to report both numbers.
    void thirtyVersesWithTwelveContestedShowEightColumns()
    {
        const QList<int> verses = oneTo(30);
        Readings differing = allOf(verses, WitnessReading::agrees);
        // Odd verses from 3 to 25 give (25 - 3) / 2 + 1 = 12 contested verses; the other 18 keep
        // the agreeing reading set just above.
        for (int verse = 3; verse <= 25; verse += 2)
            differing.insert(verse, WitnessReading::differs);
        // The callback captures this string by reference, so it is declared before the body and
        // outlives it.
        QString opened;
        EditionsBody body(shared(comparisonOf(verses,
                                              {row(QStringLiteral("sblgnt"), allOf(verses, WitnessReading::agrees)),
                                               row(QStringLiteral("tr"), differing),
                                               row(QStringLiteral("unknown-edition"),
                                                   allOf(verses, WitnessReading::agrees))})),
                          3, verses, [&opened](const QString &id) { opened = id; });
        // The first eight of the twelve in verse order; 19, 21, 23 and 25 get no column.
        QCOMPARE(body.shownVerses(), (QList<int>{3, 5, 7, 9, 11, 13, 15, 17}));
        QCOMPARE(body.line(), QStringLiteral("12 of 30 verses read differently, or are lacking, in at least one "
                                             "edition · first 8 shown."));
        QCOMPARE(body.matrixRows().size(), 3);
        // One dot per shown verse, not one per verse of the chapter. The row checked is the base
        // edition, which agrees everywhere, so agreeing verses get a dot as well.
        QCOMPARE(body.matrixRows().first()->findChildren<EditionWitnessDot *>().size(), 8);
        // A profiled row opens its edition; one without a profile is plain.
        auto *tr = qobject_cast<PressableRow *>(body.matrixRows().at(1));
        // A failed QVERIFY returns from the slot, which keeps the lines below from using a null
        // pointer.
        QVERIFY(tr);
        QCOMPARE(tr->accessibleName(), QStringLiteral("Name of tr. Read its history."));
        QVERIFY(!qobject_cast<PressableRow *>(body.matrixRows().at(2)));
        // The body needs a real size and an exposed window before the click, because the click
        // lands at the centre of the row's laid-out rectangle.
        body.resize(600, 600);
        body.show();
        QVERIFY(QTest::qWaitForWindowExposed(&body));
        QTest::mouseClick(tr, Qt::LeftButton, {}, tr->rect().center());
        QTRY_COMPARE(opened, QStringLiteral("tr"));
        const auto *legend = body.findChild<EditionWitnessesLegend *>();
        QVERIFY(legend);
        // The legend names the base by its label: the default base id "sblgnt" matches the first
        // row, whose label is "SBLGNT".
        QCOMPARE(legend->labels().first(), QStringLiteral("reads with SBLGNT"));
        QVERIFY(body.opensEditions()); // its rows open the editions' pages
        QVERIFY(saveSettledShot(body, QStringLiteral("editions-matrix-thirty-verses-600x600.png")));
    }

    // With no contested verse there are no columns, tabs or readings list; the sentence and the
    // legend are all that is checked for. The second case repeats this for a single verse.
    void editionsThatAllAgreeSayItWithTheLegendAndNoReadings()
    {
        struct Case {
            QList<int> verses;
            QString line;
        };
        for (const Case &c : QList<Case>{{oneTo(5), QStringLiteral("All 2 editions read these 5 verses alike.")},
                                         {{16}, QStringLiteral("All 2 editions read this verse alike.")}}) {
            // The base "none" matches neither row, so the legend says "reads with your text"
            // instead of naming an edition.
            EditionWitnesses comparison =
                comparisonOf(c.verses, {row(QStringLiteral("wlc"), allOf(c.verses, WitnessReading::agrees)),
                                        row(QStringLiteral("miqra"), allOf(c.verses, WitnessReading::agrees))},
                             QStringLiteral("none"));
            // The unit belongs to chapter 9 while the comparison is for chapter 3. Verse 1 is also
            // among the verses of the first case, so the chapter alone keeps it from being
            // contested there.
            comparison.readings = unitAt(9, 1);
            EditionsBody body(shared(comparison), 3, c.verses, {});
            QCOMPARE(body.line(), c.line);
            QVERIFY(body.shownVerses().isEmpty());
            QVERIFY(!body.tabs());
            QVERIFY(!body.opensEditions()); // no row to tap

            const auto *legend = body.findChild<EditionWitnessesLegend *>();
            QVERIFY(legend);
            QCOMPARE(legend->labels(), (QStringList{"reads with your text", "different reading", "absent"}));
            QVERIFY(!body.findChild<VariationReadingsList *>());
        }
    }

    // Editions the server could not give are named; one edition read alone is compared with nothing,
    // so no key to the matrix's marks stands over that sentence.
    void editionsThatCouldNotBeReadAreNamed()
    {
        // Two kinds of unread edition appear: aleppo has a reading for each verse, all
        // unavailable, and onkelos has no readings. Both are named. The helper gives aleppo texts
        // too, so it is the readings that mark it as unread.
        const QList<int> verses = oneTo(4);
        EditionWitness scrolls = row(QStringLiteral("dss"), allOf(verses, WitnessReading::unavailable));
        // Makes this the scrolls' row, which is just as unavailable as aleppo but is left out of
        // the unread line.
        scrolls.isSynthetic = true;
        EditionsBody alone(shared(comparisonOf(verses,
                                               {row(QStringLiteral("wlc"), allOf(verses, WitnessReading::agrees)),
                                                row(QStringLiteral("aleppo"), allOf(verses, WitnessReading::unavailable)),
                                                row(QStringLiteral("onkelos"), {}), scrolls},
                                               QStringLiteral("wlc"))),
                           3, verses, {});
        // Of the four rows only wlc counts as read, so the sentence for a lone edition applies
        // even though no verse differs.
        QCOMPARE(alone.line(),
                 QStringLiteral("Only 1 edition could be read here, so there is nothing to compare these 4 verses with."));
        QVERIFY(!alone.findChild<EditionWitnessesLegend *>());
        QCOMPARE(alone.unreadLine(), QStringLiteral("Could not be read here \u2014 Name of aleppo, Name of onkelos."));

        // The counterpart with two readable editions: the legend returns and the unread line is
        // empty.
        EditionsBody pair(shared(comparisonOf(verses,
                                              {row(QStringLiteral("wlc"), allOf(verses, WitnessReading::agrees)),
                                               row(QStringLiteral("miqra"), allOf(verses, WitnessReading::agrees))},
                                              QStringLiteral("wlc"))),
                          3, verses, {});
        QVERIFY(pair.findChild<EditionWitnessesLegend *>());
        QVERIFY(pair.unreadLine().isEmpty());
    }

    // Both editions agree on verse 16, so the apparatus unit alone makes it contested. Unlike the
    // chapter 9 unit above, this one is in the comparison's chapter and brings up the readings
    // list.
    void oneContestedVerseListsItsReadings()
    {
        EditionWitnesses comparison = comparisonOf({16}, {row(QStringLiteral("sblgnt"), {{16, WitnessReading::agrees}}),
                                                          row(QStringLiteral("tr"), {{16, WitnessReading::agrees}})});
        comparison.readings = unitAt(3, 16);
        EditionsBody body(shared(comparison), 3, {16}, {});
        QCOMPARE(body.shownVerses(), QList<int>{16});
        const auto *readings = body.findChild<VariationReadingsList *>();
        // The pointer is tested first, so a missing list fails the check instead of being
        // dereferenced.
        QVERIFY(readings && !readings->isEmpty());
        QCOMPARE(readings->unitRows().size(), 1);
    }

    // Starts with two editions, which offer neither map nor tabs, then adds a third and a scrolls
    // row to the same list. Verse 2 differs in miqra, so the matrix has something to show
    // throughout.
    void theFamilyMapTabNeedsThreeComparableEditions()
    {
        const QList<int> verses = oneTo(3);
        const Readings differing{{1, WitnessReading::agrees}, {2, WitnessReading::differs}, {3, WitnessReading::agrees}};
        QList<EditionWitness> rows{row(QStringLiteral("wlc"), allOf(verses, WitnessReading::agrees)),
                                   row(QStringLiteral("miqra"), differing)};
        // The rows are passed by value, so the list remains whole for the additions below.
        EditionsBody two(shared(comparisonOf(verses, rows, QStringLiteral("wlc"))), 3, verses, {});
        QVERIFY(!two.mapOffered());
        QVERIFY(!two.tabs());

        rows.push_back(row(QStringLiteral("aleppo"), allOf(verses, WitnessReading::agrees)));
        // The text is given by hand because for scrolls it holds the scroll names; the helper's
        // default would turn "text of dss1" into a name. Verse 3 is left without a reading.
        rows.push_back(row(QStringLiteral("dss"), {{1, WitnessReading::present}, {2, WitnessReading::notExtant}},
                           {{1, QStringLiteral("4QGen-b")}}));
        // Must be set before the rows are copied into the next comparison, or that body would see
        // an ordinary edition.
        rows.last().isSynthetic = true;
        EditionsBody body(shared(comparisonOf(verses, rows, QStringLiteral("wlc"))), 3, verses, {});
        QVERIFY(body.mapOffered());
        QVERIFY(body.tabs());
        QVERIFY(body.findChild<EditionWitnessesLegend *>());
        // The scrolls row puts its own mark third in the legend, the place where "absent" stands
        // when there are no scrolls.
        QCOMPARE(body.findChild<EditionWitnessesLegend *>()->labels().at(2), QStringLiteral("has the verse (a scroll)"));
        QVERIFY(body.findChild<EditionScrollsLine *>());

        // Switching to the map takes away the matrix rows and their legend, while the scrolls line
        // belongs to both views and stays.
        body.setShowMap(true);
        QVERIFY(body.showingMap());
        QVERIFY(body.familyMap());
        QVERIFY(body.matrixRows().isEmpty());
        // Polled because findChild still finds a child whose deletion is waiting for the event
        // loop.
        QTRY_VERIFY(!body.findChild<EditionWitnessesLegend *>());
        QVERIFY(body.findChild<EditionScrollsLine *>());

        // A new comparison keeps the map chosen.
        body.setComparison(shared(comparisonOf(verses, rows, QStringLiteral("wlc"))), 3, verses);
        QVERIFY(body.showingMap());
    }

    // No edition can be read at all, which gets a different sentence from the case of one readable
    // edition. The check covers the opening words, so the rest of the sentence can change without
    // breaking it.
    void noReadableEditionSaysTheyAreFetchedOnDemand()
    {
        EditionsBody body(shared(comparisonOf(oneTo(3), {row(QStringLiteral("sblgnt"), {}, {})})), 3, oneTo(3), {});
        QVERIFY(body.line().startsWith(QStringLiteral("The Greek and Hebrew editions are fetched on demand")));
        QVERIFY(!body.findChild<EditionWitnessesLegend *>());
    }

    // Each testament's footnotes name its own editions and sources.
    void theCardFollowsItsScope_data()
    {
        // The column names and types must match the QFETCH calls in the test slot, and each row
        // streams its values in this order. The plain literals are stored as QString.
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("editions");
        QTest::addColumn<QString>("witnesses");
        QTest::addColumn<QString>("missing");
        QTest::newRow("John") << "john" << "TR · Byzantine · SBLGNT · SR — from the Library"
                              << "SBL Greek New Testament verses · SBLGNT apparatus"
                              << "The tagged Greek and Hebrew text of John is not on this device.";
        QTest::newRow("Genesis") << "genesis" << "WLC · Miqra · Aleppo · Targums · Septuagint — from the Library"
                                 << "Open Scriptures Hebrew Bible verses · STEPBible TAHOT readings"
                                 << "The tagged Greek and Hebrew text of Genesis is not on this device.";
    }
    void theCardFollowsItsScope()
    {
        // A build that does not ship the tagged text.
        const FixtureAssets withoutTaggedText({QStringLiteral("tagged_text")});
        // Fetches the current row; this slot runs once for John and once for Genesis.
        QFETCH(QString, book);
        QFETCH(QString, editions);
        QFETCH(QString, witnesses);
        QFETCH(QString, missing);
        // Only the text service is filled in, and the other dependencies keep their defaults. The
        // providers are declared before the cards, so they are destroyed after them.
        InsightsProviders providers({.text = &BibleJsonService::instance()});
        EditionsCard card(providers, nullptr, nullptr, InsightsScope(book), QStringLiteral("21 chapters"));
        // A whole-book scope has its own fixed label; the "21 chapters" passed to the constructor
        // is not what shows here.
        QCOMPARE(card.card()->scopeLabel(), QStringLiteral("chapter scope"));
        QCOMPARE(card.card()->caption(), editions);
        EditionVerseMapCard map(providers, nullptr, nullptr, InsightsScope(book), QStringLiteral("21 chapters"));
        QCOMPARE(map.card()->caption(), witnesses);
        // Looks up the body afresh at each call, since a change of scope can replace it. A body
        // that is not a note gives an empty string, so polling can pass through other states
        // without a null dereference.
        auto note = [&card] {
            auto *shown = qobject_cast<InsightsCardNote *>(card.card()->body());
            return shown ? shown->text() : QString();
        };
        QCOMPARE(note(), QStringLiteral("Switch to a chapter to compare how the Greek and Hebrew editions read its verses."));

        // No tagged text: the term scan lists no verses, and no row offers a tap.
        card.setScope(InsightsScope(book, 1), QStringLiteral("Chapter 1"));
        // With a chapter in the scope, the label passed in is shown as it is, and the caption
        // changes from the testament's sources to a description of the comparison.
        QCOMPARE(card.card()->scopeLabel(), QStringLiteral("Chapter 1"));
        QCOMPARE(card.card()->caption(), QStringLiteral("Editions compared · scrolls by what they preserve · on demand"));
        // Without a pack store to offer it, the card says what is missing.
        QTRY_COMPARE(note(), missing);
        // Checked after the polled note, so it describes the settled card and not a passing state.
        QCOMPARE(card.card()->hint(), QString());
    }

    // Runs the same chapter with two sources. The source decides the attribution and which edition
    // supplies the verse text: in the first case the base is "tr", which has no row, and the text
    // still comes from sblgnt.
    void theWitnessMapMapsOneVaryingVerseAtATime()
    {
        struct Case {
            QString source;
            QString attribution;
            bool sbl;
        };
        for (const Case &c : QList<Case>{{QStringLiteral("sblgntapp"),
                                          QStringLiteral("Readings from the SBLGNT apparatus · CC BY 4.0"), true},
                                         {QStringLiteral("tahot"),
                                          QStringLiteral("Readings from STEPBible TAHOT · CC BY 4.0"), false}}) {
            EditionWitnesses comparison = comparisonOf(
                {1, 2, 3, 4, 5, 6, 7}, {row(QStringLiteral("sblgnt"), allOf({3, 7}, WitnessReading::agrees)),
                                        row(QStringLiteral("wlc"), allOf({3, 7}, WitnessReading::agrees))},
                c.sbl ? QStringLiteral("tr") : QStringLiteral("wlc"));
            // All readings agree, so the units alone make verses vary. Verse 7 gets a copy of
            // verse 3's unit.
            comparison.readings = unitAt(3, 3);
            comparison.readings.units[3][7] = comparison.readings.units[3][3];
            // The scan does not list verse 9: no chip for it.
            comparison.readings.units[3][9] = comparison.readings.units[3][3];
            // Has to follow unitAt, which sets the source itself; assigned earlier, this value
            // would be overwritten.
            comparison.readings.source = c.source;
            EditionVerseMapSection section(shared(comparison), 3, {1, 2, 3, 4, 5, 6, 7}, QStringLiteral("kjv"),
                                           &BibleJsonService::instance(), {});
            QCOMPARE(section.attribution(), c.attribution);
            // Units exist for 3, 7 and 9, but 9 is not among the verses passed in. The first
            // varying verse is the one selected at the start.
            QCOMPARE(section.varyingVerses(), (QList<int>{3, 7}));
            QCOMPARE(section.currentVerse(), 3);
            QCOMPARE(section.chips().size(), 2);
            QVERIFY(section.chips().first()->isSelected());
            QCOMPARE(section.chips().at(1)->accessibleName(), QStringLiteral("Map verse 3:7"));
            // The New Testament text is SBLGNT's even under another base.
            QCOMPARE(section.verseText(3), c.sbl ? QStringLiteral("text of sblgnt3") : QStringLiteral("text of wlc3"));
            // The English settles (here with or without a value) and the map shows.
            QTRY_VERIFY(section.map());
            QCOMPARE(section.map()->graph().nodes().isEmpty(), false);

            section.resize(600, 700);
            section.show();
            QVERIFY(QTest::qWaitForWindowExposed(&section));
            // This pointer serves the click only. The checks afterwards ask for the chips again,
            // so they hold even if a new selection rebuilds them.
            EditionVerseChip *seventh = section.chips().at(1);
            QTest::mouseClick(seventh, Qt::LeftButton, {}, seventh->rect().center());
            QTRY_COMPARE(section.currentVerse(), 7);
            QVERIFY(section.chips().at(1)->isSelected());
            QVERIFY(!section.chips().first()->isSelected());
            // The map for verse 7 must be there before it is remembered below; otherwise two null
            // pointers could compare equal and the check would prove nothing.
            QTRY_VERIFY(section.map());
            // A new comparison of the same verse keeps the map, which would otherwise fly its opening again.
            const QPointer<EditionVerseOrbitPanel> mapped = section.map();
            // The content is equal but the object is new, so keeping the map cannot rest on
            // pointer identity. The QPointer turns null if the panel is destroyed, so a rebuilt
            // panel does not pass as the old one.
            section.setComparison(shared(comparison), 3, {1, 2, 3, 4, 5, 6, 7});
            QCOMPARE(section.map(), mapped.data());
            // Verse 7 stays selected instead of falling back to verse 3, the first varying one.
            QCOMPARE(section.currentVerse(), 7);
        }
    }

    // No units are set and the only row agrees, so there are no verses or chips, and no source is
    // credited either.
    void aChapterWithoutUnitsHasNothingToMap()
    {
        EditionVerseMapSection section(
            shared(comparisonOf(oneTo(3), {row(QStringLiteral("wlc"), allOf(oneTo(3), WitnessReading::agrees))})), 3,
            oneTo(3), QStringLiteral("kjv"), &BibleJsonService::instance(), {});
        QVERIFY(section.varyingVerses().isEmpty());
        QVERIFY(section.chips().isEmpty());
        QVERIFY(section.attribution().isEmpty());
    }

    // The same path as the editions card: a book scope with a prompt to choose a chapter, then a
    // chapter scope whose note arrives later.
    void theWitnessMapCardFollowsItsScope()
    {
        // A build that does not ship the tagged text.
        const FixtureAssets withoutTaggedText({QStringLiteral("tagged_text")});
        InsightsProviders providers({.text = &BibleJsonService::instance()});
        EditionVerseMapCard card(providers, nullptr, nullptr, InsightsScope(QStringLiteral("john")),
                                 QStringLiteral("21 chapters"));
        QCOMPARE(card.card()->title(), QStringLiteral("Witness map"));
        QCOMPARE(card.card()->scopeLabel(), QStringLiteral("chapter scope"));
        QCOMPARE(card.card()->caption(), QStringLiteral("SBL Greek New Testament verses · SBLGNT apparatus"));
        // Reads the note from the current body at each call, giving an empty string while
        // something else is shown there.
        auto note = [&card] {
            auto *shown = qobject_cast<InsightsCardNote *>(card.card()->body());
            return shown ? shown->text() : QString();
        };
        QCOMPARE(note(), QStringLiteral("Switch to a chapter to map a verse's readings and the editions that carry each one."));
        // After this call the caption changes at once, whereas the note is polled because it
        // depends on the lookup of the tagged text.
        card.setScope(InsightsScope(QStringLiteral("john"), 1), QStringLiteral("John 1"));
        QCOMPARE(card.card()->caption(), QStringLiteral("One verse at a time · readings and their witnesses"));
        // Without a pack store to offer it, the card says what is missing, and offers no reading to tap.
        QTRY_COMPARE(note(), QStringLiteral("The tagged Greek and Hebrew text of John is not on this device."));
        QCOMPARE(card.card()->hint(), QString());
    }
};

LECTORIO_TEST(EditionsCardTest)
#include "editions_card_test.moc"
