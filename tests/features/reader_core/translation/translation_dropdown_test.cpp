/*
 * Opens the translation dropdown over a small window and checks what comes back when something in
 * it is tapped. The cases that open it successfully go through runDropdown, which queues the
 * action on a timer, blocks on the dropdown's task and hands back the value it ended with. A value
 * is either a plain translation id or a string starting with "::" that names another kind of
 * choice; no value means it was dismissed. The ASV folder made in initTestCase is what lets the
 * shared parallel setup offer that text, so it has to exist before a case runs. Further cases
 * measure where the holder sits while the server is asked, and check the pill on its own.
 */
#include "features/reader_core/presentation/translation/translation_dropdown.h"
#include "features/reader_core/presentation/translation/translation_parallel_rows.h"
#include "features/reader_core/presentation/translation/translation_pill.h"
#include "features/reader_core/presentation/translation/translation_picker_list.h"
#include "features/reader_core/presentation/translation/translation_sheet.h"
#include "platform/motion_preference.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "config/app_paths.h"
#include "services/bible/translation_availability.h"
#include "support/kit_pointer.h"
#include "support/pointed_backend.h"
#include "support/run_task.h"
#include "support/temp_data_dir.h"
#include "support/test_registry.h"

#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// An action on the open dropdown, then the value it closed with.
struct DropdownRun {
    // Has no value when the dropdown ended without a choice, whether the action dismissed it or
    // the helper closed it afterwards.
    std::optional<QString> result;
    // Tells those two apart: true means the barrier dialog was still showing once the action's
    // events had been handled.
    bool stillOpenAfterAction = false;
};

// The order here matters: the timer is queued first because runWithin does not return until the
// task ends or its limit passes, and the action has to run in between, on the open panel. The
// lambda holds references to this function's locals and to act, so it relies on running before the
// function returns.
DropdownRun runDropdown(QWidget &window, QWidget *anchor, TranslationDropdownOptions options,
                        const std::function<void(TranslationDropdownPanel &)> &act)
{
    DropdownRun run;
    QTimer::singleShot(0, &window, [&] {
        auto *panel = window.findChild<TranslationDropdownPanel *>();
        // A failed check leaves this lambda and not the test function, so the code after runWithin
        // still runs.
        QVERIFY(panel);
        act(*panel);
        // Handles what the tap queued, such as a close or a rebuilt row, before the dialog's state
        // is read.
        QCoreApplication::processEvents();
        run.stillOpenAfterAction = window.findChild<BarrierDialog *>() && window.findChild<BarrierDialog *>()->isVisible();
        // Ends a run whose action leaves the dropdown open, for example flipping the parallel
        // switch; without it the awaited task would have nothing to finish it. Closing this way
        // gives no value, which is what those cases expect.
        if (auto *dialog = window.findChild<BarrierDialog *>(); dialog && run.stillOpenAfterAction)
            dialog->close();
    });
    // The KJV is the current text in each run, so the expectations treat its row as the one
    // already being read.
    run.result = runWithin(showTranslationDropdown(anchor, QStringLiteral("kjv"), std::move(options)), 10s);
    return run;
}

// The second text is a downloaded ASV; the pair with an id the catalogue does not know cannot be read here.
TranslationParallelConfig parallelConfig(bool on, QList<bool> *toggles)
{
    // Of the three pairs, web with xyz is left out of the panel, so chip 0 is KJV + ASV and chip 1
    // is WEB + ASV. The callback keeps the raw toggles pointer, so the list must outlive the
    // dropdown that may call it.
    return {.parallelOn = on,
            .secondId = QStringLiteral("asv"),
            .recentPairs = {{QStringLiteral("kjv"), QStringLiteral("asv")},
                            {QStringLiteral("web"), QStringLiteral("xyz")},
                            {QStringLiteral("web"), QStringLiteral("asv")}},
            .onParallelChanged = [toggles](bool value) { toggles->append(value); }};
}

} // namespace

class TranslationDropdownTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The temporary directory is set up before appDataDir() is asked for the path, so that the ASV
    // folder lands inside it.
    void initTestCase()
    {
        _data = std::make_unique<TempDataDir>();
        const QString asv = QDir(appDataDir()).filePath(QStringLiteral("bibles/asv"));
        QVERIFY(QDir().mkpath(asv));
        // Opening for writing is enough to create the file. Nothing is written to it, so these
        // cases need its presence and not its content.
        QFile index(asv + QStringLiteral("/index.json"));
        QVERIFY(index.open(QIODevice::WriteOnly));
    }
    void cleanupTestCase() { _data.reset(); }
    // With animations off, a tap's outcome can be read after a single round of events. The setting
    // sits on a shared instance, so cleanup turns animations back on for whatever runs next.
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    // With parallel on, a row and its chip both choose the text beneath, giving "::second:" and
    // the id. With it off, a row gives its bare id, even the current one: kjv returns "kjv" there
    // but nothing in parallel. The second text's row still returns "::second:asv", while its own
    // chip, already selected, returns nothing.
    void rowValues_data()
    {
        QTest::addColumn<bool>("parallel");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("chip");
        QTest::addColumn<QString>("expected"); // "-" for none
        QTest::newRow("parallel: the current row") << true << "kjv" << false << "-";
        QTest::newRow("parallel: another row") << true << "web" << false << "::second:web";
        QTest::newRow("parallel: its 2nd chip") << true << "web" << true << "::second:web";
        QTest::newRow("parallel: the second's row") << true << "asv" << false << "::second:asv";
        QTest::newRow("parallel: the second's own chip") << true << "asv" << true << "-";
        QTest::newRow("single: a row") << false << "web" << false << "web";
        QTest::newRow("single: the current row") << false << "kjv" << false << "kjv";
    }
    void rowValues()
    {
        QFETCH(bool, parallel);
        QFETCH(QString, row);
        QFETCH(bool, chip);
        QFETCH(QString, expected);
        QWidget window;
        window.resize(1000, 800);
        auto *anchor = new QWidget(&window);
        anchor->setGeometry(600, 40, 80, 36);
        window.show();
        QList<bool> toggles;
        const DropdownRun run = runDropdown(window, anchor, {.parallel = parallelConfig(parallel, &toggles)},
                                            [&](TranslationDropdownPanel &panel) {
                                                TranslationPickerRow *target = panel.list()->rowFor(row);
                                                QVERIFY(target);
                                                // The chip lies inside the row, so this also shows
                                                // that a tap on it is not taken as a tap on the row:
                                                // for asv the two give different results.
                                                if (chip)
                                                    tap(target->secondChip());
                                                else
                                                    tap(target);
                                            });
        if (expected == QLatin1String("-"))
            QVERIFY(!run.result);
        else
            QCOMPARE(run.result.value_or(QStringLiteral("<none>")), expected);
        // Choosing a text must not be reported as a change of the parallel switch.
        QVERIFY(toggles.isEmpty());
    }

    // Runs twice: with no parallel setup at all, then with one that is switched off. The switch
    // row is there in the second run and absent in the first, while pairs and chips are absent in
    // both.
    void withoutParallelThereAreNoChipsOrPairs()
    {
        QWidget window;
        window.resize(1000, 800);
        auto *anchor = new QWidget(&window);
        anchor->setGeometry(600, 40, 80, 36);
        window.show();
        for (const bool config : {false, true}) {
            QList<bool> toggles;
            TranslationDropdownOptions options;
            if (config)
                options.parallel = parallelConfig(false, &toggles);
            runDropdown(window, anchor, options, [&](TranslationDropdownPanel &panel) {
                QCOMPARE(bool(panel.parallelRow()), config);
                QVERIFY(!panel.recentPairsRow());
                for (TranslationPickerRow *row : panel.list()->rows())
                    QVERIFY2(!row->secondChip(), qPrintable(row->translationId()));
                QVERIFY(panel.list()->rowFor(QStringLiteral("kjv"))->checkMark());
            });
        }
    }

    // Starts with parallel off and turns it on from inside the open panel. The pairs row and the
    // chips appear on that same panel, so they are looked up after the tap and a round of events,
    // not before.
    void switchingParallelOnShowsPairsAndStaysOpen()
    {
        QWidget window;
        window.resize(1000, 800);
        auto *anchor = new QWidget(&window);
        anchor->setGeometry(600, 40, 80, 36);
        window.show();
        QList<bool> toggles;
        const DropdownRun run = runDropdown(window, anchor, {.parallel = parallelConfig(false, &toggles)},
                                            [&](TranslationDropdownPanel &panel) {
                                                QCOMPARE(panel.parallelRow()->hint(),
                                                         QStringLiteral("A second text\nbeneath each verse"));
                                                tap(panel.parallelRow());
                                                QCoreApplication::processEvents();
                                                QVERIFY(panel.parallelOn());
                                                QVERIFY(panel.recentPairsRow());
                                                // The pair with a text not here is not offered.
                                                const QList<SelectableChip *> chips = panel.recentPairsRow()->chips();
                                                // Three pairs go in and two chips come out, because
                                                // xyz is not a known text.
                                                QCOMPARE(chips.size(), 2);
                                                QCOMPARE(chips[0]->label(), QStringLiteral("KJV + ASV"));
                                                // This pair matches what is open now, kjv with asv
                                                // as the second text, so it is the selected one; the
                                                // other differs in its first text.
                                                QVERIFY(chips[0]->isSelected());
                                                QCOMPARE(chips[1]->label(), QStringLiteral("WEB + ASV"));
                                                QVERIFY(!chips[1]->isSelected());
                                                QVERIFY(panel.list()->rowFor(QStringLiteral("web"))->secondChip());
                                                // The current text cannot also be the one beneath
                                                // itself, so its row has no chip even in parallel.
                                                QVERIFY(!panel.list()->rowFor(QStringLiteral("kjv"))->secondChip());
                                                QCOMPARE(panel.parallelRow()->hint(),
                                                         QStringLiteral("Tap a text to read it\nbeneath each verse"));
                                            });
        // One tap gives exactly one report, carrying the new value.
        QCOMPARE(toggles, QList<bool>{true});
        // The panel was still open after the switch, so the empty result below comes from the
        // helper's own close.
        QVERIFY(run.stillOpenAfterAction);
        QVERIFY(!run.result);
        // An id the catalogue does not know shows upper-cased.
        QCOMPARE(TranslationRecentPairsRow::pairLabel({QStringLiteral("web"), QStringLiteral("xyz")}),
                 QStringLiteral("WEB + XYZ"));
    }

    // A pair comes back as "::pair:" with both ids joined by "|", the main text first. The barrier
    // and the switch both end without a value.
    void pairChipsFooterAndBarrier_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        QTest::newRow("recent pair") << "pair" << "::pair:web|asv";
        QTest::newRow("footer") << "footer" << "::copyrights";
        QTest::newRow("barrier") << "barrier" << "-";
        QTest::newRow("switch") << "switch" << "-";
    }
    void pairChipsFooterAndBarrier()
    {
        QFETCH(QString, action);
        QFETCH(QString, expected);
        QWidget window;
        window.resize(1000, 800);
        auto *anchor = new QWidget(&window);
        anchor->setGeometry(600, 40, 80, 36);
        window.show();
        QList<bool> toggles;
        const DropdownRun run = runDropdown(window, anchor, {.parallel = parallelConfig(true, &toggles)},
                                            [&](TranslationDropdownPanel &panel) {
                                                // Chip 1 is WEB + ASV, since the unreadable pair
                                                // takes up no index. The barrier click at (20, 700)
                                                // is far to the left of the panel, which hangs by
                                                // the anchor at x 600.
                                                if (action == QLatin1String("pair"))
                                                    tap(panel.recentPairsRow()->chips().at(1));
                                                else if (action == QLatin1String("footer"))
                                                    tap(panel.list()->footer());
                                                else if (action == QLatin1String("switch"))
                                                    tap(panel.parallelRow()->toggle());
                                                else
                                                    QTest::mouseClick(window.findChild<BarrierDialog *>(), Qt::LeftButton, {},
                                                                      QPoint(20, 700));
                                            });
        if (expected == QLatin1String("-"))
            QVERIFY(!run.result);
        else
            QCOMPARE(run.result.value_or(QStringLiteral("<none>")), expected);
        // Parallel starts on here, so the switch reports false once. This list is also what
        // separates the switch from the barrier, as neither gives a result.
        QCOMPARE(toggles, action == QLatin1String("switch") ? QList<bool>{false} : QList<bool>{});
    }

    // The anchor touches the window's right edge (990 + 10 = 1000), so the panel has to be pushed
    // back inside. A width of 320 from 672 ends at 992, leaving 8 pixels free. The top is the
    // anchor's bottom, 76, plus 8 and 8, which makes 92.
    void thePanelHangsUnderItsAnchor()
    {
        QWidget window;
        window.resize(1000, 800);
        auto *anchor = new QWidget(&window);
        anchor->setGeometry(990, 40, 10, 36);
        window.show();
        runDropdown(window, anchor, {}, [&](TranslationDropdownPanel &panel) {
            const QRect box(panel.box()->mapTo(&window, QPoint(0, 0)), panel.box()->size());
            QCOMPARE(box.left(), 672);
            QCOMPARE(box.width(), 320);
            QCOMPARE(box.top(), 40 + 36 + 8 + 8);
            // This puts caretLeft at 284. The anchor's centre, 995, would be 323 from the box's
            // left edge and so outside it, which is why the caret stops short of the corner
            // instead of pointing at the centre.
            QCOMPARE(panel.caretLeft() + 20, 320.0 - 16);
            // With the top at 92, this limit keeps the bottom at 775 or higher up in a window 800
            // tall.
            QVERIFY(box.height() <= 683);
        });
    }

    // The server's answer lands while the dropdown, or the bottom sheet the
    // devotional and the settings open, shows the list's checking line: it
    // opened at the height the rows take, so it neither moves nor grows when
    // they come, and each is drawn where a press finds it.
    void theListsHolderKeepsTheRowsRoomWhileTheServerIsAsked_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::newRow("dropdown") << false;
        QTest::newRow("bottom sheet") << true;
    }
    // The answers are held before anything opens, so the list starts on its checking line. The
    // holder is then measured, the answer is landed, and the holder is measured again.
    void theListsHolderKeepsTheRowsRoomWhileTheServerIsAsked()
    {
        QFETCH(bool, sheet);
        const PointedBackend backend(QUrl(QStringLiteral("http://127.0.0.1:9")));
        HostedTranslations::instance().holdAnswersForTesting();
        // Runs on each way out, including a failed check, so the held answers do not leak into
        // later cases through the shared instance.
        const auto forget = qScopeGuard([] { HostedTranslations::instance().setForTesting({}); });
        QWidget window;
        window.resize(1000, 800);
        auto *anchor = new QWidget(&window);
        anchor->setGeometry(600, 40, 80, 36);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QRect held;
        QRect answered;
        QStringList clipped;
        // Both measurements are taken in window coordinates, so a move and a change of size each
        // make the rectangles differ. Clipped ids are gathered here and checked at the end, after
        // the holder has been closed.
        const auto land = [&](QWidget *holder, TranslationPickerList *list) {
            held = QRect(holder->mapTo(&window, QPoint()), holder->size());
            HostedTranslations::instance().setForTesting({{QStringLiteral("nkjv"), true}});
            // Lets the layout react to the answer; measured sooner, the second rectangle could
            // match simply because nothing had been laid out yet.
            QCoreApplication::processEvents();
            answered = QRect(holder->mapTo(&window, QPoint()), holder->size());
            for (const QString id : {QStringLiteral("kjv"), QStringLiteral("web")}) {
                TranslationPickerRow *row = list->rowFor(id);
                // A row can count as visible while a parent cuts it off. Asking whether its centre
                // is in the visible region tests the spot a press would hit.
                if (!row->isVisible() || !row->visibleRegion().contains(row->rect().center()))
                    clipped.append(id);
            }
        };
        if (!sheet) {
            runDropdown(window, anchor, {}, [&](TranslationDropdownPanel &panel) { land(&panel, panel.list()); });
        } else {
            // The same order as in runDropdown: queue the action, then block on the sheet's task.
            // The sheet is closed at the end of the action so that the task can finish.
            QTimer::singleShot(0, &window, [&] {
                auto *opened = window.findChild<ModalSheet *>();
                QVERIFY(opened);
                // Gives the sheet a round of events to settle before its first measurement, so
                // that its own opening is not mistaken for a move.
                QCoreApplication::processEvents();
                land(opened->panel(), opened->findChild<TranslationSheetContent *>()->list());
                opened->close();
            });
            (void)runWithin(showModalBottomSheet(&window,
                                                 [](ModalSheet &) -> QWidget * {
                                                     return new TranslationSheetContent(
                                                         QStringLiteral("Translation"), QStringLiteral("kjv"), {},
                                                         [](const QString &) {}, [] {});
                                                 }),
                            10s);
        }
        // If the action never ran, both rectangles would be empty and compare equal; this check
        // stops that from passing.
        QVERIFY(!held.isEmpty());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ") + " clipped once the rows showed"));
        QCOMPARE(answered, held);
    }

    // The window is never shown and the anchor gets no geometry. The call must then give no value
    // and leave no barrier behind that would block the window.
    void anAnchorNotLaidOutOpensNothing()
    {
        QWidget window;
        auto *anchor = new QWidget(&window);
        const auto result = runWithin(showTranslationDropdown(anchor, QStringLiteral("kjv")), 2s);
        QVERIFY(!result);
        QVERIFY(!window.findChild<BarrierDialog *>());
    }

    // An unknown id keeps its own letters on the pill, as with myText, unlike the pair chips,
    // where xyz turns into XYZ. Known ids show their abbreviation in both.
    void pillTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("label");
        QTest::newRow("catalogue") << "kjv" << "" << "Translation: KJV";
        QTest::newRow("unknown kept as given") << "myText" << "" << "Translation: myText";
        QTest::newRow("pair") << "kjv" << "bsb" << "Translations: KJV with BSB beneath";
    }
    void pillTexts()
    {
        QFETCH(QString, id);
        QFETCH(QString, second);
        QFETCH(QString, label);
        QWidget *tapped = nullptr;
        TranslationPill pill(id, second.isEmpty() ? std::nullopt : std::optional<QString>(second),
                             [&tapped](QWidget *self) { tapped = self; });
        QCOMPARE(pill.semanticLabel(), label);
        // The pill is in no layout, so it is given its preferred size by hand before it is tapped.
        pill.resize(pill.sizeHint());
        tap(&pill);
        // The callback receives the pill itself, a widget pointer of the kind
        // showTranslationDropdown takes as its anchor.
        QCOMPARE(tapped, &pill);
    }

private:
    // Lives from initTestCase to cleanupTestCase, so the ASV folder serves all the cases of the
    // class.
    std::unique_ptr<TempDataDir> _data;
};

LECTORIO_TEST(TranslationDropdownTest)
#include "translation_dropdown_test.moc"
