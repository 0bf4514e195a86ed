/*
 * Boots the app and walks one window through its study screens: the empty tab, five studies in a
 * wide and a narrow layout, then the picker from book to verses to topics. The walk is a single
 * case, and each stage starts from the state the one before left. It runs in a child process: the
 * outer test starts its own executable again with a mode name, and the function registered under
 * that name runs the inner test class. Screenshots are saved on the way but compared with nothing,
 * so only a failed save counts against the test.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/screens/new_note_passage_picker_grids.h"
#include "features/study/presentation/screens/new_note_passage_picker_sheet.h"
#include "features/study/presentation/screens/read_screen.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "features/study/presentation/widgets/passage_picker_topics_row.h"
#include "features/study/presentation/widgets/passage_topic_picker.h"
#include "features/study/presentation/widgets/study_filter_chip.h"
#include "features/study/presentation/widgets/study_search_field.h"
#include "features/study/presentation/widgets/study_swipe_to_delete.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "studies_rig.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The sheet or panel has come all the way in.
bool sheetSettled(QWidget &window)
{
    // QRect::bottom() is top + height - 1, hence the minus one: in a sheet 800 high with a gap of
    // 0 the panel has arrived when its bottom is 799. While the window has no sheet the answer is
    // false, so this can be polled.
    auto *sheet = window.findChild<ModalSheet *>();
    return sheet && sheet->panel()->geometry().bottom() == sheet->height() - 1 - sheet->bottomGap();
}

QString saveShot(QWidget &window, const QString &name)
{
    const QString path = screenShotPath(name);
    // An empty path stands for a failed save, and the callers turn it into a test failure.
    if (!window.grab().save(path))
        return {};
    return path;
}

// Fills the store with five passages of one verse each, two topics and two references. The
// passages come first because the later calls name them by id, which is book, chapter and verse
// joined by underscores: 1 John 3:16 is 1-john_3_16. The function returns void because QVERIFY
// leaves it with a bare return.
void makeStudies(BibleStudyStore &store)
{
    const struct {
        const char *book;
        int chapter;
        int verse;
    } ranges[] = {{"genesis", 1, 1}, {"genesis", 10, 1}, {"1-john", 3, 16}, {"acts", 2, 1}, {"1-corinthians", 13, 4}};
    // The verse is passed as both start and end of the range, which makes it a range of one verse.
    for (const auto &range : ranges)
        QVERIFY(runWithin(store.ensurePassageForRange(QString::fromLatin1(range.book), range.chapter, range.verse, range.verse),
                          30s));
    const Topic creation = runWithin(store.addTopic(QStringLiteral("Creation"), QStringLiteral("#3498DB")), 5s);
    const Topic love = runWithin(store.addTopic(QStringLiteral("Love"), QStringLiteral("#E74C3C")), 5s);
    runWithin(store.assignTopicToPassage(QStringLiteral("genesis_1_1"), creation.id), 5s);
    runWithin(store.assignTopicToPassage(QStringLiteral("1-john_3_16"), love.id), 5s);
    runWithin(store.addReference(QStringLiteral("genesis_1_1"), QStringLiteral("1-john_3_16"), ReferenceType::typology), 5s);
    runWithin(store.addReference(QStringLiteral("acts_2_1"), QStringLiteral("1-corinthians_13_4"), ReferenceType::fulfillment),
              5s);
}

} // namespace

// The real boot, past onboarding: the rail's "Studies" entry, the tab empty
// and filled in both layouts, the new-study picker and its topic picker.
class StudiesScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { releaseBootedWindow(); }

    void studiesTabFromTheRail()
    {
        // Declared before the window so that it is destroyed after it: the directory is still
        // there while the window is torn down.
        QTemporaryDir data;
        QVERIFY(data.isValid());
        prepareBootedWindow(data, ConnectionKind::wifi);
        MainWindow window;
        LectorioApp *app = bootIntoWindow(window, {1280, 800});
        QVERIFY(app);
        QTRY_COMPARE(app->router().location(), QStringLiteral("/bible"));

        ReadScreen *tab = openStudiesFromRail(window);
        QVERIFY(tab);
        QCOMPARE(app->router().location(), QStringLiteral("/studies"));
        QCOMPARE(tab->searchField()->field()->placeholderText(), QStringLiteral("Search studies\u2026"));
        QCOMPARE(tab->topicChip()->label(), QStringLiteral("Topic"));
        QCOMPARE(tab->referenceTypeChip()->label(), QStringLiteral("Reference type"));
        QTRY_COMPARE(tab->emptyText(), QStringLiteral("No passages yet. Tap \"New Study\" on a Bible verse to create one."));
        QTRY_VERIFY(tappable(tab->newStudyButton()));
        QVERIFY(!saveShot(window, QStringLiteral("studies-empty-1280x800.png")).isEmpty());

        // This is the store of the running app, so the open tab has to pick up the new studies by
        // itself, without being opened again.
        BibleStudyStore &store = window.services()->bibleStudyStore();
        makeStudies(store);
        // The expected order is that of the id strings, not of the Bible. Digits sort before
        // letters, so 1-john precedes acts, and genesis_10_1 precedes genesis_1_1 because the
        // character 0 sorts before the underscore.
        QTRY_COMPARE(tab->shownPassageIds(), (QStringList{"1-corinthians_13_4", "1-john_3_16", "acts_2_1", "genesis_10_1",
                                                          "genesis_1_1"}));
        QVERIFY(tab->showsGrid());
        QTRY_COMPARE(tab->cards().size(), 5);
        // A card can exist before it is laid out and painted, so the last one must also be visible
        // before the shot is taken.
        QTRY_VERIFY(tappable(tab->cards().last()));
        QVERIFY(!saveShot(window, QStringLiteral("studies-list-1280x800.png")).isEmpty());

        window.resize(420, 900);
        QTRY_VERIFY(!tab->showsGrid());
        // The comparison with tab checks that the resize kept the same screen and only changed its
        // layout from grid to rows.
        QTRY_VERIFY(shownWidgetOf<ReadScreen>(window) == tab && tappable(tab->swipeRows().first()));
        QVERIFY(!saveShot(window, QStringLiteral("studies-list-420x900.png")).isEmpty());

        window.resize(1280, 800);
        QTRY_VERIFY(tab->showsGrid());
        QTRY_VERIFY(tappable(tab->newStudyButton()));
        tap(tab->newStudyButton());
        PassagePickerSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = shownWidgetOf<PassagePickerSheet>(window)));
        // The sheet stays the same through all steps and only its body changes, from books to
        // chapters to verses. The body is therefore fetched and cast again after each tap.
        NewNotePickerBookList *books = nullptr;
        QTRY_VERIFY((books = qobject_cast<NewNotePickerBookList *>(sheet->body())));
        PickerChip *genesis = chipLabelled(books->oldTestament()->bookCells(), QStringLiteral("Gen"));
        QTRY_VERIFY(tappable(genesis));
        tap(genesis);
        // No wait here: the chapter grid must already be the body when the tap returns. The verse
        // step below is polled instead, since its grid may come later than the step.
        auto *chapters = qobject_cast<NewNotePickerChapterGrid *>(sheet->body());
        QVERIFY(chapters);
        PickerChip *first = chipLabelled(chapters->cells(), QStringLiteral("1"));
        QTRY_VERIFY(tappable(first));
        tap(first);
        NewNotePickerVerseStep *step = nullptr;
        QTRY_VERIFY((step = qobject_cast<NewNotePickerVerseStep *>(sheet->body())) && step->grid());
        for (int verse : {3, 5}) {
            // Cells count from 0 and verses from 1, so verse 3 is cell 2 and verse 5 is cell 4.
            // The first tap starts the range and the second ends it, giving 3 to 5.
            PickerChip *cell = step->grid()->cells().at(verse - 1);
            QTRY_VERIFY(tappable(cell));
            tap(cell);
        }
        QCOMPARE(sheet->selection(), (VerseSelection{3, 5}));
        QVERIFY(step->preview()->shownText().contains(QStringLiteral("And God said, Let there be light: and there was light.")));
        QTRY_VERIFY(sheetSettled(window));
        QVERIFY(!saveShot(window, QStringLiteral("new-study-verses-1280x800.png")).isEmpty());
        // The grid shows whole rows above its fade, three of them at this size: verses 1 to 18 take a
        // tap as they stand, and only a faded edge of the next row hints at more.
        QScrollArea *verses = step->grid()->scrollArea();
        // The first y inside the fade. QRect::bottom() is the last pixel still in the cell, so a
        // clear cell needs a bottom strictly below this value, while the next row may start
        // exactly on it.
        const int clear = verses->viewport()->height() - NewNotePickerVerseGrid::kFadeHeight;
        for (int verse = 1; verse <= 18; ++verse) {
            const QWidget *cell = step->grid()->cells().at(verse - 1);
            const QRect shown(cell->mapTo(verses->viewport(), QPoint(0, 0)), cell->size());
            QVERIFY2(shown.top() >= 0 && shown.bottom() < clear,
                     qPrintable(QStringLiteral("verse %1 at y %2-%3, the fade from %4").arg(verse).arg(shown.top())
                                    .arg(shown.bottom()).arg(clear)));
        }
        // Index 18 is verse 19. Three rows holding 18 verses means six to a row, so this cell
        // opens the fourth row.
        const QWidget *next = step->grid()->cells().at(18);
        QVERIFY(next->mapTo(verses->viewport(), QPoint(0, 0)).y() >= clear);

        auto *row = qobject_cast<PassagePickerTopicsRow *>(step->topicsRow());
        QVERIFY(row);
        QTRY_VERIFY(tappable(row->addChip()));
        tap(row->addChip());
        PassageTopicPicker *picker = nullptr;
        QTRY_VERIFY((picker = shownWidgetOf<PassageTopicPicker>(window)));
        BarrierDialog *panel = window.findChild<BarrierDialog *>();
        QVERIFY(panel);
        // The value reaches 1.0 when the panel is fully in, so the shot does not catch it halfway.
        QTRY_COMPARE(panel->shown(), 1.0);
        // Only two topics were added above, so a longer list shows that the picker offers more
        // than those.
        QVERIFY(picker->rows().size() > 2);
        QVERIFY(!saveShot(window, QStringLiteral("topic-picker-1280x800.png")).isEmpty());
        tap(picker->closeButton());
        // findChild also finds hidden widgets, so this waits until the dialog is really gone, and
        // the sheet below it is closed only then.
        QTRY_VERIFY(!window.findChild<BarrierDialog *>());
        window.findChild<ModalSheet *>()->close();
        QTRY_VERIFY(!window.findChild<ModalSheet *>());
    }
};

namespace {

// Initialising the constant registers the mode as a side effect. qExec takes the first list entry
// as the program name and returns the number of failures, so 0 means that the inner test passed.
const bool kStudiesChild = registerChildMode("studies-screens", [](const QStringList &) {
    StudiesScreens screens;
    return QTest::qExec(&screens, QStringList{QStringLiteral("studies-screens")});
});

} // namespace

// The boot opens the preferences once per process: the screens boot in a child.
class StudiesScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bootedScreens()
    {
        QProcess child;
        // With both channels merged, one readAll() returns the complete output in the order it was
        // written.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("studies-screens")});
        // This is also false when the child could not be started, not only when the four minutes
        // run out.
        QVERIFY(child.waitForFinished(240000));
        const QByteArray output = child.readAll();
        // The output has to be printed before the comparison, because a failing QCOMPARE leaves
        // the function at once.
        if (child.exitCode() != 0)
            qWarning().noquote() << QString::fromUtf8(output);
        QCOMPARE(child.exitCode(), 0);
    }
};

LECTORIO_TEST(StudiesScreensTest)
#include "studies_screens_test.moc"
