// Making, editing and scanning topics from the real boot: "Topics" → "New",
// a topic's page → "Edit topic" and "Scan with AI".

#include "app/lectorio_app.h"
#include "config/app_paths.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "services/session/user_session.h"
#include "features/topics/application/topic_scan_catalog_info.h"
#include "features/topics/presentation/widgets/scan/topic_scan_book_picker.h"
#include "features/topics/presentation/widgets/scan/topic_scan_chips.h"
#include "features/topics/presentation/widgets/scan/topic_scan_sheet.h"
#include "shared/app/app_services.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "topic_scan_kinds.h"
#include "app/main_window.h"
#include "services/study/bible_study_store.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "features/topics/presentation/screens/add_topic_screen.h"
#include "features/topics/presentation/screens/topic_detail_screen.h"
#include "features/topics/presentation/screens/topics_screen.h"
#include "features/topics/presentation/widgets/detail/topic_detail_hero.h"
#include "features/topics/presentation/widgets/detail/topic_related_layout.h"
#include "features/topics/presentation/widgets/topic_edit_dialog.h"
#include "features/topics/application/topic_detail_model.h"
#include "features/topics/application/topic_locations.h"
#include "shared/navigation/router.h"
#include "services/session/supabase_service.h"
#include "shared/state/nav_location_memory.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "services/study/bible_study_store_lifecycle.h"
#include <QApplication>
#include <QRegularExpression>
#include "services/sync/sync_service.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/painted_whole.h"
#include "support/run_task.h"
#include "support/state_wait.h"
#include "support/test_registry.h"
#include "topics_boot_rig.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Runs the queued events first, so that an alert opened or closed by one of them is seen in its
// new state. Panels that are hidden but still in the widget tree are passed over. The result is
// null when no alert shows, which the tests use both to wait for an alert and to wait until it is
// gone.
AlertDialogPanel *shownTopicAlert(QWidget &window)
{
    QCoreApplication::processEvents();
    for (AlertDialogPanel *panel : window.findChildren<AlertDialogPanel *>())
        if (panel->isVisible())
            return panel;
    return nullptr;
}

// Looks through every top-level widget, so the caller needn't know which one hosts the snack bar.
// It returns the first visible bar's message, or an empty string when none shows, so it can be
// polled until the expected text appears.
QString topicSnack()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        for (SnackBar *bar : top->findChildren<SnackBar *>())
            if (bar->isVisible())
                return bar->message();
    return {};
}

// Processes no events itself. Callers that wait for the panel to appear or vanish poll it inside
// qWaitFor, which does.
TopicEditPanel *shownEditPanel(QWidget &window)
{
    for (TopicEditPanel *panel : window.findChildren<TopicEditPanel *>())
        if (panel->isVisible())
            return panel;
    return nullptr;
}

// Compares the exact stored name, so finding "Covenant" after typing it with spaces also proves
// that it was trimmed. The topic is returned as a copy and doesn't follow later edits, so a test
// looks it up again after a change.
std::optional<Topic> topicNamed(const BibleStudyStore &study, const QString &name)
{
    for (const Topic &topic : study.topics())
        if (topic.name == name)
            return topic;
    return std::nullopt;
}

// Declared ahead of the window in each test, so the backend and the data folder are there before
// the boot and outlive the window.
struct EditBootData {
    EditBootData() { prepareTopicsBoot(data); }
    // The test's last edits reach this backend before it goes: a push still
    // under way when its client's backend is gone would never end.
    ~EditBootData()
    {
        // The destructor's body runs before the members are destroyed, so the backend can still
        // answer here. The wait ends once nothing is being pushed and nothing is pending, or after
        // 30 seconds. Its result is dropped, so a timeout alone doesn't fail the test.
        const SyncService &sync = SyncService::instance();
        (void)QTest::qWaitFor([&] { return !sync.isPushing() && !sync.hasPending(); }, 30000);
    }

    // Declared before the data folder and so destroyed after it, since members go in reverse
    // order.
    BootedBackend backend;
    QTemporaryDir data;
};

// The local backend answering the scan's requests deterministically over the KJV.
struct ScanBootData : EditBootData {
    // The base has already started the backend and prepared the data by the time this body runs,
    // so the server is there to register on.
    ScanBootData() { local::registerTopicScanKinds(backend.server(), assetsDir()); }
};

// The Bible scan's parts wait unanswered until released, so a test acts
// while the scan runs; it lets them go when it goes.
class HeldBibleScan final {
public:
    // Holding starts with construction, so the object must exist before the scan is started, or
    // the first part could be answered before the test looks. The server is referenced, not owned.
    // As a local declared after the window, the hold is let go before the window is destroyed,
    // even when a check returns early.
    explicit HeldBibleScan(local::LocalBackend &server) : _server(server) { _server.holdAiGenerateKind(kKind); }
    ~HeldBibleScan() { release(); }
    // A copy's destructor would release the parts that the original is still holding, so copying
    // is ruled out.
    HeldBibleScan(const HeldBibleScan &) = delete;
    HeldBibleScan &operator=(const HeldBibleScan &) = delete;

    // Waits for exactly one held request. That fits a scan that asks for a Bible part and waits
    // for its answer before asking for the next, so the one held is the part in hand.
    [[nodiscard]] bool waitForHeldPart() const
    {
        return waitForState([this] { return _server.heldAiGenerateRequests(kKind) == 1; });
    }
    // Answers the part held and holds the ones after it.
    void answerOnePart()
    {
        // Releasing answers the waiting part and also ends the hold, so the hold has to be set
        // again at once to catch the part that follows. In the other order the release would undo
        // the new hold.
        release();
        _server.holdAiGenerateKind(kKind);
    }
    void release() { _server.releaseAiGenerateKind(kKind); }

private:
    // Holding, counting and releasing all go by this one kind, so other AI requests are answered
    // as usual.
    static inline const QString kKind = QStringLiteral("topic_scan_bible");
    local::LocalBackend &_server;
};

// Opens the edit dialog from the topic's page.
TopicEditPanel *openEditDialog(MainWindow &window, LectorioApp &app, const QString &topicId)
{
    // Pushes the page just when the router isn't there already. A second push of the same location
    // would stack a second page, and the pops and location checks that follow would be off by one.
    if (app.router().location() != topicDetailLocation(topicId))
        app.router().push(topicDetailLocation(topicId));
    TopicDetailScreen *screen = nullptr;
    // The id is checked as well as the type, because the page of another topic may still be
    // showing during the transition. The hero has to exist since its edit button is tapped next,
    // and the pages must have settled so that the tap lands on it. The result is null after 10
    // seconds.
    if (!QTest::qWaitFor([&] {
            screen = shownWidgetOf<TopicDetailScreen>(window);
            return screen && screen->topicId() == topicId && screen->hero() && pagesSettledIn(window);
        }, 10000))
        return nullptr;
    tap(screen->hero()->editButton());
    // Assigned inside the wait's condition. If the dialog doesn't appear in time it stays null,
    // and the caller's own check reports that.
    TopicEditPanel *panel = nullptr;
    (void)QTest::qWaitFor([&] { return (panel = shownEditPanel(window)) != nullptr; }, 5000);
    return panel;
}

// The label must name a push button of the panel. Failing to close marks the test as failed, but
// QVERIFY returns just from this helper and the calling test runs on. Used for buttons that are
// expected to close the dialog; a refused save is tapped directly instead.
void closeWith(TopicEditPanel *panel, const QString &label, MainWindow &window)
{
    QTest::mouseClick(qobject_cast<QPushButton *>(panel->button(label)), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !shownEditPanel(window); }, 5000));
}

// Null when no scan sheet is visible, which the tests use to wait for the sheet to open and to
// check that it closed.
TopicScanSheet *shownScanSheet(QWidget &window)
{
    for (TopicScanSheet *sheet : window.findChildren<TopicScanSheet *>())
        if (sheet->isVisible())
            return sheet;
    return nullptr;
}

// The topic's page pushed and loaded, its pages settled.
TopicDetailScreen *openLoadedPage(MainWindow &window, LectorioApp &app, const QString &topicId)
{
    // Pushes unconditionally, unlike the edit helper, so each call adds a page to the router's
    // stack.
    app.router().push(topicDetailLocation(topicId));
    TopicDetailScreen *page = nullptr;
    // The page counts as open once it is the right topic's, its data has loaded and its scan
    // button exists, because callers tap that button straight away.
    const bool opened = QTest::qWaitFor([&] {
        page = shownWidgetOf<TopicDetailScreen>(window);
        return page && page->topicId() == topicId && page->isLoaded() && page->scanButton() && pagesSettledIn(window);
    }, 20000);
    // After a timeout the pointer may still hold a page that hasn't loaded or belongs to another
    // topic, so the wait's result decides, not the pointer.
    return opened ? page : nullptr;
}

// The sheet stands fully in at its content's height.
bool scanSheetSettled(TopicScanSheet *content)
{
    // The content sits somewhere inside the modal sheet, so its ancestors are climbed until one is
    // a ModalSheet. Content outside such a sheet counts as not settled.
    QWidget *ancestor = content;
    while (ancestor && !qobject_cast<ModalSheet *>(ancestor))
        ancestor = ancestor->parentWidget();
    auto *sheet = qobject_cast<ModalSheet *>(ancestor);
    if (!sheet)
        return false;
    QWidget *panel = sheet->panel();
    // Two things have to be finished: the growth to the target height and the slide up to the
    // bottom edge. For a sheet 800 high the lower edge is at 799, so with no gap the panel's
    // bottom may lie at 798 to 800. The one pixel of tolerance absorbs rounding.
    return panel->height() == sheet->panelHeight() && std::abs(panel->geometry().bottom() + sheet->bottomGap() - sheet->rect().bottom()) <= 1;
}

// Waits for the sheet to stop moving before the shot, so that the picture doesn't depend on how
// far an animation got. A failed check leaves just this helper; the test goes on but is marked as
// failed.
void grabSettledSheet(MainWindow &window, TopicScanSheet *sheet, const QString &name)
{
    QVERIFY(QTest::qWaitFor([&] { return scanSheetSettled(sheet); }, 10000));
    QCoreApplication::processEvents();
    QVERIFY(saveSettledShot(window, name));
}

// The built-in topic's scan sheet opened from its page and started.
TopicScanSheet *startScanOfJustification(MainWindow &window, LectorioApp &app)
{
    TopicDetailScreen *page = openLoadedPage(window, app, QStringLiteral("justification"));
    if (!page)
        return nullptr;
    tap(page->scanButton()->face());
    TopicScanSheet *sheet = nullptr;
    // The start button becomes enabled some time after the sheet shows, and a click on a disabled
    // button would be lost. So both are awaited before the click.
    if (!QTest::qWaitFor([&] { return (sheet = shownScanSheet(window)) && sheet->startButton()->isEnabled(); }, 10000))
        return nullptr;
    // The scan begins with this click. A test that wants to hold its parts must have its
    // HeldBibleScan in place before calling this helper.
    QTest::mouseClick(sheet->startButton(), Qt::LeftButton);
    return sheet;
}

void signInBooted(const QString &email)
{
    // Tries to sign in first and creates the account when that is refused, so the helper works
    // whether or not the backend knows the address. Each call is given 10 seconds. An error from
    // signing up isn't caught here and reaches the test.
    BackendClient &client = SupabaseService::instance().client();
    const QString password = QStringLiteral("correct horse battery");
    try {
        runWithin(client.auth().signInWithPassword(email, password), 10s);
    } catch (const BackendError &) {
        runWithin(client.auth().signUp(email, password), 10s);
    }
}

// Booted, signed in, with the study and scan stores loaded.
LectorioApp *bootSignedIn(MainWindow &window, const QString &email)
{
    // The sign-in waits until the tab scaffold shows, that is, until the boot has come through to
    // the app itself.
    LectorioApp *app = bootIntoWindow(window);
    if (!app || !QTest::qWaitFor([&] { return shownWidgetOf<TabScaffold>(window) != nullptr; }, 10000))
        return nullptr;
    signInBooted(email);
    // Both stores are awaited after the sign-in, so the tests can read topics and scan results at
    // once and count topics before they change anything. Null means that the boot, the scaffold or
    // the loading failed, and callers check for it.
    const bool loaded = QTest::qWaitFor(
        [&] {
            return window.services()->bibleStudyStore().isLoaded() &&
                   window.services()->featureStore<TopicScanResultsStore>().isLoaded();
        },
        10000);
    return loaded ? app : nullptr;
}

} // namespace

class TopicEditBootTest final : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row. The backend service, the remembered
    // location and the scan's catalogue figures are process-wide singletons, so without this a
    // test would start with what the previous one left behind.
    void init()
    {
        SupabaseService::instance().resetForTesting();
        NavLocationMemory::instance().clear();
        TopicScanCatalogInfoLoader::instance().resetForTesting();
    }

    void theScanSheetsBooksAndTraditionsShapeTheScope()
    {
        ScanBootData boot;
        {
            // The inner block ends the window's life before releaseBootedWindow() runs and before
            // the boot data goes. The other boot tests are built the same way.
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            BibleStudyStore &study = window.services()->bibleStudyStore();
            QTRY_VERIFY_WITH_TIMEOUT(study.isLoaded(), 10000);
            // An unnamed tradition gets no chip but still counts when none is chosen.
            TopicScanCatalogInfoLoader::instance().seedForTesting(
                {.letterTraditionCounts = {{"Reformed", 800}, {"Puritan", 400}, {"", 3}},
                 .hymnTraditionCounts = {{"Wesleyan", 203}, {"Anglican", 1000}, {"unknown", 5}}});
            // The catalogue figures are seeded before the page and its sheet open, so the sheet's
            // first subtitles already use them.
            TopicDetailScreen *page = openLoadedPage(window, *app, QStringLiteral("justification"));
            QVERIFY(page);
            tap(page->scanButton()->face());
            TopicScanSheet *sheet = nullptr;
            QTRY_VERIFY((sheet = shownScanSheet(window)));
            // Letters add up to 800 + 400 + 3 = 1203, above the limit of 450, so the sheet says
            // that just the top ones are scanned. Hymns add up to 203 + 1000 + 5 = 1208 and show
            // no such limit.
            QTRY_COMPARE(sheet->corpusSubtitles(), (QStringList{"Whole Bible", "Top 450 of 1203", "1208 in scope"}));
            QVERIFY(sheet->startRing()->isActive());
            // Marks a selected chip with an asterisk, so one list comparison covers labels, order
            // and selection.
            const auto chipLabels = [](TopicScanTraditionChips *chips) {
                QStringList labels;
                for (SelectableChip *chip : chips->chips())
                    labels.append(chip->label() + (chip->isSelected() ? "*" : ""));
                return labels;
            };
            // No chip is selected at first, and that means all traditions, not none. The chips run
            // from the largest count to the smallest: the hymn chips below put Anglican before
            // Wesleyan although they were seeded the other way round.
            QCOMPARE(chipLabels(sheet->letterChips()), (QStringList{"Reformed \u00b7 800", "Puritan \u00b7 400"}));
            // The catalogue's "unknown" reads as words.
            QCOMPARE(chipLabels(sheet->hymnChips()),
                     (QStringList{"Anglican \u00b7 1000", "Wesleyan \u00b7 203", "Unknown tradition \u00b7 5"}));
            grabSettledSheet(window, sheet, QStringLiteral("topic-scan-traditions-1280x800.png"));
            // Selecting Puritan narrows the letters to 400. That is under the limit of 450, so the
            // subtitle changes from "Top 450 of" to a plain count, and the unnamed tradition's 3
            // letters drop out.
            tap(sheet->letterChips()->chips().at(1));
            QTRY_COMPARE(sheet->scope().letterTraditions, QStringList{"Puritan"});
            QCOMPARE(sheet->corpusSubtitles().at(1), QStringLiteral("400 in scope"));
            QCOMPARE(chipLabels(sheet->letterChips()), (QStringList{"Reformed \u00b7 800", "Puritan \u00b7 400*"}));

            // Taps the button on each call, so the picker must be closed beforehand. The second
            // opening below therefore follows a wait for the first picker to go.
            const auto openPicker = [&]() -> TopicScanBookPicker * {
                tap(sheet->chooseBooksButton());
                TopicScanBookPicker *picker = nullptr;
                const bool shown =
                    QTest::qWaitFor([&] { return (picker = shownWidgetOf<TopicScanBookPicker>(window)) != nullptr; }, 5000);
                return shown ? picker : nullptr;
            };
            // Uses the label as the failure message, so a missing chip is named. The check returns
            // from the lambda alone. The events are processed so that the title and the other
            // chips are up to date before the next comparison.
            const auto tapChip = [](TopicScanBookPicker *picker, const QString &label) {
                SelectableChip *chip = picker->chip(label);
                QVERIFY2(chip, qPrintable(label));
                tap(chip);
                QCoreApplication::processEvents();
            };
            TopicScanBookPicker *picker = openPicker();
            QVERIFY(picker);
            QCOMPARE(picker->title(), QStringLiteral("Books to scan \u00b7 66"));
            // All 66 books start selected, so tapping a group's chip takes that group out.
            // Removing the New Testament's 27 books leaves 39.
            QVERIFY(picker->chip("Old Testament")->isSelected());
            tapChip(picker, "New Testament");
            QCOMPARE(picker->title(), QStringLiteral("Books to scan \u00b7 39"));
            QVERIFY(picker->chip("Old Testament")->isSelected());
            QVERIFY(!picker->chip("All")->isSelected());
            // A group's chip is selected just while all its books are. Taking out Genesis
            // therefore clears the Old Testament chip, although 38 of its books remain.
            tapChip(picker, "Genesis");
            QVERIFY(!picker->chip("Old Testament")->isSelected());
            // The division's button names what a tap will do: "All" while a book is missing,
            // "None" when all are selected. With Genesis out it reads "All", and the tap puts
            // Genesis back, which completes the Old Testament again.
            QCOMPARE(qobject_cast<QPushButton *>(picker->divisionToggle("Pentateuch"))->text(), QStringLiteral("All"));
            tap(picker->divisionToggle("Pentateuch"));
            QCoreApplication::processEvents();
            QVERIFY(picker->chip("Old Testament")->isSelected());
            QCOMPARE(qobject_cast<QPushButton *>(picker->divisionToggle("Pentateuch"))->text(), QStringLiteral("None"));
            // The picker's own sheet is still growing at this point. The shot waits until its
            // panel is taller than half the window.
            QVERIFY(QTest::qWaitFor([&] {
                QWidget *panel = picker->parentWidget();
                return panel && panel->height() > window.height() / 2;
            }, 10000));
            QCoreApplication::processEvents();
            QVERIFY(saveSettledShot(window, QStringLiteral("topic-scan-books-1280x800.png")));
            // The sheet's scope follows once the picker is done. Its subtitle then changes from
            // "Whole Bible" to a count, as 39 of the 66 books are chosen.
            picker->done();
            QTRY_COMPARE(sheet->corpusSubtitles().at(0), QStringLiteral("39 of 66 books"));
            QTRY_VERIFY(!shownWidgetOf<TopicScanBookPicker>(window));

            picker = openPicker();
            QVERIFY(picker);
            // The New Testament is already out, so dropping the Old Testament's 39 books leaves
            // none.
            tapChip(picker, "Old Testament");
            QCOMPARE(picker->title(), QStringLiteral("Books to scan \u00b7 0"));
            picker->done();
            QTRY_COMPARE(sheet->corpusSubtitles().at(0), QStringLiteral("Off"));
            QVERIFY(sheet->chooseBooksButton()->isHidden());
            // An empty list of books means that the Bible is not scanned, unlike an empty choice
            // of traditions, which means all of them. The button for choosing books is hidden with
            // it.
            QVERIFY(sheet->scope().bibleBookIds.isEmpty());
            TopicScanCatalogInfoLoader::instance().resetForTesting();
        }
        releaseBootedWindow();
    }

    void newOnTheTopicsTabAddsAUserTopic()
    {
        // Boots without signing in: making a topic works for a guest too.
        EditBootData boot;
        {
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            tap(topicsRailEntry(window));
            QTRY_VERIFY(shownWidgetOf<TopicsScreen>(window));
            // The page shows its sections, the New button among them, once today's quiz teaser has answered.
            QWidget *newTopic = nullptr;
            // The screen is looked up anew on each try, and so is the button, because the button
            // appears later than the screen does.
            QTRY_VERIFY_WITH_TIMEOUT(
                (newTopic = shownWidgetOf<TopicsScreen>(window)->findChild<QWidget *>(QStringLiteral("TopicsNewTopic")))
                    && newTopic->isVisible(),
                15000);
            tap(newTopic);
            QTRY_COMPARE(app->router().location(), QStringLiteral("/add-topic"));
            QTRY_VERIFY(shownWidgetOf<AddTopicScreen>(window));
            AddTopicScreen *screen = shownWidgetOf<AddTopicScreen>(window);
            QCOMPARE(screen->colour(), QStringLiteral("#00D4AA"));
            // Saving with an empty name must raise the alert and leave the user on the same page,
            // which the location check after closing it confirms.
            QTest::mouseClick(qobject_cast<QPushButton *>(screen->saveButton()), Qt::LeftButton);
            AlertDialogPanel *error = nullptr;
            QTRY_VERIFY((error = shownTopicAlert(window)));
            QCOMPARE(error->title(), QStringLiteral("Error"));
            QCOMPARE(error->body(), AddTopicScreen::kNoName);
            tap(error->action(QStringLiteral("Close")));
            QTRY_VERIFY(!shownTopicAlert(window));
            QCOMPARE(app->router().location(), QStringLiteral("/add-topic"));

            // The name has spaces around it and the description is nothing but spaces. The first
            // must be stored trimmed, and the second must be stored as no description at all.
            screen->nameField()->setText(QStringLiteral("  Covenant "));
            screen->descriptionField()->setPlainText(QStringLiteral("   "));
            QVERIFY(QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000));
            QVERIFY(saveSettledShot(window, QStringLiteral("add-topic-1280x800.png")));
            QTest::mouseClick(qobject_cast<QPushButton *>(screen->saveButton()), Qt::LeftButton);
            QTRY_COMPARE(app->router().location(), QStringLiteral("/topics"));
            // Looked up as soon as the location is back at the topics, so the topic has to be in
            // the store by the time the page closes.
            const std::optional<Topic> added = topicNamed(window.services()->bibleStudyStore(), QStringLiteral("Covenant"));
            QVERIFY(added);
            QVERIFY(added->isCustom);
            QCOMPARE(added->color, QStringLiteral("#00D4AA"));
            QVERIFY(!added->description);
        }
        releaseBootedWindow();
    }

    // Opened from the topic's page, the dialog shows its opaque ground, title,
    // fields and buttons before the pointer passes over any of them.
    void theEditDialogComesInPaintedWhole()
    {
        EditBootData boot;
        {
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            BibleStudyStore &study = window.services()->bibleStudyStore();
            QTRY_VERIFY(study.isLoaded());
            // Added straight to the store and without a description, since this test is about the
            // dialog's painting and not about making a topic.
            const Topic mercy = runWithin(study.addTopic(QStringLiteral("Mercy"), QStringLiteral("#3366CC"), std::nullopt), 10s);
            // Reaching the dialog moves the pointer just to the page's edit button, so nothing in
            // the dialog has been hovered and repainted when the check below starts.
            QVERIFY(openEditDialog(window, *app, mercy.id));
            // The callback hands over the dialog's panel once it is visible and its entrance has
            // finished, and null until then, so a half-faded frame isn't taken for a fault in the
            // painting. The string returned is empty on success and otherwise says what was wrong,
            // which becomes the failure message.
            const QString why = waitPaintedWhole(window, [](QWidget &shown) -> QWidget * {
                for (BarrierDialog *dialog : shown.findChildren<BarrierDialog *>())
                    if (dialog->isVisible() && dialog->shown() >= 1.0)
                        return dialog->panel();
                return nullptr;
            });
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        releaseBootedWindow();
    }

    void theEditDialogOffersASplitOffOnlyForATopicWithData()
    {
        EditBootData boot;
        {
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            BibleStudyStore &study = window.services()->bibleStudyStore();
            TopicScanResultsStore &scans = window.services()->featureStore<TopicScanResultsStore>();
            // Both stores have to be loaded before the test writes, as it adds a topic to one and
            // later a scan result to the other.
            QTRY_VERIFY(study.isLoaded() && scans.isLoaded());
            const Topic mercy =
                runWithin(study.addTopic(QStringLiteral("Mercy"), QStringLiteral("#3366CC"), QStringLiteral("Kindness to the undeserving")),
                          10s);

            // Without passages or a scan: never a split-off.
            TopicEditPanel *panel = openEditDialog(window, *app, mercy.id);
            QVERIFY(panel);
            // This text shares no real word with the stored description, so the rewrite itself is
            // substantial. What holds the split-off back is that the topic has no data that could
            // stay with the old meaning.
            panel->descriptionField()->setPlainText(QStringLiteral("A wholly different idea about judgement"));
            QVERIFY(panel->forkTexts().isEmpty());
            panel->descriptionField()->setPlainText(QString());
            closeWith(panel, QStringLiteral("Save"), window);
            // Clearing the description in the dialog stores an empty string, not a missing value.
            // The add page differs here: it stores a blank description as none.
            QTRY_COMPARE(study.topics().last().description, std::optional<QString>(QString()));

            // One scanned verse is enough to give the topic data. From here on the same kinds of
            // edit offer a split-off.
            runWithin(scans.save(TopicScanResult{.topicId = mercy.id, .topicName = "Mercy", .scannedAt = 10,
                                                 .verses = {{.bookId = "micah", .chapter = 6, .verse = 8}}},
                                 {.bookIds = {QStringLiteral("micah")}}),
                      10s);
            // The page is still the topic's own, so the helper opens the dialog without pushing a
            // second page.
            panel = openEditDialog(window, *app, mercy.id);
            QVERIFY(panel);
            // No confessional proof texts: no quiz, whatever the scan added.
            TopicDetailScreen *page = shownWidgetOf<TopicDetailScreen>(window);
            QCOMPARE(page->mergedScripture().aiTagged.size(), 1);
            QVERIFY(!page->quizButton());
            // A new colour doesn't change what the topic means, so it alone offers no split-off.
            panel->setSelectedColor(QStringLiteral("#112233"));
            QVERIFY(panel->forkTexts().isEmpty());
            // A new name offers saving as a new topic, but without the note about a rewritten
            // description.
            panel->nameField()->setText(QStringLiteral("Compassion"));
            QCOMPARE(panel->forkTexts(), QStringList{TopicEditPanel::kSaveAsNew});
            panel->nameField()->setText(QStringLiteral("Mercy"));
            // The name is back to the stored one, so what follows comes from the description
            // alone. The stored text was cleared above, so these words are all new. The note comes
            // first, then the tip about the name, which still is the old one, and then the button.
            panel->descriptionField()->setPlainText(QStringLiteral("God withholding deserved punishment"));
            QCOMPARE(panel->forkTexts(),
                     (QStringList{TopicEditPanel::kRewrittenNote, TopicEditPanel::kNameTip, TopicEditPanel::kSaveAsNew}));
            // The positions compared below and the shot both need the dialog at rest, so the
            // entrance of every barrier dialog in the window has to be complete.
            QVERIFY(QTest::qWaitFor([&window] {
                const QList<BarrierDialog *> dialogs = window.findChildren<BarrierDialog *>();
                return std::all_of(dialogs.cbegin(), dialogs.cend(), [](BarrierDialog *d) { return d->shown() >= 1; });
            }, 10000));
            QCoreApplication::processEvents();
            QVERIFY(saveSettledShot(window, QStringLiteral("topic-edit-dialog-1280x800.png")));
            // The dialog grew for the split-off: the Color label stands below the description, not over it.
            const QList<KitText *> texts = panel->findChildren<KitText *>();
            const auto colour = std::find_if(texts.cbegin(), texts.cend(),
                                             [](const KitText *text) { return text->text() == QStringLiteral("Color"); });
            QVERIFY(colour != texts.cend());
            QVERIFY2((*colour)->geometry().top() >= panel->descriptionField()->geometry().bottom(),
                     qPrintable(QStringLiteral("Color at %1, description ends at %2")
                                    .arg((*colour)->geometry().top())
                                    .arg(panel->descriptionField()->geometry().bottom())));
            panel->nameField()->setText(QStringLiteral("Clemency"));
            // Waits until the dialog has closed. The new topic is looked up right after without a
            // further wait, so it must be in the store before the dialog goes.
            closeWith(panel, TopicEditPanel::kSaveAsNew, window);
            const std::optional<Topic> split = topicNamed(study, QStringLiteral("Clemency"));
            QVERIFY(split);
            QTRY_COMPARE(app->router().location(), topicDetailLocation(split->id));
            // The split-off takes the edits, including the colour chosen earlier. The old topic
            // keeps its name and its scan, and the scan is not copied to the new one.
            QCOMPARE(split->color, QStringLiteral("#112233"));
            QVERIFY(topicNamed(study, QStringLiteral("Mercy")));
            QVERIFY(scans.resultFor(mercy.id));
            QVERIFY(!scans.resultFor(split->id));

            // Deleting asks first, then removes the topic and its scan and leaves the page.
            app->router().pop();
            panel = openEditDialog(window, *app, mercy.id);
            QVERIFY(panel);
            QTest::mouseClick(qobject_cast<QPushButton *>(panel->button(QStringLiteral("Delete"))), Qt::LeftButton);
            AlertDialogPanel *confirm = nullptr;
            QTRY_VERIFY((confirm = shownTopicAlert(window)));
            QCOMPARE(confirm->title(), QStringLiteral("Delete \"Mercy\"?"));
            tap(confirm->action(QStringLiteral("Delete")));
            // The topic, its scan result and its page go in separate steps, so each one is
            // awaited. A scan result left behind would belong to no topic.
            QTRY_VERIFY(!topicNamed(study, QStringLiteral("Mercy")));
            QTRY_VERIFY(!scans.resultFor(mercy.id));
            QTRY_VERIFY(app->router().location() != topicDetailLocation(mercy.id));
        }
        releaseBootedWindow();
    }

    void aScanOfABuiltInTopicSavesIntoANewTopic()
    {
        ScanBootData boot;
        {
            MainWindow window;
            LectorioApp *app = bootSignedIn(window, QStringLiteral("scanner@example.com"));
            QVERIFY(app);
            BibleStudyStore &study = window.services()->bibleStudyStore();
            TopicScanResultsStore &scans = window.services()->featureStore<TopicScanResultsStore>();
            TopicDetailScreen *page = openLoadedPage(window, *app, QStringLiteral("justification"));
            QVERIFY(page);
            // Counted before the scan, so that the check after saving can show that exactly one
            // topic was added.
            const qsizetype topicsBefore = study.topics().size();
            tap(page->scanButton()->face());
            TopicScanSheet *sheet = nullptr;
            QTRY_VERIFY((sheet = shownScanSheet(window)));
            // A built-in topic isn't changed by a scan. The note tells the user that the matches
            // will go into a new topic.
            QCOMPARE(sheet->targetNote(), TopicScanSheet::kNewTopicNote);
            // The server answered: its catalogues are empty, not unavailable.
            QTRY_COMPARE(sheet->corpusSubtitles(),
                         (QStringList{"Whole Bible", "The server offers no letters \u2014 nothing will be scanned",
                                      "The server offers no hymns \u2014 nothing will be scanned"}));
            QCOMPARE(sheet->nameField()->text(), QStringLiteral("Justification"));
            // A new topic needs a name, and one made of spaces counts as none, so the start button
            // has to be disabled at once.
            sheet->nameField()->setText(QStringLiteral("   "));
            QVERIFY(!sheet->startButton()->isEnabled());
            sheet->nameField()->setText(QStringLiteral("Justified"));
            QTRY_VERIFY(sheet->startButton()->isEnabled());
            grabSettledSheet(window, sheet, QStringLiteral("topic-scan-config-1280x800.png"));
            // Set up before the click so that the first Bible part is caught. It keeps the sheet
            // in its running stage long enough for the status check and the shot.
            HeldBibleScan held(boot.backend.server());
            QTest::mouseClick(sheet->startButton(), Qt::LeftButton);
            // Checked without waiting: the click itself must move the sheet to its running stage.
            QCOMPARE(sheet->stage(), TopicScanSheet::Stage::running);
            // The run reports its parts at once: "<done> of <total> parts · <percent> %".
            QVERIFY(sheet->statusText().contains(QStringLiteral(" parts \u00b7 ")));
            QVERIFY(held.waitForHeldPart());
            grabSettledSheet(window, sheet, QStringLiteral("topic-scan-running-1280x800.png"));
            // Checked again after the shot, which proves that the picture shows a scan still
            // running.
            QCOMPARE(sheet->stage(), TopicScanSheet::Stage::running);
            held.release();
            QTRY_VERIFY_WITH_TIMEOUT(sheet->stage() == TopicScanSheet::Stage::summary, 60000);
            QVERIFY(sheet->run().result.matchCount() > 0);
            // The number of verses is taken from the run itself, since it depends on the texts
            // scanned. Letters and hymns are 0 because the server offered none.
            QCOMPARE(sheet->summaryCounts(),
                     (QStringList{QStringLiteral("Bible verses ") + QString::number(sheet->run().result.verses.size()),
                                  QStringLiteral("Letters 0"), QStringLiteral("Hymns 0")}));
            grabSettledSheet(window, sheet, QStringLiteral("topic-scan-summary-1280x800.png"));
            QVERIFY(sheet->saveButton()->text().startsWith(QStringLiteral("Create topic with ")));
            QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
            // Calls the lambda on the spot, which waits up to 10 seconds for the topic and then
            // looks it up once more. The wait's result isn't needed, as an absent topic leaves the
            // optional empty.
            const std::optional<Topic> made = [&]() -> std::optional<Topic> {
                (void)QTest::qWaitFor([&] { return topicNamed(study, QStringLiteral("Justified")).has_value(); }, 10000);
                return topicNamed(study, QStringLiteral("Justified"));
            }();
            QVERIFY(made);
            QVERIFY(made->isCustom);
            QCOMPARE(study.topics().size(), topicsBefore + 1);
            QTRY_COMPARE(app->router().location(), topicDetailLocation(made->id));
            // The scan's result belongs to the new topic's id and not to the built-in topic, which
            // also keeps its name and id.
            QTRY_VERIFY(scans.resultFor(made->id));
            QVERIFY(!scans.resultFor(QStringLiteral("justification")));
            QCOMPARE(topicNamed(study, QStringLiteral("Justification"))->id, QStringLiteral("justification"));
        }
        releaseBootedWindow();
    }

    // A topic made from a scan is fresh on the page it opens, whether it keeps
    // the built-in name (told apart as "… (AI scan)") or takes the user's; its
    // header counts the passages the page lists.
    void aNewScanTopicIsFresh_data()
    {
        // An empty "typed" leaves the name that the sheet filled in. The second column is the name
        // the stored topic must end up with, which differs from the built-in one in both rows.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("made");
        QTest::newRow("the built-in name") << QString() << QStringLiteral("Justification (AI scan)");
        QTest::newRow("a name of the user's") << QStringLiteral("Justified") << QStringLiteral("Justified");
    }
    void aNewScanTopicIsFresh()
    {
        QFETCH(QString, typed);
        QFETCH(QString, made);
        ScanBootData boot;
        {
            MainWindow window;
            LectorioApp *app = bootSignedIn(window, QStringLiteral("fresh-scan@example.com"));
            QVERIFY(app);
            BibleStudyStore &study = window.services()->bibleStudyStore();
            TopicScanResultsStore &scans = window.services()->featureStore<TopicScanResultsStore>();
            TopicDetailScreen *page = openLoadedPage(window, *app, QStringLiteral("justification"));
            QVERIFY(page);
            tap(page->scanButton()->face());
            TopicScanSheet *sheet = nullptr;
            QTRY_VERIFY((sheet = shownScanSheet(window)) && sheet->startButton()->isEnabled());
            // With an empty value the field isn't touched at all. Setting it would blank the name
            // and disable the start button.
            if (!typed.isEmpty())
                sheet->nameField()->setText(typed);
            QTRY_VERIFY(sheet->startButton()->isEnabled());
            QTest::mouseClick(sheet->startButton(), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(sheet->stage() == TopicScanSheet::Stage::summary, 60000);
            QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
            std::optional<Topic> topic;
            // Found under its final name. The stored scan must carry that same name, because
            // staleness compares the two: a scan saved as "Justification" for a topic called
            // "Justification (AI scan)" would be stale from the start.
            QTRY_VERIFY((topic = topicNamed(study, made)));
            QTRY_VERIFY(scans.resultFor(topic->id));
            // What a restart reads back.
            QVERIFY(!topicScanIsStale(scans.resultFor(topic->id), *topic));
            // The built-in topic's page was showing until now, so the id has to match the new
            // topic before the page is examined. The hero is awaited too, as its count is read
            // below.
            TopicDetailScreen *opened = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((opened = shownWidgetOf<TopicDetailScreen>(window)) &&
                                         opened->topicId() == topic->id && opened->isLoaded() && opened->hero(),
                                     20000);
            // The page's own verdict, next to the one worked out from the stores above. The banner
            // has to be absent as well.
            QVERIFY(!opened->isStale());
            QVERIFY(!opened->staleBanner());
            // Its verses as the Topic Map counts them (confessional ones too), its studies apart.
            int verses = int(opened->mergedScripture().confessional.size());
            int studies = 0;
            // The tabs are found by their labels, and a tab without a count adds nothing. The
            // Scripture tab leaves out the confessional verses, so the sum started with those.
            for (TopicTabSegment *segment : opened->tabs()->segments()) {
                if (segment->label() == QStringLiteral("Scripture"))
                    verses += segment->count().value_or(0);
                if (segment->label() == QStringLiteral("Studies"))
                    studies = segment->count().value_or(0);
            }
            QVERIFY(verses > 0);
            // The studies are left out at 0, read "1 study" at one and take the plural above that.
            // The expected text is built from the page's own numbers, so it holds whatever the
            // scan finds.
            QCOMPARE(opened->hero()->countText(),
                     QStringLiteral("%1 verses").arg(verses)
                         + (studies == 0   ? QString()
                    : studies == 1 ? QStringLiteral(" \u00b7 1 study")
                                   : QStringLiteral(" \u00b7 %1 studies").arg(studies)));
        }
        releaseBootedWindow();
    }

    void aScanThatFindsNothingSaysSo()
    {
        ScanBootData boot;
        {
            MainWindow window;
            LectorioApp *app = bootSignedIn(window, QStringLiteral("empty-scan@example.com"));
            QVERIFY(app);
            TopicDetailScreen *page = openLoadedPage(window, *app, QStringLiteral("justification"));
            QVERIFY(page);
            tap(page->scanButton()->face());
            TopicScanSheet *sheet = nullptr;
            QTRY_VERIFY((sheet = shownScanSheet(window)));
            // A word that none of the texts contains, so the scan runs in full and matches
            // nothing.
            sheet->nameField()->setText(QStringLiteral("Qwertyuiop"));
            QTRY_VERIFY(sheet->startButton()->isEnabled());
            QTest::mouseClick(sheet->startButton(), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(sheet->stage() == TopicScanSheet::Stage::summary, 60000);
            // No failed request: the result is empty because nothing matched, not because the scan
            // couldn't ask.
            QCOMPARE(sheet->run().failedRequests, 0);
            QCOMPARE(sheet->summaryCounts(),
                     (QStringList{QStringLiteral("Bible verses 0"), QStringLiteral("Letters 0"), QStringLiteral("Hymns 0")}));
            // The button still states the count, but with nothing to store it can't be pressed.
            QCOMPARE(sheet->saveButton()->text(), QStringLiteral("Create topic with 0 matches"));
            QVERIFY(!sheet->saveButton()->isEnabled());
            grabSettledSheet(window, sheet, QStringLiteral("topic-scan-empty-1280x800.png"));
        }
        releaseBootedWindow();
    }

    void aFailingStoreLeavesTheEditDialogOpenAndSays()
    {
        EditBootData boot;
        {
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            BibleStudyStore &study = window.services()->bibleStudyStore();
            QTRY_VERIFY(study.isLoaded() && window.services()->featureStore<TopicScanResultsStore>().isLoaded());
            const Topic mercy = runWithin(study.addTopic(QStringLiteral("Mercy"), QStringLiteral("#3366CC")), 10s);
            // The dialog is opened while the store still works, because its page has to load
            // first. The store is made to fail just afterwards.
            TopicEditPanel *panel = openEditDialog(window, *app, mercy.id);
            QVERIFY(panel);
            // A store that could not load refuses every write.
            BibleStudyStoreLifecycle::clear(study);
            // The name has to differ from the stored one, so that there is an edit to write.
            panel->nameField()->setText(QStringLiteral("Mercies"));
            tap(panel->button(QStringLiteral("Save")));
            QTRY_COMPARE(topicSnack(), TopicEditPanel::kSaveFailed);
            // The very same panel must still be showing, so the user's text isn't lost when the
            // save fails.
            QVERIFY(shownEditPanel(window) == panel);
            // Not left busy: delete still asks, then says it failed.
            tap(panel->button(QStringLiteral("Delete")));
            AlertDialogPanel *confirm = nullptr;
            QTRY_VERIFY((confirm = shownTopicAlert(window)));
            QCOMPARE(confirm->title(), QStringLiteral("Delete \"Mercy\"?"));
            tap(confirm->action(QStringLiteral("Delete")));
            // The failed deletion has its own message, which also tells it from the snack of the
            // failed save. The dialog stays open here too.
            QTRY_COMPARE(topicSnack(), TopicEditPanel::kDeleteFailed);
            QVERIFY(shownEditPanel(window) == panel);
        }
        releaseBootedWindow();
    }

    void aFailedSaveOfAScanIsRetriedIntoTheSameTopic()
    {
        ScanBootData boot;
        {
            MainWindow window;
            LectorioApp *app = bootSignedIn(window, QStringLiteral("retry@example.com"));
            QVERIFY(app);
            BibleStudyStore &study = window.services()->bibleStudyStore();
            TopicScanResultsStore &scans = window.services()->featureStore<TopicScanResultsStore>();
            // The helper's click starts the scan without a hold, so it runs through to its
            // summary.
            TopicScanSheet *sheet = startScanOfJustification(window, *app);
            QVERIFY(sheet);
            QTRY_VERIFY_WITH_TIMEOUT(sheet->stage() == TopicScanSheet::Stage::summary, 60000);
            const qsizetype matches = sheet->run().result.matchCount();
            // More than one match is needed because the question below is compared in its plural
            // form.
            QVERIFY(matches > 1);

            tap(sheet->discardButton());
            AlertDialogPanel *ask = nullptr;
            QTRY_VERIFY((ask = shownTopicAlert(window)));
            QCOMPARE(ask->title(), QStringLiteral("Discard these matches?"));
            QCOMPARE(ask->body(), QStringLiteral("%1 matches from this scan haven't been saved.").arg(matches));
            // Keeping the matches must return to the same sheet, whose results the rest of the
            // test saves.
            tap(ask->action(QStringLiteral("Keep")));
            QTRY_VERIFY(!shownTopicAlert(window));
            QCOMPARE(shownScanSheet(window), sheet);

            BibleStudyStoreLifecycle::clear(study);
            // Counted after the store is cleared, since clearing may change the list that the
            // later counts are compared with.
            const qsizetype topicsBefore = study.topics().size();
            QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
            QTRY_COMPARE(topicSnack(), QStringLiteral("Couldn't save the scan."));
            // The button has to become usable again after the failure, or the retry couldn't be
            // clicked.
            QTRY_VERIFY(sheet->saveButton()->isEnabled());
            // The first attempt got as far as adding its topic before it was reported as failed.
            // The retry must reuse that topic, so the count stays at one more after it as well.
            QCOMPARE(study.topics().size(), topicsBefore + 1);
            // The retry stores the scan into the topic the first attempt made.
            const QString made = study.topics().last().id;
            QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
            QTRY_VERIFY(!shownScanSheet(window));
            QCOMPARE(study.topics().size(), topicsBefore + 1);
            // The result is stored under the id taken after the first attempt, and the app opens
            // that topic's page.
            QVERIFY(scans.resultFor(made));
            QTRY_COMPARE(app->router().location(), topicDetailLocation(made));
        }
        releaseBootedWindow();
    }

    void theRunningStatusRoundsItsPercentage_data()
    {
        // 3 of 12 is exactly 25 %. 2 of 3 is 66.7 and must round up to 67, where cutting off would
        // give 66. A total of 0 must read 0 % and not divide by it.
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("status");
        QTest::newRow("a quarter") << 3 << 12 << QStringLiteral("3 of 12 parts \u00b7 25 %");
        QTest::newRow("rounded up") << 2 << 3 << QStringLiteral("2 of 3 parts \u00b7 67 %");
        QTest::newRow("no parts") << 0 << 0 << QStringLiteral("0 of 0 parts \u00b7 0 %");
    }

    void theRunningStatusRoundsItsPercentage()
    {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(QString, status);
        // The text comes from a static function, so no window, sheet or backend is needed here.
        QCOMPARE(TopicScanSheet::progressStatus(done, total), status);
    }

    void keepScanningThenClosingTheWindowStopsAndReviews()
    {
        ScanBootData boot;
        {
            MainWindow window;
            LectorioApp *app = bootSignedIn(window, QStringLiteral("keeper@example.com"));
            QVERIFY(app);
            BibleStudyStore &study = window.services()->bibleStudyStore();
            TopicScanResultsStore &scans = window.services()->featureStore<TopicScanResultsStore>();
            // The Bible's first part is answered; the parts after it wait until the test has stopped the scan.
            HeldBibleScan held(boot.backend.server());
            TopicScanSheet *sheet = startScanOfJustification(window, *app);
            QVERIFY(sheet);
            QVERIFY(held.waitForHeldPart());
            // After this answer exactly one part is done and the second one is held. That fixes
            // the "1 of" in the status and in the guard's text.
            held.answerOnePart();
            QVERIFY(held.waitForHeldPart());
            QCOMPARE(sheet->stage(), TopicScanSheet::Stage::running);
            QVERIFY(sheet->statusText().startsWith(QStringLiteral("1 of ")));
            // Escape doesn't close the sheet during a scan. It brings up the guard instead.
            QTest::keyClick(sheet, Qt::Key_Escape);
            AlertDialogPanel *guard = nullptr;
            QTRY_VERIFY((guard = shownTopicAlert(window)));
            // The number of parts and of matches depend on the texts, so the pattern leaves them
            // open and accepts "match" as well as "matches". It is anchored at both ends, so
            // nothing else may stand in the message.
            QVERIFY(guard->body().contains(QRegularExpression(
                QStringLiteral("^1 of \\d+ parts done \u00b7 \\d+ match(es)? found so far\\.\n\nStopping keeps everything found\\.$"))));
            tap(guard->action(QStringLiteral("Keep scanning")));
            QTRY_VERIFY(!shownTopicAlert(window));
            QCOMPARE(sheet->stage(), TopicScanSheet::Stage::running);

            // The window's close is held back while the scan runs.
            QVERIFY(!window.close());
            // The refused close must leave the window in place and show the same guard as Escape
            // did.
            QVERIFY(window.isVisible());
            QTRY_VERIFY((guard = shownTopicAlert(window)));
            QCOMPARE(guard->title(), QStringLiteral("Scan still running"));
            tap(guard->action(QStringLiteral("Stop & review")));
            // Stopping doesn't end the run at once: it waits for the part already requested, which
            // is still held here.
            QCOMPARE(sheet->stage(), TopicScanSheet::Stage::running);
            // The part in hand is answered; none after it is asked for.
            held.release();
            QTRY_VERIFY_WITH_TIMEOUT(sheet->stage() == TopicScanSheet::Stage::summary, 30000);
            // A stopped run is marked as incomplete, but the parts it didn't ask for are not
            // counted as failures.
            QVERIFY(!sheet->run().complete);
            QCOMPARE(sheet->run().failedRequests, 0);
            // The sheet stays open for the review, and the window's earlier close is not carried
            // out after the stop.
            QCOMPARE(shownScanSheet(window), sheet);
        }
        releaseBootedWindow();
    }

    void escapeDuringAScanOfTheUsersTopicAsksBeforeDiscarding()
    {
        ScanBootData boot;
        {
            MainWindow window;
            LectorioApp *app = bootSignedIn(window, QStringLiteral("guard@example.com"));
            QVERIFY(app);
            BibleStudyStore &study = window.services()->bibleStudyStore();
            TopicScanResultsStore &scans = window.services()->featureStore<TopicScanResultsStore>();
            // A topic of the user's own, so the scan's result would go into this topic and not
            // into a new one. The count taken below already includes it.
            const Topic grace = runWithin(study.addTopic(QStringLiteral("Grace"), QStringLiteral("#3366CC")), 10s);
            TopicDetailScreen *page = openLoadedPage(window, *app, grace.id);
            QVERIFY(page);
            const qsizetype topicsBefore = study.topics().size();
            tap(page->scanButton()->face());
            TopicScanSheet *sheet = nullptr;
            QTRY_VERIFY((sheet = shownScanSheet(window)));
            // The counterpart of the note for a built-in topic.
            QCOMPARE(sheet->targetNote(), TopicScanSheet::kOwnTopicNote);
            QTRY_VERIFY(sheet->startButton()->isEnabled());
            HeldBibleScan held(boot.backend.server());
            QTest::mouseClick(sheet->startButton(), Qt::LeftButton);
            QVERIFY(held.waitForHeldPart());
            QCOMPARE(sheet->stage(), TopicScanSheet::Stage::running);
            // Escape is sent to the modal sheet around the content this time, not to the content
            // itself. The guard has to catch it there too.
            QWidget *modal = sheet->parentWidget();
            while (modal && !qobject_cast<ModalSheet *>(modal))
                modal = modal->parentWidget();
            QVERIFY(modal);
            QTest::keyClick(modal, Qt::Key_Escape);
            AlertDialogPanel *guard = nullptr;
            QTRY_VERIFY((guard = shownTopicAlert(window)));
            QCOMPARE(guard->title(), QStringLiteral("Scan still running"));
            QVERIFY(guard->body().endsWith(QStringLiteral("Stopping keeps everything found.")));
            // Compared as a list, so the order of the buttons is fixed as well as their wording.
            QCOMPARE(guard->actionLabels(), (QStringList{"Keep scanning", "Stop & review", "Discard & close"}));
            QVERIFY(shownScanSheet(window));
            // Discarding closes the sheet while the held part is still unanswered, so closing
            // can't depend on that answer. The hold is released when it goes out of scope, ahead
            // of the window.
            tap(guard->action(QStringLiteral("Discard & close")));
            QTRY_VERIFY(!shownScanSheet(window));
            // Discarding adds no topic, stores no result for the user's topic and stays on its
            // page.
            QCOMPARE(study.topics().size(), topicsBefore);
            QVERIFY(!scans.resultFor(grace.id));
            QCOMPARE(app->router().location(), topicDetailLocation(grace.id));
        }
        releaseBootedWindow();
    }
};

// Registers the class with the shared runner, as in the logic tests, and is followed by the moc
// output for the Q_OBJECT class above.
LECTORIO_TEST(TopicEditBootTest)

#include "topic_edit_boot_test.moc"
