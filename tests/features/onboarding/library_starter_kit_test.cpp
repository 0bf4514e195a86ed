/*
 * Checks how a starter kit is planned and how its tasks are run, without downloading anything. The
 * planning cases build catalogues by hand and pass one budget through the steps, each of which
 * lowers it by what it takes, so the order of the calls affects the result. The running cases give
 * runKitTasks gated tasks that report set fractions and then wait for the test to open them, which
 * makes progress, failures and the number of parallel tasks visible in mid-run.
 */
#include "services/library/starter_kit/library_kit_tier.h"
#include "services/library/starter_kit/library_starter_kit.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QTest>

#include <qcoro/qcorosignal.h>

using namespace lectorio;
using namespace lectorio::test;

namespace {

constexpr qint64 kMiB = 1048576;

// A negative number means an unknown size, so that the test tables can hold plain qint64 columns.
std::optional<qint64> sizeOrNone(qint64 bytes) { return bytes < 0 ? std::nullopt : std::optional<qint64>(bytes); }

// The hymn count matters to the task's weight, not just to the display, as the starter case shows.
HymnalCatalogEntry kitHymnal(const QString &id, qint64 bytes, int hymns = 0)
{
    return {.id = id, .name = id, .dataUrl = "https://x/" + id, .fileSizeBytes = sizeOrNone(bytes), .hymnCount = hymns};
}
LetterCollectionCatalogEntry kitLetters(const QString &id, qint64 bytes)
{
    return {.id = id, .author = id, .dataUrl = "https://x/" + id, .fileSizeBytes = sizeOrNone(bytes)};
}
CatalogEntry kitCommentary(const QString &id, qint64 bytes)
{
    return {.id = id, .author = id, .category = "Puritans", .dataUrl = "https://x/" + id, .fileSizeBytes = sizeOrNone(bytes)};
}
ConfessionCatalogEntry kitConfession(const QString &id) { return {.id = id, .title = id, .dataUrl = "https://x/" + id}; }

// Keeps the order of the tasks, so a comparison checks both what was chosen and in which sequence.
QStringList whatOf(const QList<KitTask> &tasks)
{
    QStringList what;
    for (const KitTask &task : tasks)
        what << task.what;
    return what;
}

// Each id is looked up and dereferenced, so all four must be known packs.
QList<AssetPack> fourRequiredPacks()
{
    QList<AssetPack> packs;
    for (const char *id : {"tagged-corpus", "lexicon-indexes", "lexicon-definitions", "word-study-sources"})
        packs << *packById(QString::fromLatin1(id));
    return packs;
}

// A task that reports its fractions, then waits until the test opens it.
struct KitGate {
    // Reported in one go before the task waits, in the order given, which may go backwards.
    QList<double> fractions;
    bool fails = false;
    bool started = false;
    // Set before the throw, so a test can also wait for the end of a failing task.
    bool finished = false;
    lectorio::detail::Signal open;
};

// Takes the gate as a shared pointer by value, so it lives as long as the suspended coroutine
// does.
QCoro::Task<> gatedKitTask(std::shared_ptr<KitGate> gate, KitProgress progress)
{
    gate->started = true;
    for (double fraction : gate->fractions)
        progress(fraction);
    co_await qCoro(&gate->open, &lectorio::detail::Signal::fired);
    gate->finished = true;
    if (gate->fails)
        throw std::runtime_error("download failed");
}

// The byte count is the task's weight in the overall progress; nothing of that size is
// transferred.
KitTask gatedTask(const std::shared_ptr<KitGate> &gate, qint64 bytes)
{
    return {bytes, QStringLiteral("gate"), [gate](KitProgress progress) { return gatedKitTask(gate, std::move(progress)); }};
}

} // namespace

class LibraryStarterKitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tiers()
    {
        QStringList ids;
        for (const LibraryKitTier &tier : LibraryKitTier::all())
            ids << tier.id;
        QCOMPARE(ids, (QStringList{"starter", "standard", "large", "extra_large", "complete"}));
        const LibraryKitTier &complete = LibraryKitTier::byId("complete");
        // 8 GiB in all, with at most 256 MiB for a single item.
        QCOMPARE(complete.budgetBytes, 8589934592LL);
        QCOMPARE(complete.maxItemBytes, 268435456LL);
        QVERIFY(complete.isComplete);
    }

    void sizeLabels_data()
    {
        QTest::addColumn<QString>("tier");
        QTest::addColumn<qint64>("estimate");
        QTest::addColumn<bool>("unknown");
        QTest::addColumn<QString>("label");
        QTest::newRow("starter") << "starter" << qint64(-1) << false << "up to 20 MB";
        QTest::newRow("standard") << "standard" << qint64(-1) << false << "up to 90 MB";
        QTest::newRow("large") << "large" << qint64(-1) << false << "up to 150 MB";
        QTest::newRow("extra large") << "extra_large" << qint64(-1) << false << "up to 300 MB";
        // An estimate is rounded up to the next ten: 1234567890 bytes are 1177.4 MiB and read
        // 1180. Exactly 20 MiB stays at 20, while one byte more reads 30.
        QTest::newRow("estimate") << "complete" << qint64(1234567890) << false << "about 1180 MB";
        QTest::newRow("exact tens") << "complete" << qint64(20 * kMiB) << false << "about 20 MB";
        QTest::newRow("one byte over") << "complete" << qint64(20 * kMiB + 1) << false << "about 30 MB";
        // Both this row and the next lack an estimate; the flag tells one still being worked out
        // from one that cannot be had.
        QTest::newRow("sizing") << "complete" << qint64(-1) << false << "sizing…";
        QTest::newRow("offline") << "complete" << qint64(-1) << true << "size unavailable offline";
        // Whatever the library holds, a kit says its budget.
        QTest::newRow("extra large of an 80 MB library")
            << "extra_large" << qint64(78 * kMiB) << false << "up to 300 MB";
        QTest::newRow("starter of an 80 MB library") << "starter" << qint64(78 * kMiB) << false << "up to 20 MB";
    }
    void sizeLabels()
    {
        QFETCH(QString, tier);
        QFETCH(qint64, estimate);
        QFETCH(bool, unknown);
        QFETCH(QString, label);
        QCOMPARE(libraryKitSizeLabel(LibraryKitTier::byId(tier), sizeOrNone(estimate), unknown), label);
    }

    void affordableSkipsWhatDoesNotFit_data()
    {
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<int>>("picked");
        QTest::addColumn<qint64>("left");
        // Cap 8 MiB throughout.
        QTest::newRow("unknown costs the cap") << QList<qint64>{-1} << 20 * kMiB << 5 << QList<int>{0} << 12 * kMiB;
        // With 7 MiB left, an unknown size priced at 8 does not fit. The walk goes on and takes
        // the 2 MiB item, leaving 5.
        QTest::newRow("unknown needs the cap left") << QList<qint64>{-1, 2 * kMiB} << 7 * kMiB << 5 << QList<int>{1} << 5 * kMiB;
        // 9 MiB is over the cap even though 20 remain. A skipped item does not use up the limit of
        // 1, so the next is still taken.
        QTest::newRow("oversized skipped, later taken") << QList<qint64>{9 * kMiB, 3 * kMiB} << 20 * kMiB << 1 << QList<int>{1} << 17 * kMiB;
        // After the first 6 only 4 MiB remain: the second 6 is passed over, the 1 fits, and 3 are
        // left.
        QTest::newRow("over what is left") << QList<qint64>{6 * kMiB, 6 * kMiB, 1 * kMiB} << 10 * kMiB << 5 << QList<int>{0, 2} << 3 * kMiB;
        QTest::newRow("limit ends the walk") << QList<qint64>{kMiB, kMiB, kMiB} << 20 * kMiB << 2 << QList<int>{0, 1} << 18 * kMiB;
    }
    void affordableSkipsWhatDoesNotFit()
    {
        QFETCH(QList<qint64>, sizes);
        QFETCH(qint64, remaining);
        QFETCH(int, limit);
        QFETCH(QList<int>, picked);
        QFETCH(qint64, left);
        // The items are their own indexes, so the result shows directly which positions were
        // picked.
        QList<int> items;
        for (int i = 0; i < sizes.size(); ++i)
            items << i;
        LibraryStarterBudget budget{remaining, 8 * kMiB};
        const QList<int> chosen = LibraryStarterKit::affordable<int>(
            items, budget, limit, [&sizes](const int &i) { return sizeOrNone(sizes[i]); });
        QCOMPARE(chosen, picked);
        // The budget is changed in place by the call, which is how one step's spending reaches the
        // next.
        QCOMPARE(budget.remaining, left);
    }

    void starterTierTasks()
    {
        KitCatalogues catalogues;
        for (const char *id : {"wcf", "hc", "bc", "cd", "nc"})
            catalogues.confessions << kitConfession(id);
        // "big" comes first but its 9 MiB exceed the starter's cap of 8, so "psalter" is the one
        // taken.
        catalogues.hymnals = {kitHymnal("big", 9 * kMiB, 400), kitHymnal("psalter", 2 * kMiB, 10), kitHymnal("small", kMiB, 5)};
        catalogues.letters = {kitLetters("rutherford", -1), kitLetters("newton", 3 * kMiB)};
        catalogues.commentaries = {kitCommentary("gill", 6 * kMiB), kitCommentary("unsized", -1), kitCommentary("mhcc", 4109290)};
        const LibraryKitTier &starter = LibraryKitTier::byId("starter");
        LibraryStarterBudget budget = LibraryStarterBudget::of(starter);
        QList<KitTask> tasks = LibraryStarterKit::catalogueTasks(starter, catalogues, budget);
        // These two add no task and take nothing from the budget: neither pack belongs to a
        // starter kit.
        tasks += LibraryStarterKit::lexiconPackTask(starter, budget, fourRequiredPacks());
        tasks += LibraryStarterKit::platePackTask(starter, budget, false);
        QCOMPARE(whatOf(tasks), (QStringList{"confession:wcf", "confession:hc", "confession:bc", "hymnals:psalter",
                                             "letters:rutherford", "commentary:mhcc"}));
        QList<qint64> weights;
        for (const KitTask &task : tasks)
            weights << task.bytes;
        // Confessions weigh nothing. The hymnal weighs its file plus 174080 for each of its 10
        // hymns, 3837952 in all, and the unsized letters weigh the cap of 8 MiB.
        QCOMPARE(weights, (QList<qint64>{0, 0, 0, 2 * kMiB + 10 * 174080, 8 * kMiB, 4109290}));
        // The hymnal is charged for its 2 MiB file alone; the extra for its hymns counts only as
        // weight. The 6376470 bytes left would still hold the 6 MiB of "gill", so it is a limit on
        // the count that keeps it out.
        QCOMPARE(budget.remaining, 20 * kMiB - 2 * kMiB - 8 * kMiB - 4109290);
    }

    void commentariesAreTakenSmallestFirst()
    {
        KitCatalogues catalogues;
        catalogues.commentaries = {kitCommentary("c30", 30 * kMiB), kitCommentary("unsized", -1), kitCommentary("c5", 5 * kMiB),
                                   kitCommentary("c20", 20 * kMiB)};
        const LibraryKitTier &standard = LibraryKitTier::byId("standard");
        LibraryStarterBudget budget = LibraryStarterBudget::of(standard);
        QCOMPARE(whatOf(LibraryStarterKit::catalogueTasks(standard, catalogues, budget)),
                 (QStringList{"commentary:c5", "commentary:c20"}));
        const LibraryKitTier &complete = LibraryKitTier::byId("complete");
        // A fresh budget is needed, since the standard plan has already spent from the first one.
        budget = LibraryStarterBudget::of(complete);
        // An unknown size is sorted behind all known ones, although it stood second in the
        // catalogue.
        QCOMPARE(whatOf(LibraryStarterKit::catalogueTasks(complete, catalogues, budget)),
                 (QStringList{"commentary:c5", "commentary:c20", "commentary:c30", "commentary:unsized"}));
    }

    void theFourMissingPacksFitOnlyEverything()
    {
        const QList<AssetPack> missing = fourRequiredPacks();
        qint64 sum = 0;
        for (const AssetPack &pack : missing)
            sum += pack.sizeBytes;
        // About 104 MiB. The labels of the two tiers below complete promise up to 150 and 300 MB,
        // so room in the budget is not all that decides.
        QCOMPARE(sum, 109197641LL);
        QStringList withLexicon;
        for (const LibraryKitTier &tier : LibraryKitTier::all()) {
            LibraryStarterBudget budget = LibraryStarterBudget::of(tier);
            const QList<KitTask> tasks = LibraryStarterKit::lexiconPackTask(tier, budget, missing);
            if (!tasks.isEmpty()) {
                withLexicon << tier.id;
                // The four packs form one task, charged as a whole or not at all; a refusal leaves
                // the budget as it was.
                QCOMPARE(tasks.front().bytes, sum);
                QCOMPARE(budget.remaining, tier.budgetBytes - sum);
            } else {
                QCOMPARE(budget.remaining, tier.budgetBytes);
            }
        }
        QCOMPARE(withLexicon, QStringList{"complete"});
    }

    void installedPlatesCostNothing()
    {
        const LibraryKitTier &standard = LibraryKitTier::byId("standard");
        LibraryStarterBudget budget = LibraryStarterBudget::of(standard);
        // The last argument says whether the plates are already installed; if so there is neither
        // a task nor a charge.
        QVERIFY(LibraryStarterKit::platePackTask(standard, budget, true).isEmpty());
        QCOMPARE(budget.remaining, standard.budgetBytes);
        const QList<KitTask> plates = LibraryStarterKit::platePackTask(standard, budget, false);
        QCOMPARE(whatOf(plates), QStringList{"plates"});
        QCOMPARE(budget.remaining, standard.budgetBytes - 25520886);
        // A cap below the pack refuses it.
        LibraryStarterBudget small{100 * kMiB, 20 * kMiB};
        // The pack is about 24.3 MiB, so a cap of 20 turns it away even with 100 MiB left.
        QVERIFY(LibraryStarterKit::platePackTask(standard, small, false).isEmpty());
    }

    void progressNeverGoesBack()
    {
        auto gate = std::make_shared<KitGate>();
        gate->fractions = {0.6, 0.4};
        QList<double> reports;
        auto running = runKitTasks({gatedTask(gate, 1000)}, [&reports](double f) { reports << f; });
        // The opening 0.0 and the task's 0.6 come before runKitTasks returns. The later 0.4 is
        // lower and is not passed on.
        QCOMPARE(reports, (QList<double>{0.0, 0.6}));
        gate->open.fire();
        QCOMPARE(runToEnd(std::move(running)), 0);
        // The first 1.0 comes from the finished task and the second closes the run.
        QCOMPARE(reports, (QList<double>{0.0, 0.6, 1.0, 1.0}));
    }

    void aFailedTaskCountsAsFinished()
    {
        auto failing = std::make_shared<KitGate>();
        failing->fractions = {0.3};
        failing->fails = true;
        auto other = std::make_shared<KitGate>();
        QList<double> reports;
        auto running = runKitTasks({gatedTask(failing, 65536), gatedTask(other, 10)}, [&reports](double f) { reports << f; });
        // The 10-byte task counts as 65536, so each task is half of the whole and 0.3 of the first
        // gives 0.15. By bare bytes it would be almost 0.3.
        QCOMPARE(reports, (QList<double>{0.0, 0.15}));
        failing->open.fire();
        QTRY_VERIFY(failing->finished);
        // The failed task is credited with its full half, so the bar can still reach 1.0; the
        // failure shows up in the returned count.
        QCOMPARE(reports.back(), 0.5);
        other->open.fire();
        QCOMPARE(runToEnd(std::move(running)), 1);
        QCOMPARE(reports.back(), 1.0);
    }

    void anEmptyListReportsDoneAtOnce()
    {
        QList<double> reports;
        QCOMPARE(runToEnd(runKitTasks({}, [&reports](double f) { reports << f; })), 0);
        // There is no opening 0.0 here, just the closing report.
        QCOMPARE(reports, QList<double>{1.0});
    }

    void smallStepsAreGathered()
    {
        auto gate = std::make_shared<KitGate>();
        for (int i = 1; i <= 1000; ++i)
            gate->fractions << i / 1000.0;
        QList<double> reports;
        auto running = runKitTasks({gatedTask(gate, kMiB)}, [&reports](double f) { reports << f; });
        gate->open.fire();
        runToEnd(std::move(running));
        // Steps of at least 0.005 allow about 200 reports for the 1000 fractions, plus a few for
        // the start and the end.
        QVERIFY(reports.size() <= 203);
        // The last report is left out because it may repeat 1.0, and the 1e-12 absorbs
        // floating-point error in the difference.
        for (qsizetype i = 1; i + 1 < reports.size(); ++i)
            QVERIFY2(reports[i] - reports[i - 1] >= 0.005 - 1e-12 || reports[i] == 1.0, qPrintable(QString::number(i)));
    }

    void threeRunAtOnce()
    {
        QList<std::shared_ptr<KitGate>> gates;
        QList<KitTask> tasks;
        for (int i = 0; i < 5; ++i) {
            gates << std::make_shared<KitGate>();
            tasks << gatedTask(gates.back(), kMiB);
        }
        // An empty callback is accepted, so progress may be left unwatched.
        auto running = runKitTasks(tasks, {});
        const auto started = [&gates] {
            int count = 0;
            for (const auto &gate : gates)
                count += gate->started ? 1 : 0;
            return count;
        };
        QCOMPARE(started(), 3);
        QVERIFY(gates[0]->started && gates[1]->started && gates[2]->started);
        // Opening the middle gate shows that any finished task frees a place, not just the oldest.
        gates[1]->open.fire();
        QTRY_COMPARE(started(), 4);
        QVERIFY(gates[3]->started);
        for (const auto &gate : gates)
            gate->open.fire();
        QTRY_COMPARE(started(), 5);
        // The loop may have fired this gate before its task was waiting, and such a fire is lost.
        // It is therefore fired again once all five have started; otherwise the run might never
        // end.
        gates[4]->open.fire();
        QCOMPARE(runToEnd(std::move(running)), 0);
    }
};

LECTORIO_TEST(LibraryStarterKitTest)
#include "library_starter_kit_test.moc"
