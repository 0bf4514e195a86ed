/*
 * Drives the new-study picker by tapping its chips and buttons, from choosing a book, chapter and
 * verses to the stored passage and the route it opens. The helpers at the top walk one stage each,
 * and a test chains them in that order: openPicker, pickChapter, verseStep, tapVerseCell, then
 * pickTopics if wanted. Since the picker's content arrives over time, the helpers poll until a
 * widget exists and can be tapped. The later tests skip the full flow: one builds a verse step
 * with nothing to show, another a book list on its own.
 */
#include "services/study/bible_study_store_lifecycle.h"
#include "features/study/presentation/screens/new_note_passage_picker.h"
#include "features/study/presentation/screens/new_note_passage_picker_grids.h"
#include "features/study/presentation/screens/new_note_passage_picker_sheet.h"
#include "features/study/presentation/screens/read_screen.h"
#include "features/study/presentation/widgets/passage_picker_topics_row.h"
#include "features/study/presentation/widgets/passage_topic_picker.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "studies_rig.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Returns null when no sheet appears within five seconds, so callers must verify the pointer
// before using it. The studies tab has to be showing, because the tap goes to its new-study
// button.
PassagePickerSheet *openPicker(StudiesRig &rig)
{
    tap(rig.screen->newStudyButton());
    PassagePickerSheet *sheet = nullptr;
    (void)QTest::qWaitFor([&] { return (sheet = shownIn<PassagePickerSheet>(rig.window)) != nullptr; }, 5000);
    return sheet;
}

// Genesis, then the chapter, from the book step.
void pickChapter(PassagePickerSheet *sheet, const QString &book, int chapter)
{
    // The body is fetched again on each poll, because the sheet may not show its book list yet;
    // the cast gives null until it does.
    NewNotePickerBookList *books = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((books = qobject_cast<NewNotePickerBookList *>(sheet->body())), 10000);
    // Both testaments' cells are searched together, so the caller passes just the chip label, such
    // as "Gen", and need not know the section.
    PickerChip *cell = chipLabelled(books->oldTestament()->bookCells() + books->newTestament()->bookCells(), book);
    QVERIFY(cell);
    QTRY_VERIFY(tappable(cell));
    tap(cell);
    // No waiting here: the step is expected to have changed by the time the tap returns.
    QCOMPARE(sheet->step(), PassagePickerStep::chapter);
    auto *chapters = qobject_cast<NewNotePickerChapterGrid *>(sheet->body());
    QVERIFY(chapters);
    PickerChip *number = chipLabelled(chapters->cells(), QString::number(chapter));
    QTRY_VERIFY(tappable(number));
    tap(number);
    QCOMPARE(sheet->step(), PassagePickerStep::verses);
}

// Waits for two things, that the sheet's body is the verse step and that the step has its grid.
// Returns null if either is still lacking after ten seconds, which also stops a test whose
// pickChapter failed halfway.
NewNotePickerVerseStep *verseStep(PassagePickerSheet *sheet)
{
    NewNotePickerVerseStep *step = nullptr;
    (void)QTest::qWaitFor([&] { return (step = qobject_cast<NewNotePickerVerseStep *>(sheet->body())) && step->grid(); }, 10000);
    // The wait can run out with the step found but its grid still null, so both are tested again.
    return step && step->grid() ? step : nullptr;
}

void tapVerseCell(NewNotePickerVerseStep *step, int verse)
{
    // Verses count from 1 and the cells from 0, so verse 5 is the cell at index 4. The verse must
    // exist in the chapter, as at() asserts on an index out of range.
    PickerChip *cell = step->grid()->cells().at(verse - 1);
    QTRY_VERIFY(tappable(cell));
    tap(cell);
}

// Ticks the topics by name in the topic picker the row opens, then closes it.
void pickTopics(QWidget &window, NewNotePickerVerseStep *step, const QStringList &names)
{
    auto *row = qobject_cast<PassagePickerTopicsRow *>(step->topicsRow());
    QVERIFY(row);
    QTRY_VERIFY(tappable(row->addChip()));
    tap(row->addChip());
    PassageTopicPicker *picker = nullptr;
    // The assignment inside the condition keeps the pointer from the poll that succeeded.
    QTRY_VERIFY((picker = shownIn<PassageTopicPicker>(window)));
    // The desktop panel slides in: taps wait until it stands.
    if (auto *panel = window.findChild<BarrierDialog *>())
        QTRY_COMPARE(panel->shown(), 1.0);
    for (const QString &name : names) {
        // Looked up afresh for each name, so no row pointer from before the previous tap is
        // reused.
        PassageTopicPickerRow *target = nullptr;
        for (PassageTopicPickerRow *candidate : picker->rows())
            if (candidate->topic().name == name)
                target = candidate;
        QVERIFY(target);
        QTRY_VERIFY(tappable(target));
        tap(target);
        // rows() builds a new list each call: one list gives both ends of the range.
        QTRY_VERIFY([&] {
            const QList<PassageTopicPickerRow *> rows = picker->rows();
            return std::any_of(rows.cbegin(), rows.cend(), [&](PassageTopicPickerRow *r) {
                return r->topic().name == name && r->isSelected();
            });
        }());
    }
    QVERIFY(picker->closeButton());
    tap(picker->closeButton());
    // Waits until the picker is gone, so that the caller's next tap goes to the sheet and not to
    // the picker over it.
    QTRY_VERIFY(!shownIn<PassageTopicPicker>(window));
}

} // namespace

class NewStudyFlowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Stores Genesis 1:3–5 with two topics, then picks the same range again with a third. The
    // second pass must extend the stored passage's topics and not create another passage.
    void rangeWithTopicsIsStoredThenReopened()
    {
        StudiesRig rig({1280, 800}, true);
        rig.openTab();
        BibleStudyStore &store = rig.store();
        PassagePickerSheet *sheet = openPicker(rig);
        QVERIFY(sheet);
        QCOMPARE(sheet->title(), QStringLiteral("Pick a book"));
        QVERIFY(!sheet->backButton()->isVisible());
        QCOMPARE(sheet->primaryButton()->label(), QStringLiteral("Cancel"));
        pickChapter(sheet, QStringLiteral("Gen"), 1);
        QCOMPARE(sheet->title(), QStringLiteral("Pick verses"));
        NewNotePickerVerseStep *step = verseStep(sheet);
        QVERIFY(step);
        QCOMPARE(sheet->primaryButton()->label(), QStringLiteral("Next"));
        QVERIFY(!sheet->primaryButton()->isActionEnabled());
        // Tapped from the end backwards on purpose: 5 then 3 must still give the selection 3 to 5.
        tapVerseCell(step, 5);
        tapVerseCell(step, 3);
        QCOMPARE(sheet->selection(), (VerseSelection{3, 5}));
        QCOMPARE(sheet->crumb(), QStringLiteral("Genesis 1:3\u20135"));
        QCOMPARE(step->grid()->hintText(), QStringLiteral("Range selected. Tap any verse to reset."));
        int highlighted = 0;
        for (PickerChip *cell : step->grid()->cells())
            highlighted += cell->isSelected() ? 1 : 0;
        // Verses 3, 4 and 5: the verse between the two tapped ones is highlighted as well.
        QCOMPARE(highlighted, 3);
        QVERIFY(step->preview()->shownText().contains(QStringLiteral("And God said, Let there be light: and there was light.")));
        QVERIFY(step->preview()->shownText().startsWith(QStringLiteral("3")));

        // Chosen Love then Creation: pills in store order, assigned in pick order.
        pickTopics(rig.window, step, {QStringLiteral("Love"), QStringLiteral("Creation")});
        // A failed QVERIFY inside a helper returns from that helper alone. Without this check the
        // test would carry on after pickTopics had failed.
        if (QTest::currentTestFailed())
            return;
        auto *row = qobject_cast<PassagePickerTopicsRow *>(step->topicsRow());
        // The row rebuilds when the picker's task resumes, after the panel has gone.
        QTRY_COMPARE_WITH_TIMEOUT(row->pills().size(), 2, 10000);
        QCOMPARE(row->pills().at(0)->topic().name, QStringLiteral("Creation"));
        // Still the one passage counted before this flow: picking a topic in the sheet writes
        // nothing to the store until the primary button is tapped.
        QCOMPARE(store.getPassageCountForTopic(rig.fixture->love.id), 1);

        QCOMPARE(sheet->primaryButton()->label(), QStringLiteral("Next \u00B7 Genesis 1:3\u20135"));
        tap(sheet->primaryButton());
        // The passage id is built from book, chapter and range, here genesis_1_3-5. A single verse
        // has no end part, as in genesis_1_3.
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/diagram/genesis_1_3-5"));
        QTRY_VERIFY(!rig.window.findChild<ModalSheet *>());
        const std::optional<BiblePassage> stored = store.getPassageById(QStringLiteral("genesis_1_3-5"));
        QVERIFY(stored);
        QCOMPARE(stored->translationId, QStringLiteral("kjv"));
        // Love comes first here although the pills showed Creation first: the stored list follows
        // the order of picking, not the order of display.
        QCOMPARE(store.passageTopics().value(QStringLiteral("genesis_1_3-5")),
                 (QStringList{rig.fixture->love.id, rig.fixture->creation.id}));

        // The same range again: already stored, opened at once with the new topic.
        rig.router->go(QStringLiteral("/studies"));
        // Added before the picker opens again, so that "Grace" is there to be ticked by name.
        const Topic grace = runWithin(store.addTopic(QStringLiteral("Grace"), QStringLiteral("#27AE60")), 5s);
        sheet = openPicker(rig);
        QVERIFY(sheet);
        pickChapter(sheet, QStringLiteral("Gen"), 1);
        step = verseStep(sheet);
        QVERIFY(step);
        // This time the range is tapped forwards, and it must lead to the same stored passage.
        tapVerseCell(step, 3);
        tapVerseCell(step, 5);
        QCOMPARE(sheet->primaryButton()->label(), QStringLiteral("Edit \u00B7 Genesis 1:3\u20135 (Already stored)"));
        pickTopics(rig.window, step, {QStringLiteral("Grace")});
        if (QTest::currentTestFailed())
            return;
        // Counted just before the save, so the comparison below shows that no second passage was
        // added.
        const int passages = int(store.passages().size());
        tap(sheet->primaryButton());
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/diagram/genesis_1_3-5"));
        // The new topic goes after the two already assigned. The list is polled, so the test does
        // not rely on it being written by the time the route changes.
        QTRY_COMPARE(store.passageTopics().value(QStringLiteral("genesis_1_3-5")),
                     (QStringList{rig.fixture->love.id, rig.fixture->creation.id, grace.id}));
        QCOMPARE(int(store.passages().size()), passages);
        // One from before the flow plus genesis_1_3-5 makes 2. A second save that assigned Love
        // again would show up here.
        QCOMPARE(store.getPassageCountForTopic(rig.fixture->love.id), 2);
    }

    // Walks back from the verses to the book step, then stores a single verse without topics, and
    // last cancels a freshly opened sheet.
    void singleVerseAndTheStepsBackAndCancel()
    {
        StudiesRig rig({420, 900}, true);
        rig.openTab();
        PassagePickerSheet *sheet = openPicker(rig);
        QVERIFY(sheet);
        pickChapter(sheet, QStringLiteral("Gen"), 1);
        NewNotePickerVerseStep *step = verseStep(sheet);
        QVERIFY(step);
        tapVerseCell(step, 3);
        QCOMPARE(sheet->label(), QStringLiteral("Genesis 1:3"));
        QCOMPARE(step->grid()->hintText(), QStringLiteral("Single verse \u2014 tap another to make a range."));
        // Back keeps the chapter, back again forgets it.
        tap(sheet->backButton());
        QCOMPARE(sheet->step(), PassagePickerStep::chapter);
        QCOMPARE(sheet->chapter(), std::optional<int>(1));
        // Going back drops the tapped verse while chapter 1 stays chosen, so the chapter grid
        // rebuilt below must show that chip as selected.
        QVERIFY(sheet->selection().isEmpty());
        auto *chapters = qobject_cast<NewNotePickerChapterGrid *>(sheet->body());
        QVERIFY(chipLabelled(chapters->cells(), QStringLiteral("1"))->isSelected());
        QCOMPARE(sheet->primaryButton()->label(), QStringLiteral("Cancel"));
        tap(sheet->backButton());
        QCOMPARE(sheet->step(), PassagePickerStep::book);
        QCOMPARE(sheet->chapter(), std::nullopt);

        pickChapter(sheet, QStringLiteral("Gen"), 1);
        step = verseStep(sheet);
        QVERIFY(step);
        tapVerseCell(step, 3);
        tap(sheet->primaryButton());
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/diagram/genesis_1_3"));
        QVERIFY(rig.store().getPassageById(QStringLiteral("genesis_1_3")));
        // value() gives an empty list for a passage with no entry too, so this holds whether or
        // not the store keeps an empty list for it.
        QVERIFY(rig.store().passageTopics().value(QStringLiteral("genesis_1_3")).isEmpty());

        // "Cancel" at the book step closes with nothing.
        rig.router->go(QStringLiteral("/studies"));
        sheet = openPicker(rig);
        QVERIFY(sheet);
        // Taken after verse 3 was stored, so the later comparison measures the cancelled sheet
        // alone.
        const int passages = int(rig.store().passages().size());
        tap(sheet->primaryButton());
        QTRY_VERIFY(!rig.window.findChild<ModalSheet *>());
        QCOMPARE(rig.router->location(), QStringLiteral("/studies"));
        QCOMPARE(int(rig.store().passages().size()), passages);
    }

    // A save that fails must leave the user where they were: same sheet, same verses, same route,
    // and a button that can be tapped again.
    void aFailedSaveKeepsTheSheetOpen()
    {
        StudiesRig rig({420, 900}, true);
        rig.openTab();
        BibleStudyStore &store = rig.store();
        BibleStudyStoreLifecycle::clear(store);
        // The precondition for the whole test: a read-only store is what makes the save fail. The
        // picker must still be able to offer chapters and verses in this state.
        QVERIFY(store.isReadOnly());
        PassagePickerSheet *sheet = openPicker(rig);
        QVERIFY(sheet);
        pickChapter(sheet, QStringLiteral("Gen"), 2);
        NewNotePickerVerseStep *step = verseStep(sheet);
        QVERIFY(step);
        tapVerseCell(step, 7);
        tap(sheet->primaryButton());
        QTRY_VERIFY(SnackBar::shownOver(&rig.window));
        QCOMPARE(SnackBar::shownOver(&rig.window)->message(), QStringLiteral("Couldn't save this study."));
        // The message may show while the button is still busy, so the test waits for that to end
        // before checking that it is enabled.
        QTRY_VERIFY(!sheet->primaryButton()->isBusy());
        QVERIFY(sheet->primaryButton()->isActionEnabled());
        QVERIFY(shownIn<PassagePickerSheet>(rig.window) == sheet);
        // One verse is held as a range whose two ends are equal, here 7 to 7.
        QCOMPARE(sheet->selection(), (VerseSelection{7, 7}));
        QCOMPARE(rig.router->location(), QStringLiteral("/studies"));
        QVERIFY(store.passageTopics().value(QStringLiteral("genesis_2_7")).isEmpty());
    }

    // The state travels as an int and is cast back in the test. A chapter that loaded without
    // verses must look the same as one that failed to load.
    void verseStepWithoutVerses_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("failed") << int(ChapterVersesLoad::State::failed);
        QTest::newRow("empty") << int(ChapterVersesLoad::State::loaded);
    }
    void verseStepWithoutVerses()
    {
        QFETCH(int, state);
        // Just the state is set, so the verses keep their default; the step is built directly,
        // with no sheet around it.
        NewNotePickerVerseStep step({.state = ChapterVersesLoad::State(state)}, {}, {}, nullptr);
        QCOMPARE(step.messageText(), QStringLiteral("Could not load chapter data."));
        QVERIFY(!step.grid());
        QVERIFY(!step.preview());
    }

    // Checks how books are divided between the two sections, then that collapsing one leaves the
    // other open.
    void bookListSectionsCollapseOnTheirOwn()
    {
        loadKjv();
        const BibleIndex &index = BibleJsonService::instance().getBibleIndex(QStringLiteral("kjv"));
        // A copy, so that the extra book appended below does not reach the index held by the
        // service.
        QList<BibleBookMeta> books = index.books;
        BibleBookMeta odd = books.first();
        odd.id = QStringLiteral("odd");
        // With an empty testament the book belongs to neither section by its data; the list is
        // expected to put it in the first one.
        odd.testament = QString();
        odd.order = 1000;
        books.append(odd);
        NewNotePickerBookList list(books, {});
        list.resize(600, 900);
        list.show();
        // The 39 Old Testament books plus the odd one make 40, while the New Testament keeps its
        // 27.
        QCOMPARE(list.oldTestament()->bookCells().size(), 40);
        QCOMPARE(list.newTestament()->bookCells().size(), 27);
        QCOMPARE(list.oldTestament()->bookCells().first()->label(), QStringLiteral("Gen"));
        // Order 1000 puts the odd book behind the others. Its chip shows at most four characters
        // of the abbreviation it copied from the first book.
        QCOMPARE(list.oldTestament()->bookCells().last()->label(), odd.abbreviation.left(4));
        QCOMPARE(list.newTestament()->bookCells().first()->label(), QStringLiteral("Mat"));
        tap(list.oldTestament()->header());
        QTRY_VERIFY(!list.oldTestament()->isExpanded());
        QVERIFY(list.newTestament()->isExpanded());
        // The second tap needs a visible header, so the test waits for it to be on view after the
        // collapse.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(list.oldTestament()->header()), 15000);
        tap(list.oldTestament()->header());
        QTRY_VERIFY(list.oldTestament()->isExpanded());
    }
};

// A Q_OBJECT class defined in a .cpp file needs the moc include that follows, or its meta-object
// is missing at link time.
LECTORIO_TEST(NewStudyFlowTest)
#include "new_study_flow_test.moc"
