/*
 * Checks a one-time cleanup that drops references, notes, markups and topic links whose passage no
 * longer exists and then corrects the passage counts of topics. The tests fill a temporary
 * preference store with JSON text under keys made of a collection prefix and a namespace, drive
 * the coroutine through runCleanup, and read the same keys back. Stored data, log lines and the
 * completion flag are checked separately, because a run can change data without logging and can
 * fail without setting the flag.
 */
#include "data/orphan_cleanup.h"
#include "support/console_capture.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QFloat16>
#include <QTest>

using namespace lectorio;

namespace {

// Runs the cleanup to its end; gives the error text, empty on success.
QString runCleanup()
{
    // Held by both the waiting loop and the coroutine, so it lives until the last of them lets go.
    struct State {
        bool done = false;
        QString error;
    };
    auto state = std::make_shared<State>();
    // The state is passed as a parameter because parameters are copied into the coroutine frame. A
    // capture would live in the lambda object, a temporary that is gone once this statement ends.
    startDetached([](std::shared_ptr<State> s) -> QCoro::Task<> {
        try {
            co_await pruneOrphanedUserData();
        } catch (...) {
            s->error = describeException(std::current_exception());
        }
        // Reached after a failure as well as after success; the loop below has no other way to
        // end.
        s->done = true;
    }(state));
    while (!state->done)
        QCoreApplication::processEvents();
    return state->error;
}

// The key must hold a value, because the result is dereferenced. Comparing parsed JSON makes a
// check independent of the spacing in the stored text.
Json stored(PreferenceStore &prefs, const QString &key) { return json::parse(*prefs.getString(key)); }

void put(PreferenceStore &prefs, const QString &key, const char *jsonText)
{
    prefs.setString(key, QString::fromUtf8(jsonText));
}

// One namespace with passages p1 and p2 and data pointing at p1, p2 and the gone p9.
void seedNamespace(PreferenceStore &prefs, const QString &ns)
{
    put(prefs, "bible_passages_" + ns, R"([{"id":"p1","extra":1},{"id":"p2"}])");
    put(prefs, "bible_references_" + ns,
        R"([{"id":"r1","fromPassageId":"p1","toPassageId":"p2","note":"kept"},)"
        R"({"id":"r2","fromPassageId":"p1","toPassageId":"p9"},)"
        R"({"id":"r3","fromPassageId":"p9","toPassageId":"p2"}])");
    put(prefs, "bible_notes_" + ns, R"([{"id":"n1","passageId":"p9"},{"id":"n2","passageId":"p2"}])");
    put(prefs, "bible_markups_" + ns,
        R"([{"id":"m1","passageId":null},{"id":"m2"},{"id":"m3","passageId":"p9"},{"id":"m4","passageId":"p1"}])");
    // p1 lists t1 twice, and the counts seeded below for t1 (5) and t3 (1) disagree with these
    // links, so a recount has something to correct.
    put(prefs, "bible_passage_topics_" + ns, R"({"p9":["t1"],"p1":["t1","t2","t1"],"p2":["t2"]})");
    put(prefs, "bible_topics_" + ns,
        R"([{"id":"t1","passageCount":5},{"id":"t2","passageCount":2},{"id":"t3","passageCount":1}])");
}

} // namespace

// Each slot builds its own TempPreferences, so neither data nor the completion flag carries over
// between tests.
class OrphanCleanupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void removesOrphansInEveryNamespace()
    {
        test::TempPreferences temp;
        auto &prefs = temp.store();
        seedNamespace(prefs, "user_1");
        seedNamespace(prefs, "user_abc");
        // Shares the bible_topics_ prefix but has no passage list to match it; the run must still
        // end without an error.
        put(prefs, "bible_topics_deleted_user_1", "[]");

        // Has to be set up before the run. An expected message that does not arrive fails the
        // test, so this also checks the counts in the log.
        for (const QString ns : {"user_1", "user_abc"})
            QTest::ignoreMessage(QtInfoMsg,
                                 qPrintable("[cleanup] " + ns + ": removed 2 refs, 1 notes, 1 markups, 1 topic-links"));
        QCOMPARE(runCleanup(), QString());

        for (const QString ns : {"user_1", "user_abc"}) {
            // r2 has lost its target and r3 its source: one missing end is enough to remove a
            // reference.
            QCOMPARE(stored(prefs, "bible_references_" + ns),
                     Json::parse(R"([{"id":"r1","fromPassageId":"p1","toPassageId":"p2","note":"kept"}])"));
            QCOMPARE(stored(prefs, "bible_notes_" + ns), Json::parse(R"([{"id":"n2","passageId":"p2"}])"));
            QCOMPARE(stored(prefs, "bible_markups_" + ns),
                     Json::parse(R"([{"id":"m1","passageId":null},{"id":"m2"},{"id":"m4","passageId":"p1"}])"));
            const Json links = stored(prefs, "bible_passage_topics_" + ns);
            QCOMPARE(links, Json::parse(R"({"p1":["t1","t2","t1"],"p2":["t2"]})"));
            QCOMPARE(links.begin().key(), std::string("p1"));
            // Without p9, t1 appears twice in the list of p1, and t2 once under p1 and once under
            // p2, giving 2 and 2. t3 has no link, so its count drops to 0 but the topic stays.
            QCOMPARE(stored(prefs, "bible_topics_" + ns),
                     Json::parse(R"([{"id":"t1","passageCount":2},{"id":"t2","passageCount":2},)"
                                 R"({"id":"t3","passageCount":0}])"));
            QCOMPARE(stored(prefs, "bible_passages_" + ns), Json::parse(R"([{"id":"p1","extra":1},{"id":"p2"}])"));
        }
        QCOMPARE(prefs.getBool("data_integrity_orphan_cleanup_v1"), std::optional<bool>(true));
    }

    // An empty list is a valid answer meaning that no passage exists, unlike a missing key.
    // Markups m1 and m2 survive because they name no passage.
    void emptyPassageListOrphansEverythingButReaderMarks()
    {
        test::TempPreferences temp;
        auto &prefs = temp.store();
        seedNamespace(prefs, "user_1");
        put(prefs, "bible_passages_user_1", "[]");
        // Topic links are counted per passage, not per topic id: p9, p1 and p2 make 3, although
        // their lists hold five entries.
        QTest::ignoreMessage(QtInfoMsg, "[cleanup] user_1: removed 3 refs, 2 notes, 2 markups, 3 topic-links");
        QCOMPARE(runCleanup(), QString());
        QCOMPARE(stored(prefs, "bible_references_user_1"), Json::array());
        QCOMPARE(stored(prefs, "bible_markups_user_1"), Json::parse(R"([{"id":"m1","passageId":null},{"id":"m2"}])"));
        QCOMPARE(stored(prefs, "bible_passage_topics_user_1"), Json::object());
        for (const Json &topic : stored(prefs, "bible_topics_user_1"))
            QCOMPARE(topic["passageCount"], Json(0));
    }

    // With no passage list there is nothing to judge orphans by, so even data pointing at p9 must
    // keep its exact text.
    void namespaceWithoutPassagesIsLeftAlone()
    {
        test::TempPreferences temp;
        auto &prefs = temp.store();
        seedNamespace(prefs, "user_1");
        prefs.remove("bible_passages_user_1");
        const QString refs = *prefs.getString("bible_references_user_1");
        const QString topics = *prefs.getString("bible_topics_user_1");
        QCOMPARE(runCleanup(), QString());
        QCOMPARE(*prefs.getString("bible_references_user_1"), refs);
        QCOMPARE(*prefs.getString("bible_topics_user_1"), topics);
    }

    void nothingOrphanedWritesNothingAndLogsNothing()
    {
        test::TempPreferences temp;
        auto &prefs = temp.store();
        put(prefs, "bible_passages_user_1", R"([{"id":"p1"}])");
        put(prefs, "bible_notes_user_1", R"([ {"id":"n1", "passageId":"p1"} ])");
        put(prefs, "bible_passage_topics_user_1", R"({"p1":["t1"]})");
        put(prefs, "bible_topics_user_1", R"([ {"id":"t1","passageCount":1} ])");
        // Neither value parses as JSON, so the run stays free of errors only if the cleanup leaves
        // these keys unparsed, including the one that starts with bible_.
        put(prefs, "other_feature_user_1", "not json at all");
        put(prefs, "bible_settings", "not json either");
        test::ConsoleCapture console;
        QCOMPARE(runCleanup(), QString());
        QCOMPARE(console.lines(), QStringList());
        // The original spacing shows that nothing was rewritten.
        QCOMPARE(*prefs.getString("bible_notes_user_1"), QStringLiteral(R"([ {"id":"n1", "passageId":"p1"} ])"));
        QCOMPARE(*prefs.getString("bible_topics_user_1"), QStringLiteral(R"([ {"id":"t1","passageCount":1} ])"));
    }

    // The log reports removals, and here none happen: the count goes from 4 to 1 while the link
    // itself is valid.
    void correctedCountAloneIsWrittenButNotLogged()
    {
        test::TempPreferences temp;
        auto &prefs = temp.store();
        put(prefs, "bible_passages_user_1", R"([{"id":"p1"}])");
        put(prefs, "bible_passage_topics_user_1", R"({"p1":["t1"]})");
        put(prefs, "bible_topics_user_1", R"([{"id":"t1","passageCount":4}])");
        test::ConsoleCapture console;
        QCOMPARE(runCleanup(), QString());
        QCOMPARE(console.lines(), QStringList());
        QCOMPARE(stored(prefs, "bible_topics_user_1"), Json::parse(R"([{"id":"t1","passageCount":1}])"));
    }

    void runsOncePerInstallation()
    {
        test::TempPreferences temp;
        auto &prefs = temp.store();
        put(prefs, "bible_passages_user_1", R"([{"id":"p1"}])");
        QCOMPARE(runCleanup(), QString());
        // This orphan arrives after the first run has finished, so its survival shows that the
        // second run, on the reopened store, did no cleaning.
        put(prefs, "bible_notes_user_1", R"([{"id":"n1","passageId":"gone"}])");
        temp.reopen();
        QCOMPARE(runCleanup(), QString());
        QCOMPARE(stored(temp.store(), "bible_notes_user_1"), Json::parse(R"([{"id":"n1","passageId":"gone"}])"));
    }

    void malformedDataFailsAndRetriesNextStart()
    {
        test::TempPreferences temp;
        auto &prefs = temp.store();
        put(prefs, "bible_passages_user_1", R"([{"id":"p1"}])");
        put(prefs, "bible_notes_user_1", R"({"not":"a list"})");
        QVERIFY(!runCleanup().isEmpty());
        // The flag must stay unset after a failure, otherwise the repaired data below would not be
        // cleaned by the next run.
        QVERIFY(!prefs.contains("data_integrity_orphan_cleanup_v1"));
        put(prefs, "bible_notes_user_1", R"([{"id":"n1","passageId":"gone"}])");
        QTest::ignoreMessage(QtInfoMsg, "[cleanup] user_1: removed 0 refs, 1 notes, 0 markups, 0 topic-links");
        QCOMPARE(runCleanup(), QString());
        QCOMPARE(prefs.getBool("data_integrity_orphan_cleanup_v1"), std::optional<bool>(true));
    }
};

LECTORIO_TEST(OrphanCleanupTest)
#include "orphan_cleanup_test.moc"
