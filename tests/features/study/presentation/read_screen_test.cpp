/*
 * Drives the studies tab in a rig window, as a narrow list and as a wide grid, and checks what its
 * search, chips, sheets and delete actions do to the shown passages and to the store. The expected
 * id lists rest on five seeded passages; a filter picks from them and keeps their order. Search
 * and testament chips are checked at once, while sheets, dialogs and deletions are polled for.
 * Deleting goes through an alert in both layouts, and a refusal leaves the passages as they were.
 */
#include "features/study/presentation/screens/read_screen.h"
#include "features/study/presentation/screens/read_screen_filter_sheets.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "features/study/presentation/widgets/study_filter_chip.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "features/study/presentation/widgets/study_search_field.h"
#include "features/study/presentation/widgets/study_swipe_to_delete.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "studies_rig.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// isVisible() is false when any ancestor is hidden too, so texts on parts that have been put away
// drop out.
QStringList shownTexts(QWidget &root)
{
    QStringList texts;
    for (KitText *text : root.findChildren<KitText *>())
        if (text->isVisible())
            texts.append(text->text());
    return texts;
}

// Starts 20 pixels inside the right edge at mid height and ends the given distance further left: a
// target 400 wide swiped by 240 goes from x 380 to x 140.
void swipeLeft(QWidget *target, int distance)
{
    const QPoint from(target->width() - 20, target->height() / 2);
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    // One move: the card follows it, so later points would be mapped through a moved card.
    QTest::mouseMove(target, from - QPoint(distance, 0));
    QTest::mouseRelease(target, Qt::LeftButton, {}, from - QPoint(distance, 0));
}

// Null after five seconds without an alert, so callers check the pointer before they use it.
AlertDialogPanel *shownAlert(QWidget &window)
{
    AlertDialogPanel *panel = nullptr;
    (void)QTest::qWaitFor([&] { return (panel = shownIn<AlertDialogPanel>(window)) != nullptr; }, 5000);
    return panel;
}

} // namespace

class ReadScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyStoreAndSyncing()
    {
        // The second argument false leaves the store without passages; the other tests pass true
        // and get five.
        StudiesRig rig({420, 900}, false);
        ReadScreen &tab = rig.openTab();
        const QStringList texts = shownTexts(rig.window);
        QVERIFY(texts.contains(QStringLiteral("Studies")));
        QCOMPARE(tab.searchField()->field()->placeholderText(), QStringLiteral("Search studies\u2026"));
        QCOMPARE(tab.topicChip()->label(), QStringLiteral("Topic"));
        QCOMPARE(tab.oldTestamentChip()->label(), QStringLiteral("OT"));
        QCOMPARE(tab.newTestamentChip()->label(), QStringLiteral("NT"));
        QCOMPARE(tab.referenceTypeChip()->label(), QStringLiteral("Reference type"));
        QCOMPARE(tab.emptyText(), QStringLiteral("No passages yet. Tap \"New Study\" on a Bible verse to create one."));
        rig.store().setSyncing(true);
        // The check does not wait, so the tab must answer for the new flag as soon as setSyncing()
        // returns. The spinner stands in for the empty text, never beside it.
        QVERIFY(tab.showsSpinner());
        QVERIFY(tab.emptyText().isEmpty());
        rig.store().setSyncing(false);
        QVERIFY(!tab.showsSpinner());
    }

    void searchAndTestamentChips()
    {
        StudiesRig rig({420, 900}, true);
        ReadScreen &tab = rig.openTab();
        QVERIFY(!tab.showsGrid());
        QCOMPARE(tab.shownPassageIds(), (QStringList{kFirstCorinthians, kFirstJohn, kActs, kGenesis10, kGenesis1}));
        QCOMPARE(tab.swipeRows().size(), 5);
        QCOMPARE(tab.swipeRows().first()->objectName(), QStringLiteral("study-") + kFirstCorinthians);

        QTest::keyClicks(tab.searchField()->field(), QStringLiteral(" JOHN 3 "));
        QCOMPARE(tab.shownPassageIds(), QStringList{kFirstJohn});
        QCOMPARE(tab.cards().size(), 1);
        // Added to the text already typed, this makes "JOHN 3 x", which matches nothing.
        QTest::keyClicks(tab.searchField()->field(), QStringLiteral("x"));
        QCOMPARE(tab.emptyText(), QStringLiteral("No passages match the current filters."));
        // The clear button shows everything again.
        QWidget *clear = nullptr;
        // The button is recognised by its tool tip, so a changed wording there ends in a failed
        // check below.
        for (QWidget *child : tab.searchField()->findChildren<QWidget *>())
            if (child->toolTip() == QStringLiteral("Clear"))
                clear = child;
        QVERIFY(clear && clear->isVisible());
        tap(clear);
        QCOMPARE(tab.searchField()->field()->text(), QString());
        QCOMPARE(tab.shownPassageIds().size(), 5);

        // OT keeps two passages and NT the other three. Choosing one testament drops the other,
        // and a second tap on the active chip takes the filter off, leaving nullopt.
        tap(tab.oldTestamentChip());
        QVERIFY(tab.oldTestamentChip()->isSelected());
        QCOMPARE(tab.shownPassageIds(), (QStringList{kGenesis10, kGenesis1}));
        tap(tab.newTestamentChip());
        QVERIFY(!tab.oldTestamentChip()->isSelected());
        QCOMPARE(tab.shownPassageIds(), (QStringList{kFirstCorinthians, kFirstJohn, kActs}));
        tap(tab.newTestamentChip());
        QCOMPARE(tab.filters().testament, std::nullopt);
        QCOMPARE(tab.shownPassageIds().size(), 5);
    }

    void topicSheetSelectsAnyOfAndSortsByUse()
    {
        StudiesRig rig({420, 900}, true);
        ReadScreen &tab = rig.openTab();
        tap(tab.topicChip());
        TopicFilterSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = shownIn<TopicFilterSheet>(rig.window)));
        QCOMPARE(sheet->countLine(), QStringLiteral("2 topics"));
        // Sorting by use puts Creation with two verses before Love with one, and the taps below
        // rely on these two positions.
        tap(sheet->sortButton(TopicSheetSort::most));
        QTRY_COMPARE(sheet->sort(), TopicSheetSort::most);
        QList<TopicFilterCard *> cards = sheet->cards();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards[0]->topic().topic.name, QStringLiteral("Creation"));
        QCOMPARE(cards[0]->pillText(), QStringLiteral("2 verses"));
        QCOMPARE(cards[1]->pillText(), QStringLiteral("1 verse"));

        tap(cards[1]);
        QTRY_COMPARE(tab.topicChip()->label(), QStringLiteral("Topic (1)"));
        // The tab filters while the sheet is still open; Love alone leaves one passage.
        QCOMPARE(tab.shownPassageIds(), QStringList{kFirstJohn});
        // The cards are asked for again after the pick instead of being reused, as a change of
        // selection may bring new ones.
        cards = sheet->cards();
        QVERIFY(cards[1]->isSelected());
        tap(cards[0]);
        QTRY_COMPARE(tab.topicChip()->label(), QStringLiteral("Topic (2)"));
        QVERIFY(tab.topicChip()->isSelected());
        // Topics widen each other: Love brings First John, Creation adds Acts and Genesis 1. A
        // filter asking for both topics would show nothing here, as no passage carries both.
        QCOMPARE(tab.shownPassageIds(), (QStringList{kFirstJohn, kActs, kGenesis1}));

        QTest::keyClicks(sheet->searchField(), QStringLiteral("lov"));
        QCOMPARE(sheet->countLine(), QStringLiteral("1 topic"));
        rig.window.findChild<ModalSheet *>()->close();
        QTRY_VERIFY(!rig.window.findChild<ModalSheet *>());
        // The choice stays after the sheet closed; OT narrows it further.
        tap(tab.oldTestamentChip());
        // Topic and testament must both fit: of First John, Acts and Genesis 1 only the last is in
        // the Old Testament.
        QCOMPARE(tab.shownPassageIds(), QStringList{kGenesis1});
    }

    void referenceTypeSheetKeepsOneType()
    {
        StudiesRig rig({420, 900}, true);
        ReadScreen &tab = rig.openTab();
        // Opens the sheet, taps the row of the given type and waits for the sheet to go, which it
        // does by itself on a choice. Without that last wait the next call could find the sheet
        // that is just leaving.
        auto pick = [&](ReferenceType type) {
            tap(tab.referenceTypeChip());
            RefTypeFilterSheet *sheet = nullptr;
            QTRY_VERIFY((sheet = shownIn<RefTypeFilterSheet>(rig.window)));
            QCOMPARE(sheet->rows().size(), 23);
            for (RefTypeFilterRow *row : sheet->rows())
                if (row->type() == type) {
                    QTRY_VERIFY(tappable(row));
                    tap(row);
                }
            QTRY_VERIFY(!rig.window.findChild<ModalSheet *>());
        };
        pick(ReferenceType::typology);
        QCOMPARE(tab.filters().referenceTypes, QList<ReferenceType>{ReferenceType::typology});
        QCOMPARE(tab.referenceTypeChip()->label(), QStringLiteral("Reference type (1)"));
        QCOMPARE(tab.shownPassageIds(), (QStringList{kFirstJohn, kGenesis1}));
        pick(ReferenceType::fulfillment);
        QCOMPARE(tab.filters().referenceTypes, QList<ReferenceType>{ReferenceType::fulfillment});
        QCOMPARE(tab.referenceTypeChip()->label(), QStringLiteral("Reference type (1)"));
        // The second type replaces the first. Were both kept, First John and Genesis 1 would still
        // be listed and the chip would read (2).
        QCOMPARE(tab.shownPassageIds(), (QStringList{kFirstCorinthians, kActs}));
        // The chosen row again clears it.
        pick(ReferenceType::fulfillment);
        QVERIFY(tab.filters().referenceTypes.isEmpty());
        QCOMPARE(tab.referenceTypeChip()->label(), QStringLiteral("Reference type"));

        // The pill's close icon clears too.
        pick(ReferenceType::typology);
        tap(tab.referenceTypeChip());
        RefTypeFilterSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = shownIn<RefTypeFilterSheet>(rig.window)));
        QVERIFY(sheet->clearButton());
        QTRY_VERIFY(sheet->clearButton()->isVisible());
        tap(sheet->clearButton());
        QTRY_VERIFY(!rig.window.findChild<ModalSheet *>());
        QVERIFY(tab.filters().referenceTypes.isEmpty());
        QCOMPARE(tab.shownPassageIds().size(), 5);
    }

    void swipeAsksBeforeDeleting()
    {
        StudiesRig rig({420, 900}, true);
        ReadScreen &tab = rig.openTab();
        auto rowOf = [&](const QString &id) -> StudySwipeToDelete * {
            for (StudySwipeToDelete *row : tab.swipeRows())
                if (row->objectName() == QStringLiteral("study-") + id)
                    return row;
            return nullptr;
        };
        StudySwipeToDelete *row = rowOf(kGenesis1);
        QVERIFY(row);
        // Genesis 1 is the last of five rows and may lie below the visible part, so it is scrolled
        // into view before the pointer works on it.
        tab.scrollArea()->ensureWidgetVisible(row);
        PassageCard *card = row->findChild<PassageCard *>();
        QWidget *surface = card->view()->card();

        // A short swipe springs back without asking.
        swipeLeft(surface, row->width() / 5);
        // A fifth of the width is too little, while the three fifths used further down are enough.
        // On a row 400 wide that is 80 against 240 pixels, so the limit lies somewhere between.
        QTRY_COMPARE(row->offset(), 0.0);
        QVERIFY(!shownIn<AlertDialogPanel>(rig.window));
        QCOMPARE(rig.router->location(), QStringLiteral("/studies"));

        swipeLeft(surface, row->width() * 3 / 5);
        AlertDialogPanel *alert = shownAlert(rig.window);
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Delete study"));
        QCOMPARE(alert->body(), QStringLiteral("Delete the study on Genesis 1:1? This removes its references, topics, "
                                               "notes, and highlights, and can't be undone."));
        QCOMPARE(alert->actionLabels(), (QStringList{"Cancel", "Delete"}));
        tap(alert->action(QStringLiteral("Cancel")));
        QTRY_COMPARE(row->offset(), 0.0);
        QVERIFY(rig.store().getPassageById(kGenesis1));
        // The swipe was no tap on the card.
        QCOMPARE(rig.router->location(), QStringLiteral("/studies"));

        // Dismissing the dialog is a refusal too.
        swipeLeft(surface, row->width() * 3 / 5);
        QVERIFY(shownAlert(rig.window));
        // Closing the barrier gives no answer from either button; the row must slide back just as
        // after Cancel.
        rig.window.findChild<BarrierDialog *>()->close();
        QTRY_COMPARE(row->offset(), 0.0);
        QVERIFY(rig.store().getPassageById(kGenesis1));
        QCOMPARE(rig.store().references().size(), 2);

        swipeLeft(surface, row->width() * 3 / 5);
        alert = shownAlert(rig.window);
        QVERIFY(alert);
        tap(alert->action(QStringLiteral("Delete")));
        QTRY_VERIFY(!rig.store().getPassageById(kGenesis1));
        // Two references before, one after: the reference of the deleted study goes with it.
        QCOMPARE(rig.store().references().size(), 1);
        QTRY_COMPARE(tab.shownPassageIds(), (QStringList{kFirstCorinthians, kFirstJohn, kActs, kGenesis10}));

        // A tap still opens the study in map mode.
        tap(tab.cards().first()->view()->card());
        QCOMPARE(rig.router->location(), QStringLiteral("/diagram/") + kFirstCorinthians + QStringLiteral("?mode=map"));
    }

    void desktopGridDeletesThroughTheCardButton()
    {
        StudiesRig rig({1280, 800}, true);
        ReadScreen &tab = rig.openTab();
        QVERIFY(tab.showsGrid());
        // The expected number comes from studyGridColumns() and the viewport's width less 32, so
        // the test does not fix a count of its own.
        QCOMPARE(tab.gridColumns(), studyGridColumns(tab.scrollArea()->viewport()->width() - 32));
        QVERIFY(tab.swipeRows().isEmpty());
        const QList<PassageCard *> cards = tab.cards();
        QCOMPARE(cards.size(), 5);
        // Cards of a row share its height and fill it from the left.
        QCOMPARE(cards[0]->height(), cards[1]->height());
        QVERIFY(cards[0]->x() < cards[1]->x());
        QWidget *button = cards.last()->view()->deleteButton();
        QVERIFY(button);
        tap(button);
        AlertDialogPanel *alert = shownAlert(rig.window);
        QVERIFY(alert);
        QVERIFY(alert->body().startsWith(QStringLiteral("Delete the study on Genesis 1:1?")));
        tap(alert->action(QStringLiteral("Cancel")));
        // The old alert must be out of sight before the next one is asked for, or shownAlert()
        // could return the one just answered.
        QTRY_VERIFY(!shownIn<AlertDialogPanel>(rig.window));
        QCOMPARE(rig.store().passages().size(), 5);
        // Escape cancels; Return answers with Delete.
        tap(tab.cards().last()->view()->deleteButton());
        QVERIFY(shownAlert(rig.window));
        // The key goes to the window, not to a chosen widget, so the alert has to receive it
        // through Qt's own handling of focus and shortcuts.
        QTest::keyClick(rig.window.windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!shownIn<AlertDialogPanel>(rig.window));
        QCOMPARE(rig.store().passages().size(), 5);
        tap(tab.cards().last()->view()->deleteButton());
        alert = shownAlert(rig.window);
        QVERIFY(alert);
        QTest::keyClick(rig.window.windowHandle(), Qt::Key_Return);
        QTRY_COMPARE(rig.store().passages().size(), 4);
        QVERIFY(!rig.store().getPassageById(kGenesis1));
        // The taps on the delete button must not count as taps on the card and lead away from the
        // list.
        QCOMPARE(rig.router->location(), QStringLiteral("/studies"));
    }
};

LECTORIO_TEST(ReadScreenTest)
#include "read_screen_test.moc"
