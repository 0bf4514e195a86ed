/*
 * Checks what a sign-in does when the account and a guest on this device both hold data. Small
 * device wrappers give unlike stores the same steps (load, make, holds, idle), and tables of kinds
 * feed them to the test slots by index. A slot makes the account's item on one device and the
 * guest's on a second, signs in there, then looks at the store, at the server or another device,
 * and at the state after a restart. The session is shared by the process, so signing out must come
 * before guest work, and the namespace migration before the account's load.
 */
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/journal/application/journal_store.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/review/application/review_store.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "services/ai_chat/ai_chat_conversations_sync.h"
#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"
#include "services/session/user_session.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/study/personal_links/personal_hymn_refs_store.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "services/sync/user_row_sync_refresh.h"
#include "study_sync_fixture.h"
#include "support/row_sync_backend.h"
#include "support/run_task.h"
#include "support/scoped_env.h"
#include "support/state_wait.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The sign-ins below share this address, which is what makes separate devices belong to one
// account.
const QString kEmail = QStringLiteral("keeper@example.org");

// What the user made on one side: on the account (another device) or as a guest here.
enum class Side { Account, Guest };

// One synced kind on one device: its store over that device's preferences.
class KindDevice {
public:
    // Devices are owned and destroyed through a pointer to this base, so the destructor has to be
    // virtual for the store inside to be torn down.
    virtual ~KindDevice() = default;
    // Loads the current user's copy, which starts the store's own sync.
    virtual QCoro::Task<> load() = 0;
    // True once the store has no sync work left. A kind that doesn't override this reports idle at
    // once, so waiting on it proves nothing about its pushes; the tests therefore also poll the
    // server's rows with a timeout.
    [[nodiscard]] virtual bool idle() const { return true; }
    // The user changes the item of `side` through the store.
    virtual QCoro::Task<> make(Side side) = 0;
    // Looks at the store's memory as it is now, with no loading or waiting. A caller that expects
    // the result of a pull has to poll it.
    [[nodiscard]] virtual bool holds(Side side) const = 0;
};

// What the tests need to run one kind: how to make a device for it, and where its rows are found
// on the server. A kind with its own table leaves `collection` empty and fills in `ownTable` and
// `table`.
struct SyncedKind {
    QString collection;
    std::function<std::unique_ptr<KindDevice>(PreferenceStore &)> device;
    // The account's rows of a kind with a table of its own; none reads the collection of user_synced_rows.
    std::function<QList<SyncedRow>()> ownTable = {};
    // Compared with the request paths the server sees, so it must name the table the kind really
    // uses, even where `ownTable` does the reading. A wrong name would leave the list of requests
    // empty and time the test out.
    QString table = QStringLiteral("user_synced_rows");
};

// Fixed times keep the stamps the same from run to run. They serve the tests where each side makes
// an item of its own; items held by both sides take their times from sharedChangeTime, where
// either side can be the later one.
QDateTime kindClock(Side side)
{
    // The guest's change is the later one: no rule may let the older account's copy replace it.
    return QDateTime(QDate(2027, 1, 3), side == Side::Account ? QTime(9, 0) : QTime(10, 0));
}

// Finishes one John chapter per side, chapter 4 for the account and 5 for the guest, so the two
// results are separate items and a merge has to keep both.
class TriviaDevice final : public KindDevice {
public:
    // The clock lambda reads `_now` when the store asks for the time, not when the store is built.
    // `_now` is declared before `_store` so that it exists before the store and outlives it.
    explicit TriviaDevice(PreferenceStore &prefs)
        : _store(&prefs, [this] { return _now; }, [](QString) -> QCoro::Task<bool> { co_return true; })
    {
    }
    QCoro::Task<> load() override { co_await _store.initialize(); }
    bool idle() const override { return !_store.hasPendingRemoteWork(); }
    QCoro::Task<> make(Side side) override
    {
        // The time has to be set before the store is called, because the store stamps the change
        // from this clock. Until the first make() `_now` is an invalid QDateTime.
        _now = kindClock(side);
        co_await _store.completeChapter(QStringLiteral("jhn"), chapter(side), 4, 5);
    }
    // A chapter without a finished round has no runs, so a count above zero is enough to show that
    // this side's round is here.
    bool holds(Side side) const override { return _store.resultFor(QStringLiteral("jhn"), chapter(side)).runs > 0; }
    static int chapter(Side side) { return side == Side::Account ? 4 : 5; }

private:
    QDateTime _now;
    TriviaProgressStore _store;
};

// Advances a different path for each side. It is built like TriviaDevice, with a settable clock
// and a callback that reports success at once.
class PathDevice final : public KindDevice {
public:
    explicit PathDevice(PreferenceStore &prefs)
        : _store(&prefs, [this] { return _now; }, [](QString) -> QCoro::Task<bool> { co_return true; })
    {
    }
    QCoro::Task<> load() override { co_await _store.initialize(); }
    bool idle() const override { return !_store.hasPendingRemoteWork(); }
    QCoro::Task<> make(Side side) override
    {
        _now = kindClock(side);
        co_await _store.advance(key(side), 2, 3, 10);
    }
    // The 3 is the question that make() passes to advance(), so this tells a path that was really
    // advanced from one still at its default.
    bool holds(Side side) const override { return _store.progressFor(key(side)).question == 3; }
    static QString key(Side side) { return side == Side::Account ? QStringLiteral("gospels:1") : QStringLiteral("gospels:2"); }

private:
    QDateTime _now;
    PathProgressStore _store;
};

// Grades a different card for each side. Any stored state counts as holding the card;
// SharedReviewDevice is the one that looks at the grade itself.
class ReviewDevice final : public KindDevice {
public:
    explicit ReviewDevice(PreferenceStore &prefs) : _store(&prefs, [this] { return _now; }) {}
    QCoro::Task<> load() override { co_await _store.initialize(); }
    bool idle() const override { return !_store.hasPendingRemoteWork(); }
    QCoro::Task<> make(Side side) override
    {
        _now = kindClock(side);
        co_await _store.grade(card(side), true);
    }
    bool holds(Side side) const override { return _store.stateOf(card(side)).has_value(); }
    static QString card(Side side) { return side == Side::Account ? QStringLiteral("lexicon:G2316") : QStringLiteral("lexicon:H430"); }

private:
    QDateTime _now;
    ReviewStore _store;
};

// Has no clock and no idle() of its own, since the bookmark calls used here take no time and the
// wrapper asks the store for no pending work.
class BookmarkDevice final : public KindDevice {
public:
    explicit BookmarkDevice(PreferenceStore &prefs) : _store(&prefs) {}
    QCoro::Task<> load() override { co_await _store.reload(); }
    // This is a toggle, so it must run once per side and namespace: a second call for the same
    // section would take the bookmark away again.
    QCoro::Task<> make(Side side) override { co_await _store.toggleBookmark(QStringLiteral("westminster"), section(side)); }
    bool holds(Side side) const override { return _store.isBookmarked(QStringLiteral("westminster"), section(side)); }
    static QString section(Side side) { return side == Side::Account ? QStringLiteral("1") : QStringLiteral("2"); }

private:
    ConfessionReaderStore _store;
};

// The store is built without the preferences passed in; the parameter is there so that deviceOf
// can construct this device like the others.
class JournalDevice final : public KindDevice {
public:
    explicit JournalDevice(PreferenceStore &) {}
    QCoro::Task<> load() override { co_await _store.load(); }
    QCoro::Task<> make(Side side) override
    {
        JournalEntry entry;
        entry.id = entryId(side);
        entry.kind = JournalEntryKind::note;
        entry.title = QStringLiteral("Entry ") + entry.id;
        // Both times come from kindClock through MicroDateTime and are equal, as for an entry that
        // was written once and not edited since.
        entry.createdAt = MicroDateTime::localAt(kindClock(side).date(), kindClock(side).time());
        entry.updatedAt = entry.createdAt;
        co_await _store.addEntry(entry);
    }
    bool holds(Side side) const override { return _store.byId(entryId(side)).has_value(); }
    static QString entryId(Side side) { return side == Side::Account ? QStringLiteral("entry-account") : QStringLiteral("entry-guest"); }

private:
    JournalStore _store;
};

// A store of links from a hymn or a letter to Psalm 23 or Romans 8.
template <typename Store, typename Ref, QString Ref::*Target> class LinkDevice final : public KindDevice {
public:
    explicit LinkDevice(PreferenceStore &) {}
    QCoro::Task<> load() override { co_await _store.reload(); }
    QCoro::Task<> make(Side side) override { co_await _store.add(target(side), PersonalVerseSpan{QStringLiteral("rom"), 8, 28, 8, 28}); }
    bool holds(Side side) const override
    {
        // `Target` is a pointer to the member that names the linked item, which lets one template
        // serve hymnId and letterId alike. The verse span is the same on both sides, so the item's
        // id is what tells them apart.
        return std::any_of(_store.refs().begin(), _store.refs().end(), [&](const Ref &ref) { return ref.*Target == target(side); });
    }
    static QString target(Side side) { return side == Side::Account ? QStringLiteral("item-3") : QStringLiteral("item-5"); }

private:
    Store _store;
};
using HymnLinkDevice = LinkDevice<PersonalHymnRefsStore, PersonalHymnRef, &PersonalHymnRef::hymnId>;
using LetterLinkDevice = LinkDevice<PersonalLetterRefsStore, PersonalLetterRef, &PersonalLetterRef::letterId>;

// Saves an analysis of a John chapter, 3 for the account and 6 for the guest. The chapter sits in
// the entry's first reference, which is where holds() looks for it.
class SavedAnalysisDevice final : public KindDevice {
public:
    explicit SavedAnalysisDevice(PreferenceStore &prefs) : _store(&prefs) {}
    QCoro::Task<> load() override { co_await _store.ensureLoaded(); }
    QCoro::Task<> make(Side side) override
    {
        AnalysisActivityEntry entry;
        entry.kind = QStringLiteral("passage");
        entry.refs = {AnalysisActivityRef{QStringLiteral("jhn"), QStringLiteral("John"), chapter(side), 1, std::nullopt}};
        entry.at = kindClock(side);
        co_await _store.recordSaved(entry);
    }
    bool holds(Side side) const override
    {
        // Entries without references are skipped before first() is called, because QList::first()
        // must not be used on an empty list.
        for (const AnalysisActivityEntry &entry : _store.saved())
            if (!entry.refs.isEmpty() && entry.refs.first().c == chapter(side))
                return true;
        return false;
    }
    static int chapter(Side side) { return side == Side::Account ? 3 : 6; }

private:
    AnalysisActivityStore _store;
};

// The live rows of a table of the user's own, by `idColumn`, with `dataColumn` as their data.
QList<SyncedRow> ownRows(const QString &table, const char *idColumn, const char *dataColumn)
{
    BackendClient &client = SupabaseService::instance().client();
    // The query is limited to the signed-in user's rows, so it has to run while a session exists.
    // It goes through the same client as the stores, which means a request observer sees it too.
    const Json rows = runWithin(
        client.from(table).select().eq(QStringLiteral("user_id"), client.auth().currentUserId()).execute(), 15s);
    QList<SyncedRow> out;
    // A table without a deleted_at column counts all its rows as live, while one that has the
    // column drops the rows where it is set. A soft-deleted account row therefore shows up in the
    // tests as a missing row.
    for (const Json &row : rows)
        if (!row.contains("deleted_at") || row["deleted_at"].is_null())
            out.append(SyncedRow{json::toQString(row[idColumn]), Json{{dataColumn, row[dataColumn]}}, {}, std::nullopt});
    return out;
}

// Given to the conversations sync as its source of a device id. It is a coroutine because the sync
// awaits the id, and it returns one fixed value for all the devices built here.
QCoro::Task<QString> conversationDeviceId()
{
    co_return QStringLiteral("table-device");
}

// An assistant conversation, titled by its first question.
class ConversationDevice final : public KindDevice {
public:
    // The sync is a separate object that has to be attached to the store before anything is loaded
    // or changed. `_store` is declared first, so the sync is destroyed before the store it points
    // to.
    explicit ConversationDevice(PreferenceStore &prefs)
        : _store(prefs), _sync([] { return &SupabaseService::instance().client(); }, conversationDeviceId)
    {
        _sync.attach(&_store);
    }
    QCoro::Task<> load() override
    {
        co_await _store.reload();
        // The pull is started by hand after the local copy is in, since here the sync isn't part
        // of the store. Awaiting it means the merge has ended when load() returns.
        co_await _sync.pullAndMerge();
    }
    bool idle() const override { return !_sync.isPushing(); }
    QCoro::Task<> make(Side side) override
    {
        // Nothing here needs awaiting; the co_return at the end makes the function a coroutine, as
        // the interface asks. The question becomes the conversation's title, and holds() compares
        // that title.
        _store.startConversation();
        _store.appendMessage(AiChatMessage::user(question(side)));
        co_return;
    }
    bool holds(Side side) const override
    {
        const QList<AiChatConversation> all = _store.conversations();
        return std::any_of(all.begin(), all.end(), [&](const AiChatConversation &c) { return c.title == question(side); });
    }
    static QString question(Side side) { return side == Side::Account ? QStringLiteral("What is grace") : QStringLiteral("Who is Ruth"); }

private:
    AiChatConversationsStore _store;
    AiChatConversationsSync _sync;
};

// A scan of `topicId` run on `side`, finding John 3:16 on the account's side and Ruth 1:16 on the guest's.
TopicScanResult scanOf(const QString &topicId, Side side)
{
    return TopicScanResult{.topicId = topicId, .topicName = topicId, .definition = QStringLiteral("Favour"),
                           .scopeLabel = QStringLiteral("Whole Bible"), .scannedAt = kindClock(side).toMSecsSinceEpoch(),
                           .verses = {TopicScanVerse{.bookId = side == Side::Account ? QStringLiteral("john") : QStringLiteral("ruth"),
                                                     .chapter = side == Side::Account ? 3 : 1, .verse = 16,
                                                     .attestation = TopicScanAttestation::word, .note = std::nullopt,
                                                     .strength = std::nullopt}},
                           .letters = {}, .hymns = {}};
}

// A topic scan's saved result, one per topic. The store syncs only where the
// program is set up with the account server's address.
class TopicScanDevice final : public KindDevice {
public:
    // The address is taken from the client when the device is built, so the test backend has to be
    // set up first. `_server` is declared before `_store`, which puts the variable in place before
    // the store is constructed and keeps it until the store is gone.
    explicit TopicScanDevice(PreferenceStore &)
        : _server("SUPABASE_URL", SupabaseService::instance().client().config().url.toString().toUtf8())
    {
    }
    QCoro::Task<> load() override { co_await _store.reload(); }
    bool idle() const override { return !_store.hasPendingRemoteWork(); }
    QCoro::Task<> make(Side side) override { co_await _store.save(scanOf(topic(side), side), {}); }
    bool holds(Side side) const override
    {
        const std::optional<TopicScanResult> result = _store.resultFor(topic(side));
        return result && !result->verses.isEmpty();
    }
    static QString topic(Side side) { return side == Side::Account ? QStringLiteral("grace") : QStringLiteral("hope"); }
    // Gives a test the store itself, for steps outside the common interface such as removing a
    // scan or saving one for a topic of the test's choosing.
    TopicScanResultsStore &store() { return _store; }

private:
    ScopedEnv _server;
    TopicScanResultsStore _store;
};

// Turns a device type into a factory, so that the table of kinds can hold unlike devices in one
// list. The type needs a constructor that takes a PreferenceStore reference.
template <typename Device> std::function<std::unique_ptr<KindDevice>(PreferenceStore &)> deviceOf()
{
    return [](PreferenceStore &prefs) { return std::make_unique<Device>(prefs); };
}

// The tests pass a row of this list by its index, and both the data slot and the test slot call
// the function anew. The order must therefore be the same on each call. A new kind needs one entry
// here to get all three sign-in cases.
QList<std::pair<const char *, SyncedKind>> syncedRowKinds()
{
    return {
        {"trivia progress", {TriviaProgressStore::kCollection, deviceOf<TriviaDevice>()}},
        {"path progress", {PathProgressStore::kCollection, deviceOf<PathDevice>()}},
        {"quiz reviews", {ReviewStore::kKey, deviceOf<ReviewDevice>()}},
        {"confession bookmarks", {ConfessionReaderStore::kBookmarksCollection, deviceOf<BookmarkDevice>()}},
        {"hymn links", {PersonalHymnRefsStore::kCollection, deviceOf<HymnLinkDevice>()}},
        {"letter links", {PersonalLetterRefsStore::kCollection, deviceOf<LetterLinkDevice>()}},
        {"saved analyses", {QStringLiteral("analysis_saved"), deviceOf<SavedAnalysisDevice>()}},
        {"journal entries",
         {QString(), deviceOf<JournalDevice>(), [] { return ownRows(QStringLiteral("user_journal_entries"), "id", "title"); },
          QStringLiteral("user_journal_entries")}},
        {"assistant conversations",
         {QString(), deviceOf<ConversationDevice>(), [] { return ownRows(QStringLiteral("user_ai_conversations"), "id", "title"); },
          QStringLiteral("user_ai_conversations")}},
        {"topic scans",
         {QString(), deviceOf<TopicScanDevice>(), [] { return ownRows(QStringLiteral("user_topic_scans"), "topic_id", "scanned_at"); },
          QStringLiteral("user_topic_scans")}},
    };
}

// Reads the server, not a store, so it shows what has really been pushed. Kinds with their own
// table come back with one column as their data, and comparing two such reads compares that column
// alone.
QList<SyncedRow> accountRowsOf(RowSyncBackend &backend, const SyncedKind &kind)
{
    return kind.ownTable ? kind.ownTable() : backend.rows(kind.collection);
}

// How this device was used before the user signs in.
enum class Before { Nothing, GuestOnly, GuestAfterAnEarlierSignIn };

// Loads the store and then waits up to 15 seconds for its sync to settle. QVERIFY returns from the
// function it stands in, so a timeout marks the test failed but hands control back to the caller.
void load(KindDevice &device)
{
    runWithin(device.load(), 10s);
    QVERIFY(test::waitForState([&] { return device.idle(); }, 15000));
}

// Ends the client's session and then clears the user from UserSession, which puts later loads and
// changes in the guest's namespace. Both are needed, since the tokens live in one and the
// namespace in the other.
void signOut()
{
    runWithin(SupabaseService::instance().client().auth().signOut(), 15s);
    UserSession::setFromSupabaseUserId(std::nullopt);
}

// A sign-in as the session lifecycle runs it: the namespace, the guest's
// keys, then the store's load (which reads the account and merges).
void signIn(RowSyncBackend &backend, KindDevice &device)
{
    // This comes first because the next line asks for the current namespace, which must already be
    // the account's. The migration then has to finish before the load, or the store would read the
    // account's keys without the guest's work in them.
    backend.signIn(kEmail);
    runWithin(UserSession::migrateAdminNamespaceTo(UserSession::currentNamespace()), 10s);
    load(device);
}

// When `side` changed the item both sides hold: the later side at ten, the other at nine.
QDateTime sharedChangeTime(Side side, Side later) { return QDateTime(QDate(2027, 1, 3), side == later ? QTime(10, 0) : QTime(9, 0)); }

// One item both sides hold (the same chapter, path, card or saved analysis),
// changed on each side at its own time: `later` is the side whose change came last.
class SharedItemDevice : public KindDevice {
public:
    // `later` stays fixed for the device's life, so devices that stand for the same scenario must
    // be made with the same value; otherwise their stamps and expected results would disagree.
    explicit SharedItemDevice(Side later) : _later(later) {}
    // Whatever else the kind's merge keeps of both sides (the best score of either round).
    [[nodiscard]] virtual bool keepsBoth() const { return true; }

protected:
    // With the guest as the later side this gives 10:00 for the guest and 9:00 for the account;
    // with the account as the later side the two swap. The order in which a test calls make()
    // doesn't change, so a merge that goes by arrival and not by time fails in one of the cases.
    [[nodiscard]] QDateTime changedAt(Side side) const { return sharedChangeTime(side, _later); }
    [[nodiscard]] bool isLater(Side side) const { return side == _later; }

private:
    Side _later;
};

// A path or trivia store on the test's clock, whose streak step is always banked.
template <typename Store> class PathsSharedDevice : public SharedItemDevice {
public:
    // The constructor is inherited by the trivia and path devices through a using declaration.
    // `_now` again comes before `_store`, whose clock lambda reads it.
    PathsSharedDevice(PreferenceStore &prefs, Side later)
        : SharedItemDevice(later), _store(&prefs, [this] { return _now; }, [](QString) -> QCoro::Task<bool> { co_return true; })
    {
    }
    QCoro::Task<> load() override { co_await _store.initialize(); }
    bool idle() const override { return !_store.hasPendingRemoteWork(); }

protected:
    QDateTime _now;
    Store _store;
};

// John 4's trivia round: each side misses its own question; the earlier round scored higher.
class SharedTriviaDevice final : public PathsSharedDevice<TriviaProgressStore> {
public:
    using PathsSharedDevice::PathsSharedDevice;
    QCoro::Task<> make(Side side) override
    {
        _now = changedAt(side);
        TriviaQuestion missed;
        missed.id = missedId(side);
        missed.book = QStringLiteral("jhn");
        missed.chapter = 4;
        co_await _store.recordAnswer(missed, false);
        // Scores run against the times on purpose. If the guest is later, the account has 4 of 5
        // at 9:00 and the guest 2 of 5 at 10:00, so a merge that simply takes the later round
        // whole would lose the best score.
        co_await _store.completeChapter(QStringLiteral("jhn"), 4, isLater(side) ? 2 : 4, 5);
    }
    // The list must equal this side's one missed question. A merge that joined both lists into
    // jhn.4.1 and jhn.4.2 would hold neither side.
    bool holds(Side side) const override { return chapter().missed == QStringList{missedId(side)}; }
    // The best score of 4 comes from the earlier round, while one run and five questions are what
    // each side recorded. Two sides with one run each must still give 1, so runs are not added up.
    bool keepsBoth() const override { return chapter().best == 4 && chapter().runs == 1 && chapter().total == 5; }
    static QString missedId(Side side) { return side == Side::Account ? QStringLiteral("jhn.4.1") : QStringLiteral("jhn.4.2"); }

private:
    [[nodiscard]] TriviaChapterResult chapter() const { return _store.resultFor(QStringLiteral("jhn"), 4); }
};

// The first gospel path, taken to a question of each side's own.
class SharedPathDevice final : public PathsSharedDevice<PathProgressStore> {
public:
    using PathsSharedDevice::PathsSharedDevice;
    QCoro::Task<> make(Side side) override
    {
        _now = changedAt(side);
        co_await _store.advance(QStringLiteral("gospels:1"), 1, question(side), 10);
    }
    // The account stops at question 3 and the guest at 6. When the account's change is the later
    // one the result must be 3, so the merge goes by time and not by who got further.
    bool holds(Side side) const override { return _store.progressFor(QStringLiteral("gospels:1")).question == question(side); }
    static int question(Side side) { return side == Side::Account ? 3 : 6; }
};

// One quiz card graded on each side: right on the account's, wrong on the guest's.
class SharedReviewDevice final : public SharedItemDevice {
public:
    SharedReviewDevice(PreferenceStore &prefs, Side later) : SharedItemDevice(later), _store(&prefs, [this] { return _now; }) {}
    QCoro::Task<> load() override { co_await _store.initialize(); }
    bool idle() const override { return !_store.hasPendingRemoteWork(); }
    QCoro::Task<> make(Side side) override
    {
        _now = changedAt(side);
        // A right answer puts the new card in box 2 and a wrong one in box 1. When the guest is
        // later the card must end in box 1, though the account's copy stands higher.
        co_await _store.grade(QStringLiteral("lexicon:G2316"), side == Side::Account);
    }
    bool holds(Side side) const override
    {
        const std::optional<LeitnerState> state = _store.stateOf(QStringLiteral("lexicon:G2316"));
        // Checks the time of the grade as well as the box, so that a state with the right box but
        // the other side's time, or the reverse, isn't taken for this side's.
        return state && state->g == changedAt(side).toMSecsSinceEpoch() && state->box == (side == Side::Account ? 2 : 1);
    }

private:
    QDateTime _now;
    ReviewStore _store;
};

// The same passage analysis saved on each side, with each side's leading result.
class SharedAnalysisDevice final : public SharedItemDevice {
public:
    SharedAnalysisDevice(PreferenceStore &prefs, Side later) : SharedItemDevice(later), _store(&prefs) {}
    QCoro::Task<> load() override { co_await _store.ensureLoaded(); }
    QCoro::Task<> make(Side side) override { co_await _store.recordSaved(entryOf(side, changedAt(side))); }
    // Static so that sharedItemKinds can build an entry with no store and ask for its key. Both
    // sides give the same kind and reference and differ in share and time, which makes them one
    // saved analysis with two versions.
    static AnalysisActivityEntry entryOf(Side side, const QDateTime &at)
    {
        AnalysisActivityEntry entry;
        entry.kind = QStringLiteral("passage");
        entry.refs = {AnalysisActivityRef{QStringLiteral("jhn"), QStringLiteral("John"), 3, 16, std::nullopt}};
        entry.shares = {AnalysisShare{leading(side), 60}};
        entry.at = at;
        return entry;
    }
    bool holds(Side side) const override
    {
        const QList<AnalysisActivityEntry> saved = _store.saved();
        // The size check matters: if the merge treated the two versions as separate analyses, the
        // right one could be in the list and the test would still have to fail.
        return saved.size() == 1 && saved.first().shares == QList<AnalysisShare>{AnalysisShare{leading(side), 60}}
            && saved.first().at == changedAt(side);
    }
    static QString leading(Side side) { return side == Side::Account ? QStringLiteral("Grace") : QStringLiteral("Faith"); }

private:
    AnalysisActivityStore _store;
};

using SharedDeviceMaker = std::function<std::unique_ptr<SharedItemDevice>(PreferenceStore &, Side)>;

// The counterpart of deviceOf for shared items. It also passes on which side is later, which the
// device needs for its stamps.
template <typename Device> SharedDeviceMaker sharedDeviceOf()
{
    return [](PreferenceStore &prefs, Side later) { return std::make_unique<Device>(prefs, later); };
}

// Unlike SyncedKind this has no table of its own to read, since the four kinds listed below are
// all looked up in the backend by collection and row id.
struct SharedItemKind {
    QString collection;
    // The item's row, whose update time is that of the change it holds.
    QString rowId;
    SharedDeviceMaker device;
};

// The saved analysis takes its row id from an entry with the account's share and an empty time.
// The same id is looked up when the guest's change wins, so the key must not depend on the share
// or the time.
QList<std::pair<const char *, SharedItemKind>> sharedItemKinds()
{
    return {
        {"a trivia chapter",
         {TriviaProgressStore::kCollection, QStringLiteral("ch:jhn.4"), sharedDeviceOf<SharedTriviaDevice>()}},
        {"a path's progress", {PathProgressStore::kCollection, QStringLiteral("gospels:1"), sharedDeviceOf<SharedPathDevice>()}},
        {"a quiz card's review", {ReviewStore::kKey, QStringLiteral("lexicon:G2316"), sharedDeviceOf<SharedReviewDevice>()}},
        {"a saved analysis",
         {QStringLiteral("analysis_saved"), SharedAnalysisDevice::entryOf(Side::Account, {}).dedupKey(),
          sharedDeviceOf<SharedAnalysisDevice>()}},
    };
}

// Ends this run of the device as a restart does: the user still signed in,
// the session's pulls gone, so a store loaded next reads only what was saved.
template <typename Device> void restartSignedIn(std::unique_ptr<Device> &device, TempPreferences &prefs)
{
    // The id is read before signOut(), which ends the session it comes from. The device is then
    // destroyed before the preferences are reopened, so that no store of the old run is still
    // using them, and the user is set last without a client session.
    const QString userId = SupabaseService::instance().client().auth().currentUserId();
    signOut();
    UserRowSyncRefresh::clearForTesting();
    device.reset();
    prefs.reopen();
    UserSession::setFromSupabaseUserId(userId);
}

// Gives ids such as "note-account" and "note-guest". The prefix keeps kinds apart and the ending
// keeps the sides apart, so nothing the two sides add can collide by id.
QString sideId(const char *prefix, Side side)
{
    return QString::fromLatin1(prefix) + (side == Side::Account ? QStringLiteral("-account") : QStringLiteral("-guest"));
}

// One kind of the study data: what the user adds on one side, and whether a snapshot holds it.
struct StudyKind {
    // Adds to the snapshot it is given and leaves the rest alone, because the tests pass in a
    // device's current snapshot and store the result as its whole new state.
    std::function<void(BibleStudySnapshot &, Side)> add;
    std::function<bool(const BibleStudySnapshot &, Side)> holds;
};

template <typename T> bool holdsId(const QList<T> &items, const QString &id)
{
    return std::any_of(items.begin(), items.end(), [&](const T &item) { return item.id == id; });
}

// As with syncedRowKinds, the tests pick an entry by index, so the order has to be stable between
// calls.
QList<std::pair<const char *, StudyKind>> studyKinds()
{
    return {
        {"studies",
         {[](BibleStudySnapshot &s, Side side) { s.passages.append(passage(sideId("study", side))); },
          [](const BibleStudySnapshot &s, Side side) { return holdsId(s.passages, sideId("study", side)); }}},
        {"notes",
         {[](BibleStudySnapshot &s, Side side) {
              // The study the note belongs to is added along with it, so the note doesn't point to
              // a passage that the snapshot lacks.
              s.passages.append(passage(sideId("noted", side)));
              s.notes.append(note(sideId("note", side), sideId("noted", side), QStringLiteral("Prayer"), 2000));
          },
          [](const BibleStudySnapshot &s, Side side) { return holdsId(s.notes, sideId("note", side)); }}},
        {"marks",
         {[](BibleStudySnapshot &s, Side side) {
              Markup mark;
              mark.id = sideId("mark", side);
              mark.color = QStringLiteral("#FFD54F");
              mark.createdAt = 1000;
              mark.bookId = QStringLiteral("JHN");
              // The marks lie in different chapters and so differ in more than their id, which
              // leaves no ground for taking them as the same mark.
              mark.chapter = side == Side::Account ? 3 : 4;
              s.markups.append(mark);
          },
          [](const BibleStudySnapshot &s, Side side) { return holdsId(s.markups, sideId("mark", side)); }}},
        {"verse notes",
         {[](BibleStudySnapshot &s, Side side) {
              s.verseNotes.append(VerseNote{.id = sideId("verse-note", side), .title = QStringLiteral("Grace"),
                                            .content = QStringLiteral("[]"), .topicIds = {}, .createdAt = 1000, .updatedAt = 2000});
              s.verseNoteAppearances.append(VerseNoteAppearance{.id = sideId("shown", side), .noteId = sideId("verse-note", side),
                                                                .verses = {VerseRef{QStringLiteral("EPH"), 2, 8}}, .createdAt = 1000});
          },
          [](const BibleStudySnapshot &s, Side side) { return holdsId(s.verseNotes, sideId("verse-note", side)); }}},
        {"topics",
         {[](BibleStudySnapshot &s, Side side) { s.topics.append(topic(sideId("topic", side), 2000, QStringLiteral("Hope"))); },
          [](const BibleStudySnapshot &s, Side side) { return holdsId(s.topics, sideId("topic", side)); }}},
        // Both sides link a topic to the same verse, whose passage id every device shares.
        {"topics of one verse",
         {[](BibleStudySnapshot &s, Side side) {
              const QString verse = QStringLiteral("JHN_3_16");
              // The passage id is the same on both sides, so it is added just when the snapshot
              // doesn't have it yet; a second append would put two passages with one id in the
              // list. What the merge must join here is the list of topic ids under that verse.
              if (!holdsId(s.passages, verse))
                  s.passages.append(passage(verse));
              s.passageTopics[verse].append(sideId("topic", side));
          },
          [](const BibleStudySnapshot &s, Side side) {
              return s.passageTopics.value(QStringLiteral("JHN_3_16")).contains(sideId("topic", side));
          }}},
    };
}

} // namespace

// Every kind kept as synced rows, at a sign-in on a device holding nothing
// or a guest's work: the account's items are read before any row is written,
// stay the account's, and the guest's items join them.
class SignInKeepsAccountRowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each data row, also when a failed check made the test return early.
    // Clearing the pulls and the user here keeps one row's session from reaching into the next.
    void cleanup()
    {
        UserRowSyncRefresh::clearForTesting();
        UserSession::setFromSupabaseUserId(std::nullopt);
    }

    // Passes the kind as an index because the entries hold factories, which would need a
    // registered metatype to be a column. With ten kinds and three ways of using the device, this
    // gives 30 rows.
    void aSignInMergesTheAccountsAndTheGuestsItems_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("beforeRow");
        const auto kinds = syncedRowKinds();
        for (int i = 0; i < kinds.size(); ++i) {
            QTest::addRow("%s, a fresh device", kinds[i].first) << i << int(Before::Nothing);
            QTest::addRow("%s, after a guest", kinds[i].first) << i << int(Before::GuestOnly);
            QTest::addRow("%s, a guest after an earlier sign-in", kinds[i].first) << i << int(Before::GuestAfterAnEarlierSignIn);
        }
    }
    // Runs in four parts: the account's item is made on another device, this device is prepared as
    // the row asks, the sign-in is watched at the server, and the result is compared on the
    // server, a fresh device and this device restarted.
    void aSignInMergesTheAccountsAndTheGuestsItems()
    {
        QFETCH(int, kind);
        QFETCH(int, beforeRow);
        const auto before = Before(beforeRow);
        const SyncedKind synced = syncedRowKinds().at(kind).second;
        RowSyncBackend backend;
        QList<SyncedRow> accountRows;
        {
            TempPreferences other;
            backend.signIn(kEmail);
            auto device = synced.device(other.store());
            load(*device);
            runWithin(device->make(Side::Account), 10s);
            QVERIFY(test::waitForState([&] { return device->idle(); }, 15000));
            // Needed besides the idle check, because kinds that report idle at once may not have
            // pushed yet. Without a row on the server the later comparison would loop over an
            // empty list and prove nothing.
            QTRY_VERIFY_WITH_TIMEOUT(!accountRowsOf(backend, synced).isEmpty(), 15000);
            accountRows = accountRowsOf(backend, synced);
            signOut();
            // The pulls registered by this device are dropped before its store goes out of scope,
            // so a later sign-in can't call into a store that is gone.
            UserRowSyncRefresh::clearForTesting();
        }

        TempPreferences prefs;
        auto device = synced.device(prefs.store());
        // The device takes in the account's item and signs out again. The load that follows must
        // then read the guest's copy, and the guest adds its item on a device that has known the
        // account.
        if (before == Before::GuestAfterAnEarlierSignIn) {
            signIn(backend, *device);
            QTRY_VERIFY_WITH_TIMEOUT(device->holds(Side::Account), 15000);
            signOut();
        }
        load(*device);
        const bool guest = before != Before::Nothing;
        if (guest) {
            runWithin(device->make(Side::Guest), 10s);
            QVERIFY(device->holds(Side::Guest));
        }

        QStringList requests;
        backend.server().setRequestObserver([&](const local::HttpRequest &request) {
            // Only the new session's: a push the earlier session sent before it ended may land late.
            const std::optional<BackendSession> &session = SupabaseService::instance().client().auth().currentSession();
            // The token is compared for each request, as the session changes during the sign-in.
            // Requests that come while there is no session are left out as well.
            const bool ofThisSession = session && request.header("authorization") == "Bearer " + session->accessToken.toUtf8();
            if (ofThisSession && request.path == QStringLiteral("/rest/v1/") + synced.table)
                requests.append(QString::fromLatin1(request.method));
        });
        signIn(backend, *device);
        QTRY_VERIFY_WITH_TIMEOUT(device->holds(Side::Account), 15000);
        QCOMPARE(device->holds(Side::Guest), guest);
        QTRY_VERIFY_WITH_TIMEOUT(!requests.isEmpty(), 15000);
        // The first request of the new session to the kind's table has to be a read. A write in
        // that place would mean the device pushed its own state before it knew what the account
        // held.
        QCOMPARE(requests.first(), QStringLiteral("GET"));
        QVERIFY(test::waitForState([&] { return device->idle(); }, 15000));
        // Taken off before the rows are read again, because for kinds with their own table that
        // read goes through the observed client and would be recorded too.
        backend.server().setRequestObserver({});

        // The account's rows are as they were, and the guest's joined them.
        const QList<SyncedRow> after = accountRowsOf(backend, synced);
        for (const SyncedRow &row : accountRows) {
            // Rows are matched by id and not by position, since the guest's row may come anywhere
            // in the list.
            const auto kept = std::find_if(after.begin(), after.end(), [&](const SyncedRow &r) { return r.id == row.id; });
            QVERIFY2(kept != after.end(), qPrintable(row.id));
            QVERIFY(!kept->deletedAt);
            QCOMPARE(kept->data, row.data);
        }
        // The guest's item must add exactly one row: an account with one row ends with two after a
        // guest, and still with one on a fresh device. It is polled because the guest's push may
        // arrive after the store's merge is visible.
        QTRY_COMPARE_WITH_TIMEOUT(accountRowsOf(backend, synced).size(), accountRows.size() + (guest ? 1 : 0), 15000);

        // A second fresh device of the account sees both.
        {
            TempPreferences third;
            auto observer = synced.device(third.store());
            load(*observer);
            QTRY_VERIFY_WITH_TIMEOUT(observer->holds(Side::Account), 15000);
            // Checked for equality and not just for presence, so the fresh-device case also shows
            // that no guest item appears from nowhere.
            QCOMPARE(observer->holds(Side::Guest), guest);
        }
        // And this device after a restart, from what it saved: no pull runs without a session.
        restartSignedIn(device, prefs);
        auto restarted = synced.device(prefs.store());
        load(*restarted);
        // No polling here: without a session nothing more can arrive, so what load() read from the
        // saved preferences has to be complete.
        QVERIFY(restarted->holds(Side::Account));
        QCOMPARE(restarted->holds(Side::Guest), guest);
    }

    // The same item held by the account and by a guest here, changed on each
    // side at its own time: the later change wins on this device, on the
    // account, on the account's other device and after a restart, and what
    // the kind keeps of both sides stays.
    void aSignInKeepsTheLaterChangeOfTheSameItem_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("beforeRow");
        QTest::addColumn<int>("laterRow");
        const auto kinds = sharedItemKinds();
        for (int i = 0; i < kinds.size(); ++i) {
            // Both orders are run for each kind, so neither a rule that favours the account nor
            // one that favours the guest can pass. Four kinds, two orders and two ways of using
            // the device give 16 rows.
            for (const Side later : {Side::Account, Side::Guest}) {
                const char *whose = later == Side::Account ? "the account's later" : "the guest's later";
                QTest::addRow("%s, %s, a fresh device", kinds[i].first, whose) << i << int(Before::GuestOnly) << int(later);
                QTest::addRow("%s, %s, the same device", kinds[i].first, whose)
                    << i << int(Before::GuestAfterAnEarlierSignIn) << int(later);
            }
        }
    }
    void aSignInKeepsTheLaterChangeOfTheSameItem()
    {
        QFETCH(int, kind);
        QFETCH(int, beforeRow);
        QFETCH(int, laterRow);
        const auto later = Side(laterRow);
        const SharedItemKind shared = sharedItemKinds().at(kind).second;
        const SharedDeviceMaker &maker = shared.device;
        // Two demands in one: the later side's version is the one held, and whatever the kind
        // merges from both sides, such as the trivia chapter's best score, is still there.
        const auto winsAndKeeps = [&](const SharedItemDevice &device) { return device.holds(later) && device.keepsBoth(); };
        RowSyncBackend backend;
        // Declared outside the block below, unlike in the test before, because these preferences
        // are opened again later as the account's other device with its older copy still saved.
        TempPreferences other;
        {
            backend.signIn(kEmail);
            auto device = maker(other.store(), later);
            load(*device);
            runWithin(device->make(Side::Account), 10s);
            QVERIFY(test::waitForState([&] { return device->idle(); }, 15000));
            QTRY_VERIFY_WITH_TIMEOUT(!backend.rows(shared.collection).isEmpty(), 15000);
            signOut();
            UserRowSyncRefresh::clearForTesting();
        }

        TempPreferences prefs;
        auto device = maker(prefs.store(), later);
        if (Before(beforeRow) == Before::GuestAfterAnEarlierSignIn) {
            signIn(backend, *device);
            QTRY_VERIFY_WITH_TIMEOUT(device->holds(Side::Account), 15000);
            signOut();
        }
        load(*device);
        // The guest's change is made after the account's in all rows, but its stamp is 9:00 when
        // the account is the later side. The guest must then lose although it came last to the
        // server.
        runWithin(device->make(Side::Guest), 10s);
        // Shows that the guest's version was really in place before the sign-in. Without this, a
        // row where the account wins could pass with no conflict at all.
        QVERIFY(device->holds(Side::Guest));

        signIn(backend, *device);
        QTRY_VERIFY2_WITH_TIMEOUT(winsAndKeeps(*device), "this device", 15000);
        QVERIFY(test::waitForState([&] { return device->idle(); }, 15000));

        // The account's row carries the later change, which its other device takes at its next pull and a fresh device reads.
        const QDateTime laterAt = sharedChangeTime(later, later);
        QTRY_VERIFY_WITH_TIMEOUT(backend.row(shared.collection, shared.rowId)
                                     && backend.row(shared.collection, shared.rowId)->updatedAt == laterAt,
                                 15000);
        {
            // Built over the preferences of the first device, which still hold the account's
            // version. When the guest's change is later, this device must replace what it has
            // saved with what the server now holds.
            auto first = maker(other.store(), later);
            load(*first);
            QTRY_VERIFY2_WITH_TIMEOUT(winsAndKeeps(*first), "the other device", 15000);
            QVERIFY(test::waitForState([&] { return first->idle(); }, 15000));
        }
        {
            TempPreferences third;
            auto observer = maker(third.store(), later);
            load(*observer);
            // This device starts with nothing saved, so what it shows can come just from the
            // account's rows.
            QTRY_VERIFY2_WITH_TIMEOUT(winsAndKeeps(*observer), "the account", 15000);
        }
        // And this device after a restart, from what it saved.
        restartSignedIn(device, prefs);
        auto restarted = maker(prefs.store(), later);
        load(*restarted);
        QVERIFY2(winsAndKeeps(*restarted), "after a restart");
    }

    // The same for the study data: studies, notes, marks, verse notes and topics.
    void aSignInMergesTheAccountsAndTheGuestsStudyData_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("beforeRow");
        const auto kinds = studyKinds();
        for (int i = 0; i < kinds.size(); ++i) {
            QTest::addRow("%s, a fresh device", kinds[i].first) << i << int(Before::Nothing);
            QTest::addRow("%s, after a guest", kinds[i].first) << i << int(Before::GuestOnly);
            QTest::addRow("%s, a guest after an earlier sign-in", kinds[i].first) << i << int(Before::GuestAfterAnEarlierSignIn);
        }
    }
    // Works with two StudyDevice objects, each with its own account client, in place of the row
    // stores. They share the process's user session, so enterNamespace() has to be called whenever
    // the steps move from one device to the other.
    void aSignInMergesTheAccountsAndTheGuestsStudyData()
    {
        QFETCH(int, kind);
        QFETCH(int, beforeRow);
        const auto before = Before(beforeRow);
        const StudyKind study = studyKinds().at(kind).second;
        const bool guest = before != Before::Nothing;
        StudyBackend backend;
        StudyDevice a(backend.config(), QStringLiteral("device-a"));
        a.account().signIn(kEmail);
        a.enterNamespace();
        a.pull();
        BibleStudySnapshot made = a.store().currentSnapshot();
        study.add(made, Side::Account);
        a.change(made);
        // The pushes must have settled before the second device pulls, or it could miss the
        // account's item and the test would fail for the wrong reason.
        QVERIFY(a.settlePushes());

        StudyDevice b(backend.config(), QStringLiteral("device-b"));
        if (before == Before::GuestAfterAnEarlierSignIn) {
            b.account().signIn(kEmail);
            b.enterNamespace();
            b.pull();
            QVERIFY(study.holds(b.store().currentSnapshot(), Side::Account));
            QVERIFY(b.settlePushes());
            b.account().signOut();
        }
        // Called after the sign-out, or with no sign-in at all, so the namespace entered is the
        // guest's. The snapshot read next is the guest's own state.
        b.enterNamespace();
        if (guest) {
            BibleStudySnapshot mine = b.store().currentSnapshot();
            study.add(mine, Side::Guest);
            // The change goes straight to the store with a null second argument, the form used for
            // work that isn't pushed, since a guest has no account to send it to.
            b.store().change(mine, nullptr);
        }

        b.account().signIn(kEmail);
        // Stands between the sign-in and enterNamespace() for the same reason as in signIn(): the
        // guest's keys have to be moved before the account's namespace is opened and pulled.
        migrateGuestKeysOf(b);
        b.enterNamespace();
        b.pull();
        QVERIFY(study.holds(b.store().currentSnapshot(), Side::Account));
        QCOMPARE(study.holds(b.store().currentSnapshot(), Side::Guest), guest);
        QVERIFY(b.settlePushes());

        // The account and its other device hold both.
        a.enterNamespace();
        a.pull();
        QVERIFY(study.holds(a.store().currentSnapshot(), Side::Account));
        QCOMPARE(study.holds(a.store().currentSnapshot(), Side::Guest), guest);
        // And this device after a restart.
        b.restartSync();
        // No pull follows, so these checks read what the device itself saved and not what the
        // server could give back.
        b.enterNamespace();
        QVERIFY(study.holds(b.store().currentSnapshot(), Side::Account));
        QCOMPARE(study.holds(b.store().currentSnapshot(), Side::Guest), guest);
    }

    // A built-in topic the account renamed and a guest here changed later: a
    // later rename wins at the sign-in; a deletion, which can only remove the
    // guest's own copy, leaves the account's. On this device, the account, its
    // other device and after a restart.
    void aBuiltInTopicChangedOnBothSides_data()
    {
        QTest::addColumn<int>("beforeRow");
        QTest::addColumn<bool>("guestDeletes");
        for (const bool deletes : {false, true}) {
            const char *change = deletes ? "deleted" : "renamed";
            QTest::addRow("%s after a guest", change) << int(Before::GuestOnly) << deletes;
            QTest::addRow("%s by a guest after an earlier sign-in", change) << int(Before::GuestAfterAnEarlierSignIn) << deletes;
        }
    }
    void aBuiltInTopicChangedOnBothSides()
    {
        QFETCH(int, beforeRow);
        QFETCH(bool, guestDeletes);
        // A deletion leaves the account's name, "Faithfulness", and a rename at 3000 beats the
        // account's rename at 2000, giving "Faith & Trust".
        const QString kept = guestDeletes ? QStringLiteral("Faithfulness") : QStringLiteral("Faith & Trust");
        // Replaces any copy of the topic instead of adding a second one with the same id. isCustom
        // is set to false to mark it as built in, and the creation time is the same on both sides,
        // so the name and the time of change are what differ.
        const auto renamed = [](BibleStudySnapshot &s, const QString &name, qint64 at) {
            Topic faith = topic(QStringLiteral("faith"), at, name);
            faith.isCustom = false;
            faith.createdAt = 1000;
            s.topics.removeIf([](const Topic &t) { return t.id == QLatin1String("faith"); });
            s.topics.append(faith);
        };
        const auto nameOf = [](const BibleStudySnapshot &s) {
            for (const Topic &t : s.topics)
                if (t.id == QLatin1String("faith"))
                    return t.name;
            // An empty string stands for a topic that is gone, so comparing with the expected name
            // also catches a deletion that reached the account.
            return QString();
        };
        StudyBackend backend;
        StudyDevice a(backend.config(), QStringLiteral("device-a"));
        a.account().signIn(kEmail);
        a.enterNamespace();
        a.pull();
        BibleStudySnapshot made = a.store().currentSnapshot();
        renamed(made, QStringLiteral("Faithfulness"), 2000);
        a.change(made);
        QVERIFY(a.settlePushes());

        StudyDevice b(backend.config(), QStringLiteral("device-b"));
        if (Before(beforeRow) == Before::GuestAfterAnEarlierSignIn) {
            b.account().signIn(kEmail);
            b.enterNamespace();
            b.pull();
            QCOMPARE(nameOf(b.store().currentSnapshot()), QStringLiteral("Faithfulness"));
            QVERIFY(b.settlePushes());
            b.account().signOut();
        }
        b.enterNamespace();
        BibleStudySnapshot mine = b.store().currentSnapshot();
        if (guestDeletes) {
            mine.topics.removeIf([](const Topic &t) { return t.id == QLatin1String("faith"); });
            // A deletion is recorded in two places: the topic leaves the list and its id joins the
            // pending deletions. That second list is what could carry the guest's deletion into
            // the account.
            mine.deletedTopicIds.append(QStringLiteral("faith"));
        } else {
            renamed(mine, QStringLiteral("Faith & Trust"), 3000);
        }
        b.store().change(mine, nullptr);

        b.account().signIn(kEmail);
        migrateGuestKeysOf(b);
        b.enterNamespace();
        b.pull();
        QCOMPARE(nameOf(b.store().currentSnapshot()), kept);
        QVERIFY(b.settlePushes());
        a.enterNamespace();
        a.pull();
        QCOMPARE(nameOf(a.store().currentSnapshot()), kept);
        b.restartSync();
        b.enterNamespace();
        QCOMPARE(nameOf(b.store().currentSnapshot()), kept);
    }

    // A guest's list of deletions still to send names only what the guest made:
    // at a sign-in it is not carried into the account's, whether or not the
    // account keeps a list of its own, for every kind that keeps one.
    void aSignInLeavesTheGuestsPendingDeletionsBehind_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("accountHasList");
        for (const char *base : {"topic_scan_results_removed_v1", "bible_topics_deleted", "journal_pending_deletes_v1"}) {
            QTest::addRow("%s, the account keeps none", base) << QString::fromLatin1(base) << false;
            QTest::addRow("%s, the account keeps its own", base) << QString::fromLatin1(base) << true;
        }
    }
    // Needs neither a server nor a sign-in: it writes the stored keys by hand, runs the migration
    // alone and looks at the keys afterwards.
    void aSignInLeavesTheGuestsPendingDeletionsBehind()
    {
        QFETCH(QString, base);
        QFETCH(bool, accountHasList);
        TempPreferences prefs;
        const QString ns = QStringLiteral("user_account-1");
        // Stored keys end in the namespace. For the journal's list the account's key is
        // "journal_pending_deletes_v1_user_account-1", and the guest's has the ending "_user_1".
        const QString accountKey = base + QLatin1Char('_') + ns;
        const auto stored = [&](const QStringList &ids) -> PreferenceValue {
            // The topics' list is stored as JSON text, the others as string lists.
            if (base == QLatin1String("bible_topics_deleted"))
                return json::dump(Json(ids));
            return ids;
        };
        // The guest's list names "grace" and the account's, where there is one, "hope". Different
        // ids make a joined or replaced list show up in the comparison below.
        prefs.store().set(base + QStringLiteral("_user_1"), stored({QStringLiteral("grace")}));
        if (accountHasList)
            prefs.store().set(accountKey, stored({QStringLiteral("hope")}));
        runWithin(UserSession::migrateAdminNamespaceTo(ns), 10s);
        // The guest's key has to be removed and not merely left uncopied, so the list can't be
        // taken up by a later guest or migration.
        QVERIFY(!prefs.store().get(base + QStringLiteral("_user_1")));
        if (accountHasList)
            QCOMPARE(prefs.store().get(accountKey), std::optional<PreferenceValue>(stored({QStringLiteral("hope")})));
        else
            QVERIFY(!prefs.store().get(accountKey));
    }

    // The account holds a scan of a topic; a guest here ran its own scan of the
    // same topic and deleted it. The sign-in leaves the account's scan, on the
    // account, on this device and after a restart.
    void aGuestsDeletedScanLeavesTheAccountsScanOfTheTopic_data()
    {
        QTest::addColumn<int>("beforeRow");
        QTest::addRow("after a guest") << int(Before::GuestOnly);
        QTest::addRow("a guest after an earlier sign-in") << int(Before::GuestAfterAnEarlierSignIn);
    }
    // Both sides use the same topic here, unlike TopicScanDevice::make, which is why the scans are
    // saved through store().
    void aGuestsDeletedScanLeavesTheAccountsScanOfTheTopic()
    {
        QFETCH(int, beforeRow);
        const QString grace = QStringLiteral("grace");
        const auto scanRows = [] { return ownRows(QStringLiteral("user_topic_scans"), "topic_id", "scanned_at"); };
        RowSyncBackend backend;
        {
            TempPreferences other;
            backend.signIn(kEmail);
            TopicScanDevice device(other.store());
            load(device);
            runWithin(device.store().save(scanOf(grace, Side::Account), {}), 10s);
            QTRY_COMPARE_WITH_TIMEOUT(scanRows().size(), 1, 15000);
            QVERIFY(test::waitForState([&] { return device.idle(); }, 15000));
            signOut();
        }
        TempPreferences prefs;
        TopicScanDevice device(prefs.store());
        if (Before(beforeRow) == Before::GuestAfterAnEarlierSignIn) {
            signIn(backend, device);
            QTRY_VERIFY_WITH_TIMEOUT(device.store().resultFor(grace).has_value(), 15000);
            signOut();
        }
        load(device);
        // Saving and then removing leaves the guest with no scan but possibly a deletion still to
        // send for "grace", the very id of the account's row.
        runWithin(device.store().save(scanOf(grace, Side::Guest), {}), 10s);
        runWithin(device.store().removeForTopic(grace), 10s);
        QVERIFY(!device.store().resultFor(grace));

        // Not even for a moment: no request deletes the account's scan.
        int deletes = 0;
        // Set before the sign-in so that the sync's first request is already counted. The path is
        // matched by its beginning, which takes in user_topic_scans and any table whose name goes
        // on from there.
        backend.server().setRequestObserver([&](const local::HttpRequest &request) {
            if (request.path.startsWith(QStringLiteral("/rest/v1/user_topic_scan")) && request.method == "DELETE")
                ++deletes;
        });
        signIn(backend, device);
        QTRY_VERIFY_WITH_TIMEOUT(device.store().resultFor(grace).has_value(), 15000);
        QVERIFY(test::waitForState([&] { return device.idle(); }, 15000));
        backend.server().setRequestObserver({});
        QCOMPARE(deletes, 0);
        // Tells the two scans apart by time: the account's was run at 9:00 and the guest's at
        // 10:00. Finding some scan of the topic is not enough, as it could be the guest's brought
        // back.
        const auto isAccountsScan = [&](const TopicScanResultsStore &store) {
            const std::optional<TopicScanResult> held = store.resultFor(grace);
            return held && held->scannedAt == kindClock(Side::Account).toMSecsSinceEpoch();
        };
        QVERIFY(isAccountsScan(device.store()));
        const QList<SyncedRow> rows = scanRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().id, grace);

        // The device is a plain local and not held by a unique_ptr, so the restart is written out
        // here. The id is again read while the session still has it, and the new device loads
        // under the account's namespace without a session.
        const QString userId = SupabaseService::instance().client().auth().currentUserId();
        signOut();
        prefs.reopen();
        UserSession::setFromSupabaseUserId(userId);
        TopicScanDevice restarted(prefs.store());
        load(restarted);
        QVERIFY(isAccountsScan(restarted.store()));
    }
};

LECTORIO_TEST(SignInKeepsAccountRowsTest)
#include "sign_in_keeps_account_rows_test.moc"
