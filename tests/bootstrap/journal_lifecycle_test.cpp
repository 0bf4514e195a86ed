#include "bootstrap/user_session_lifecycle.h"
#include "features/journal/application/journal_store.h"
#include "platform/preference_store.h"
#include "services/session/user_session.h"
#include "support/gate.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kJournalBase = QStringLiteral("journal_entries_v1");

QCoro::Task<> journalLifecycleNoNamespaceStep(QString) { co_return; }
QCoro::Task<> journalLifecycleNoStoreStep(SessionLifecycleStores) { co_return; }
QCoro::Task<> journalLifecycleGatedStudy(Gate *gate) { co_await gate->passed(); }

// The real reloads; the study reload waits for the gate, as a slow study load does.
UserSessionLifecycle::Steps journalSteps(Gate *studyLoaded)
{
    UserSessionLifecycle::Steps steps = UserSessionLifecycle::defaultSteps();
    steps.checkAssetPacks = {};
    steps.migrate = journalLifecycleNoNamespaceStep;
    steps.reloadStudy = [studyLoaded](SessionLifecycleStores) { return journalLifecycleGatedStudy(studyLoaded); };
    steps.repushWidget = journalLifecycleNoStoreStep;
    steps.syncs = {};
    return steps;
}

JournalEntry noteEntry(const QString &id, const QString &title)
{
    JournalEntry entry;
    entry.id = id;
    entry.kind = JournalEntryKind::note;
    entry.title = title;
    entry.createdAt = MicroDateTime::now();
    entry.updatedAt = entry.createdAt;
    return entry;
}

QStringList titlesOf(const QList<JournalEntry> &entries)
{
    QStringList titles;
    for (const JournalEntry &entry : entries)
        titles.append(entry.title);
    return titles;
}

} // namespace

// A journal entry written while the signed-in user's data is still being
// loaded (right after signing up or in) belongs to that user: it is shown and
// kept under their namespace, not left behind in the signed-out one.
class JournalLifecycleTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { UserSession::setFromSupabaseUserId(std::nullopt); }

    void anEntryWrittenWhileTheUsersDataLoadsStaysWithTheUser()
    {
        TempPreferences prefs;
        UserSession::setFromSupabaseUserId(std::nullopt);
        JournalStore journal;
        runToEnd(journal.load());
        Gate studyLoaded;
        UserSessionLifecycle lifecycle({.journal = &journal}, journalSteps(&studyLoaded));

        lifecycle.enqueue(QStringLiteral("new-user"));
        QTRY_COMPARE(UserSession::currentNamespace(), QStringLiteral("user_new-user"));
        QVERIFY(!lifecycle.isIdle());
        runWithin(journal.addEntry(noteEntry(QStringLiteral("sermon-1"), QStringLiteral("Sunday sermon on grace"))), 5s);
        QCOMPARE(titlesOf(journal.entries()), QStringList{QStringLiteral("Sunday sermon on grace")});

        studyLoaded.open();
        QTRY_VERIFY(lifecycle.isIdle());
        QCOMPARE(titlesOf(journal.entries()), QStringList{QStringLiteral("Sunday sermon on grace")});
        QVERIFY(prefs.store().getString(UserSession::key(kJournalBase)).value_or(QString()).contains(QStringLiteral("sermon-1")));
        QVERIFY(!prefs.store().getString(kJournalBase + QStringLiteral("_user_1")).value_or(QString()).contains(QStringLiteral("sermon-1")));

        // Signed out, the entry is the user's, not the signed-out user's; back in, it is there.
        lifecycle.enqueue(std::nullopt);
        QTRY_VERIFY(lifecycle.isIdle() && UserSession::currentNamespace() == QStringLiteral("user_1"));
        QVERIFY(journal.entries().isEmpty());
        lifecycle.enqueue(QStringLiteral("new-user"));
        QTRY_VERIFY(lifecycle.isIdle() && UserSession::currentNamespace() == QStringLiteral("user_new-user"));
        QCOMPARE(titlesOf(journal.entries()), QStringList{QStringLiteral("Sunday sermon on grace")});
    }
};

LECTORIO_TEST(JournalLifecycleTest)
#include "journal_lifecycle_test.moc"
