/*
 * Checks the lists of recently used ids and the saved reading position, both kept in preferences
 * under keys that end in the current user's namespace. Most tests build a store from a fake user's
 * UserKeys over temporary preferences, record ids, and then compare the list, the number of
 * changed signals and the stored text. The stores share their decoding but differ in what they do
 * when the recorded id is already first. Changing the namespace in the middle of a test stands for
 * a change of user.
 */
#include "models/bible/reading_progress.h"
#include "platform/preference_store.h"
#include "services/recents/reading_progress_service.h"
#include "services/recents/recent_hymns_store.h"
#include "services/recents/recent_letters_store.h"
#include "services/recents/recent_lexemes_store.h"
#include "services/session/user_session.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;

namespace {

// The lambdas from keys() capture this, so a FakeUser must outlive the stores built from it and
// must not move. They read ns when called, which is why a later change of ns reaches an existing
// store.
struct FakeUser {
    QString ns = QStringLiteral("user_1");
    test::TempPreferences *prefs = nullptr;
    UserKeys keys()
    {
        // Base and namespace are joined by an underscore, as in "recent_hymns_user_1".
        return UserKeys{[this]() -> PreferenceStore & { return prefs->store(); }, [this] { return ns; },
                        [this](const QString &base) { return base + QLatin1Char('_') + ns; }};
    }
};

} // namespace

class RecentListsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Elements that are not strings are dropped and the rest keep their order. Text that is no
    // array, is cut off or is empty gives an empty list, not an error.
    void decodeNeverFails_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("mixed") << QStringLiteral(R"(["a",3,null,"b"])") << QStringList{"a", "b"};
        QTest::newRow("object") << QStringLiteral(R"({"a":1})") << QStringList{};
        QTest::newRow("malformed") << QStringLiteral(R"(["a")") << QStringList{};
        QTest::newRow("empty") << QString() << QStringList{};
    }
    void decodeNeverFails()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        QCOMPARE(RecentIdsStore::_decode(text), ids);
    }

    void hymnsRewriteAndNotifyEveryTime()
    {
        test::TempPreferences prefs;
        FakeUser user{.prefs = &prefs};
        RecentHymnsStore store(user.keys());
        QSignalSpy spy(&store, &RecentIdsStore::changed);
        for (int i = 0; i < 3; ++i)
            store.record(QStringLiteral("a"));
        QCOMPARE(store.ids(), QStringList{"a"});
        // One signal for the load and three for the records, although the last two leave the list
        // as it was.
        QCOMPARE(spy.count(), 4); // the first record loads first
        // An empty id is ignored: nothing is added and nothing is signalled.
        store.record(QString());
        QCOMPARE(spy.count(), 4);
        for (int i = 1; i <= 13; ++i)
            store.record(QString::number(i));
        // "a" and the 13 numbers make 14 ids, newest first. The limit of 12 keeps 13 down to 2 and
        // drops 1 and "a".
        QCOMPARE(store.ids().size(), 12);
        QCOMPARE(store.ids().first(), QStringLiteral("13"));
        QCOMPARE(store.ids().last(), QStringLiteral("2"));
        QCOMPARE(prefs.store().getString("recent_hymns_user_1"), json::dump(Json(store.ids())));
    }

    void lexemesSkipTheFirstAndLoadOnce()
    {
        test::TempPreferences prefs;
        FakeUser user{.prefs = &prefs};
        RecentLexemesStore store(user.keys());
        QSignalSpy spy(&store, &RecentIdsStore::changed);
        store.record(QStringLiteral("H430"));
        store.record(QStringLiteral("H430"));
        // The second H430 is already at the front, so this store does nothing, where the hymns
        // store would signal again.
        QCOMPARE(spy.count(), 2); // load, then the first record only
        // Changes the stored text behind the store's back. The user is the same, so initialize
        // keeps the list already loaded.
        prefs.store().setString("recent_lexemes_user_1", R"(["G1"])");
        store.initialize();
        QCOMPARE(store.ids(), QStringList{"H430"});
        for (int i = 0; i < 9; ++i)
            store.record(QStringLiteral("G%1").arg(i));
        // H430 and G0 to G8 make ten ids; the limit of 8 keeps G8 down to G1.
        QCOMPARE(store.ids().size(), 8);
        QCOMPARE(store.ids().last(), QStringLiteral("G1"));
    }

    void lettersMoveToFrontKeepingOrder()
    {
        test::TempPreferences prefs;
        FakeUser user{.prefs = &prefs};
        // The 7 is no string and is left out on loading.
        prefs.store().setString("recent_letters_user_1", R"(["c","b","a",7])");
        RecentLettersStore store(user.keys());
        store.initialize();
        QCOMPARE(store.ids(), (QStringList{"c", "b", "a"}));
        // Attached after the load, so only the two records below are counted.
        QSignalSpy spy(&store, &RecentIdsStore::changed);
        // The id moves from the end to the front without a duplicate, while c and b keep their
        // order. Recording it again changes nothing but still signals.
        store.record(QStringLiteral("a"));
        QCOMPARE(store.ids(), (QStringList{"a", "c", "b"}));
        store.record(QStringLiteral("a"));
        QCOMPARE(spy.count(), 2);
    }

    // A list loaded for one user is never shown to, or saved under, another.
    void changeOfUserReloads()
    {
        test::TempPreferences prefs;
        FakeUser user{.prefs = &prefs};
        prefs.store().setString("recent_lexemes_user_b", R"(["G2"])");
        RecentLexemesStore store(user.keys());
        store.record(QStringLiteral("H1"));
        user.ns = QStringLiteral("user_b");
        // ids() itself notices the new namespace and reloads; no initialize comes between.
        QCOMPARE(store.ids(), QStringList{"G2"});
        store.record(QStringLiteral("H1"));
        QCOMPARE(prefs.store().getString("recent_lexemes_user_b"), QStringLiteral(R"(["H1","G2"])"));
        // The first user's list is untouched by what was recorded after the change.
        QCOMPARE(prefs.store().getString("recent_lexemes_user_1"), QStringLiteral(R"(["H1"])"));

        user.ns = QStringLiteral("user_c");
        QSignalSpy spy(&store, &RecentIdsStore::changed);
        store.initialize(); // loads once per user, not once per process
        // The load is signalled even though this user has nothing stored.
        QCOMPARE(spy.count(), 1);
        QVERIFY(store.ids().isEmpty());
    }

    // An integer under the key reads as an empty list, and the store can still record afterwards.
    void storedValueOfAnotherKindReadsEmpty()
    {
        test::TempPreferences prefs;
        FakeUser user{.prefs = &prefs};
        prefs.store().setInt("recent_hymns_user_1", 5);
        RecentHymnsStore store(user.keys());
        store.initialize();
        QVERIFY(store.ids().isEmpty());
        store.record(QStringLiteral("x"));
        QCOMPARE(store.ids(), QStringList{"x"});
    }

    // Missing keys take defaults, while a key with the wrong type throws: the text "3" is not
    // converted to a number.
    void readingProgressDefaultsAndRoute()
    {
        const auto p = ReadingProgress::fromJson(json::parseObject(QByteArray("{}")));
        QCOMPARE(p.bookId, QStringLiteral("genesis"));
        QCOMPARE(p.chapter, 1);
        QCOMPARE(p.translationId, QStringLiteral("kjv"));
        QVERIFY(!p.verse);
        QCOMPARE(p.updatedAt, 0);
        QCOMPARE(p.routeLocation(), QStringLiteral("/bible?book=genesis&chapter=1&translation=kjv"));
        // The fields are translation, book, chapter, verse and update time. The route starts with
        // the book instead and leaves the time out.
        ReadingProgress withVerse{QStringLiteral("web"), QStringLiteral("john"), 3, 16, 5};
        QCOMPARE(withVerse.routeLocation(), QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=web"));
        // An absent verse is written as an explicit null here, but is omitted from the route.
        QCOMPARE(json::dump(p.toJson()),
                 QStringLiteral(R"({"translationId":"kjv","bookId":"genesis","chapter":1,"verse":null,"updatedAt":0})"));
        QCOMPARE(ReadingProgress::fromJson(withVerse.toJson()), withVerse);
        QVERIFY_THROWS_EXCEPTION(JsonError,
                                 (void)ReadingProgress::fromJson(json::parseObject(QByteArray(R"({"chapter":"3"})"))));
    }

    void readingProgressIsSavedAndLoadedPerUser()
    {
        test::TempPreferences prefs;
        FakeUser user{QStringLiteral("user_a"), &prefs};
        const ReadingProgressService service(user.keys());
        QVERIFY(!service.load());
        // Empty stored text counts as nothing saved, unlike the malformed text further down, which
        // throws.
        prefs.store().setString(QStringLiteral("reading_progress_user_a"), QString());
        QVERIFY(!service.load());

        // Taken before saving, so the stored time can be equal to it but not earlier.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        // save takes the book first and the translation third, unlike the field order of
        // ReadingProgress.
        service.save(QStringLiteral("psalms"), 118, QStringLiteral("web"), std::nullopt);
        const auto stored = prefs.store().getString(QStringLiteral("reading_progress_user_a"));
        QVERIFY(stored && stored->contains(QLatin1String(R"("verse":null)")));
        const auto loaded = service.load();
        QVERIFY(loaded);
        QCOMPARE(loaded->bookId, QStringLiteral("psalms"));
        QCOMPARE(loaded->chapter, 118);
        QCOMPARE(loaded->translationId, QStringLiteral("web"));
        QVERIFY(!loaded->verse);
        QVERIFY(loaded->updatedAt >= before);

        user.ns = QStringLiteral("user_b");
        QVERIFY(!service.load());
        // Broken progress is reported by an exception, both for a wrong type and for unfinished
        // JSON; the id lists would read as empty.
        prefs.store().setString(QStringLiteral("reading_progress_user_b"), QStringLiteral(R"({"chapter":"3"})"));
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)service.load());
        prefs.store().setString(QStringLiteral("reading_progress_user_b"), QStringLiteral("{"));
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)service.load());
    }

    void routeValuesCannotAddKeys()
    {
        ReadingProgress odd{QStringLiteral("kjv&verse=9"), QStringLiteral("song of songs"), 2, std::nullopt, 0};
        // With & and = encoded, "verse=9" stays inside the translation value and no verse key
        // appears.
        QCOMPARE(odd.routeLocation(), QStringLiteral("/bible?book=song+of+songs&chapter=2&translation=kjv%26verse%3D9"));
    }

    void processStoresUseTheSessionNamespace()
    {
        test::TempPreferences prefs;
        // Without a user id the namespace is "user_1", as the key below shows.
        UserSession::setFromSupabaseUserId(std::nullopt);
        RecentLettersStore::instance().record(QStringLiteral("ignatius-romans"));
        QCOMPARE(prefs.store().getString(QStringLiteral("recent_letters_user_1")),
                 std::optional<QString>(QStringLiteral(R"(["ignatius-romans"])")));
        UserSession::setFromSupabaseUserId(QStringLiteral("u9"));
        QVERIFY(RecentLettersStore::instance().ids().isEmpty());
        // The session is process-wide, so it is put back for the tests that run later.
        UserSession::setFromSupabaseUserId(std::nullopt);
    }
};

LECTORIO_TEST(RecentListsTest)
#include "recent_lists_test.moc"
