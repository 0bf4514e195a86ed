#include "support/run_task.h"
#include "platform/preference_store.h"
#include "services/session/user_session.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using lectorio::test::TempPreferences;

class UserSessionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { UserSession::setFromSupabaseUserId(std::nullopt); }

    void keyFollowsTheNamespace()
    {
        QCOMPARE(UserSession::key("analysis_activity"), QStringLiteral("analysis_activity_user_1"));
        UserSession::setFromSupabaseUserId(QStringLiteral("a1b2"));
        QCOMPARE(UserSession::currentNamespace(), QStringLiteral("user_a1b2"));
        QCOMPARE(UserSession::key("analysis_activity"), QStringLiteral("analysis_activity_user_a1b2"));
        UserSession::setFromSupabaseUserId(std::nullopt);
        QCOMPARE(UserSession::key("analysis_activity"), QStringLiteral("analysis_activity_user_1"));
        UserSession::setFromSupabaseUserId(QStringLiteral("x"));
        UserSession::setFromSupabaseUserId(QString());
        QCOMPARE(UserSession::currentNamespace(), QStringLiteral("user_1"));
    }

    void legacyKeysMoveOnceKeepingTheirKind()
    {
        TempPreferences prefs;
        PreferenceStore &store = prefs.store();
        store.setString("bible_notes", "[1]");
        store.setStringList("personal_hymn_refs_v1", {"h1", "h2"});
        store.setInt("reading_progress", 7);
        store.setBool("confession_reader.recent", true);
        store.setDouble("bible_markups", 1.5);
        store.setString("bible_topics", "old");
        store.setString("bible_topics_user_1", "kept");
        store.setString("bible_passages", "untouched");

        lectorio::test::runToEnd(UserSession::migrateLegacyDataToAdminUser());

        QCOMPARE(store.getString("bible_notes_user_1"), std::optional<QString>("[1]"));
        QCOMPARE(store.getStringList("personal_hymn_refs_v1_user_1"), std::optional<QStringList>({"h1", "h2"}));
        QCOMPARE(store.getInt("reading_progress_user_1"), std::optional<qint64>(7));
        QCOMPARE(store.getBool("confession_reader.recent_user_1"), std::optional<bool>(true));
        QCOMPARE(store.getDouble("bible_markups_user_1"), std::optional<double>(1.5));
        QCOMPARE(store.getString("bible_topics_user_1"), std::optional<QString>("kept"));
        for (const char *gone : {"bible_notes", "personal_hymn_refs_v1", "reading_progress", "confession_reader.recent",
                                 "bible_markups", "bible_topics"})
            QVERIFY2(!store.contains(gone), gone);
        QCOMPARE(store.getString("bible_passages"), std::optional<QString>("untouched"));
        QVERIFY(!store.contains("bible_passages_user_1"));
        QCOMPARE(store.getBool("multi_user_migrated_v1"), std::optional<bool>(true));

        // Once per installation: a legacy key written later stays where it is.
        store.setString("bible_notes", "later");
        lectorio::test::runToEnd(UserSession::migrateLegacyDataToAdminUser());
        QCOMPARE(store.getString("bible_notes"), std::optional<QString>("later"));
        QCOMPARE(store.getString("bible_notes_user_1"), std::optional<QString>("[1]"));
    }

    void allThirteenLegacyKeysMove()
    {
        TempPreferences prefs;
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

    void signedOutDataMovesToTheFirstNamespace()
    {
        TempPreferences prefs;
        PreferenceStore &store = prefs.store();
        store.setString("bible_topics_user_1", "topics");
        store.setString("reading_progress_user_1", "progress");
        store.setInt("recent_count_user_1", 3);
        store.setString("bible_notes_user_1", "signed-out notes");
        store.setString("bible_notes_user_u9", "own notes");

        lectorio::test::runToEnd(UserSession::migrateAdminNamespaceTo("user_u9"));

        QCOMPARE(store.getString("bible_topics_user_u9"), std::optional<QString>("topics"));
        QCOMPARE(store.getString("reading_progress_user_u9"), std::optional<QString>("progress"));
        QCOMPARE(store.getInt("recent_count_user_u9"), std::optional<qint64>(3));
        QCOMPARE(store.getString("bible_notes_user_u9"), std::optional<QString>("own notes"));
        QVERIFY(store.keysWithPrefix("").filter(QRegularExpression("_user_1$")).isEmpty());
        QCOMPARE(store.getBool("admin_to_uuid_v1_user_u9"), std::optional<bool>(true));

        // The flag holds: data made signed out later stays for the next new user.
        store.setString("bible_topics_user_1", "newer");
        lectorio::test::runToEnd(UserSession::migrateAdminNamespaceTo("user_u9"));
        QCOMPARE(store.getString("bible_topics_user_1"), std::optional<QString>("newer"));
        lectorio::test::runToEnd(UserSession::migrateAdminNamespaceTo("user_u10"));
        QCOMPARE(store.getString("bible_topics_user_u10"), std::optional<QString>("newer"));
    }

    void signedOutNamespaceIsNoTarget()
    {
        TempPreferences prefs;
        prefs.store().setString("bible_topics_user_1", "topics");
        lectorio::test::runToEnd(UserSession::migrateAdminNamespaceTo("user_1"));
        QCOMPARE(prefs.store().getString("bible_topics_user_1"), std::optional<QString>("topics"));
        QVERIFY(!prefs.store().contains("admin_to_uuid_v1_user_1"));
    }
};

LECTORIO_TEST(UserSessionTest)
#include "user_session_test.moc"
