/*
 * Checks that closedWith reads a sheet's untyped result as the type asked for, and that an empty
 * result stays empty.
 */
#include "shared/widgets/sheets/closed_with.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Waits one turn before it answers, so closedWith has to deal with a task that is still
// unfinished. The result is taken by value and so lives in the coroutine across that wait.
QCoro::Task<std::optional<QVariant>> closedAfterATurn(std::optional<QVariant> result)
{
    co_await nextTurn();
    co_return result;
}

} // namespace

class ClosedWithTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheResultAsTheContentsType()
    {
        QCOMPARE(runToEnd(closedWith<QString>(closedAfterATurn(QVariant(QStringLiteral("#4f7cac"))))),
                 std::optional<QString>(QStringLiteral("#4f7cac")));
        const QStringList books{QStringLiteral("GEN"), QStringLiteral("EXO")};
        QCOMPARE(runToEnd(closedWith<QStringList>(closedAfterATurn(QVariant(books)))),
                 std::optional<QStringList>(books));
    }

    void aDismissalIsNone()
    {
        QCOMPARE(runToEnd(closedWith<QString>(closedAfterATurn(std::nullopt))), std::optional<QString>());
        QCOMPARE(runToEnd(closedWith<QStringList>(closedAfterATurn(std::nullopt))), std::optional<QStringList>());
    }
};

LECTORIO_TEST(ClosedWithTest)
#include "closed_with_test.moc"
