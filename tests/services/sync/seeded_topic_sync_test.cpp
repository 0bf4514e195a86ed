#include "data/built_in_topic_rows.h"
#include "services/session/user_session.h"
#include "study_sync_fixture.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kFaith = QStringLiteral("faith");

// The built-in topic as a device seeds it at `seededAt`.
Topic seededFaith(qint64 seededAt)
{
    for (const Topic &topic : builtInTopicsFrom(canonicalTopicRows(), seededAt))
        if (topic.id == kFaith)
            return topic;
    return {};
}

QString faithNameOn(const BibleStudySnapshot &snapshot)
{
    for (const Topic &topic : snapshot.topics)
        if (topic.id == kFaith)
            return topic.name;
    return {};
}

QString faithNameOnServer(BackendClient &client)
{
    for (const Json &row : rowsOf(client, QStringLiteral("user_topics")))
        if (json::toQString(row["id"]) == kFaith)
            return json::toQString(row["name"]);
    return {};
}

} // namespace

// A built-in topic the user renamed keeps its new name on a second device,
// whose own seeded copy is newer than the rename but was never changed.
class SeededTopicSyncTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { UserSession::setFromSupabaseUserId(std::nullopt); }

    void aRenameOutranksALaterSeededCopy_data()
    {
        QTest::addColumn<bool>("savesBeforeItsFirstPull");
        QTest::newRow("the second device pulls first") << false;
        QTest::newRow("the second device saves before its first pull") << true;
    }
    void aRenameOutranksALaterSeededCopy()
    {
        QFETCH(bool, savesBeforeItsFirstPull);
        StudyBackend backend;
        StudyDevice a(backend.config(), QStringLiteral("device-a"));
        a.account().signIn(QStringLiteral("topics@example.org"));
        a.enterNamespace();
        a.pull();
        const Topic seededOnA = seededFaith(1798950000000);
        BibleStudySnapshot renamed;
        renamed.topics = {seededOnA.copyWith({.name = QStringLiteral("Faith & Trust"), .updatedAt = 1798950390749})};
        a.change(renamed);
        QVERIFY(a.settlePushes());
        QCOMPARE(faithNameOnServer(a.account().client()), QStringLiteral("Faith & Trust"));

        // The second device seeded its built-in topics later than the rename.
        StudyDevice b(backend.config(), QStringLiteral("device-b"));
        b.account().signIn(QStringLiteral("topics@example.org"));
        b.enterNamespace();
        BibleStudySnapshot seeded;
        seeded.topics = {seededFaith(1798951469935)};
        if (savesBeforeItsFirstPull) {
            b.change(seeded);
            QVERIFY(b.settlePushes());
        } else {
            b.store().change(seeded, nullptr);
        }
        b.pull();
        QVERIFY(b.settlePushes());
        QCOMPARE(faithNameOn(b.store().currentSnapshot()), QStringLiteral("Faith & Trust"));
        QCOMPARE(faithNameOnServer(b.account().client()), QStringLiteral("Faith & Trust"));
        // What the second device holds after a restart.
        b.enterNamespace();
        QCOMPARE(faithNameOn(b.store().currentSnapshot()), QStringLiteral("Faith & Trust"));
        // And the first device after its next pull.
        a.enterNamespace();
        a.pull();
        QCOMPARE(faithNameOn(a.store().currentSnapshot()), QStringLiteral("Faith & Trust"));
    }
};

LECTORIO_TEST(SeededTopicSyncTest)
#include "seeded_topic_sync_test.moc"
