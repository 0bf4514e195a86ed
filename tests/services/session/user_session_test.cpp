/*
 * Pins down how stored preferences move between user namespaces, a namespace being the suffix on a
 * key. Keys without a suffix go once to user_1, the signed-out namespace; at a sign-in the user_1
 * keys go on to the user's own, such as user_u9. Where both sides hold a value, the tests settle
 * whether the two are merged, one stays, or one is set aside under a backup key. UserSession is
 * given no store, so a test creates its TempPreferences first, seeds keys through it, runs the
 * migration to its end and reads the same store again.
 */
#include "support/run_task.h"
#include "platform/preference_store.h"
#include "services/session/user_session.h"
#include "support/console_capture.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QTest>

using namespace lectorio;
using lectorio::test::ConsoleCapture;
using lectorio::test::TempPreferences;

// Makes the value type known to Qt's metatype system, through which addColumn() and QFETCH pass
// the PreferenceValue columns below.
Q_DECLARE_METATYPE(lectorio::PreferenceValue)

class UserSessionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The namespace is static state that outlives a test. Going back to no user id means user_1,
    // which the first check of keyFollowsTheNamespace() expects.
    void cleanup() { UserSession::setFromSupabaseUserId(std::nullopt); }

    void keyFollowsTheNamespace()
    {
        // With no user id set, the suffix is user_1.
        QCOMPARE(UserSession::key("analysis_activity"), QStringLiteral("analysis_activity_user_1"));
        UserSession::setFromSupabaseUserId(QStringLiteral("a1b2"));
        QCOMPARE(UserSession::currentNamespace(), QStringLiteral("user_a1b2"));
        QCOMPARE(UserSession::key("analysis_activity"), QStringLiteral("analysis_activity_user_a1b2"));
        UserSession::setFromSupabaseUserId(std::nullopt);
        QCOMPARE(UserSession::key("analysis_activity"), QStringLiteral("analysis_activity_user_1"));
        // The id "x" moves the namespace away from user_1 first. Without it the last check would
        // also pass if an empty id were simply ignored.
        UserSession::setFromSupabaseUserId(QStringLiteral("x"));
        UserSession::setFromSupabaseUserId(QString());
        QCOMPARE(UserSession::currentNamespace(), QStringLiteral("user_1"));
    }

    void legacyKeysMoveOnceKeepingTheirKind()
    {
        // One key is seeded for each kind the store can hold here: text, list, integer, boolean
        // and double. A migration that turned them all into text would fail the typed getters
        // below.
        TempPreferences prefs;
        PreferenceStore &store = prefs.store();
        store.setString("bible_notes", "[1]");
        store.setStringList("personal_hymn_refs_v1", {"h1", "h2"});
        store.setInt("reading_progress", 7);
        store.setBool("confession_reader.recent", true);
        store.setDouble("bible_markups", 1.5);
        store.setString("bible_topics", "old");
        store.setString("bible_topics_user_1", "kept");
        // This key looks like the others but is not among the thirteen that move, so it guards
        // against a migration that takes whatever starts with "bible_".
        store.setString("bible_passages", "untouched");

        lectorio::test::runToEnd(UserSession::migrateLegacyDataToAdminUser());

        QCOMPARE(store.getString("bible_notes_user_1"), std::optional<QString>("[1]"));
        QCOMPARE(store.getStringList("personal_hymn_refs_v1_user_1"), std::optional<QStringList>({"h1", "h2"}));
        QCOMPARE(store.getInt("reading_progress_user_1"), std::optional<qint64>(7));
        QCOMPARE(store.getBool("confession_reader.recent_user_1"), std::optional<bool>(true));
        QCOMPARE(store.getDouble("bible_markups_user_1"), std::optional<double>(1.5));
        // The target was already taken, so "kept" stays and "old" does not replace it, though the
        // legacy key goes all the same.
        QCOMPARE(store.getString("bible_topics_user_1"), std::optional<QString>("kept"));
        for (const char *gone : {"bible_notes", "personal_hymn_refs_v1", "reading_progress", "confession_reader.recent",
                                 "bible_markups", "bible_topics"})
            QVERIFY2(!store.contains(gone), gone);
        QCOMPARE(store.getString("bible_passages"), std::optional<QString>("untouched"));
        QVERIFY(!store.contains("bible_passages_user_1"));
        // The finished run leaves this mark in the store. The second run below, with the mark in
        // place, must move nothing.
        QCOMPARE(store.getBool("multi_user_migrated_v1"), std::optional<bool>(true));

        // Once per installation: a legacy key written later stays where it is.
        store.setString("bible_notes", "later");
        lectorio::test::runToEnd(UserSession::migrateLegacyDataToAdminUser());
        QCOMPARE(store.getString("bible_notes"), std::optional<QString>("later"));
        // The second run must not touch the target either: "[1]" comes from the first run, not
        // from "later".
        QCOMPARE(store.getString("bible_notes_user_1"), std::optional<QString>("[1]"));
    }

    void allThirteenLegacyKeysMove()
    {
        // The values are plain text and no JSON, and no target exists yet. Each must arrive
        // unchanged, for example "bible_topics-value" under bible_topics_user_1, so a plain move
        // must not depend on parsing the value.
        TempPreferences prefs;
        // This list repeats the keys the migration has to know. A legacy key added there needs an
        // entry here and a merge row in the table below.
        const QStringList legacy{"bible_topics", "bible_references", "bible_notes", "bible_markups",
                                 "bible_passage_topics", "bible_verse_notes", "bible_verse_note_appearances",
                                 "bible_topics_deleted", "personal_letter_refs_v1", "personal_hymn_refs_v1",
                                 "reading_progress", "confession_reader.bookmarks", "confession_reader.recent"};
        for (const QString &key : legacy)
            prefs.store().setString(key, key + "-value");
        lectorio::test::runToEnd(UserSession::migrateLegacyDataToAdminUser());
        for (const QString &key : legacy) {
            QVERIFY2(!prefs.store().contains(key), qPrintable(key));
            QCOMPARE(prefs.store().getString(key + "_user_1"), std::optional<QString>(key + "-value"));
        }
    }

    void legacyRecordsMergeWithNamespacedOnes_data()
    {
        // In each row, old goes under the bare key and namespaced under the same key with _user_1;
        // merged is what the suffixed key must hold afterwards. The rows cover the thirteen legacy
        // keys, plus one for an id found on both sides.
        QTest::addColumn<QString>("key");
        QTest::addColumn<PreferenceValue>("old");
        QTest::addColumn<PreferenceValue>("namespaced");
        QTest::addColumn<PreferenceValue>("merged");
        // The namespaced record comes first and the legacy one is added behind it. The order
        // counts, as JSON arrays are compared element by element.
        const QString both = R"([{"id":"new","v":2},{"id":"old","v":1}])";
        for (const char *key : {"bible_topics", "bible_references", "bible_notes", "bible_markups", "bible_verse_notes",
                                "bible_verse_note_appearances", "personal_letter_refs_v1", "personal_hymn_refs_v1"})
            QTest::newRow(key) << QString::fromLatin1(key) << PreferenceValue(QStringLiteral(R"([{"id":"old","v":1}])"))
                               << PreferenceValue(QStringLiteral(R"([{"id":"new","v":2}])")) << PreferenceValue(both);
        // This value is an object and not a list of records, so it is joined by its keys: p-new
        // from the namespaced side and p-old from the legacy side both stay.
        QTest::newRow("bible_passage_topics")
            << QStringLiteral("bible_passage_topics") << PreferenceValue(QStringLiteral(R"({"p-old":["t1"]})"))
            << PreferenceValue(QStringLiteral(R"({"p-new":["t2"]})")) << PreferenceValue(QStringLiteral(R"({"p-new":["t2"],"p-old":["t1"]})"));
        // A list of bare strings has no ids to match; the strings themselves are joined, the
        // namespaced ones first, which gives b and then a.
        QTest::newRow("bible_topics_deleted") << QStringLiteral("bible_topics_deleted") << PreferenceValue(QStringLiteral(R"(["a"])"))
                                              << PreferenceValue(QStringLiteral(R"(["b"])")) << PreferenceValue(QStringLiteral(R"(["b","a"])"));
        // One position only: the namespaced one is the newer.
        QTest::newRow("reading_progress") << QStringLiteral("reading_progress")
                                          << PreferenceValue(QStringLiteral(R"({"bookId":"genesis","chapter":1})"))
                                          << PreferenceValue(QStringLiteral(R"({"bookId":"john","chapter":3})"))
                                          << PreferenceValue(QStringLiteral(R"({"bookId":"john","chapter":3})"));
        // These two keys hold real string lists, not JSON text. The shared entry wcf-2 appears
        // once in the result, the namespaced order is kept, and wcf-1, known only to the legacy
        // list, goes to the end.
        for (const char *key : {"confession_reader.bookmarks", "confession_reader.recent"})
            QTest::newRow(key) << QString::fromLatin1(key) << PreferenceValue(QStringList{"wcf-1", "wcf-2"})
                               << PreferenceValue(QStringList{"wcf-2", "wcf-3"}) << PreferenceValue(QStringList{"wcf-2", "wcf-3", "wcf-1"});
        // Both sides hold n1, so the legacy "old" is dropped for "new", while n2 exists only in
        // the legacy list and is added.
        QTest::newRow("equal id: the namespaced record wins")
            << QStringLiteral("bible_notes") << PreferenceValue(QStringLiteral(R"([{"id":"n1","v":"old"},{"id":"n2"}])"))
            << PreferenceValue(QStringLiteral(R"([{"id":"n1","v":"new"}])"))
            << PreferenceValue(QStringLiteral(R"([{"id":"n1","v":"new"},{"id":"n2"}])"));
    }
    void legacyRecordsMergeWithNamespacedOnes()
    {
        QFETCH(QString, key);
        QFETCH(PreferenceValue, old);
        QFETCH(PreferenceValue, namespaced);
        QFETCH(PreferenceValue, merged);
        TempPreferences prefs;
        PreferenceStore &store = prefs.store();
        // The untyped set() stores each value in the kind the row gives it, so one body serves
        // both the text rows and the list rows.
        store.set(key, old);
        store.set(key + "_user_1", namespaced);

        ConsoleCapture console;
        lectorio::test::runToEnd(UserSession::migrateLegacyDataToAdminUser());

        QVERIFY(!store.contains(key));
        const auto stored = store.get(key + "_user_1");
        QVERIFY(stored);
        // Text is compared as parsed JSON, so spacing does not matter. The branch reads merged as
        // text too, hence a row whose stored result is text must also expect text.
        if (const auto *text = std::get_if<QString>(&*stored))
            QCOMPARE(json::parse(*text), json::parse(std::get<QString>(merged)));
        else
            QCOMPARE(*stored, merged);
        // A clean merge is silent and leaves no backup behind. The prefix search also finds
        // numbered backup names, which a check for one exact key would miss.
        QVERIFY(console.linesStartingWith("[boot] ").isEmpty());
        QVERIFY(store.keysWithPrefix(key + "_legacy").isEmpty());
    }

    void unmergeableLegacyValueIsKeptUnderABackupKey_data()
    {
        // The key is bible_notes in all rows, so the table holds just the two values that meet
        // there. Three rows spoil the legacy side and one the namespaced side.
        QTest::addColumn<PreferenceValue>("old");
        QTest::addColumn<PreferenceValue>("namespaced");
        QTest::newRow("old text is not JSON") << PreferenceValue(QStringLiteral("[{\"id\":")) << PreferenceValue(QStringLiteral("[]"));
        // This text is valid JSON, but records are matched by id, so one without an id cannot be
        // placed.
        QTest::newRow("old record without an id") << PreferenceValue(QStringLiteral(R"([{"title":"x"}])")) << PreferenceValue(QStringLiteral("[]"));
        QTest::newRow("old value of another kind") << PreferenceValue(qint64(3)) << PreferenceValue(QStringLiteral("[]"));
        // Here the legacy value is the readable one and is still the one set aside. The namespaced
        // "{" stays in its place, as the check on bible_notes_user_1 demands.
        QTest::newRow("namespaced text is not JSON") << PreferenceValue(QStringLiteral(R"([{"id":"a"}])")) << PreferenceValue(QStringLiteral("{"));
    }
    void unmergeableLegacyValueIsKeptUnderABackupKey()
    {
        QFETCH(PreferenceValue, old);
        QFETCH(PreferenceValue, namespaced);
        TempPreferences prefs;
        PreferenceStore &store = prefs.store();
        // Both keys are filled before the run so that the migration has to try a merge; with an
        // empty target the legacy value would just move.
        store.set("bible_notes", old);
        store.set("bible_notes_user_1", namespaced);
        // An earlier backup under the first name stays as it is.
        store.setString("bible_notes_legacy_unreadable_user_1", "earlier");

        ConsoleCapture console;
        lectorio::test::runToEnd(UserSession::migrateLegacyDataToAdminUser());

        QVERIFY(!store.contains("bible_notes"));
        QCOMPARE(store.get("bible_notes_user_1"), std::optional<PreferenceValue>(namespaced));
        QCOMPARE(store.getString("bible_notes_legacy_unreadable_user_1"), std::optional<QString>("earlier"));
        // The first backup name is taken, so a 2 goes in before the namespace suffix. The
        // comparison covers the kind as well: the integer 3 must come back as an integer and not
        // as text.
        QCOMPARE(store.get("bible_notes_legacy_unreadable_2_user_1"), std::optional<PreferenceValue>(old));
        // One warning is expected, and it has to end with the backup key actually used, since that
        // is how the value can be found again.
        const QStringList warnings = console.linesStartingWith("[boot] legacy data: bible_notes could not be merged");
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().endsWith("kept under bible_notes_legacy_unreadable_2_user_1"));
    }

    void signedOutDataMovesToTheFirstNamespace()
    {
        // No target exists for three of these keys, so they move as they are. For bible_notes both
        // sides hold plain text, which is the conflict case.
        TempPreferences prefs;
        PreferenceStore &store = prefs.store();
        store.setString("bible_topics_user_1", "topics");
        store.setString("reading_progress_user_1", "progress");
        // This key is not one of the thirteen legacy keys, yet it moves too: being under _user_1
        // is enough here. Its integer kind has to survive the move.
        store.setInt("recent_count_user_1", 3);
        store.setString("bible_notes_user_1", "signed-out notes");
        store.setString("bible_notes_user_u9", "own notes");

        // The argument is the whole namespace, user_u9, and not the bare user id.
        lectorio::test::runToEnd(UserSession::migrateAdminNamespaceTo("user_u9"));

        QCOMPARE(store.getString("bible_topics_user_u9"), std::optional<QString>("topics"));
        QCOMPARE(store.getString("reading_progress_user_u9"), std::optional<QString>("progress"));
        QCOMPARE(store.getInt("recent_count_user_u9"), std::optional<qint64>(3));
        QCOMPARE(store.getString("bible_notes_user_u9"), std::optional<QString>("own notes"));
        // Two values that hold no records cannot be merged: the guest's stays the guest's.
        QCOMPARE(store.keysWithPrefix("").filter(QRegularExpression("_user_1$")), QStringList{"bible_notes_user_1"});
        QCOMPARE(store.getString("bible_notes_user_1"), std::optional<QString>("signed-out notes"));
    }

    // A guest's work reaches whoever signs in next, at every sign-in, and is
    // merged with what the user holds: the user's records win on an equal id.
    void aGuestsWorkIsMergedAtEverySignIn()
    {
        // Three situations meet in one sign-in: record lists that can be joined, a reading
        // position that is a single value, and a plain number. Only the first is merged.
        TempPreferences prefs;
        PreferenceStore &store = prefs.store();
        store.setString("bible_notes_user_u9", "[{\"id\":\"u1\"},{\"id\":\"shared\",\"title\":\"user's\"}]");
        store.setString("bible_notes_user_1", "[{\"id\":\"g1\"},{\"id\":\"shared\",\"title\":\"guest's\"}]");
        store.setString("reading_progress_user_u9", "{\"bookId\":\"JHN\",\"chapter\":4}");
        store.setString("reading_progress_user_1", "{\"bookId\":\"PSA\",\"chapter\":23}");
        store.setInt("recent_count_user_u9", 5);
        store.setInt("recent_count_user_1", 3);
        lectorio::test::runToEnd(UserSession::migrateAdminNamespaceTo("user_u9"));
        // The texts are compared exactly, unlike in the legacy merge above, so the order of the
        // records and the compact form of the JSON both count. The user's u1 and shared come
        // first, the guest's shared is dropped and g1 is added.
        QCOMPARE(store.getString("bible_notes_user_u9"),
                 std::optional<QString>("[{\"id\":\"u1\"},{\"id\":\"shared\",\"title\":\"user's\"},{\"id\":\"g1\"}]"));
        // Once merged, the guest's key has to go; otherwise the same records would be offered to
        // the next user who signs in.
        QVERIFY(!store.contains("bible_notes_user_1"));
        // One value each: the user's stays, and so does the guest's, as the guest's.
        QCOMPARE(store.getString("reading_progress_user_u9"), std::optional<QString>("{\"bookId\":\"JHN\",\"chapter\":4}"));
        QCOMPARE(store.getString("reading_progress_user_1"), std::optional<QString>("{\"bookId\":\"PSA\",\"chapter\":23}"));
        // Numbers are not added up: 5 stays with the user and 3 with the guest.
        QCOMPARE(store.getInt("recent_count_user_u9"), std::optional<qint64>(5));
        QCOMPARE(store.getInt("recent_count_user_1"), std::optional<qint64>(3));

        // A later guest session's note reaches the same user at the next sign-in.
        store.setString("bible_notes_user_1", "[{\"id\":\"g2\"}]");
        // No mark from the first sign-in may stop this second run, in contrast to the legacy
        // migration. It adds g2 behind the records already merged.
        lectorio::test::runToEnd(UserSession::migrateAdminNamespaceTo("user_u9"));
        QCOMPARE(store.getString("bible_notes_user_u9"),
                 std::optional<QString>("[{\"id\":\"u1\"},{\"id\":\"shared\",\"title\":\"user's\"},{\"id\":\"g1\"},{\"id\":\"g2\"}]"));
        QVERIFY(!store.contains("bible_notes_user_1"));
    }

    // The devotional settings, one value with the time of the user's last
    // change: the guest's take the user's place only when changed later, or
    // where the user holds none; a setting never changed (time 0) outranks no
    // change. The guest's keys go either way.
    void aGuestsSettingsWinOnlyWhenChangedLater_data()
    {
        // An empty userAt means that no time is stored for the user, which is not the same as a
        // stored 0. Two rows cover the two cases, and a guest time of 5 wins in both.
        QTest::addColumn<std::optional<qint64>>("userAt");
        QTest::addColumn<qint64>("guestAt");
        QTest::addColumn<bool>("guestWins");
        QTest::newRow("the guest's later") << std::optional<qint64>(1000) << qint64(2000) << true;
        QTest::newRow("the account's later") << std::optional<qint64>(2000) << qint64(1000) << false;
        // A tie goes to the user, so the guest's time has to be greater and not just equal. The
        // row with 0 on both sides follows the same rule.
        QTest::newRow("changed at the same time") << std::optional<qint64>(1000) << qint64(1000) << false;
        QTest::newRow("the guest's never changed") << std::optional<qint64>(0) << qint64(0) << false;
        QTest::newRow("the account's never changed") << std::optional<qint64>(0) << qint64(5) << true;
        QTest::newRow("the account's with no time") << std::optional<qint64>() << qint64(5) << true;
    }
    void aGuestsSettingsWinOnlyWhenChangedLater()
    {
        QFETCH(std::optional<qint64>, userAt);
        QFETCH(qint64, guestAt);
        QFETCH(bool, guestWins);
        TempPreferences prefs;
        PreferenceStore &store = prefs.store();
        // The two texts differ in their value, so the final check can tell whose settings were
        // taken.
        const QString user = QStringLiteral("{\"depth\":\"passage\"}");
        const QString guest = QStringLiteral("{\"depth\":\"verse\"}");
        store.setString("devotional_profile_user_u9", user);
        if (userAt)
            store.setInt("devotional_profile_at_user_u9", *userAt);
        store.setString("devotional_profile_user_1", guest);
        store.setInt("devotional_profile_at_user_1", guestAt);
        lectorio::test::runToEnd(UserSession::migrateAdminNamespaceTo("user_u9"));
        QCOMPARE(store.getString("devotional_profile_user_u9"), std::optional<QString>(guestWins ? guest : user));
        // The time travels with the settings: when the guest's 2000 beats the user's 1000, 2000 is
        // stored. When the user's settings stay, so does the user's time. A new text beside an old
        // time would lose the next comparison wrongly.
        QCOMPARE(store.getInt("devotional_profile_at_user_u9"), guestWins ? std::optional<qint64>(guestAt) : userAt);
        QVERIFY(!store.contains("devotional_profile_user_1"));
        QVERIFY(!store.contains("devotional_profile_at_user_1"));
    }

    // A stored value that cannot be read, on either side, of every kind merged at a sign-in.
    void aDamagedValueIsKeptAsideLoggedAndCounted_data()
    {
        // base is the key without its namespace, readable a valid value for that key, and
        // guestDamaged tells which side gets the cut-off text.
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("readable");
        QTest::addColumn<bool>("guestDamaged");
        // The kinds differ in shape: lists of records, a list of dates, objects joined by key, and
        // an object holding two lists. Each must notice damage on its own terms.
        const QList<std::pair<const char *, const char *>> kinds = {
            {"bible_notes", R"([{"id":"n1"}])"},
            {"ai_chat_conversations_v1", R"([{"id":"chat_1","title":"Grace"}])"},
            {"devotional_completed_days", R"(["2027-01-02"])"},
            {"devotional_day_step_counts", R"({"2027-01-02":3})"},
            {"topic_scan_results_v1", R"({"grace":{"topicId":"grace","scannedAt":1}})"},
            {"analysis_activity", R"({"saved":[],"recent":[]})"},
        };
        // Every kind gives two rows, one for each damaged side, so six kinds make twelve rows.
        for (const auto &[base, readable] : kinds) {
            QTest::addRow("%s, the guest's damaged", base) << QString::fromLatin1(base) << QString::fromUtf8(readable) << true;
            QTest::addRow("%s, the user's damaged", base) << QString::fromLatin1(base) << QString::fromUtf8(readable) << false;
        }
    }
    void aDamagedValueIsKeptAsideLoggedAndCounted()
    {
        QFETCH(QString, base);
        QFETCH(QString, readable);
        QFETCH(bool, guestDamaged);
        // Cut off mid-write, with the user's own words in it.
        const QString damaged = QStringLiteral("[{\"id\":\"n2\",\"title\":\"Pray for Anna");
        TempPreferences prefs;
        PreferenceStore &store = prefs.store();
        const QString guestKey = base + QStringLiteral("_user_1");
        const QString userKey = base + QStringLiteral("_user_u9");
        // One side is damaged and the other readable, so the migration has a good value to put
        // under the user's key in either case.
        store.setString(guestKey, guestDamaged ? damaged : readable);
        store.setString(userKey, guestDamaged ? readable : damaged);

        ConsoleCapture console;
        // The migration also returns how many values it could not read, which lets its caller
        // report the loss.
        QCOMPARE(lectorio::test::runToEnd(UserSession::migrateAdminNamespaceTo("user_u9")).unreadableValues, 1);

        // The readable value holds the user's key, the damaged one is kept aside as it was.
        QCOMPARE(store.getString(userKey), std::optional<QString>(readable));
        // The name tells whose value was damaged, with "_guest" added for the guest's. Both names
        // end in the user's namespace, so the backup belongs to the user who signed in.
        const QString aside = base + (guestDamaged ? QStringLiteral("_guest_unreadable_user_u9") : QStringLiteral("_unreadable_user_u9"));
        QCOMPARE(store.getString(aside), std::optional<QString>(damaged));
        QVERIFY(!store.contains(guestKey));
        const QStringList warnings = console.linesStartingWith("[session]");
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(base) && warnings.first().contains(aside), qPrintable(warnings.first()));
        // The warning may name the keys but must not quote the value, which can hold private
        // words.
        QVERIFY2(!warnings.first().contains(QStringLiteral("Anna")), qPrintable(warnings.first()));

        // A later guest's damaged value does not overwrite the one kept aside.
        const QString later = QStringLiteral("[{\"id\":");
        // After the first round the user's key is readable in both cases, so this time the damage
        // is on the guest's side in every row, and the count is 1 again.
        store.setString(guestKey, later);
        QCOMPARE(lectorio::test::runToEnd(UserSession::migrateAdminNamespaceTo("user_u9")).unreadableValues, 1);
        QCOMPARE(store.getString(aside), std::optional<QString>(damaged));
        // If the guest's value was the damaged one before, its backup name is taken and a 2 is
        // added. If it was the user's, the guest's name is still free and is used without a
        // number.
        const QString laterAside = guestDamaged ? QStringLiteral("_guest_unreadable_2_user_u9") : QStringLiteral("_guest_unreadable_user_u9");
        QCOMPARE(store.getString(base + laterAside), std::optional<QString>(later));
        QCOMPARE(store.getString(userKey), std::optional<QString>(readable));
    }

    void signedOutNamespaceIsNoTarget()
    {
        TempPreferences prefs;
        prefs.store().setString("bible_topics_user_1", "topics");
        // Source and target are the same namespace here. A move that wrote the value and then
        // removed the source key would delete the data, so the call has to leave it alone.
        lectorio::test::runToEnd(UserSession::migrateAdminNamespaceTo("user_1"));
        QCOMPARE(prefs.store().getString("bible_topics_user_1"), std::optional<QString>("topics"));
        QVERIFY(!prefs.store().contains("admin_to_uuid_v1_user_1"));
    }
};

LECTORIO_TEST(UserSessionTest)
#include "user_session_test.moc"
