// The shared removal steps: the question and its answers, and the outcome's
// snack bars, including a context that is gone before the removal ends.

#include "shared/widgets/catalog/library_remove_dialog.h"
#include "library_test_support.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QApplication>
#include <QTest>

#include <qcoro/qcorosignal.h>

#include <memory>
#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The co_return after the throw is never reached, but it makes the function a coroutine. The
// exception is then kept in the task and surfaces where the task is awaited, not at the call.
QCoro::Task<> failingRemoval() { throw std::runtime_error("folder is read-only"); co_return; }

// Sets the flag only after the gate has fired, so the flag tells that the removal ran to its end
// and not just that it began. Both pointers must stay valid until then.
QCoro::Task<> heldRemoval(lectorio::detail::Signal *gate, bool *ran)
{
    co_await qCoro(gate, &lectorio::detail::Signal::fired);
    *ran = true;
}

QCoro::Task<> quickRemoval(bool *ran)
{
    *ran = true;
    co_return;
}

// The host has no parent and belongs to the caller, so a test can destroy it in the middle of a
// removal.
std::unique_ptr<QWidget> shownHost()
{
    auto host = std::make_unique<QWidget>();
    host->resize(800, 600);
    host->show();
    return host;
}

} // namespace

class LibraryRemoveDialogTest final : public QObject {
    Q_OBJECT
private slots:
    // The caller's message takes the place of the first sentence only, and the label is then not
    // used: "Ignatius" does not appear in the second text. The sentence about downloading again is
    // added in both cases.
    void bodyNamesTheLabelOrTheCallersMessage()
    {
        QCOMPARE(removeFromDeviceBody("Concise Commentary"),
                 QStringLiteral("Concise Commentary will no longer be available offline. You can download it again from "
                                "the catalog anytime."));
        QCOMPARE(removeFromDeviceBody("Ignatius", QStringLiteral("Letters and narration go.")),
                 QStringLiteral("Letters and narration go. You can download it again from the catalog anytime."));
    }

    // An empty choice stands for closing the dialog with Escape instead of tapping an action.
    void answers_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("removes");
        QTest::newRow("remove") << "Remove" << true;
        QTest::newRow("cancel") << "Cancel" << false;
        QTest::newRow("dismissed") << "" << false;
    }
    void answers()
    {
        QFETCH(QString, choice);
        QFETCH(bool, removes);
        auto host = shownHost();
        // Kept on the heap because a failed check returns from the test at once, while the
        // suspended coroutine may still write its answer later. A local variable would be gone by
        // then.
        auto *answer = new std::optional<bool>;
        auto ask = [](QPointer<QWidget> context, std::optional<bool> *into) -> QCoro::Task<> {
            *into = co_await confirmRemoveFromDevice(context, QStringLiteral("Concise Commentary"));
        };
        startDetached(ask(host.get(), answer));
        AlertDialogPanel *panel = nullptr;
        QTRY_VERIFY((panel = shownLibraryAlert(host.get())));
        QCOMPARE(panel->title(), QStringLiteral("Remove from this device?"));
        QCOMPARE(panel->body(), QStringLiteral("Concise Commentary will no longer be available offline. You can download "
                                               "it again from the catalog anytime."));
        QCOMPARE(panel->actionLabels(), (QStringList{"Cancel", "Remove"}));
        if (choice.isEmpty())
            QTest::keyClick(panel, Qt::Key_Escape);
        else
            tap(panel->action(choice));
        QTRY_VERIFY(answer->has_value());
        // Escape gives a plain false, the same as Cancel, so callers have only two answers to
        // handle.
        QCOMPARE(**answer, removes);
        delete answer;
    }

    void outcomeSnackBars()
    {
        auto host = shownHost();
        // The removal's exception does not reach the caller: it becomes a false result and its
        // text ends up in the snack bar. The removal is handed over as a function, so it starts
        // only when called.
        QCOMPARE(runWithin(runRemovalWithFeedback(host.get(), "Concise Commentary", [] { return failingRemoval(); }),
                           std::chrono::seconds(5)),
                 false);
        QTRY_COMPARE(librarySnackText(host.get()), QStringLiteral("Remove failed: folder is read-only"));
        bool ran = false;
        QCOMPARE(runWithin(runRemovalWithFeedback(host.get(), "Concise Commentary", [&ran] { return quickRemoval(&ran); }),
                           std::chrono::seconds(5)),
                 true);
        QVERIFY(ran);
        // Same host as before, so the text of the failure must have given way to that of the
        // success.
        QTRY_COMPARE(librarySnackText(host.get()), QStringLiteral("Concise Commentary removed from this device"));
    }

    void nothingShowsOnceTheScreenIsGone()
    {
        auto host = shownHost();
        lectorio::detail::Signal gate;
        bool ran = false;
        auto outcome = std::make_shared<std::optional<bool>>();
        // Everything the coroutine needs comes in as a parameter. The QPointer turns null when the
        // host is destroyed, and the shared outcome stays valid however the test ends.
        auto run = [](QPointer<QWidget> context, lectorio::detail::Signal *g, bool *r,
                      std::shared_ptr<std::optional<bool>> into) -> QCoro::Task<> {
            *into = co_await runRemovalWithFeedback(context, "Concise Commentary", [g, r] { return heldRemoval(g, r); });
        };
        startDetached(run(host.get(), &gate, &ran, outcome));
        // The order makes the case: the removal is already waiting at the gate, the host goes, and
        // only then may the removal finish. It still counts as a success, although there is
        // nowhere left to show it.
        host.reset();
        gate.fire();
        QTRY_VERIFY(outcome->has_value());
        QVERIFY(**outcome);
        QVERIFY(ran);
        QCoreApplication::processEvents();
        // With the host gone there is no parent to search, so the bars are counted among all
        // widgets of the application.
        int bars = 0;
        for (QWidget *widget : QApplication::allWidgets())
            bars += qobject_cast<SnackBar *>(widget) ? 1 : 0;
        QCOMPARE(bars, 0);
    }
};

LECTORIO_TEST(LibraryRemoveDialogTest)

#include "library_remove_dialog_test.moc"
