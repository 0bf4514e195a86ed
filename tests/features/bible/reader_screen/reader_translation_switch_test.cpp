/*
 * Checks what happens to the reader's place, address and stored pair of translations when the
 * translation changes. The first class drives the change through the router: the screen notes the
 * verse at the top as a spot, veils the new text, jumps to the matching place and then drops both
 * spot and veil. The second class applies picker selections to the store and router, with loads
 * that succeed, fail or wait at a gate, and works the dropdown under the pill. Since much of this
 * ends in later turns of the event loop, the tests wait for a state and use a fixed pause just
 * where there is no state to wait for.
 */
#include "reader_screen_rig.h"

#include "services/bible/bible_json_service.h"
#include "services/bible/reader/translation_store.h"
#include "services/bible/translation_availability.h"
#include "features/bible/presentation/screens/bible_chapter_header.h"
#include "features/bible/presentation/screens/reader_translation_picker.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/reader_core/presentation/translation/translation_dropdown.h"
#include "features/reader_core/presentation/translation/translation_parallel_rows.h"
#include "features/reader_core/presentation/translation/translation_pill.h"
#include "features/reader_core/presentation/translation/translation_picker_list.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/reading_translation_rows.h"
#include "support/scoped_env.h"
#include "support/test_registry.h"

#include <QGraphicsOpacityEffect>
#include <QTest>

#include <qcoro/qcorosignal.h>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Keeps the event loop turning for the whole time instead of sleeping, so timers and queued calls
// still run. It suits checks that something does not happen, where no condition could end the wait
// early.
void settleFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A verse's extent in the reader: to the next verse's top.
double extentOf(ReaderScrollView *scroll, int chapter, int verse)
{
    // Both verses must have a row, since the optionals are read unchecked; the last verse of a
    // chapter has no next one and cannot be asked for.
    return *scroll->verseTop(chapter, verse + 1) - *scroll->verseTop(chapter, verse);
}

// The veil counts as up when the effect is there, enabled and fully transparent. An effect left on
// the view but disabled, or one partly opaque, counts as down.
bool veilUp(BibleScreen *screen)
{
    auto *veil = qobject_cast<QGraphicsOpacityEffect *>(screen->scrollView()->graphicsEffect());
    return veil && veil->isEnabled() && veil->opacity() == 0.0;
}

// Text loads that finish only when the test opens the gate.
class LoadGate final : public QObject {
    Q_OBJECT
public:
    // Read after the gate has opened, so a test may set it at any time before open().
    bool fail = true;
    // The signal reaches just the loads already waiting at that moment; one that starts later
    // waits for the next call.
    void open() { Q_EMIT opened(); }
    TranslationTextLoader loader()
    {
        // The loader can outlive the gate, so it holds a guarded pointer and treats a vanished
        // gate as a failed load.
        QPointer<LoadGate> gate = this;
        // A coroutine lambda reads its captures from the lambda object, not from its own frame, so
        // the loader must stay alive until the load it started has ended.
        return [gate](QString) -> QCoro::Task<> {
            if (gate)
                co_await qCoro(gate.data(), &LoadGate::opened);
            if (!gate || gate->fail)
                throw std::runtime_error("not on the device");
        };
    }
Q_SIGNALS:
    void opened();
};

} // namespace

// Switches translation by going to a new address, without the picker, and looks at where the text
// stands afterwards. The spot must be empty again before an offset is compared, because until then
// the final jump may still be to come.
class ReaderTranslationSwitchTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        warmBooks(QStringLiteral("kjv"), {QStringLiteral("romans"), QStringLiteral("john")});
        warmBooks(QStringLiteral("web"), {QStringLiteral("romans"), QStringLiteral("john")});
    }

    void theSameVerseAndProportionComeBackInTheNewText()
    {
        // At this width the two wordings of the verse wrap to different heights (two lines and one).
        ReaderRig rig({980, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=romans&chapter=8&translation=kjv")));
        BibleScreen *screen = rig.screen();
        ReaderScrollView *scroll = rig.scroll();
        const double kjvExtent = extentOf(scroll, 8, 28);
        // A third of the way into the verse, so that both a jump to the verse's top and a kept
        // pixel distance can be told from the proportional place.
        scroll->jumpTo(*scroll->verseTop(8, 28) + std::round(kjvExtent / 3));
        settleFor(50);
        // Taken from the real offset rather than from the number asked for, so rounding in the
        // jump does not enter the expected value.
        const double into = scroll->offset() - *scroll->verseTop(8, 28);

        rig.router->go(QStringLiteral("/bible?book=romans&chapter=8&translation=web"));
        // The new text is there but transparent, in its place, until the first jump.
        QVERIFY(screen->switchHold().spot);
        QCOMPARE(screen->switchHold().spot->verse, 28);
        QVERIFY(veilUp(screen));
        QVERIFY(scroll->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->switchHold().spot, 5000);
        QVERIFY(!veilUp(screen));
        const double webExtent = extentOf(scroll, 8, 28);
        // Guards the test itself: with equal extents the proportional place and the old pixel
        // distance would be the same.
        QVERIFY(webExtent != kjvExtent);
        // The distance into the verse is scaled by the two extents: 20 px into a verse of 60 px
        // becomes 10 px into one of 30 px.
        const double expected = *scroll->verseTop(8, 28) + into / kjvExtent * webExtent;
        QVERIFY2(std::abs(scroll->offset() - expected) <= 27.5,
                 qPrintable(QStringLiteral("%1 against %2").arg(scroll->offset()).arg(expected)));
        QCOMPARE(scroll->topVisibleVerse(8), 28);
    }

    void aSpotInAnAddedChapterMovesTheRoute()
    {
        ReaderRig rig({1280, 800}, {}, true);
        const QString link = QStringLiteral("/bible?book=john&chapter=3&verse=2&drawer=open&tab=notes");
        QVERIFY(rig.open(link + QStringLiteral("&translation=kjv")));
        BibleScreen *screen = rig.screen();
        ReaderScrollView *scroll = rig.scroll();
        QTRY_VERIFY_WITH_TIMEOUT(screen->landedTarget().has_value() && !scroll->isAnimating(), 5000);
        // The link's drawer opens the verse sheet beside the text a moment later; the spot is taken
        // once the text has its final width.
        (void)QTest::qWaitFor([screen] { return screen->inspectorScope().has_value(); }, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->inspectorPanel() || !screen->inspectorPanel()->isResizing(), 5000);
        // The address names chapter 3; the rows of chapter 4 join the same view later, and
        // verseTop may be read once they are there.
        QTRY_VERIFY_WITH_TIMEOUT(scroll->rowOfVerse(4, 10).has_value(), 10000);
        scroll->jumpTo(*scroll->verseTop(4, 10) + 5);
        // The switch must start after the screen has noticed chapter 4, since that is the chapter
        // expected in the new address.
        QTRY_COMPARE_WITH_TIMEOUT(screen->shownChapter(), 4, 2000);

        rig.router->go(link + QStringLiteral("&translation=web"));
        // The link's verse, drawer and tab belonged to chapter 3 and are gone; the address names
        // the chapter the reader had scrolled to.
        QTRY_COMPARE_WITH_TIMEOUT(rig.router->location(), QStringLiteral("/bible?book=john&chapter=4&translation=web"),
                                  5000);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->switchHold().spot, 5000);
        QCOMPARE(screen->chapter(), std::optional<int>(4));
        QCOMPARE(scroll->topVisibleVerse(4), 10);
        QVERIFY(std::abs(scroll->offset() - *scroll->verseTop(4, 10)) <= 27.5);
    }

    void aLinkedVerseAtTheTopStaysThere()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=kjv")));
        BibleScreen *screen = rig.screen();
        ReaderScrollView *scroll = rig.scroll();
        QTRY_VERIFY_WITH_TIMEOUT(screen->landedTarget().has_value() && !scroll->isAnimating(), 5000);
        // Landing on a link leaves the verse below the top edge, so the test brings it to the top
        // itself.
        scroll->jumpTo(*scroll->verseTop(3, 16));
        settleFor(50);
        // Apart from the translation the address is unchanged, so it must not count as a new link
        // to land on; a landing would move the verse down from the top again.
        rig.router->go(QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=web"));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->switchHold().spot, 5000);
        QCOMPARE(scroll->topVisibleVerse(3), 16);
        // No tolerance is needed: nothing of the verse was scrolled past, and zero scales to zero
        // in any wording.
        QCOMPARE(scroll->offset(), std::round(*scroll->verseTop(3, 16)));
        QVERIFY(scroll->rowOfVerse(3, 16));
    }

    void aNewFlashTokenDropsTheSpot()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&verse=16&flash=a&translation=kjv")));
        BibleScreen *screen = rig.screen();
        ReaderScrollView *scroll = rig.scroll();
        QTRY_VERIFY_WITH_TIMEOUT(screen->landedTarget().has_value() && !scroll->isAnimating(), 5000);
        // Well away from the linked verse, so that holding the spot at verse 30 and landing on
        // verse 16 end at different offsets.
        scroll->jumpTo(*scroll->verseTop(3, 30) + 10);
        settleFor(50);
        // Translation and flash token change together. The new token asks for a fresh landing,
        // which outranks the place the reader had.
        rig.router->go(QStringLiteral("/bible?book=john&chapter=3&verse=16&flash=b&translation=web"));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->switchHold().spot, 2000);
        QVERIFY(!veilUp(screen));
        // The landing on the verse wins.
        QTRY_VERIFY_WITH_TIMEOUT(screen->landedTarget().has_value() && !scroll->isAnimating(), 5000);
        QCOMPARE(scroll->offset(), std::round(scroll->revealOffsetOfVerse(3, 16)));
    }

    void atTheVeryTopNothingIsHeld()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")));
        rig.router->go(QStringLiteral("/bible?book=john&chapter=3&translation=web"));
        // Checked at once after go(): with offset 0 there is no place to restore, so the text is
        // not veiled even for a moment.
        QVERIFY(!rig.screen()->switchHold().spot);
        QVERIFY(!veilUp(rig.screen()));
        // Leaves time for a late jump to show itself, since there is no spot whose end could be
        // awaited.
        settleFor(100);
        QCOMPARE(rig.scroll()->offset(), 0.0);
    }
};

// Runs picker selections against the rig's store and router and checks the pair, the address and
// the actions reported. A selection writes the new translation to the store before its text has
// loaded, so several tests look at what is undone, or left alone, when the load ends.
class ReaderTranslationPickerTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { warmBooks(QStringLiteral("kjv"), {QStringLiteral("john")}); }

    // Qt Test calls the function below once for each row. The columns hold the selection, then the
    // address, the primary and second translation and the reported actions expected after it. Rows
    // in which nothing should change expect the starting address, the pair kjv and web, and no
    // action.
    void selectionsDoWhatTheyName_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("counted");
        const QString here = QStringLiteral("/bible?book=john&chapter=3&verse=5&translation=kjv");
        // An entry of the list that is no translation: it leads to another page and leaves the
        // stored pair as it was.
        QTest::newRow("copyrights") << "::copyrights" << "/about" << "kjv" << "web" << QStringList();
        QTest::newRow("the current one") << "kjv" << here << "kjv" << "web" << QStringList();
        // Choosing a second text keeps the address, which carries the primary one alone.
        QTest::newRow("a second translation") << "::second:web" << here << "kjv" << "web"
                                              << QStringList{QStringLiteral("parallel")};
        QTest::newRow("a pair under the current one") << "::pair:kjv|web" << here << "kjv" << "web"
                                                      << QStringList{QStringLiteral("parallel")};
        // The id is matched whatever its case and written in lower case. Switching to the text
        // that was second makes the old primary the second, so the two never coincide.
        QTest::newRow("another translation") << "WEB" << "/bible?book=john&chapter=3&verse=5&translation=web"
                                             << "web" << "kjv" << QStringList{QStringLiteral("translation_switch")};
        // The first id of a pair becomes the primary, so the address changes too; this is reported
        // once as parallel and not also as a switch.
        QTest::newRow("a pair under another one") << "::pair:web|kjv"
                                                  << "/bible?book=john&chapter=3&verse=5&translation=web" << "web"
                                                  << "kjv" << QStringList{QStringLiteral("parallel")};
        // A text with none here is never switched to, whichever way it comes.
        QTest::newRow("a text not here") << "vulgate" << here << "kjv" << "web" << QStringList();
        QTest::newRow("a second not here") << "::second:geneva" << here << "kjv" << "web" << QStringList();
        // A pair is taken or refused as a whole: kjv is here, but with its partner absent neither
        // half is applied.
        QTest::newRow("a remembered pair not here") << "::pair:rv|kjv" << here << "kjv" << "web" << QStringList();
        QTest::newRow("the publisher's text not here") << "nasb" << here << "kjv" << "web" << QStringList();
        QTest::newRow("a streamed second with no server") << "::second:nkjv" << here << "kjv" << "web" << QStringList();
    }
    void selectionsDoWhatTheyName()
    {
        QFETCH(QString, selection);
        QFETCH(QString, location);
        QFETCH(QString, primary);
        QFETCH(QString, second);
        QFETCH(QStringList, counted);
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&verse=5&translation=kjv")));
        TranslationStore &store = rig.services->translationStore();
        QStringList actions;
        // The selection is a coroutine, so it is run to its end before the address and the store
        // are read.
        runToEnd(applyReaderTranslationSelection(
            selection, QStringLiteral("kjv"),
            {.context = rig.screen(),
             .store = &store,
             .router = rig.router.get(),
             .telemetry = [&actions](const QString &action) { actions.append(action); },
             .loader = [](QString id) { return BibleJsonService::instance().loadBibleData(std::move(id)); }}));
        QCOMPARE(rig.router->location(), location);
        QCOMPARE(store.translationId(), primary);
        QCOMPARE(store.secondTranslationId(), second);
        QCOMPARE(actions, counted);
    }

    // Switching at a verse goes to that verse as the new text numbers it.
    void aSwitchKeepsTheVerseInTheNewNumbering_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The KJV's Malachi 4 continues chapter 3 in the Hebrew numbering: 4:1 is 3:19, so 4:2
        // becomes 3:20.
        QTest::newRow("kjv to the hebrew") << "/bible?book=malachi&chapter=4&verse=2&translation=kjv"
                                           << "/bible?book=malachi&chapter=3&verse=20&translation=wlc";
        // The Hebrew counts this psalm's title as verses 1 and 2. Verse 1 stays verse 1, so that
        // the title is kept in view, instead of moving to 3.
        QTest::newRow("a titled psalm") << "/bible?book=psalms&chapter=51&verse=1&translation=kjv"
                                        << "/bible?book=psalms&chapter=51&verse=1&translation=wlc";
        // Past the title the shift of two applies in full: 5 + 2 = 7.
        QTest::newRow("after the title") << "/bible?book=psalms&chapter=51&verse=5&translation=kjv"
                                         << "/bible?book=psalms&chapter=51&verse=7&translation=wlc";
    }

    void aSwitchKeepsTheVerseInTheNewNumbering()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        warmBooks(QStringLiteral("kjv"), {QStringLiteral("malachi"), QStringLiteral("psalms")});
        // The Hebrew text downloaded: the KJV's files stand in for its own.
        ReadingTranslationData hebrew(QStringLiteral("wlc"), true);
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(from));
        TranslationStore &store = rig.services->translationStore();
        // This loader finishes at once without loading anything, since the test is about the
        // address; no telemetry callback is given either.
        runToEnd(applyReaderTranslationSelection(
            QStringLiteral("wlc"), QStringLiteral("kjv"),
            {.context = rig.screen(), .store = &store, .router = rig.router.get(),
             .loader = [](QString) -> QCoro::Task<> { co_return; }}));
        QCOMPARE(rig.router->location(), to);
    }

    void aTranslationThatCannotLoadPutsThePairBack()
    {
        // A server is set up but cannot be reached: the Brenton is offered, and its load fails.
        ScopedEnv server("SUPABASE_URL", "http://127.0.0.1:9");
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")));
        TranslationStore &store = rig.services->translationStore();
        // A known second translation is stored first, because the rollback has to restore both
        // halves of the pair and not just the primary.
        runToEnd(store.setSecondTranslationId(QStringLiteral("web")));
        QStringList actions;
        runToEnd(applyReaderTranslationSelection(
            QStringLiteral("brenton"), QStringLiteral("kjv"),
            {.context = rig.screen(),
             .store = &store,
             .router = rig.router.get(),
             .telemetry = [&actions](const QString &action) { actions.append(action); },
             .loader = [](QString id) { return BibleJsonService::instance().loadBibleData(std::move(id)); }}));
        QCOMPARE(store.translationId(), QStringLiteral("kjv"));
        QCOMPARE(store.secondTranslationId(), QStringLiteral("web"));
        // The address still names kjv: a failed load must leave no trace in the route.
        QCOMPARE(rig.router->location(), QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
        // The choice is reported once although its load failed, and putting the pair back is not
        // reported as another switch.
        QCOMPARE(actions, QStringList{QStringLiteral("translation_switch")});
        QTRY_VERIFY_WITH_TIMEOUT(SnackBar::shownOver(rig.screen()), 2000);
        QCOMPARE(SnackBar::shownOver(rig.screen())->message(),
                 QStringLiteral("This translation needs an internet connection \u2014 or download it from the "
                                "translation menu for offline use."));
    }

    void aNewerChoiceIsNotRolledBack()
    {
        ScopedEnv server("SUPABASE_URL", "http://127.0.0.1:9");
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")));
        TranslationStore &store = rig.services->translationStore();
        // Left at its default, the gate makes the load fail once opened, so the code under test
        // gets a reason to roll back.
        LoadGate gate;
        bool done = false;
        // The lambda refers to the test's locals and is itself read by the running coroutine, so
        // it is a named variable, and the test waits for done before leaving.
        auto pick = [&]() -> QCoro::Task<> {
            ReaderTranslationPick choice{
                .context = rig.screen(), .store = &store, .router = rig.router.get(), .loader = gate.loader()};
            auto apply = applyReaderTranslationSelection(QStringLiteral("brenton"), QStringLiteral("kjv"),
                                                         std::move(choice));
            co_await std::move(apply);
            done = true;
        };
        startDetached(pick());
        // Once the store shows the new id, the choice has been written while its text is still
        // held at the gate.
        QTRY_COMPARE_WITH_TIMEOUT(store.translationId(), QStringLiteral("brenton"), 2000);
        // The newer choice comes in between. When the first load then fails, the store no longer
        // holds what that load had set, so going back to kjv would overwrite the user's later
        // wish.
        runToEnd(store.setTranslationId(QStringLiteral("web")));
        gate.open();
        QTRY_VERIFY_WITH_TIMEOUT(done, 2000);
        QCOMPARE(store.translationId(), QStringLiteral("web"));
        // Gives a message about the outdated failure time to appear before its absence is checked.
        settleFor(50);
        QVERIFY(!SnackBar::shownOver(rig.screen()));
    }

    void thePillOpensTheDropdownWithDownloadControls()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")));
        TranslationPill *pill = rig.screen()->header()->pill();
        QVERIFY(pill);
        QTest::mouseClick(pill, Qt::LeftButton);
        TranslationDropdownPanel *panel = nullptr;
        // The dropdown may appear some turns after the click, so the search is repeated inside the
        // condition and its result kept for the lines below.
        QTRY_VERIFY_WITH_TIMEOUT((panel = rig.view->findChild<TranslationDropdownPanel *>()), 2000);
        TranslationPickerRow *septuagint = panel->list()->rowFor(QStringLiteral("swete"));
        QVERIFY(septuagint);
        QVERIFY(septuagint->textControl());
        // The counterpart to the row above: the KJV offers no control for its text.
        QVERIFY(!panel->list()->rowFor(QStringLiteral("kjv"))->textControl());
        rig.view->findChild<BarrierDialog *>()->close();
    }

    // Parallel reading switched on and off in the dropdown, with the server's answer on the texts coming after
    // the reader has taken the change: the dropdown stays open, whole, under the pill, which now names the pair.
    void parallelSwitchedInTheDropdownKeepsItOpenUnderThePill()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")));
        TranslationStore &store = rig.services->translationStore();
        HostedTranslations &hosted = HostedTranslations::instance();
        // The hosted translations are one shared instance, and a failing check returns from the
        // function early; the guard resets them on every way out.
        const auto forget = qScopeGuard([&hosted] { hosted.setForTesting({}); });
        // The order matters: the second round switches off what the first one switched on.
        for (const bool on : {true, false}) {
            // Holds the server's answer back until the reader has taken the change, so that the
            // late answer updates a dropdown already open.
            hosted.holdAnswersForTesting();
            QTest::mouseClick(rig.screen()->header()->pill(), Qt::LeftButton);
            // A guarded pointer, so that a panel destroyed during the updates reads as null and
            // fails the check instead of being used.
            QPointer<TranslationDropdownPanel> panel;
            QTRY_VERIFY_WITH_TIMEOUT((panel = rig.view->findChild<TranslationDropdownPanel *>()) && panel->isVisible(), 2000);
            // The switch must first show the opposite state; otherwise the click would turn it the
            // wrong way.
            QTRY_VERIFY(panel->parallelRow() && panel->parallelRow()->value() != on);
            QTest::mouseClick(panel->parallelRow()->toggle(), Qt::LeftButton);
            // The pill names a second text exactly while parallel reading is on, so it shows that
            // the header has taken the change.
            QTRY_COMPARE_WITH_TIMEOUT(rig.screen()->header()->pill()->secondText().has_value(), on, 2000);
            QTRY_VERIFY(panel && panel->parallelRow() && panel->parallelRow()->value() == on);
            QCOMPARE(store.parallel(), on);
            // Lets the held answer come now; the note about checking disappears once it has been
            // handled.
            hosted.setForTesting({});
            QTRY_VERIFY(panel && !panel->list()->checkingNote()->isVisible());
            // Asked for again, since the pill clicked at the start of the round need not be the
            // one the header shows now.
            TranslationPill *pill = rig.screen()->header()->pill();
            // Both rectangles are brought into the rig view's coordinates, as panel and pill have
            // different parents to measure from.
            const QRect shown(panel->mapTo(rig.view.get(), QPoint(0, 0)), panel->size());
            const int pillMiddle = pill->mapTo(rig.view.get(), pill->rect().center()).x();
            // Taller than its parallel row alone means that the panel has not collapsed, and the
            // pill's middle between its left and right edges means that it still hangs under the
            // pill.
            QVERIFY2(panel->isVisible() && shown.height() > panel->parallelRow()->height() && shown.left() < pillMiddle &&
                         pillMiddle < shown.right(),
                     qPrintable(QStringLiteral("parallel %1: the dropdown is at %2,%3 %4x%5, the pill's middle at x %6")
                                    .arg(on ? QStringLiteral("on") : QStringLiteral("off"))
                                    .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height()).arg(pillMiddle)));
            rig.view->findChild<BarrierDialog *>()->close();
            // The old dialog has to be gone before the next round, whose search would otherwise
            // find the closing panel.
            QTRY_VERIFY(!rig.view->findChild<BarrierDialog *>());
        }
    }

    void aReaderClosedDuringTheLoadIsLeftAlone()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv")));
        TranslationStore &store = rig.services->translationStore();
        LoadGate gate;
        // The load succeeds here, so a route left unchanged must come from the vanished context
        // and not from a failure.
        gate.fail = false;
        auto *context = new QWidget(rig.view.get());
        bool done = false;
        auto pick = [&]() -> QCoro::Task<> {
            ReaderTranslationPick choice{
                .context = context, .store = &store, .router = rig.router.get(), .loader = gate.loader()};
            auto apply = applyReaderTranslationSelection(QStringLiteral("web"), QStringLiteral("kjv"),
                                                         std::move(choice));
            co_await std::move(apply);
            done = true;
        };
        startDetached(pick());
        // The pick is suspended at this point and resumes after its context has gone. It must
        // notice that before it touches the widget or the router.
        delete context;
        gate.open();
        QTRY_VERIFY_WITH_TIMEOUT(done, 2000);
        // The text of web did load, yet the address stays, because the reader who asked for it is
        // closed.
        QCOMPARE(rig.router->location(), QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
    }
};

LECTORIO_TEST(ReaderTranslationSwitchTest)
LECTORIO_TEST(ReaderTranslationPickerTest)

#include "reader_translation_switch_test.moc"
