// The passage picker over the app's query controller: the pair and cluster
// layouts as passages come and go, the anchor by long press, and the studies'
// passage sheet turned into a passage.

#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/presentation/widgets/adaptive_passage_picker.h"
#include "features/analyze/presentation/widgets/analyze_connector.h"
#include "features/analyze/presentation/widgets/analyze_ghost_add_pill.h"
#include "features/analyze/presentation/widgets/analyze_ref_pill.h"
#include "features/analyze/presentation/widgets/show_passage_picker.h"
#include "features/study/presentation/screens/new_note_passage_picker_grids.h"
#include "features/study/presentation/screens/new_note_passage_picker_sheet.h"
#include "features/study/presentation/studies_rig.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/analyze_switcher.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Without an end the passage is a single verse and its label has no dash: 8, 28 reads "Romans
// 8:28", while 53, 4, 6 reads "Isa 53:4–6". The label uses the book name as passed, not the id.
PassageRef verseRef(const char *bookId, const char *book, int chapter, int verse, std::optional<int> end = std::nullopt)
{
    return PassageRef{.bookId = QString::fromLatin1(bookId),
                      .book = QString::fromLatin1(book),
                      .chapter = chapter,
                      .verseStart = verse,
                      .verseEnd = end};
}

// The order matters to the tests: the first entry becomes the anchor and the other five the
// satellites, so satellite i is entry i + 1. Six is also the most the query takes.
QList<PassageRef> sixPassages()
{
    return {verseRef("genesis", "Genesis", 1, 1), verseRef("john", "John", 1, 1),
            verseRef("psalms", "Psalm", 33, 6),   verseRef("hebrews", "Hebrews", 11, 3),
            verseRef("colossians", "Colossians", 1, 16), verseRef("isaiah", "Isaiah", 40, 26)};
}

// The picker wired to a query controller the way the hub wires it; picks
// come from a list of passages (none: a dismissed sheet).
struct PickerRig {
    // The picker starts from the query's state, and after that each change is pushed back through
    // setState. The callbacks alter only the query, so a tap reaches the picker by way of the
    // changed signal, never directly.
    PickerRig()
    {
        picker = new AdaptivePassagePicker(query.state(), {.onPickSlot = [this](int slot) { pickInto(slot); },
                                                           .onRemove = [this](int i) { query.removePassage(i); },
                                                           .onAdd = [this] { pickInto(1048576); },
                                                           .onMakeAnchor = [this](int i) { query.makeAnchor(i); }},
                                           &window);
        // The picker is the context object, so Qt drops the connection when the picker is
        // destroyed and the lambda cannot run on a dead pointer.
        QObject::connect(&query, &AnalyzeQueryController::changed, picker, [this] { picker->setState(query.state()); });
        window.resize(720, 400);
        picker->resize(680, 300);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }

    // Stands in for opening the passage sheet: it takes the next prepared answer and applies it. A
    // slot that already holds a passage is replaced; any slot number at or past the count appends
    // instead, so slot 1 with no passages yet fills the first place.
    void pickInto(int slot)
    {
        // Counted before the answer is looked at, so dismissed picks are included. A test can thus
        // tell "opened and dismissed" from "never opened".
        ++picks;
        if (nextPicks.isEmpty() || !nextPicks.first()) {
            // A prepared dismissal is used up like any other answer; otherwise it would also
            // dismiss the picks after it. An empty list dismisses every pick.
            if (!nextPicks.isEmpty())
                nextPicks.removeFirst();
            return;
        }
        const PassageRef passage = *nextPicks.takeFirst();
        if (slot < query.state().passages.size())
            query.replacePassage(slot, passage);
        else
            query.addPassage(passage);
    }

    [[nodiscard]] QStringList labels() const
    {
        QStringList shown;
        for (const PassageRef &passage : query.state().passages)
            shown.append(passage.label());
        return shown;
    }

    // Declared before the window, so it is destroyed after it and outlives the window's widgets,
    // whose callbacks refer to it.
    AnalyzeQueryController query;
    QWidget window;
    AdaptivePassagePicker *picker = nullptr;
    // One entry per expected pick, in order; an empty entry is a dismissed sheet.
    QList<std::optional<PassageRef>> nextPicks;
    int picks = 0;
};

// Writes the outcome through `result`, which must stay alive until the sheet closes. The two
// levels differ: an empty outer optional means still open, a set outer one with an empty inner one
// means closed without a passage.
QCoro::Task<> awaitPassagePicker(QPointer<QWidget> window, std::optional<std::optional<PassageRef>> *result)
{
    // Even an empty passage sets the outer optional when assigned, and that is how a dismissal is
    // noticed.
    std::optional<PassageRef> passage =
        co_await showPassagePicker(window, BibleJsonService::instance(), QStringLiteral("kjv"));
    *result = passage;
}

// A window with the passage sheet opened for the picker; `result` is set once it closes.
struct SheetRig {
    // Returns the sheet once it is shown, or null if the window or the sheet does not appear in
    // time, so callers check the pointer before using it.
    PassagePickerSheet *open()
    {
        window.resize(900, 800);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return nullptr;
        // The task runs detached and moves on as events are handled. The waits here and in the
        // tests keep the event loop turning, and without them the sheet could not finish opening
        // or closing.
        startDetached(awaitPassagePicker(&window, &result));
        PassagePickerSheet *sheet = nullptr;
        (void)QTest::qWaitFor([&] { return (sheet = shownIn<PassagePickerSheet>(window)) != nullptr; }, 10000);
        return sheet;
    }

    QWidget window;
    std::optional<std::optional<PassageRef>> result;
};

// Joins caption and main text as "PASSAGE A: Romans 8:28"; a pill without a caption gives its main
// text alone.
QStringList slotLines(AdaptivePassagePicker *picker)
{
    QStringList lines;
    for (AnalyzeRefPill *pill : picker->slotPills())
        lines.append((pill->spec().caption.isEmpty() ? QString() : pill->spec().caption + QStringLiteral(": ")) +
                     pill->mainLine());
    return lines;
}

bool anyBadge(AdaptivePassagePicker *picker)
{
    for (AnalyzeRefPill *pill : picker->slotPills())
        if (pill->removeBadge())
            return true;
    return false;
}

} // namespace

// Most tests go round the same loop: tap a pill, let the rig answer the pick, then read the
// query's labels and the picker's layout. Up to two passages are shown as a pair, three or more as
// a cluster whose first passage is the anchor.
class AdaptivePassagePickerTest final : public QObject {
    Q_OBJECT
private slots:
    void pairSlotsFillAndLightTheConnector()
    {
        PickerRig rig;
        AdaptivePassagePicker *picker = rig.picker;
        QCOMPARE(picker->layoutKey(), QStringLiteral("pair"));
        QCOMPARE(slotLines(picker), (QStringList{"PASSAGE A: Tap to select", "PASSAGE B: Tap to select"}));
        for (AnalyzeRefPill *pill : picker->slotPills())
            QVERIFY(pill->showsDashedOutline());
        QVERIFY(!anyBadge(picker));
        QCOMPARE(picker->pairLayout()->connector()->opacity(), 0.35);
        QVERIFY(!picker->pairLayout()->connector()->showsArrows());
        QVERIFY(!picker->ghostPill());

        // The empty slot B with A empty too fills A.
        rig.nextPicks = {verseRef("romans", "Romans", 8, 28)};
        // Slot 1 is not below the count of 0, so the passage is appended and becomes the first
        // one, shown as A.
        tap(picker->slotPills().at(1));
        QCOMPARE(rig.labels(), QStringList{"Romans 8:28"});
        QCOMPARE(slotLines(picker), (QStringList{"PASSAGE A: Romans 8:28", "PASSAGE B: + Add to compare"}));
        QVERIFY(picker->slotPills().at(0)->removeBadge());
        QCOMPARE(picker->slotPills().at(0)->borderWidth(), 2.0);
        QVERIFY(!picker->slotPills().at(1)->removeBadge());
        QVERIFY(picker->slotPills().at(1)->showsDashedOutline());
        // The target is read here because the current opacity may still be on its way to it.
        // Further down, the value 1.0 is waited for instead.
        QCOMPARE(picker->pairLayout()->connector()->targetOpacity(), 0.35);

        rig.nextPicks = {verseRef("isaiah", "Isa", 53, 4, 6)};
        // The pills are fetched from the picker again after each change and waited for, instead of
        // keeping a pointer from before the change.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(picker->slotPills().at(1)), 15000);
        tap(picker->slotPills().at(1));
        QCOMPARE(rig.labels(), (QStringList{"Romans 8:28", "Isa 53:4\u20136"}));
        QVERIFY(picker->slotPills().at(1)->removeBadge());
        QVERIFY(picker->pairLayout()->connector()->showsArrows());
        QTRY_COMPARE(picker->pairLayout()->connector()->opacity(), 1.0);
        // The ghost pill appears only once both slots are filled; with the pair still empty it was
        // absent.
        QVERIFY(picker->ghostPill());
        QCOMPARE(picker->ghostPill()->label(), QStringLiteral("Add a third passage for Synthesis"));

        // A filled slot is replaced in place; a dismissed sheet changes nothing.
        rig.nextPicks = {verseRef("john", "John", 3, 16)};
        QTRY_VERIFY_WITH_TIMEOUT(isShown(picker->slotPills().at(0)), 15000);
        tap(picker->slotPills().at(0));
        QCOMPARE(rig.labels(), (QStringList{"John 3:16", "Isa 53:4\u20136"}));
        rig.nextPicks = {std::nullopt};
        QTRY_VERIFY_WITH_TIMEOUT(isShown(picker->slotPills().at(1)), 15000);
        tap(picker->slotPills().at(1));
        // Romans, Isaiah, John and the dismissed one: four picks, of which three changed the
        // query.
        QCOMPARE(rig.picks, 4);
        QCOMPARE(rig.labels(), (QStringList{"John 3:16", "Isa 53:4\u20136"}));
    }

    void aThirdPassageMakesTheCluster()
    {
        PickerRig rig;
        rig.query.setPair(verseRef("isaiah", "Isaiah", 6, 1, 5), verseRef("john", "John", 12, 41),
                          AnalyzeLinkType::samePerson);
        AdaptivePassagePicker *picker = rig.picker;
        QTRY_VERIFY(picker->ghostPill() && tappable(picker->ghostPill()));
        rig.nextPicks = {verseRef("exodus", "Exodus", 3, 6)};
        // The ghost pill goes through onAdd, whose slot number lies far above the count, so the
        // passage is appended as the third.
        tap(picker->ghostPill());
        QCOMPARE(picker->layoutKey(), QStringLiteral("cluster"));
        // The shape changed: the layouts cross-fade.
        QVERIFY(picker->switchBox()->isFading());
        AnalyzePickerClusterLayout *cluster = picker->clusterLayout();
        QCOMPARE(cluster->anchorPill()->spec().caption, QStringLiteral("ANCHOR"));
        QVERIFY(cluster->anchorPill()->spec().isAnchor);
        QCOMPARE(cluster->anchorPill()->mainLine(), QStringLiteral("Isaiah 6:1\u20135"));
        QCOMPARE(cluster->anchorPill()->borderWidth(), 2.5);
        // Each satellite sits in the middle of its equal share of the width, (i + 0.5) / n: for
        // two, 0.25 and 0.75. Both are exact in binary, so the lists can be compared directly.
        QCOMPARE(cluster->fan()->fractions(), (QList<double>{0.25, 0.75}));
        QCOMPARE(cluster->satellitePills().size(), 2);
        QVERIFY(cluster->satellitePills().at(0)->spec().compact);
        QCOMPARE(cluster->ghostPill()->label(), QStringLiteral("Add passage \u00B7 up to 6"));
        // The first fade has to end before the next pick; otherwise the check below could not tell
        // a leftover fade from a new one.
        QTRY_VERIFY(!picker->switchBox()->isFading());
        // Another passage keeps the shape: no fade.
        rig.nextPicks = {verseRef("john", "John", 8, 58)};
        tap(cluster->ghostPill());
        // The same object as before: the cluster is updated in place, which is why the earlier
        // pointer can still be used on the next lines.
        QCOMPARE(picker->clusterLayout(), cluster);
        QVERIFY(!picker->switchBox()->isFading());
        QCOMPARE(cluster->fan()->fractions().size(), 3);
    }

    void sixPassagesFanOutAndTakeNoMore()
    {
        PickerRig rig;
        rig.query.setCluster(sixPassages());
        AnalyzePickerClusterLayout *cluster = rig.picker->clusterLayout();
        QVERIFY(cluster);
        const QList<double> fractions = cluster->fan()->fractions();
        const QList<double> expected{0.1, 0.3, 0.5, 0.7, 0.9};
        QCOMPARE(fractions.size(), expected.size());
        // Values such as 0.1 and 0.3 have no exact binary form, so they are compared
        // approximately, one by one. For five satellites the shares are 0.5 / 5, 1.5 / 5 and so
        // on.
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY(qFuzzyCompare(fractions[i], expected[i]));
        QVERIFY(!cluster->ghostPill());
        QVERIFY(!rig.picker->ghostPill());
        // A seventh pick (through the append slot) changes nothing.
        rig.nextPicks = {verseRef("revelation", "Revelation", 4, 11)};
        // With six passages there is no ghost pill left to tap, so the pick is made directly to
        // reach the query's own limit.
        rig.pickInto(1048576);
        QCOMPARE(rig.query.state().passages.size(), 6);
        QCOMPARE(rig.labels().last(), QStringLiteral("Isaiah 40:26"));
    }

    void aLongPressMakesTheAnchor()
    {
        PickerRig rig;
        rig.query.setCluster(sixPassages());
        AnalyzePickerClusterLayout *cluster = rig.picker->clusterLayout();
        // The anchor has no long press; the third of five satellites does.
        QVERIFY(!cluster->anchorPill()->spec().onLongPress);
        // Satellite 2 is the fourth passage, Hebrews 11:3, as the anchor takes the first place.
        AnalyzeRefPill *third = cluster->satellitePills().at(2);
        QTRY_VERIFY(tappable(third));
        pressOn(third);
        // The button is still held down while this waits: the passage must move on the long press
        // itself, before any release.
        QTRY_COMPARE(rig.labels().first(), QStringLiteral("Hebrews 11:3"));
        // The layout has changed under the held press, so the release goes to whatever pill now
        // has that place, here Psalm 33:6.
        releaseOn(rig.picker->clusterLayout()->satellitePills().at(2));
        // The chosen passage moves to the front and the others keep their order. A plain swap
        // would have put Genesis fourth.
        QCOMPARE(rig.labels(), (QStringList{"Hebrews 11:3", "Genesis 1:1", "John 1:1", "Psalm 33:6", "Colossians 1:16",
                                            "Isaiah 40:26"}));
        // The release over the rebuilt slot picked nothing.
        QCOMPARE(rig.picks, 0);
        QCOMPARE(rig.picker->clusterLayout()->anchorPill()->mainLine(), QStringLiteral("Hebrews 11:3"));
    }

    void removingTheAnchorOfThreeReturnsToThePair()
    {
        PickerRig rig;
        rig.query.setCluster({verseRef("genesis", "Genesis", 1, 2), verseRef("jeremiah", "Jeremiah", 4, 23),
                              verseRef("psalms", "Psalm", 104, 30)});
        AnalyzeRefPill *anchor = rig.picker->clusterLayout()->anchorPill();
        QTRY_VERIFY(tappable(anchor->removeBadge()));
        tap(anchor->removeBadge());
        // The badge lies on the pill, and tapping it must remove the passage without also counting
        // as a tap on the pill, which would start a pick.
        QCOMPARE(rig.picks, 0);
        QCOMPARE(rig.picker->layoutKey(), QStringLiteral("pair"));
        // The two remaining passages move up: the former first satellite becomes A and the second
        // becomes B.
        QCOMPARE(slotLines(rig.picker), (QStringList{"PASSAGE A: Jeremiah 4:23", "PASSAGE B: Psalm 104:30"}));
    }

    void thePassageSheetGivesAPassage_data()
    {
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("hasEnd");
        // `last` is the last verse tapped. With 3 there is a single tap and no end verse; with 5
        // the taps on 3 and 5 make a range.
        QTest::newRow("one verse") << 3 << "Genesis 1:3" << false;
        QTest::newRow("a range") << 5 << "Genesis 1:3\u20135" << true;
    }
    void thePassageSheetGivesAPassage()
    {
        QFETCH(int, last);
        QFETCH(QString, label);
        QFETCH(bool, hasEnd);
        SheetRig rig;
        PassagePickerSheet *sheet = rig.open();
        QVERIFY(sheet);
        std::optional<std::optional<PassageRef>> &result = rig.result;
        NewNotePickerBookList *books = nullptr;
        // The body changes with each step of the sheet. The cast gives null while it is another
        // type, so this waits until the book list is there.
        QTRY_VERIFY_WITH_TIMEOUT((books = qobject_cast<NewNotePickerBookList *>(sheet->body())), 10000);
        PickerChip *genesis = chipLabelled(books->oldTestament()->bookCells(), QStringLiteral("Gen"));
        QVERIFY(genesis);
        QTRY_VERIFY(tappable(genesis));
        tap(genesis);
        auto *chapters = qobject_cast<NewNotePickerChapterGrid *>(sheet->body());
        QVERIFY(chapters);
        PickerChip *one = chipLabelled(chapters->cells(), QStringLiteral("1"));
        QTRY_VERIFY(tappable(one));
        tap(one);
        NewNotePickerVerseStep *step = nullptr;
        // The step can be in place before its grid is, so both are waited for; the cells below are
        // read from the grid.
        QTRY_VERIFY_WITH_TIMEOUT((step = qobject_cast<NewNotePickerVerseStep *>(sheet->body())) && step->grid(), 10000);
        for (int verse : QList<int>{3, last}) {
            // Cells start at index 0 and verses at 1, so verse 3 is cell 2.
            PickerChip *cell = step->grid()->cells().at(verse - 1);
            QTRY_VERIFY(tappable(cell));
            tap(cell);
            // For a single verse the list is {3, 3}; stopping here avoids a second tap on the same
            // verse.
            if (last == 3)
                break;
        }
        QTRY_VERIFY(sheet->primaryButton()->isActionEnabled());
        tap(sheet->primaryButton());
        // First wait for the sheet to close, then check that it gave a passage; the two optionals
        // are unwrapped in that order.
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 10000);
        QVERIFY(result->has_value());
        const PassageRef &passage = **result;
        QCOMPARE(passage.bookId, QStringLiteral("genesis"));
        QCOMPARE(passage.label(), label);
        QCOMPARE(passage.verseEnd.has_value(), hasEnd);
    }

    void aDismissedSheetGivesNothing()
    {
        SheetRig rig;
        PassagePickerSheet *sheet = rig.open();
        QVERIFY(sheet);
        QTRY_VERIFY(tappable(sheet->closeButton()));
        tap(sheet->closeButton());
        QTRY_VERIFY_WITH_TIMEOUT(rig.result.has_value(), 10000);
        // The outer value is set and the inner one empty: the sheet has closed and no passage came
        // back.
        QVERIFY(!rig.result->has_value());
    }

};

LECTORIO_TEST(AdaptivePassagePickerTest)

#include "adaptive_passage_picker_test.moc"
