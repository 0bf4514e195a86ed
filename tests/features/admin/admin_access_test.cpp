/*
 * Checks how AdminAccess decides whether the signed-in user is an admin, and how often it asks to
 * find out. One test feeds it a counted question with a preset answer, covering the signed-out
 * state, two checks at once and changes of user. The other connects it to AdminBillingService
 * clients on a local backend, where the allowlist holds one of two accounts.
 */
#include "features/admin/application/admin_access.h"
#include "features/admin/application/admin_billing_service.h"
#include "support/local_backend_env.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A question whose answers the test releases; counts how often it is asked.
struct ScriptedQuestion {
    int asked = 0;
    bool answer = true;

    // Finishes a turn later, which leaves a gap for a second check to arrive while the first is
    // still waiting. The answer is read after that turn, not when the question is asked.
    static QCoro::Task<bool> answerAfterATurn(ScriptedQuestion *question)
    {
        co_await nextTurn();
        co_return question->answer;
    }
    // The returned function keeps a pointer to this object, so the question must outlive the
    // AdminAccess that holds it.
    [[nodiscard]] std::function<QCoro::Task<bool>()> ask()
    {
        return [this] {
            // Counted at the call, before any suspension, so overlapping questions would show up
            // as 2.
            ++asked;
            return answerAfterATurn(this);
        };
    }
};

QCoro::Task<> checkTwiceAtOnce(std::shared_ptr<AdminAccess> access, QList<bool> *answers)
{
    // Both checks are started before either is awaited; awaiting the first straight away would
    // test two checks in a row instead.
    QCoro::Task<bool> first = AdminAccess::check(access);
    QCoro::Task<bool> second = AdminAccess::check(access);
    answers->append(co_await std::move(first));
    answers->append(co_await std::move(second));
}

} // namespace

class AdminAccessTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void askedOncePerSignedInUser()
    {
        QString userId;
        ScriptedQuestion question;
        auto access = std::make_shared<AdminAccess>([&] { return userId; }, question.ask());

        // Signed out: no, and nothing asked.
        QVERIFY(!runToEnd(AdminAccess::check(access)));
        QCOMPARE(question.asked, 0);

        userId = QStringLiteral("operator");
        QList<bool> answers;
        runToEnd(checkTwiceAtOnce(access, &answers));
        QCOMPARE(answers, (QList<bool>{true, true}));
        QCOMPARE(question.asked, 1);
        // The same user again (a new display name, a token refresh) asks nothing.
        QVERIFY(runToEnd(AdminAccess::check(access)));
        QCOMPARE(question.asked, 1);

        userId = QStringLiteral("reader");
        question.answer = false;
        QVERIFY(!runToEnd(AdminAccess::check(access)));
        QCOMPARE(question.asked, 2);
        // The operator was told yes earlier, but another user has been checked since. Asking
        // again, and getting the current no, shows that the earlier answer was not kept.
        userId = QStringLiteral("operator");
        QVERIFY(!runToEnd(AdminAccess::check(access)));
        QCOMPARE(question.asked, 3);
    }

    void asksTheFunctionAsTheSignedInUser()
    {
        LocalBackendEnv env;
        auto operatorClient = env.signedUpClient(QStringLiteral("operator@example.org"));
        auto readerClient = env.signedUpClient(QStringLiteral("reader@example.org"));
        env.server().seedRows(QStringLiteral("admin_allowlist"),
                              Json::array({{{"user_id", operatorClient->auth().currentUserId().toStdString()}}}));
        AdminBillingService asOperator(*operatorClient);
        AdminBillingService asReader(*readerClient);
        // Both lambdas below read this pointer by reference, so reassigning it changes the user id
        // and the service that answers together.
        BackendClient *signedIn = operatorClient.get();
        auto access = std::make_shared<AdminAccess>(
            [&] { return signedIn->auth().currentUserId(); },
            [&] { return (signedIn == operatorClient.get() ? asOperator : asReader).isAdmin(); });
        QVERIFY(runToEnd(AdminAccess::check(access)));
        signedIn = readerClient.get();
        QVERIFY(!runToEnd(AdminAccess::check(access)));
    }
};

LECTORIO_TEST(AdminAccessTest)
#include "admin_access_test.moc"
