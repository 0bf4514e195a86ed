/*
 * Makes the same four server-backed features fail in four ways and compares the sentence a user
 * would read. Each row builds a ServerFaultRig, stores a journal entry while the server is still
 * whole, applies the fault, then asks one feature through its helper. The helpers bring different
 * channels down to a single string: a chat message, a reason kept on an entry, an exception's
 * message and a returned error. The Supabase service is reset after each row, because it is a
 * singleton the rig has set up.
 */
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/ai_chat_turn.h"
#include "features/journal/application/journal_ingest_launcher.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/application/journal_youtube_links.h"
#include "features/topics/application/topic_scan_service.h"
#include "services/bible/bible_canon.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"
#include "shared/state/auth_store.h"
#include "server_fault_rig.h"
#include "support/run_task.h"
#include "support/state_wait.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/state_error.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// What the assistant's chat holds after one question.
QString assistantSays(PreferenceStore &prefs)
{
    AiChatConversationsStore chats(prefs);
    runToEnd(chats.initialize());
    AiChatTurnRunner turn(chats, std::nullopt);
    turn.send(QStringLiteral("What is grace?"));
    // The reply comes by way of the event loop, so the helper waits until the turn is no longer
    // busy. The texts in brackets, here and in the other helpers, match no expected sentence and
    // show in a failed comparison what happened instead.
    if (!test::waitForState([&turn] { return !turn.busy(); }, 30000))
        return QStringLiteral("(the question never ended)");
    const QList<AiChatMessage> messages = chats.currentMessages();
    // The question is sent first, so the last message is where the reason is looked for, as part
    // of the conversation.
    return messages.isEmpty() ? QStringLiteral("(nothing)") : messages.last().content;
}

// What a sermon entry whose summary could not be had says on its card.
QString journalSays(JournalStore &store, const JournalEntry &entry)
{
    // The ingest writes its outcome to the store, not to the entry passed in, so the entry is read
    // back by its id.
    runWithin(runJournalIngest(entry, &store), 30s);
    const std::optional<JournalEntry> ended = store.byId(entry.id);
    return ended ? ended->moderationReason.value_or(QStringLiteral("(no reason)")) : QStringLiteral("(entry gone)");
}

// What the scan sheet says when the run could not go on, or how it ended.
QString scanSays()
{
    // Two books keep the scope small. The run can end in two ways: with a count of failed parts,
    // or with a StateError whose message is the reason wanted here. Any other exception leaves
    // this helper and fails the row.
    TopicScanRunArgs args{.cancelToken = std::make_shared<TopicScanCancelToken>(),
                          .definition = QStringLiteral("What God gives to see by"),
                          .name = QStringLiteral("Light"),
                          .scope = TopicScanScope{.bibleBookIds = {"genesis", "john"}}};
    try {
        const TopicScanRun run = runWithin(TopicScanService::instance().runScan(std::move(args)), 60s);
        return QStringLiteral("(the scan ended with %1 failed parts)").arg(run.failedRequests);
    } catch (const StateError &error) {
        return error.message();
    }
}

QString deletionSays()
{
    AuthStore store;
    // deleteAccount answers with an error text or with no value, and no value means the account
    // was deleted.
    return runWithin(store.deleteAccount(), 30s).value_or(QStringLiteral("(deleted)"));
}

} // namespace

// Each call to a function of the server that cannot be had says its one
// reason at once: no server, not offered, not reached, refused by the proxy.
class ServerFunctionReasonsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { runToEnd(BibleCanon::instance().books()); }
    void cleanup() { SupabaseService::instance().resetForTesting(); }

    void eachFeatureSaysItsOneReason_data()
    {
        QTest::addColumn<QString>("feature");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        const struct {
            const char *feature;
            QString name;
        } features[] = {{"assistant", QStringLiteral("the study assistant")},
                        {"journal", QStringLiteral("Journal AI")},
                        {"scan", QStringLiteral("the topic scan")},
                        {"deletion", QStringLiteral("deleting your account")}};
        // Four features under four faults give sixteen rows, named like "journal, not offered".
        // With no server the assistant shows a notice of its own, so that one cell does not follow
        // the shared sentence.
        for (const auto &[feature, name] : features) {
            const QString row = QString::fromLatin1(feature) + QStringLiteral(", ");
            QTest::newRow(qPrintable(row + QStringLiteral("no server")))
                << feature << "no server"
                << (QLatin1String(feature) == QLatin1String("assistant")
                        ? SupabaseConfig::noServerNotice()
                        : QStringLiteral("This copy of Lectorio has no account server set up, so %1 isn't available.")
                              .arg(name));
            QTest::newRow(qPrintable(row + QStringLiteral("not offered")))
                << feature << "not offered" << QStringLiteral("The account server doesn't offer %1.").arg(name);
            QTest::newRow(qPrintable(row + QStringLiteral("server down")))
                << feature << "server down"
                << QStringLiteral("Couldn't reach the account server for %1. Check your connection and try again.")
                       .arg(name);
            QTest::newRow(qPrintable(row + QStringLiteral("refused by a proxy")))
                << feature << "refused by a proxy"
                << QStringLiteral("The network's proxy refused the request for %1.").arg(name);
        }
    }

    void eachFeatureSaysItsOneReason()
    {
        QFETCH(QString, feature);
        QFETCH(QString, fault);
        QFETCH(QString, said);
        TempPreferences prefs;
        ServerFaultRig rig(fault);
        JournalStore journal;
        const JournalEntry entry = newJournalYoutubeEntry(QStringLiteral("https://youtu.be/abc"), QStringLiteral("A sermon"),
                                                          MicroDateTime::now());
        // The entry is stored before the fault is applied, so that only the call to the function
        // meets it. With "no server" there was never a server, and apply then changes nothing.
        runWithin(journal.addEntry(entry), 10s);
        // The list covers the functions for the features together; it has an effect only under
        // "not offered", where each of them answers 404.
        rig.apply({"ai-generate", "journal-ingest", "delete-account"});

        QString heard;
        if (feature == QLatin1String("assistant"))
            heard = assistantSays(prefs.store());
        else if (feature == QLatin1String("journal"))
            heard = journalSays(journal, entry);
        else if (feature == QLatin1String("scan"))
            heard = scanSays();
        else
            heard = deletionSays();
        QCOMPARE(heard, said);
        // The right sentence alone would not show that the request went by way of the proxy. Under
        // the other faults this check is true without looking.
        QVERIFY(rig.proxyAskedWhenItIsTheFault());
    }
};

LECTORIO_TEST(ServerFunctionReasonsTest)
#include "server_function_reasons_test.moc"
