/*
 * Checks how a chapter's verses become a model of text runs separated by breaks for titles, eras,
 * headings and open artwork. A rig holds fixture artwork and chronology, the open and closing
 * artwork keys and the settings; a test changes these, builds the model and reads the flow items
 * back in order. Real chapters come from the shared Bible services, which have to be loaded first,
 * while made-up chapters give exact control over single verses. Each verse is found again through
 * its anchor item, so most checks compare lists of anchor verses or break kinds.
 */
#include "features/reader_core/application/prose_chapter_builder.h"
#include "features/reader_core/presentation/verse_text/verse_text_style.h"
#include "features/bible/reader_screen/prose_fixtures.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "services/bible/sidecars/bible_quotation_service.h"
#include "services/bible/sidecars/bible_small_caps_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Start verse → whether the pericope opens its era.
using PericopeStarts = QMap<int, bool>;

// The paragraph service loaded here is the same shared instance that the rig's assembly is given,
// so both loads have to finish before a chapter from this function is built.
QList<BibleVerseData> kjvChapter(const QString &book, int chapter)
{
    runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")));
    runToEnd(BibleParagraphService::instance().ensureLoaded(QStringLiteral("kjv")));
    return runToEnd(BibleJsonService::instance().getChapterVerses(book, chapter, QStringLiteral("kjv")));
}

// Verses 1..count of plain text, with the given texts in place.
QList<BibleVerseData> madeChapter(int count, const QMap<int, BibleVerseData> &special = {})
{
    // The map is looked up by verse number with the plain verse as fallback, so a key beyond count
    // is ignored and the list keeps exactly count verses.
    QList<BibleVerseData> verses;
    for (int n = 1; n <= count; ++n)
        verses.append(special.value(n, BibleVerseData{.number = n, .text = QStringLiteral("Verse %1 here.").arg(n)}));
    return verses;
}

// Verse numbers come back in flow order. A run without verses gives an empty list, which callers
// have to allow for before taking the first entry.
QList<int> anchorsOf(const ProseRun &run)
{
    QList<int> verses;
    for (const VerseFlowItem &item : run.items)
        if (item.kind == VerseFlowItemKind::anchor)
            verses.append(item.verse);
    return verses;
}

// "era", "heading", "plates" or "title" for each break.
QStringList breakKinds(const ProseChapterModel &model)
{
    QStringList kinds;
    // The order of the tests is a ranking: a break that carries several fields is named by the
    // first match, and one with no title, era or pericope counts as plates.
    for (const ProseBreak &record : model.breaks)
        kinds.append(record.title ? "title" : record.era ? "era" : record.pericope ? "heading" : "plates");
    return kinds;
}

// Members are initialised in the order they are declared, and the initialiser of assembly uses
// scopes, so scopes has to stay above it.
struct ProseRig {
    VisibleVerseScopes scopes;
    VerseTokenAssembly assembly{scopes, BibleParagraphService::instance(), BibleQuotationService::instance(),
                                BibleSmallCapsService::instance(), {.lines = {.poetryLines = true, .fontSize = 17}}};
    FixturePlates plates;
    FixtureChronology chronology;
    ProsePlateSets sets;
    ProseChapterSettings settings;

    // A new builder is made on every call, so changes a test makes to the fixtures, sets or
    // settings between two builds show up in the second model.
    ProseChapterModel build(const QString &book, int chapter, const QList<BibleVerseData> &verses)
    {
        ProseChapterBuilder builder(assembly, plates, chronology, sets, settings);
        return builder.buildProseChapter(book, chapter, QStringLiteral("kjv"), verses);
    }
};

} // namespace

class ProseChapterBuilderTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void genesisOneIsOneRun_data()
    {
        QTest::addColumn<bool>("dropCap");
        QTest::newRow("drop cap") << true;
        QTest::newRow("hanging flow") << false;
    }
    void genesisOneIsOneRun()
    {
        QFETCH(bool, dropCap);
        ProseRig rig;
        // Without chronology no era or heading can split the chapter, which leaves the whole of it
        // in one run.
        rig.chronology.loaded = false;
        rig.settings.dropCap = dropCap;
        const ProseChapterModel model = rig.build(QStringLiteral("genesis"), 1, kjvChapter("genesis", 1));
        QCOMPARE(model.runs.size(), 1);
        QVERIFY(model.breaks.isEmpty());
        QCOMPARE(model.dropCap, dropCap);
        QVERIFY(!model.title);
        // Anchors are independent of the visible numbers: all 31 verses keep one, even when the
        // drop cap takes over the number of verse 1.
        QCOMPARE(anchorsOf(model.runs.first()).size(), 31);
        // Under the drop cap verse 1 carries no inline number; every other verse does.
        int numbered = 0;
        for (const VerseFlowItem &item : model.runs.first().items)
            if (item.kind == VerseFlowItemKind::numberLead && !item.number.isEmpty()) {
                ++numbered;
                if (dropCap)
                    QVERIFY(item.verse != 1);
            }
        // The drop cap shows verse 1's number itself, so 31 verses leave 30 inline numbers; the
        // hanging flow shows all 31.
        QCOMPARE(numbered, dropCap ? 30 : 31);
        // The room between verses is a 6-wide space the line may break at.
        const auto gap = std::find_if(model.runs.first().items.cbegin(), model.runs.first().items.cend(),
                                      [](const VerseFlowItem &item) { return item.kind == VerseFlowItemKind::spacer; });
        QVERIFY(gap != model.runs.first().items.cend());
        QCOMPARE(gap->width, 6.0);
        QVERIFY(gap->collapsible && !gap->glued);
    }

    void psalmThreeSuperscriptionStandsAboveTheChapter()
    {
        ProseRig rig;
        const ProseChapterModel model = rig.build(QStringLiteral("psalms"), 3, kjvChapter("psalms", 3));
        QVERIFY(model.title);
        QVERIFY(model.title->startsWith(QStringLiteral("A Psalm of David")));
        QVERIFY(model.breaks.isEmpty());
        QCOMPARE(model.runs.size(), 1);
        // Poetry lines plan the run: the psalm's lines start at the verses' anchors.
        QVERIFY(model.runs.first().lineStarts && !model.runs.first().lineStarts->isEmpty());
        const QList<VerseFlowItem> &items = model.runs.first().items;
        // The keys of lineStarts are indexes into the run's items. One line that begins at an
        // anchor is enough, so the first match ends the test as passed and the failure below is
        // reached only when none matches.
        for (auto it = model.runs.first().lineStarts->cbegin(); it != model.runs.first().lineStarts->cend(); ++it)
            if (items.at(it.key()).kind == VerseFlowItemKind::anchor)
                return;
        QFAIL("no poetic line begins at a verse's anchor");
    }

    void titlesAndHeadingsBreakTheRuns_data()
    {
        QTest::addColumn<PericopeStarts>("starts");
        QTest::addColumn<bool>("headings");
        QTest::addColumn<bool>("title");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QList<int>>("runFirsts");
        // The runs start at 1 and 5: verses 1 to 4 are closed off, and the titled verse opens the
        // next run.
        QTest::newRow("title on verse 5") << PericopeStarts{} << true << true << QStringList{"title"}
                                          << QList<int>{1, 5};
        // The run is still empty at verse 1, so there is nothing to break off and the heading is
        // left out.
        QTest::newRow("pericope at 1 gives nothing")
            << PericopeStarts{{1, false}} << true << false << QStringList{} << QList<int>{1};
        QTest::newRow("pericope at 9") << PericopeStarts{{9, false}} << true << false << QStringList{"heading"}
                                       << QList<int>{1, 9};
        // An era puts two breaks in a row before verse 9, the era and then its heading. The run
        // between them holds no verse, which the expected list shows as -1.
        QTest::newRow("era-opening pericope") << PericopeStarts{{1, false}, {9, true}} << true << false
                                              << QStringList{"era", "heading"} << QList<int>{1, -1, 9};
        // Verse 9 would open an era as well, so the switch has to silence era breaks along with
        // plain headings.
        QTest::newRow("headings off") << PericopeStarts{{9, true}} << false << false << QStringList{}
                                      << QList<int>{1};
        // A title's new run is still empty when the heading would come: the heading is dropped.
        QTest::newRow("title outranks a heading on its verse")
            << PericopeStarts{{5, false}} << true << true << QStringList{"title"} << QList<int>{1, 5};
    }
    void titlesAndHeadingsBreakTheRuns()
    {
        QFETCH(PericopeStarts, starts);
        QFETCH(bool, headings);
        QFETCH(bool, title);
        QFETCH(QStringList, kinds);
        QFETCH(QList<int>, runFirsts);
        ProseRig rig;
        rig.chronology.starts = starts;
        rig.settings.passageHeadings = headings;
        QMap<int, BibleVerseData> special;
        // The bracketed opening of the verse is what becomes the title; the model is expected to
        // hold it without its brackets.
        if (title)
            special.insert(5, {.number = 5, .text = QStringLiteral("[A Later Title] Verse five here.")});
        const ProseChapterModel model = rig.build(QStringLiteral("genesis"), 1, madeChapter(12, special));
        QCOMPARE(breakKinds(model), kinds);
        // Breaks stand between runs, so break i follows run i. Two breaks in a row still need a
        // run between them, even an empty one.
        QCOMPARE(model.runs.size(), model.breaks.size() + 1);
        QList<int> firsts;
        // value(0, -1) yields -1 for a run without anchors, where first() would fail on the empty
        // list.
        for (const ProseRun &run : model.runs)
            firsts.append(anchorsOf(run).value(0, -1));
        QCOMPARE(firsts, runFirsts);
        // A mismatch in the kinds compared above has already ended the test, so breaks cannot be
        // empty when first() is called here and below.
        if (title)
            QCOMPARE(model.breaks.first().title, std::optional<QString>("A Later Title"));
        if (kinds.contains("era"))
            QCOMPARE(model.breaks.first().era->name, QStringLiteral("Era 2"));
    }

    void anOmittedVerseIsWordedInPlace_data()
    {
        // An empty optional asks for the standard wording, which names the verse number; a given
        // note replaces it and loses its outer spaces. Words and the spaces between them are
        // separate items, hence the alternating lists.
        QTest::addColumn<std::optional<QString>>("note");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("standard wording")
            << std::optional<QString>() << QStringList{"This", " ", "translation", " ", "does", " ", "not", " ",
                                                       "include", " ", "verse", " ", "12."};
        QTest::newRow("a note") << std::optional<QString>("  Absent here  ") << QStringList{"Absent", " ", "here"};
    }
    void anOmittedVerseIsWordedInPlace()
    {
        QFETCH(std::optional<QString>, note);
        QFETCH(QStringList, words);
        ProseRig rig;
        rig.chronology.loaded = false;
        // Verse 12 has artwork too: no marker may follow an omitted verse.
        rig.plates.moreVerses = {12};
        rig.sets.expanded = {plateKey("genesis", 1, 12)};
        const ProseChapterModel model =
            rig.build(QStringLiteral("genesis"), 1, madeChapter(14, {{12, {.number = 12, .note = note}}}));
        QVERIFY(breakKinds(model).count("plates") == 0);
        const QList<VerseFlowItem> &items = model.runs.last().items;
        // Searching by verse as well as kind matters because every earlier verse in the run has an
        // anchor too.
        const auto anchor = std::find_if(items.cbegin(), items.cend(), [](const VerseFlowItem &item) {
            return item.kind == VerseFlowItemKind::anchor && item.verse == 12;
        });
        QVERIFY(anchor != items.cend());
        auto at = anchor + 1;
        QCOMPARE(at->kind, VerseFlowItemKind::verseNumber);
        QCOMPARE(at->number, QStringLiteral("12"));
        QStringList shown;
        const VerseFonts fonts(VerseTextStyle{});
        // The first step moves past the number item, and the loop ends at the next verse's first
        // item or at the end of the run, so whatever verse 12 put into the flow is checked.
        for (++at; at != items.cend() && at->verse == 12; ++at) {
            QVERIFY(at->kind != VerseFlowItemKind::plateMarker);
            QVERIFY(at->omitted);
            QVERIFY(fonts.tokenFace(*at).font.italic());
            shown.append(at->text);
        }
        QCOMPARE(shown, words);
    }

    void plateMarkersAndBreaksFollowTheirVerses()
    {
        ProseRig rig;
        rig.chronology.loaded = false;
        // Pairs each marked verse with its open state, across all runs, because an open block
        // splits the chapter and moves later markers into another run.
        const auto markers = [](const ProseChapterModel &model) {
            QList<std::pair<int, bool>> found;
            for (const ProseRun &run : model.runs)
                for (const VerseFlowItem &item : run.items)
                    if (item.kind == VerseFlowItemKind::plateMarker)
                        found.append({item.verse, item.expanded});
            return found;
        };
        ProseChapterModel model = rig.build(QStringLiteral("genesis"), 1, madeChapter(8));
        QCOMPARE(markers(model), (QList<std::pair<int, bool>>{{2, false}, {5, false}}));
        QVERIFY(model.breaks.isEmpty());

        // toggle returns whether the key is now open, so both calls give true here and the closing
        // call further down gives false.
        QVERIFY(rig.sets.toggle(plateKey("genesis", 1, 2)));
        QVERIFY(rig.sets.toggle(plateKey("genesis", 1, 5)));
        // Opening 1:5 drops 1:2 at once, without a closing animation.
        QCOMPARE(rig.sets.expanded, QSet<QString>{QStringLiteral("genesis|1|5")});
        QVERIFY(rig.sets.closing.isEmpty());
        model = rig.build(QStringLiteral("genesis"), 1, madeChapter(8));
        QCOMPARE(breakKinds(model), QStringList{"plates"});
        QVERIFY(model.breaks.first().open);
        // The block belongs after its verse: the open artwork of verse 5 ends the first run, and
        // the second begins at verse 6.
        QCOMPARE(anchorsOf(model.runs.at(1)).first(), 6);
        QCOMPARE(markers(model), (QList<std::pair<int, bool>>{{2, false}, {5, true}}));

        // Closing keeps the block laid out, shut, until the closing ends.
        QVERIFY(!rig.sets.toggle(plateKey("genesis", 1, 5)));
        // The break has to survive this build with open set to false, so that there is still a
        // block to animate shut.
        model = rig.build(QStringLiteral("genesis"), 1, madeChapter(8));
        QCOMPARE(breakKinds(model), QStringList{"plates"});
        QVERIFY(!model.breaks.first().open);
        // Ending the animation is a separate step that reports a change; only after it does a
        // build give no break.
        QVERIFY(rig.sets.finishClosing({plateKey("genesis", 1, 5)}));
        QVERIFY(rig.build(QStringLiteral("genesis"), 1, madeChapter(8)).breaks.isEmpty());

        // Plate marks off: no marker and no block, though a key is expanded.
        rig.sets.toggle(plateKey("genesis", 1, 2));
        rig.settings.plateMarks = false;
        model = rig.build(QStringLiteral("genesis"), 1, madeChapter(8));
        QVERIFY(markers(model).isEmpty());
        QVERIFY(model.breaks.isEmpty());

        // An index that is not loaded shows no marker.
        rig.settings.plateMarks = true;
        rig.plates.loaded = false;
        QVERIFY(markers(rig.build(QStringLiteral("genesis"), 1, madeChapter(8))).isEmpty());
    }

    void markerTooltipsFollowTheOpenState()
    {
        ProseRig rig;
        // One builder serves all three checks and is made before the toggle, so the changed
        // tooltip shows that it reads the current state of the sets, not a copy taken at
        // construction.
        ProseChapterBuilder builder(rig.assembly, rig.plates, rig.chronology, rig.sets, rig.settings);
        QCOMPARE(builder.buildPlateMarker("genesis", 1, 2)->tooltip, QStringLiteral("Show artwork for this passage"));
        rig.sets.toggle(plateKey("genesis", 1, 2));
        QCOMPARE(builder.buildPlateMarker("genesis", 1, 2)->tooltip, QStringLiteral("Hide the artwork"));
        // Verse 3 has no artwork in the fixture, so there is no marker at all, not one with an
        // empty tooltip.
        QVERIFY(!builder.buildPlateMarker("genesis", 1, 3));
    }
};

LECTORIO_TEST(ProseChapterBuilderTest)
#include "prose_chapter_builder_test.moc"
