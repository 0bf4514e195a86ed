/*
 * Takes one chat store through a sign-in, a switch to a second user and a switch back, and checks
 * which chats are there after each. The store and the lifecycle share the temporary preferences
 * and the process-wide user namespace. Each switch is queued, so the test waits for the lifecycle
 * to be idle before it touches the store.
 */
#include "bootstrap/user_session_lifecycle.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "services/session/user_session.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

QCoro::Task<> chatsLifecycleNoNamespaceStep(QString) { co_return; }
QCoro::Task<> chatsLifecycleNoStoreStep(SessionLifecycleStores) { co_return; }

// The real reloads; the study, migration, widget and sync steps do nothing.
UserSessionLifecycle::Steps chatsOnlySteps()
{
    UserSessionLifecycle::Steps steps = UserSessionLifecycle::defaultSteps();
    steps.checkAssetPacks = {};
    steps.migrate = chatsLifecycleNoNamespaceStep;
    steps.reloadStudy = chatsLifecycleNoStoreStep;
    steps.repushWidget = chatsLifecycleNoStoreStep;
    steps.syncs = {};
    return steps;
}

} // namespace

class AssistantChatsLifecycleTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The namespace is static state, so it is reset even when the test fails halfway.
    void cleanup() { UserSession::setFromSupabaseUserId(std::nullopt); }

    void anotherUserSeesNoneOfTheFirstUsersChats()
    {
        TempPreferences prefs;
        UserSession::setFromSupabaseUserId(std::nullopt);
        AiChatConversationsStore chats(prefs.store());
        runToEnd(chats.initialize());
        // The lifecycle gets a bare pointer, so the store is declared before it and outlives it.
        // The other stores stay unset, which the replaced steps allow.
        UserSessionLifecycle lifecycle({.aiChatConversations = &chats}, chatsOnlySteps());

        lifecycle.enqueue(QStringLiteral("first-user"));
        QVERIFY(QTest::qWaitFor([&lifecycle] { return lifecycle.isIdle(); }));
        chats.startConversation();
        chats.appendMessage(AiChatMessage::user(QStringLiteral("What is grace?")));

        lifecycle.enqueue(QStringLiteral("second-user"));
        QVERIFY(QTest::qWaitFor([&lifecycle] { return lifecycle.isIdle(); }));
        // The namespace is "user_" plus the id that was queued.
        QCOMPARE(UserSession::currentNamespace(), QStringLiteral("user_second-user"));
        QVERIFY(chats.allRaw().isEmpty());
        QVERIFY(!chats.current());

        // Going back shows that the chat was kept under its owner and not merely dropped by the
        // switch.
        lifecycle.enqueue(QStringLiteral("first-user"));
        QVERIFY(QTest::qWaitFor([&lifecycle] { return lifecycle.isIdle(); }));
        QCOMPARE(chats.conversations().size(), 1);
        QCOMPARE(chats.conversations().first().title, QStringLiteral("What is grace?"));
    }
};

LECTORIO_TEST(AssistantChatsLifecycleTest)
#include "assistant_chats_lifecycle_test.moc"
