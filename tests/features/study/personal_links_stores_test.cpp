/*
 * Exercises the stores for personal hymn links, letter links and letter section topics, through
 * temporary preferences and, in one test, a row-sync backend. The usual path is to initialize a
 * store, change it, and check the result in the store itself, in a second store, in the raw
 * preference JSON or in a synced row. The current user is global state and its namespace is part
 * of every preference key, so a test creates TempPreferences before its stores and cleanup()
 * resets the user afterwards. The last test hands the three stores to the session lifecycle and
 * switches the user under them.
 */
#include "bootstrap/user_session_lifecycle.h"
#include "services/study/personal_links/personal_hymn_refs_store.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "services/study/personal_links/personal_letter_topics_store.h"
#include "services/session/user_session.h"
#include "support/row_sync_backend.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The numbers run start chapter, start verse, end chapter, end verse: 3, 16, 4, 2 means 3:16 to
// 4:2.
PersonalVerseSpan linkSpan(const char *book, int cs, int vs, int ce, int ve)
{
    return {QString::fromLatin1(book), cs, vs, ce, ve};
}

// Reads the raw text a store saved, under the base key, an underscore and the namespace. A missing
// key gives an empty string, which json::parse would reject.
QString storedLinksUnder(TempPreferences &prefs, const QString &base, const QString &ns = QStringLiteral("user_1"))
{
    return prefs.store().getString(base + QLatin1Char('_') + ns).value_or(QString());
}

// Builds a complete, readable record for Psalm 23:1 to 6. Only the id and hymn vary, so two
// records in one list need different hymns to avoid being overlapping links of the same one.
Json storedHymnRecord(const char *id, const char *hymn)
{
    return Json{{"id", id},        {"hymnId", hymn},    {"bookId", "psalms"},
                {"chapterStart", 23}, {"verseStart", 1}, {"chapterEnd", 23},
                {"verseEnd", 6},      {"createdAt", "2026-05-01T10:00:00.000"}};
}

} // namespace

class PersonalLinksStoresTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function and data row, even a failed one, so a user set
    // by one test doesn't carry over into the next.
    void cleanup() { UserSession::setFromSupabaseUserId(std::nullopt); }

    void hymnLinksRefuseOverlapsAndTouches()
    {
        TempPreferences prefs;
        PersonalHymnRefsStore store;
        runWithin(store.initialize(), 5s);
        const auto first = runWithin(store.add(QStringLiteral("h1"), linkSpan("psalms", 23, 1, 23, 4)), 5s);
        QVERIFY(first);
        QVERIFY(first->id.startsWith(QStringLiteral("phr_")));
        // Verse 4 is in both ranges, and one shared verse is enough for a refusal, which comes
        // back as an empty result. The next range starts at verse 5 and is accepted, so direct
        // neighbours are fine.
        QVERIFY(!runWithin(store.add(QStringLiteral("h1"), linkSpan("psalms", 23, 4, 23, 6)), 5s));
        QVERIFY(runWithin(store.add(QStringLiteral("h1"), linkSpan("psalms", 23, 5, 23, 6)), 5s));
        // The same range for another hymn is its own link.
        QVERIFY(runWithin(store.add(QStringLiteral("h2"), linkSpan("psalms", 23, 1, 23, 4)), 5s));
        QCOMPARE(store.refs().size(), 3);
        // Verse 4 lies in the 1 to 4 links of h1 and h2 but not in h1's 5 to 6, hence two of the
        // three.
        QCOMPARE(store.forVerse(QStringLiteral("psalms"), 23, 4).size(), 2);

        // A second store on the same preferences proves that the links were saved, with equal
        // fields and in the same order.
        PersonalHymnRefsStore reread;
        runWithin(reread.initialize(), 5s);
        QCOMPARE(reread.refs(), store.refs());
    }

    void rangesAcrossChaptersCoverTheirVerses_data()
    {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<bool>("covered");
        // The link runs from 3:16 to 4:2. 3:20 is covered although 20 is greater than the end
        // verse 2, and 4:1 although 1 is less than the start verse 16: a verse number only counts
        // against the bound of its own chapter.
        QTest::newRow("3:20") << 3 << 20 << true;
        QTest::newRow("4:1") << 4 << 1 << true;
        QTest::newRow("3:16") << 3 << 16 << true;
        QTest::newRow("4:2") << 4 << 2 << true;
        QTest::newRow("4:3") << 4 << 3 << false;
        QTest::newRow("3:15") << 3 << 15 << false;
        QTest::newRow("5:1") << 5 << 1 << false;
    }
    void rangesAcrossChaptersCoverTheirVerses()
    {
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(bool, covered);
        TempPreferences prefs;
        PersonalLetterRefsStore store;
        runWithin(store.initialize(), 5s);
        QVERIFY(runWithin(store.add(QStringLiteral("letter-1"), linkSpan("john", 3, 16, 4, 2)), 5s));
        QCOMPARE(store.forVerse(QStringLiteral("john"), chapter, verse).size(), covered ? 1 : 0);
        // The same chapter and verse in another book must not match, even in the rows where John
        // does.
        QCOMPARE(store.forVerse(QStringLiteral("romans"), chapter, verse).size(), 0);
    }

    void letterLinksBySectionAndRemoval()
    {
        TempPreferences prefs;
        PersonalLetterRefsStore store;
        runWithin(store.initialize(), 5s);
        const auto whole = runWithin(store.add(QStringLiteral("l1"), linkSpan("romans", 8, 28, 8, 30)), 5s);
        // Same letter and same verses, yet accepted: a link to a section doesn't collide with a
        // link to the whole letter. Within s2 the rule holds again, so the range sharing 8:30 is
        // refused below.
        const auto section = runWithin(store.add(QStringLiteral("l1"), linkSpan("romans", 8, 28, 8, 30), QStringLiteral("s2"),
                                                 QStringLiteral("Part II")),
                                       5s);
        QVERIFY(whole && section);
        QVERIFY(!runWithin(store.add(QStringLiteral("l1"), linkSpan("romans", 8, 30, 8, 31), QStringLiteral("s2")), 5s));
        QCOMPARE(store.forLetter(QStringLiteral("l1")).size(), 2);
        QVERIFY(section->id.startsWith(QStringLiteral("plr_")));
        QVERIFY(whole->id != section->id);
        const Json stored = json::parse(storedLinksUnder(prefs, PersonalLetterRefsStore::kKey));
        // A link to the whole letter leaves the sectionId key out of the JSON altogether rather
        // than writing null.
        QVERIFY(!stored.at(0).contains("sectionId"));
        QCOMPARE(stored.at(1).at("sectionLabel").get<std::string>(), std::string("Part II"));

        // Created after the adds, so the spy counts only what the removals emit.
        QSignalSpy changes(&store, &PersonalLetterRefsStore::changed);
        const QString before = storedLinksUnder(prefs, PersonalLetterRefsStore::kKey);
        // The marker replaces the saved text without the store knowing. If removing an unknown id
        // wrote the list out again, the marker would be gone, so this catches a needless save that
        // the signal count alone would miss.
        prefs.store().setString(PersonalLetterRefsStore::kKey + QStringLiteral("_user_1"), QStringLiteral("[\"marker\"]"));
        runWithin(store.remove(QStringLiteral("plr_unknown")), 5s);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(storedLinksUnder(prefs, PersonalLetterRefsStore::kKey), QStringLiteral("[\"marker\"]"));
        // Puts the real list back before the removal that is meant to succeed.
        prefs.store().setString(PersonalLetterRefsStore::kKey + QStringLiteral("_user_1"), before);

        runWithin(store.remove(whole->id), 5s);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(store.refs().size(), 1);
        QCOMPARE(store.refs().first().id, section->id);
    }

    void unreadableRecordsAreSkippedAndKept()
    {
        TempPreferences prefs;
        // Two good records with two bad ones among them: an object with a numeric hymnId and
        // missing fields, and a bare string. The good record after the first bad one shows that
        // reading goes on past it.
        const Json list = Json::array({storedHymnRecord("phr_a", "h1"), Json{{"id", "phr_bad"}, {"hymnId", 7}},
                                       storedHymnRecord("phr_c", "h2"), "not a record"});
        const QString text = json::dump(list);
        prefs.store().setString(PersonalHymnRefsStore::kKey + QStringLiteral("_user_1"), text);
        PersonalHymnRefsStore store;
        runWithin(store.initialize(), 5s);
        QCOMPARE(store.refs().size(), 2);
        QCOMPARE(store.refs().last().id, QStringLiteral("phr_c"));
        // The copy under the _unreadable key is the entire original text, good records included,
        // not just the entries that failed.
        QCOMPARE(prefs.store().getString(PersonalHymnRefsStore::kKey + QStringLiteral("_user_1_unreadable")),
                 std::optional<QString>(text));
        // The next add keeps both readable links.
        QVERIFY(runWithin(store.add(QStringLiteral("h3"), linkSpan("psalms", 1, 1, 1, 2)), 5s));
        // Two readable links plus the new one make three, so the bad entries are no longer in the
        // main list after a save.
        QCOMPARE(json::parse(storedLinksUnder(prefs, PersonalHymnRefsStore::kKey)).size(), 3u);

        // Here the whole text fails to parse rather than single entries. The store starts empty
        // and the text is still copied aside.
        prefs.store().setString(PersonalLetterTopicsStore::kKey + QStringLiteral("_user_1"), QStringLiteral("{broken"));
        PersonalLetterTopicsStore topics;
        runWithin(topics.initialize(), 5s);
        QVERIFY(topics.records().isEmpty());
        QCOMPARE(prefs.store().getString(PersonalLetterTopicsStore::kKey + QStringLiteral("_user_1_unreadable")),
                 std::optional<QString>(QStringLiteral("{broken")));
    }

    void letterSectionTopics()
    {
        TempPreferences prefs;
        PersonalLetterTopicsStore store;
        runWithin(store.initialize(), 5s);
        QSignalSpy changes(&store, &PersonalLetterTopicsStore::changed);
        runWithin(store.add(QStringLiteral("l1"), QStringLiteral("s1"), QStringLiteral("Opening"), QStringLiteral("t1")), 5s);
        runWithin(store.add(QStringLiteral("l1"), QStringLiteral("s1"), std::nullopt, QStringLiteral("t1")), 5s);
        runWithin(store.add(QStringLiteral("l1"), QStringLiteral("s1"), std::nullopt, QStringLiteral("t2")), 5s);
        runWithin(store.add(QStringLiteral("l1"), QStringLiteral("s2"), std::nullopt, QStringLiteral("t1")), 5s);
        // Four adds but three signals: the second repeats letter, section and topic and counts as
        // a duplicate, even though its label differs.
        QCOMPARE(changes.size(), 3);
        QVERIFY(store.has(QStringLiteral("l1"), QStringLiteral("s1"), QStringLiteral("t2")));
        // The t1 added under s2 doesn't show here; topics are looked up by letter and section
        // together, in the order they were added.
        QCOMPARE(store.topicIdsForAnchor(QStringLiteral("l1"), QStringLiteral("s1")), (QStringList{"t1", "t2"}));
        QVERIFY(store.records().first().id.startsWith(QStringLiteral("plt_")));
        // Removing a topic that was never linked emits nothing, so the count stays at three.
        runWithin(store.remove(QStringLiteral("l1"), QStringLiteral("s1"), QStringLiteral("t9")), 5s);
        QCOMPARE(changes.size(), 3);
        runWithin(store.remove(QStringLiteral("l1"), QStringLiteral("s1"), QStringLiteral("t1")), 5s);
        QCOMPARE(store.topicIdsForAnchor(QStringLiteral("l1"), QStringLiteral("s1")), QStringList{"t2"});
        PersonalLetterTopicsStore reread;
        runWithin(reread.initialize(), 5s);
        QCOMPARE(reread.records(), store.records());
    }

    // Adds and removals reach the synced rows; a row from another device joins the list.
    void linksSyncThroughTheRows()
    {
        TempPreferences prefs;
        RowSyncBackend backend;
        // Signs in before any store is created, so that the links below belong to the signed-in
        // user from the start.
        backend.signIn(QStringLiteral("linker@example.org"));
        PersonalLetterRefsStore letters;
        runWithin(letters.initialize(), 5s);
        const auto link = runWithin(letters.add(QStringLiteral("l1"), linkSpan("romans", 8, 28, 8, 28)), 5s);
        QVERIFY(link);
        // The row may arrive after add() has returned, so the test polls for it instead of
        // checking once.
        QTRY_VERIFY_WITH_TIMEOUT(backend.row(PersonalLetterRefsStore::kCollection, link->id).has_value(), 5000);
        // Parsing the row's data must give back an equal link, which shows that no field is lost
        // on the way to the backend.
        QCOMPARE(PersonalLetterRef::fromJson(backend.row(PersonalLetterRefsStore::kCollection, link->id)->data), *link);
        runWithin(letters.remove(link->id), 5s);
        // A removal keeps the row and marks it with deletedAt. The row is therefore still there to
        // be dereferenced.
        QTRY_VERIFY_WITH_TIMEOUT(backend.row(PersonalLetterRefsStore::kCollection, link->id)->deletedAt.has_value(), 5000);

        Json other = storedHymnRecord("phr_elsewhere", "h9");
        // Writes the row directly through UserRowSync, past any hymn store, so the store created
        // next can only learn of it through the sync.
        runWithin(UserRowSync::upsert(PersonalHymnRefsStore::kCollection, other, QStringLiteral("phr_elsewhere"),
                                      QDateTime::currentDateTime()),
                  5s);
        PersonalHymnRefsStore hymns;
        runWithin(hymns.initialize(), 5s);
        QTRY_COMPARE_WITH_TIMEOUT(hymns.refs().size(), 1, 5000);
        QCOMPARE(hymns.refs().first().id, QStringLiteral("phr_elsewhere"));
        // The link that came in is saved locally too. The namespace is passed explicitly because
        // the helper's default, user_1, can't be assumed after a sign-in.
        QCOMPARE(json::parse(storedLinksUnder(prefs, PersonalHymnRefsStore::kKey, UserSession::currentNamespace())).size(), 1u);
    }

    // The session lifecycle reloads all three stores for the new user. (A
    // guest's links would be merged into the account's; one user's never are.)
    void aUserChangeShowsOnlyTheNewUsersLinks()
    {
        TempPreferences prefs;
        // The first user has to be set before the stores initialize and add, or the links would
        // land in another namespace.
        UserSession::setFromSupabaseUserId(QStringLiteral("u1"));
        PersonalHymnRefsStore hymns;
        PersonalLetterRefsStore letters;
        PersonalLetterTopicsStore topics;
        runWithin(hymns.initialize(), 5s);
        runWithin(letters.initialize(), 5s);
        runWithin(topics.initialize(), 5s);
        QVERIFY(runWithin(hymns.add(QStringLiteral("h-one"), linkSpan("psalms", 23, 1, 23, 2)), 5s));
        QVERIFY(runWithin(letters.add(QStringLiteral("l-one"), linkSpan("john", 1, 1, 1, 2)), 5s));
        runWithin(topics.add(QStringLiteral("l-one"), QStringLiteral("s1"), std::nullopt, QStringLiteral("t-one")), 5s);

        const QString ns = QStringLiteral("user_u2");
        // The second user's data is written straight to the preferences while u1 is still current,
        // ready for the reload to find. Letters get an empty list, so any letter link seen after
        // the switch would be one left over from u1.
        prefs.store().setString(PersonalHymnRefsStore::kKey + QLatin1Char('_') + ns,
                                json::dump(Json::array({storedHymnRecord("phr_two", "h-two")})));
        prefs.store().setString(PersonalLetterRefsStore::kKey + QLatin1Char('_') + ns, QStringLiteral("[]"));
        prefs.store().setString(
                PersonalLetterTopicsStore::kKey + QLatin1Char('_') + ns,
                json::dump(Json::array({Json{{"id", "plt_two"}, {"letterId", "l-two"}, {"sectionId", "s9"},
                                             {"topicId", "t-two"}, {"createdAt", "2026-05-01T10:00:00.000"}}})));

        // Starts from the default steps, so the reload of the link stores is the one the lifecycle
        // normally runs. The asset, study and widget steps become no-ops and the syncs are
        // cleared, all before the lifecycle is built from them.
        UserSessionLifecycle::Steps steps = UserSessionLifecycle::defaultSteps();
        steps.checkAssetPacks = [](SessionLifecycleStores) {};
        steps.reloadStudy = [](SessionLifecycleStores) -> QCoro::Task<> { co_return; };
        steps.repushWidget = [](SessionLifecycleStores) -> QCoro::Task<> { co_return; };
        steps.syncs.clear();
        UserSessionLifecycle lifecycle(
                {.personalHymnRefs = &hymns, .personalLetterRefs = &letters, .personalLetterTopics = &topics}, steps);
        // The switch is only queued here and runs on the event loop, so the checks have to wait
        // until the lifecycle is idle.
        lifecycle.enqueue(QStringLiteral("u2"));
        QTRY_VERIFY_WITH_TIMEOUT(lifecycle.isIdle(), 10000);
        QCOMPARE(UserSession::currentNamespace(), ns);
        // These are the same store objects that held u1's links. One hymn link, h-two, means that
        // the reload replaced the list instead of adding to it.
        QCOMPARE(hymns.refs().size(), 1);
        QCOMPARE(hymns.refs().first().hymnId, QStringLiteral("h-two"));
        QVERIFY(letters.refs().isEmpty());
        // The seeded record has no section label and still loads, so that field is optional.
        QCOMPARE(topics.topicIdsForAnchor(QStringLiteral("l-two"), QStringLiteral("s9")), QStringList{"t-two"});
        QVERIFY(!topics.has(QStringLiteral("l-one"), QStringLiteral("s1"), QStringLiteral("t-one")));
    }
};

LECTORIO_TEST(PersonalLinksStoresTest)
#include "personal_links_stores_test.moc"
