/*
 * Checks when a memoising cell evaluates, what it keeps and what its waiting readers receive,
 * against a source whose changes, delays and failures are set by hand. Each cell is built over
 * memoAnswer, which turns the source's number n into 10 * n, so an answer tells which change it
 * was computed from. The evaluation counter tells a kept answer from a fresh one.
 */
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/memo_cell.h"

#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorosignal.h>

using namespace lectorio;

namespace {

// A source the test changes and whose answers it releases by hand.
class MemoSource final : public QObject {
    Q_OBJECT
public:
    int value = 1;
    int other = 0;
    bool holdAnswers = false;
    bool failNext = false;

    void change(int next)
    {
        value = next;
        Q_EMIT changed();
    }
    void release() { Q_EMIT released(); }

Q_SIGNALS:
    void changed();
    void released();
};

// The number is copied before the wait, so a held evaluation answers for the moment it began:
// started at 2 and released after a change to 3, it still gives 20. The failure flag is read after
// the wait and cleared before the throw, so it fails one evaluation only.
QCoro::Task<int> memoAnswer(QPointer<MemoSource> source)
{
    const int value = source->value;
    if (source->holdAnswers)
        co_await qCoro(source.data(), &MemoSource::released);
    if (source->failNext) {
        source->failNext = false;
        throw std::runtime_error("no answer");
    }
    co_return value * 10;
}

std::unique_ptr<MemoCell<int>> memoCellOver(MemoSource &source)
{
    auto cell = std::make_unique<MemoCell<int>>([source = QPointer<MemoSource>(&source)] { return memoAnswer(source); });
    cell->watch(&source, &MemoSource::changed);
    return cell;
}

} // namespace

class MemoCellTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void evaluatesOncePerChange()
    {
        MemoSource source;
        auto cell = memoCellOver(source);
        source.change(2); // never read: nothing runs
        QCOMPARE(cell->evaluations(), 0);
        QCOMPARE(test::runToEnd(cell->get()), 20);
        QCOMPARE(test::runToEnd(cell->get()), 20);
        QCOMPARE(cell->evaluations(), 1);

        QSignalSpy settled(cell.get(), &MemoCellSignals::changed);
        // Both changes land before the event loop runs, so they share one evaluation, which reads
        // 4 and gives 40. No reader asks for it: a cell that has been read reloads by itself.
        source.change(3);
        source.change(4);
        QVERIFY(settled.wait(1000));
        QCOMPARE(cell->evaluations(), 2);
        QCOMPARE(cell->value(), std::optional<int>(40));
        QCOMPARE(test::runToEnd(cell->get()), 40);
    }

    void keepsItsValueWhileReloadingAndDropsOvertakenAnswers()
    {
        MemoSource source;
        auto cell = memoCellOver(source);
        QCOMPARE(test::runToEnd(cell->get()), 10);
        source.holdAnswers = true;
        source.change(2);
        QTRY_COMPARE(cell->evaluations(), 2);
        QVERIFY(cell->isLoading());
        QCOMPARE(cell->value(), std::optional<int>(10));

        // A reader waits through an overtaken answer for the newest one.
        QCoro::Task<int> reading = cell->get();
        source.change(3);
        // The third evaluation must be suspended too before the answers are freed, so that one
        // release ends both: 20 is dropped and 30 is kept.
        QTRY_COMPARE(cell->evaluations(), 3);
        source.holdAnswers = false;
        source.release();
        QCOMPARE(test::runToEnd(std::move(reading)), 30);
        QCOMPARE(cell->value(), std::optional<int>(30));
        QVERIFY(!cell->isLoading());
    }

    void aSelectedWatchIgnoresOtherChanges()
    {
        MemoSource source;
        auto cell = std::make_unique<MemoCell<int>>([s = QPointer<MemoSource>(&source)] { return memoAnswer(s); });
        // The selector refers to the local source, which outlives the cell because it is declared
        // first. change(5) leaves other at 0, so 10 stays; with other at 1, change(6) brings 60.
        cell->watchSelected(&source, &MemoSource::changed, [&source] { return source.other; });
        QCOMPARE(test::runToEnd(cell->get()), 10);
        source.change(5);
        QCOMPARE(test::runToEnd(cell->get()), 10);
        source.other = 1;
        source.change(6);
        QCOMPARE(test::runToEnd(cell->get()), 60);
        QCOMPARE(cell->evaluations(), 2);
    }

    void aCellLetGoForgetsItsValueUntilReadAgain()
    {
        MemoSource source;
        auto cell = memoCellOver(source);
        QCOMPARE(test::runToEnd(cell->get()), 10);
        // A change queued before the let-go does not read it again by itself.
        source.change(2);
        cell->letGo();
        QVERIFY(!cell->value());
        QVERIFY(!cell->isLoading());
        test::runToEnd(nextTurn());
        QCOMPARE(cell->evaluations(), 1);
        QCOMPARE(test::runToEnd(cell->get()), 20);
        QCOMPARE(cell->evaluations(), 2);

        // A reader waiting when the cell is let go gets the next evaluation.
        source.holdAnswers = true;
        source.change(3);
        QCoro::Task<int> reading = cell->get();
        QTRY_COMPARE(cell->evaluations(), 3);
        // Evaluation 3 already holds the number 3, so its 30 must not reach the reader; 40 has to
        // come from an evaluation begun after the let-go.
        cell->letGo();
        source.change(4);
        source.holdAnswers = false;
        source.release();
        QCOMPARE(test::runToEnd(std::move(reading)), 40);
        QCOMPARE(cell->value(), std::optional<int>(40));
    }

    void anErrorIsKeptUntilTheNextChange()
    {
        MemoSource source;
        source.failNext = true;
        auto cell = memoCellOver(source);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, test::runToEnd(cell->get()));
        QVERIFY(cell->error());
        // The flag is already cleared, so a new evaluation would give 10; throwing again with the
        // count still at 1 shows that the error itself was kept.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, test::runToEnd(cell->get()));
        QCOMPARE(cell->evaluations(), 1);
        source.change(7);
        QCOMPARE(test::runToEnd(cell->get()), 70);
        QVERIFY(!cell->error());
    }
};

LECTORIO_TEST(MemoCellTest)
#include "memo_cell_test.moc"
