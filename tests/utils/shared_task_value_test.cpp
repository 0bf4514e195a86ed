/*
 * Checks that several callers of one shared load each receive its full text, whether they ask
 * while it is under way or after it has ended.
 */
#include "support/test_registry.h"
#include "utils/async.h"

#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

QCoro::Task<QString> textAfter(std::chrono::milliseconds delay)
{
    co_await sleepFor(delay);
    co_return QStringLiteral("shared text");
}

// The handle is taken by value, so the coroutine keeps its own while suspended; the list is only
// pointed to and must outlive it.
QCoro::Task<> collect(SharedTask<QString> shared, QStringList *out)
{
    out->append(co_await shared.get());
}

} // namespace

class SharedTaskValueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every caller gets the value itself, not what an earlier caller left of it.
    void everyCallerGetsTheWholeValue()
    {
        SharedTask<QString> shared(textAfter(5ms));
        QStringList got;
        startDetached(collect(shared, &got));
        startDetached(collect(shared, &got));
        QTRY_COMPARE(got.size(), 2);
        // The load has ended by now, so this caller depends on the kept value; had an earlier
        // caller moved the text out, it would be missing here.
        startDetached(collect(shared, &got));
        QTRY_COMPARE(got, QStringList({"shared text", "shared text", "shared text"}));
    }
};

LECTORIO_TEST(SharedTaskValueTest)
#include "shared_task_value_test.moc"
