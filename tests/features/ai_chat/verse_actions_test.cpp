/*
 * Exercises the verse chips, the sheet of verse actions and the actions themselves against a real
 * window and router. Each test builds its own VerseActionsRig, then either taps through the
 * widgets or runs the action's task directly under a time limit, and reads the outcome from the
 * router's location, the study store or the sheet. The KJV index is loaded once before the tests,
 * and animations stay off until the last one has run.
 */
#include "support/booted_window.h"
#include "assistant_rig.h"
#include "shared/widgets/sheets/action_tile.h"
#include "shared/widgets/sheets/ai_chat_sheet_hook.h"
#include "features/ai_chat/presentation/widgets/ai_chat_verse_chips.h"
#include "features/ai_chat/presentation/widgets/ai_markdown_text.h"
#include "shared/widgets/pills/verse_chip.h"
#include "services/bible/reader/translation_store.h"
#include "platform/motion_preference.h"
#include "shared/navigation/router.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The page is a bare widget, because these tests look at the router's location and matches and not
// at what a page shows.
RouteEntry blankRoute(const QString &path, const QString &name)
{
    RouteEntry route;
    route.path = path;
    route.name = name;
    route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
    return route;
}

// A window with a router that knows the actions' routes, over the KJV text.
struct VerseActionsRig {
    explicit VerseActionsRig(QSize size)
    {
        Router::Config config;
        config.routes = {blankRoute("/", "home"), blankRoute("/bible", "bible"),
                         blankRoute("/diagram/:id", "diagram"), blankRoute("/add-note", "add-note"),
                         blankRoute("/add-reference", "add-reference")};
        router = std::make_unique<Router>(config);
        window.resize(size);
        // With auto-fill on, the window paints its palette's Window colour, so the saved shots
        // carry the app background instead of the platform's default.
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        window.setPalette(palette);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(20, 20, 20, 20);
    }

    // The body runs before the members are destroyed, so chips and sheets die while the router and
    // stores they hold pointers to still exist. findChildren returns a list of its own, which
    // deleting a child does not change.
    ~VerseActionsRig()
    {
        for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            delete child;
    }

    // These are plain pointers into the rig, so a widget or task that receives them must not
    // outlive it.
    [[nodiscard]] VerseActionsServices services() { return {router.get(), &study.store, &translations}; }

    void show()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Null when no sheet is open, which is how the tests check that one has closed.
    [[nodiscard]] ModalSheet *sheet() { return window.findChild<ModalSheet *>(); }

    // Searches the whole window, not just one sheet, for an exact label. Callers must expect null
    // when the tile is not there yet.
    [[nodiscard]] ActionTile *tile(const QString &label)
    {
        for (ActionTile *tile : window.findChildren<ActionTile *>())
            if (tile->label() == label)
                return tile;
        return nullptr;
    }

    // Members are destroyed from the bottom up: the window goes first, then the router, then the
    // stores. Keep the window last, so that nothing still on screen outlives its services.
    AssistantStudyRig study;
    TranslationStore translations;
    std::unique_ptr<Router> router;
    QWidget window;
};

// A range rather than a single verse: opening the Bible uses its first verse, 16, while a passage
// made from it must keep the end, 18, as well.
const DetectedVerse kJohn316to18{QStringLiteral("John 3:16-18"), QStringLiteral("john"), 3, 16, 18};

} // namespace

class VerseActionsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        loadKjvIndex();
        // The preference is one shared instance, so cleanupTestCase has to switch animations back
        // on for suites that run later in the same process.
        MotionPreference::instance().setAnimationsDisabled(true);
    }
    void cleanupTestCase() { MotionPreference::instance().setAnimationsDisabled(false); }

    void aChipOpensTheActionsSheet()
    {
        VerseActionsRig rig(QSize(420, 860));
        // The text names the same verse twice, yet a single chip is expected.
        auto *chips = new AiChatVerseChips(QStringLiteral("Read John 3:16 today; John 3:16 again."), rig.services(),
                                           &rig.window);
        rig.window.layout()->addWidget(chips);
        // The stretch takes up the spare height, so the chips keep their natural size at the top.
        qobject_cast<QVBoxLayout *>(rig.window.layout())->addStretch(1);
        rig.show();
        QCOMPARE(chips->chips().size(), 1);
        QCOMPARE(chips->chips().first()->label(), QStringLiteral("John 3:16"));

        tap(chips->chips().first());
        QTRY_VERIFY(rig.sheet());
        ModalSheet *sheet = rig.sheet();
        QVERIFY(sheet->content()->findChildren<KitText *>().first()->text() == QStringLiteral("John 3:16"));
        QStringList rows;
        for (ActionTile *tile : sheet->content()->findChildren<ActionTile *>())
            rows.push_back(tile->label());
        QCOMPARE(rows, QStringList({"Open in Bible", "View reference map", "Fathers & commentators", "Add a note",
                                    "Add a reference"}));
        // Waits until the panel has come to rest. QRect::bottom() is the last row inside the
        // rectangle, so in the 860 pixel window it must be 859.
        QTRY_COMPARE(sheet->panel()->geometry().bottom(), rig.window.height() - 1);
        QVERIFY(saveSettledShot(rig.window, "verse-actions-sheet-john-3-16-420x860.png"));

        tap(rig.tile("Open in Bible"));
        QTRY_VERIFY(rig.router->location().startsWith("/bible?"));
        // The comparison stops at "flash=" because the value after it differs from one opening to
        // the next.
        QVERIFY(rig.router->location().startsWith("/bible?book=john&chapter=3&verse=16&flash="));
        QTRY_VERIFY(!rig.sheet());
    }

    void aReplyWithoutReferencesShowsNoChips()
    {
        VerseActionsRig rig(QSize(420, 300));
        // 10:30 has the shape of chapter and verse but no book before it, so it must not become a
        // chip.
        AiChatVerseChips chips(QStringLiteral("No passage here, only 10:30."), rig.services());
        QVERIFY(chips.chips().isEmpty());
        QVERIFY(chips.isHidden());
    }

    void openInBibleFlashesAgainEachTime()
    {
        VerseActionsRig rig(QSize(420, 300));
        runWithin(runVerseAction(&rig.window, rig.services(), kJohn316to18, VerseAction::open), 5s);
        const QString first = rig.router->location();
        runWithin(runVerseAction(&rig.window, rig.services(), kJohn316to18, VerseAction::open), 5s);
        const QString second = rig.router->location();
        const QString prefix = QStringLiteral("/bible?book=john&chapter=3&verse=16&flash=");
        QVERIFY2(first.startsWith(prefix), qPrintable(first));
        QVERIFY2(second.startsWith(prefix), qPrintable(second));
        // Both runs ask for the same verse, so the flash value alone makes the locations differ. A
        // single match afterwards shows that opening replaces the page instead of stacking a
        // second one.
        QVERIFY(first != second);
        QCOMPARE(rig.router->matches().size(), 1);
    }

    void openInBibleRunsItsCallbackBeforeTheSheetCloses()
    {
        VerseActionsRig rig(QSize(420, 860));
        rig.show();
        // Each step with where the router stood.
        QStringList steps;
        // Dropping the query leaves "/bible", so the steps can be compared without the changing
        // flash value.
        const auto step = [&](const QString &name) { steps.push_back(name + " " + rig.router->location().section('?', 0, 0)); };
        bool sheetShownAtOpen = false;
        VerseActionsCallbacks callbacks;
        callbacks.onOpenInBible = [&] {
            // Read inside the callback, since by the time the task ends the sheet is gone.
            sheetShownAtOpen = rig.sheet() && rig.sheet()->isVisible();
            step("open");
        };
        callbacks.onNavigated = [&] { step("navigated"); };
        QWidget *closedFor = nullptr;
        // The hook is global and this lambda captures locals by reference, so it must be cleared
        // again before the test returns.
        setCloseAiChatSheetIfOpen([&](QWidget *view) {
            closedFor = view;
            step("close assistant");
        });
        // The sheet's task is awaited further down and ends once the sheet closes, so the tap has
        // to be queued beforehand and run from the event loop. A failing QVERIFY here leaves just
        // the lambda; the outer checks then fail too.
        QTimer::singleShot(0, &rig.window, [&rig] {
            QVERIFY(rig.tile("Open in Bible"));
            tap(rig.tile("Open in Bible"));
        });
        runWithin(showVerseActionsSheet(&rig.window, rig.services(), kJohn316to18, callbacks), 10s);
        setCloseAiChatSheetIfOpen({});
        QVERIFY(sheetShownAtOpen);
        // The caller's callback runs while the router is still at "/". The assistant is closed
        // after the move to "/bible", and onNavigated comes last.
        QCOMPARE(steps, QStringList({"open /", "close assistant /bible", "navigated /bible"}));
        QCOMPARE(closedFor, &rig.window);
        QVERIFY(rig.router->location().startsWith("/bible?book=john&chapter=3&verse=16&flash="));
    }

    void addANoteMakesThePassageFirst()
    {
        VerseActionsRig rig(QSize(420, 300));
        QVERIFY(rig.study.store.passages().isEmpty());
        int navigated = 0;
        runWithin(runVerseAction(&rig.window, rig.services(), kJohn316to18, VerseAction::note, [&] { ++navigated; }),
                  20s);
        QCOMPARE(rig.study.store.passages().size(), 1);
        const BiblePassage passage = rig.study.store.passages().first();
        QCOMPARE(passage.reference.verseStart, 16);
        QCOMPARE(passage.reference.verseEnd, std::optional<int>(18));
        QCOMPARE(rig.router->location(), QStringLiteral("/add-note?passageId=") + passage.id);
        // Two matches: the note page is pushed over home, unlike opening the Bible, which leaves
        // one.
        QCOMPARE(rig.router->matches().size(), 2);
        QCOMPARE(navigated, 1);

        // The same range again reuses its passage; the map is pushed over it.
        runWithin(runVerseAction(&rig.window, rig.services(), kJohn316to18, VerseAction::map), 20s);
        QCOMPARE(rig.study.store.passages().size(), 1);
        QCOMPARE(rig.router->location(), "/diagram/" + passage.id + "?mode=reference&animate=1");
    }

    void replySectionsScreen()
    {
        VerseActionsRig rig(QSize(1280, 800));
        const QString reply = QStringLiteral(
            "# Grace in John\n"
            "The love of God is **given**, not earned (John 3:16).\n\n"
            "- It reaches the *world*: Romans 5:8\n"
            "- It is received by faith: Ephesians 2:8-9\n"
            "1. Read the chapter slowly.");
        auto *text = new AiMarkdownText(reply, {}, &rig.window);
        rig.window.layout()->addWidget(text);
        auto *chips = new AiChatVerseChips(reply, rig.services(), &rig.window);
        rig.window.layout()->addWidget(chips);
        qobject_cast<QVBoxLayout *>(rig.window.layout())->addStretch(1);
        rig.show();
        // One chip each for John 3:16, Romans 5:8 and Ephesians 2:8-9.
        QCOMPARE(chips->chips().size(), 3);
        // Heading and emphasis marks disappear, "- " turns into a bullet with two spaces, and the
        // number keeps its dot but also gets two spaces.
        QCOMPARE(text->toPlainText(),
                 QStringLiteral("Grace in John\nThe love of God is given, not earned (John 3:16).\n\n"
                                "\u2022  It reaches the world: Romans 5:8\n\u2022  It is received by faith: Ephesians 2:8-9\n"
                                "1.  Read the chapter slowly."));
        // The layout must grant the text at least the height it needs at its width, or its last
        // lines would be cut off.
        QVERIFY(text->height() >= text->heightForWidth(text->width()));
        QVERIFY(saveSettledShot(rig.window, "reply-sections-1280x800.png"));
    }
};

LECTORIO_TEST(VerseActionsTest)
#include "verse_actions_test.moc"
