// The library restore: the store's refresh, the sheet's offer, progress and
// result texts over scripted items, the prompt's answers, and the sheet
// reopened on a restore that goes on after "Hide — keep downloading".

#include "features/library/application/library_restore_store.h"
#include "features/library/presentation/widgets/library_restore_prompt.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QTest>

#include <qcoro/qcorosignal.h>

#include <memory>
#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The entry carries nothing but its id. A size of 0 stands for unknown, and the offer then leaves
// the size out.
RestorableItem restoreItem(const QString &type, const QString &id, qint64 bytes)
{
    return {.contentType = type, .id = id, .entry = CatalogEntry{.id = id}, .sizeBytes = bytes};
}

RestorableLibrary restoreLibraryOf(QList<RestorableItem> items)
{
    return {.items = std::move(items)};
}

// A restore the test drives: each step is told by hand.
struct DrivenRestore {
    // Takes the current item's fraction from 0 to 1; onDone takes the finished count and the
    // total.
    std::function<void(double)> onItem;
    std::function<void(int, int)> onDone;
    lectorio::detail::Signal finish;
    RestoreResult result;
    int runs = 0;

    LibraryRestoreStore::Restore restore()
    {
        return [this](RestorableLibrary, std::function<void(double)> item,
                      std::function<void(int, int)> done) -> QCoro::Task<RestoreResult> {
            ++runs;
            onItem = std::move(item);
            onDone = std::move(done);
            // The run stays here until finish fires. The result is read after that, so a test must
            // set it before firing.
            co_await qCoro(&finish, &lectorio::detail::Signal::fired);
            co_return result;
        };
    }
};

// Only a visible sheet counts, since one that was closed may still be a child of the window for a
// while. Events are processed first so that openings and closings under way take effect.
LibraryRestoreSheet *shownRestoreSheet(QWidget &window)
{
    QCoreApplication::processEvents();
    for (LibraryRestoreSheet *sheet : window.findChildren<LibraryRestoreSheet *>())
        if (sheet->isVisible())
            return sheet;
    return nullptr;
}

bool saveRestoreShot(QWidget &window, const QString &name)
{
    ModalSheet *sheet = window.findChild<ModalSheet *>();
    // Settled once the panel stands on the window's bottom edge.
    if (!sheet ||
        !QTest::qWaitFor([sheet] { return sheet->panel()->geometry().bottom() + 1 + sheet->bottomGap() == sheet->height(); }, 5000))
        return false;
    QCoreApplication::processEvents();
    return saveSettledShot(window, name);
}

} // namespace

class LibraryRestoreSheetTest final : public QObject {
    Q_OBJECT
private slots:
    // Units are binary and chosen before rounding. 3'500'000 / 1'048'576 is 3.34, shown as "3.3
    // MB"; 12'582'912 is exactly 12 mebibytes and loses the decimal. One byte below a mebibyte
    // still reads "1024 KB".
    void sizesAndCounts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("bytes") << qint64(512) << QStringLiteral("512 B");
        QTest::newRow("kilobytes") << qint64(1'048'575) << QStringLiteral("1024 KB");
        QTest::newRow("one decimal below ten") << qint64(3'500'000) << QStringLiteral("3.3 MB");
        QTest::newRow("none from ten") << qint64(12'582'912) << QStringLiteral("12 MB");
    }
    void sizesAndCounts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(restoreSizeText(bytes), text);
        QCOMPARE(restoreItemCount(1), QStringLiteral("1 item"));
        QCOMPARE(restoreItemCount(4), QStringLiteral("4 items"));
    }

    // The first refresh is held at the gate when the second one starts, so the two overlap. The
    // second must join the first: one computation and one notification for both.
    void twoRefreshesRunOneComputation()
    {
        int computations = 0;
        lectorio::detail::Signal ready;
        LibraryRestoreStore store(
            [&]() -> QCoro::Task<RestorableLibrary> {
                ++computations;
                co_await qCoro(&ready, &lectorio::detail::Signal::fired);
                co_return restoreLibraryOf(
                    {restoreItem("letter", "a", 1), restoreItem("letter", "b", 1), restoreItem("hymn", "c", 1)});
            },
            [](RestorableLibrary, std::function<void(double)>,
               std::function<void(int, int)>) -> QCoro::Task<RestoreResult> { co_return RestoreResult{}; });
        int notified = 0;
        connect(&store, &LibraryRestoreStore::changed, this, [&] { ++notified; });
        // Nothing is computed when the store is made, so the counts are empty until a refresh has
        // ended.
        QVERIFY(store.restorableByType().isEmpty());
        startDetached(store.refresh());
        startDetached(store.refresh());
        ready.fire();
        QTRY_VERIFY(!store.refreshing());
        QCOMPARE(computations, 1);
        QCOMPARE(notified, 1);
        // The items are counted by content type: two letters and one hymn, whatever their ids and
        // sizes.
        QCOMPARE(store.restorableByType(), (QHash<QString, int>{{"letter", 2}, {"hymn", 1}}));

        // A failed computation keeps the counts and still notifies.
        LibraryRestoreStore failing([]() -> QCoro::Task<RestorableLibrary> {
            // The unreachable co_return makes the lambda a coroutine, so the error arrives through
            // the task as it would from a real computation.
            throw std::runtime_error("record unavailable");
            co_return RestorableLibrary{};
        });
        int failedNotices = 0;
        connect(&failing, &LibraryRestoreStore::changed, this, [&] { ++failedNotices; });
        // Returns normally although the computation threw: refresh takes the error in and does not
        // pass it on.
        runToEnd(failing.refresh());
        QCOMPARE(failedNotices, 1);
        QVERIFY(failing.restorableByType().isEmpty());
    }

    // The sheets are never shown here. Their texts and stages are read directly, and the store's
    // callbacks are driven by hand between the checks.
    void offerProgressAndResult()
    {
        DrivenRestore driven;
        LibraryRestoreStore store([]() -> QCoro::Task<RestorableLibrary> { co_return RestorableLibrary{}; },
                                  driven.restore());
        // A single item is spoken of as "it" and its size, 3.34 mebibytes, is given as about 3.3
        // MB. The next sheet has two items of unknown size, so the bracket disappears and the
        // wording turns to "them".
        LibraryRestoreSheet one(store, restoreLibraryOf({restoreItem("commentary", "mhcc", 3'500'000)}), {});
        QCOMPARE(one.offerText(),
                 QStringLiteral("You previously downloaded 1 item (~3.3 MB) on another device. Re-download it now?"));
        QCOMPARE(one.actionLabels(), (QStringList{"Restore all", "Later"}));
        LibraryRestoreSheet sizeless(store,
                                     restoreLibraryOf({restoreItem("hymn", "a", 0), restoreItem("hymn", "b", 0)}), {});
        QCOMPARE(sizeless.offerText(),
                 QStringLiteral("You previously downloaded 2 items on another device. Re-download them now?"));

        // The tap starts the restore at once, up to its wait for finish. That is why the callbacks
        // can be used straight away below.
        tap(sizeless.action(QStringLiteral("Restore all")));
        QCOMPARE(sizeless.stage(), LibraryRestoreSheet::Stage::progress);
        // The number shown is that of the item under way, finished items plus one, so a fresh run
        // starts at "1 of 2".
        QCOMPARE(sizeless.bodyText(), QStringLiteral("Restoring 1 of 2… 0%"));
        driven.onDone(1, 2);
        driven.onItem(0.4);
        QCOMPARE(sizeless.bodyText(), QStringLiteral("Restoring 2 of 2… 40%"));
        // The bar covers the whole run: one finished item plus 0.4 of the next, over two items, is
        // (1 + 0.4) / 2 = 0.7. The percentage in the text is that of the current item alone.
        QCOMPARE(*sizeless.barValue(), 0.7);
        QCOMPARE(sizeless.actionLabels(), QStringList{"Hide — keep downloading"});
        // Every item is done but the result has not come yet. There is no third item to name, so
        // the text changes instead of reading "3 of 2".
        driven.onDone(2, 2);
        QCOMPARE(sizeless.bodyText(), QStringLiteral("Finishing up…"));
        // The numbers differ from the two items offered on purpose of telling them apart: the
        // closing text must come from the result, not from the library.
        driven.result = {.restored = 3, .failed = 1};
        driven.finish.fire();
        QTRY_COMPARE(sizeless.stage(), LibraryRestoreSheet::Stage::done);
        QCOMPARE(sizeless.bodyText(),
                 QStringLiteral("Restored 3, 1 couldn't be downloaded. Try those again from the Library."));
        QCOMPARE(sizeless.actionLabels(), QStringList{"Done"});
        QCOMPARE(driven.runs, 1);

        // With no failures the result is one short sentence. Again its 4 comes from the result, as
        // only one item was offered.
        LibraryRestoreStore clean([]() -> QCoro::Task<RestorableLibrary> { co_return RestorableLibrary{}; },
                                  [](RestorableLibrary, std::function<void(double)>, std::function<void(int, int)>)
                                      -> QCoro::Task<RestoreResult> { co_return RestoreResult{.restored = 4}; });
        LibraryRestoreSheet four(clean, restoreLibraryOf({restoreItem("hymn", "a", 1)}), {});
        tap(four.action(QStringLiteral("Restore all")));
        QTRY_COMPARE(four.bodyText(), QStringLiteral("Restored 4 items."));
    }

    void promptAnswersAndReopensARunningRestore()
    {
        QWidget window;
        // Filled with the app's background colour so that the screenshots show the sheet on the
        // surface a user sees behind it.
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        window.setPalette(palette);
        window.resize(420, 860);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto failing = std::make_unique<LibraryRestoreStore>([]() -> QCoro::Task<RestorableLibrary> {
            throw std::runtime_error("record unavailable");
            co_return RestorableLibrary{};
        });
        // An error while computing is reported as its own outcome, apart from an empty library,
        // and neither opens a sheet.
        QCOMPARE(runToEnd(LibraryRestorePrompt::maybeShow(&window, failing.get())),
                 LibraryRestorePrompt::Outcome::failed);
        LibraryRestoreStore nothing([]() -> QCoro::Task<RestorableLibrary> { co_return RestorableLibrary{}; });
        QCOMPARE(runToEnd(LibraryRestorePrompt::maybeShow(&window, &nothing)),
                 LibraryRestorePrompt::Outcome::nothingToRestore);
        QVERIFY(!shownRestoreSheet(window));

        DrivenRestore driven;
        int computations = 0;
        LibraryRestoreStore store(
            [&]() -> QCoro::Task<RestorableLibrary> {
                // Counts how often the library is worked out, which tells a reopened restore from
                // one that starts afresh.
                ++computations;
                co_return restoreLibraryOf(
                    {restoreItem("commentary", "mhcc", 3'500'000), restoreItem("letter", "ignatius", 0)});
            },
            driven.restore());
        // Stays empty while the prompt's sheet is open, as maybeShow returns only once the sheet
        // has been closed.
        std::optional<LibraryRestorePrompt::Outcome> first;
        startDetached(
            [](QWidget *w, LibraryRestoreStore *s, std::optional<LibraryRestorePrompt::Outcome> &out) -> QCoro::Task<> {
                out = co_await LibraryRestorePrompt::maybeShow(w, s);
            }(&window, &store, first));
        LibraryRestoreSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = shownRestoreSheet(window)) != nullptr);
        QCOMPARE(sheet->stage(), LibraryRestoreSheet::Stage::offer);
        QVERIFY(saveRestoreShot(window, "restore-sheet-offer-420x860.png"));
        tap(sheet->action(QStringLiteral("Restore all")));
        // Brings the run to one item done and the second at 40 percent, the position the reopened
        // sheet must show later.
        driven.onDone(1, 2);
        driven.onItem(0.4);
        QVERIFY(saveRestoreShot(window, "restore-sheet-progress-420x860.png"));
        // Hiding ends the prompt but not the restore: finish has not fired, so the run is still
        // held in the store.
        tap(sheet->action(QStringLiteral("Hide — keep downloading")));
        QTRY_VERIFY(first.has_value());
        QCOMPARE(*first, LibraryRestorePrompt::Outcome::shown);
        // The first sheet has to be gone before the prompt is asked again, or the search below
        // could find the old one.
        QTRY_VERIFY(!shownRestoreSheet(window));

        // Asked again while it runs: that run's progress, nothing computed afresh.
        std::optional<LibraryRestorePrompt::Outcome> second;
        startDetached(
            [](QWidget *w, LibraryRestoreStore *s, std::optional<LibraryRestorePrompt::Outcome> &out) -> QCoro::Task<> {
                out = co_await LibraryRestorePrompt::maybeShow(w, s);
            }(&window, &store, second));
        QTRY_VERIFY((sheet = shownRestoreSheet(window)) != nullptr);
        QCOMPARE(sheet->stage(), LibraryRestoreSheet::Stage::progress);
        // The new sheet was not there for the callbacks, so the position must come from what the
        // store has kept of the run.
        QCOMPARE(sheet->bodyText(), QStringLiteral("Restoring 2 of 2… 40%"));
        QCOMPARE(computations, 1);
        driven.result = {.restored = 2};
        // Ends the run that the first sheet began; the second sheet gets its result and moves to
        // the closing text.
        driven.finish.fire();
        QTRY_COMPARE(sheet->bodyText(), QStringLiteral("Restored 2 items."));
        tap(sheet->action(QStringLiteral("Done")));
        QTRY_VERIFY(second.has_value());
        // Two prompts and two sheets, yet the restore itself ran once.
        QCOMPARE(driven.runs, 1);
    }
};

LECTORIO_TEST(LibraryRestoreSheetTest)

#include "library_restore_sheet_test.moc"
