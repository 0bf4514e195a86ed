#include "features/confessions/application/confession_reader_store.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/review/application/review_store.h"
#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"
#include "services/session/user_session.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/study/personal_links/personal_hymn_refs_store.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "services/sync/user_row_sync_refresh.h"
#include "support/row_sync_backend.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kEmail = QStringLiteral("keeper@example.org");

// What the user made on one side: on the account (another device) or as a guest here.
enum class Side { Account, Guest };

// One synced kind on one device: its store over that device's preferences.
class KindDevice {
public:
    virtual ~KindDevice() = default;
    // Loads the current user's copy, which starts the store's own sync.
    virtual QCoro::Task<> load() = 0;
    [[nodiscard]] virtual bool idle() const { return true; }
    // The user changes the item of `side` through the store.
    virtual QCoro::Task<> make(Side side) = 0;
    [[nodiscard]] virtual bool holds(Side side) const = 0;
};

struct SyncedKind {
    QString collection;
    std::function<std::unique_ptr<KindDevice>(PreferenceStore &)> device;
};

QDateTime kindClock(Side side)
{
    // The guest's change is the later one: no rule may let the older account's copy replace it.
    return QDateTime(QDate(2027, 1, 3), side == Side::Account ? QTime(9, 0) : QTime(10, 0));
}

class TriviaDevice final : public KindDevice {
public:
    explicit TriviaDevice(PreferenceStore &prefs)
        : _store(&prefs, [this] { return _now; }, [](QString) -> QCoro::Task<bool> { co_return true; })
    {
    }
    QCoro::Task<> load() override { co_await _store.initialize(); }
    bool idle() const override { return !_store.hasPendingRemoteWork(); }
    QCoro::Task<> make(Side side) override
    {
        _now = kindClock(side);
        co_await _store.completeChapter(QStringLiteral("jhn"), chapter(side), 4, 5);
    }
    bool holds(Side side) const override { return _store.resultFor(QStringLiteral("jhn"), chapter(side)).runs > 0; }
    static int chapter(Side side) { return side == Side::Account ? 4 : 5; }

private:
    QDateTime _now;
    TriviaProgressStore _store;
};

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
    bool holds(Side side) const override { return _store.progressFor(key(side)).question == 3; }
    static QString key(Side side) { return side == Side::Account ? QStringLiteral("gospels:1") : QStringLiteral("gospels:2"); }

private:
    QDateTime _now;
    PathProgressStore _store;
};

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

class BookmarkDevice final : public KindDevice {
public:
    explicit BookmarkDevice(PreferenceStore &prefs) : _store(&prefs) {}
    QCoro::Task<> load() override { co_await _store.reload(); }
    QCoro::Task<> make(Side side) override { co_await _store.toggleBookmark(QStringLiteral("westminster"), section(side)); }
    bool holds(Side side) const override { return _store.isBookmarked(QStringLiteral("westminster"), section(side)); }
    static QString section(Side side) { return side == Side::Account ? QStringLiteral("1") : QStringLiteral("2"); }

private:
    ConfessionReaderStore _store;
};

// A store of links from a hymn or a letter to Psalm 23 or Romans 8.
template <typename Store, typename Ref, QString Ref::*Target> class LinkDevice final : public KindDevice {
public:
    explicit LinkDevice(PreferenceStore &) {}
    QCoro::Task<> load() override { co_await _store.reload(); }
    QCoro::Task<> make(Side side) override { co_await _store.add(target(side), PersonalVerseSpan{QStringLiteral("rom"), 8, 28, 8, 28}); }
    bool holds(Side side) const override
    {
        return std::any_of(_store.refs().begin(), _store.refs().end(), [&](const Ref &ref) { return ref.*Target == target(side); });
    }
    static QString target(Side side) { return side == Side::Account ? QStringLiteral("item-3") : QStringLiteral("item-5"); }

private:
    Store _store;
};
using HymnLinkDevice = LinkDevice<PersonalHymnRefsStore, PersonalHymnRef, &PersonalHymnRef::hymnId>;
using LetterLinkDevice = LinkDevice<PersonalLetterRefsStore, PersonalLetterRef, &PersonalLetterRef::letterId>;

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
        for (const AnalysisActivityEntry &entry : _store.saved())
            if (!entry.refs.isEmpty() && entry.refs.first().c == chapter(side))
                return true;
        return false;
    }
    static int chapter(Side side) { return side == Side::Account ? 3 : 6; }

private:
    AnalysisActivityStore _store;
};

template <typename Device> std::function<std::unique_ptr<KindDevice>(PreferenceStore &)> deviceOf()
{
    return [](PreferenceStore &prefs) { return std::make_unique<Device>(prefs); };
}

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
    };
}

// How this device was used before the user signs in.
enum class Before { Nothing, GuestOnly, GuestAfterAnEarlierSignIn };

void load(KindDevice &device)
{
    runWithin(device.load(), 10s);
    QVERIFY(QTest::qWaitFor([&] { return device.idle(); }, 15000));
}

void signOut()
{
    runWithin(SupabaseService::instance().client().auth().signOut(), 15s);
    UserSession::setFromSupabaseUserId(std::nullopt);
}

// A sign-in as the session lifecycle runs it: the namespace, the guest's
// keys, then the store's load (which reads the account and merges).
void signIn(RowSyncBackend &backend, KindDevice &device)
{
    backend.signIn(kEmail);
    runWithin(UserSession::migrateAdminNamespaceTo(UserSession::currentNamespace()), 10s);
    load(device);
}

} // namespace

// Every kind kept as synced rows, at a sign-in on a device holding nothing
// or a guest's work: the account's items are read before any row is written,
// stay the account's, and the guest's items join them.
class SignInKeepsAccountRowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        UserRowSyncRefresh::clearForTesting();
        UserSession::setFromSupabaseUserId(std::nullopt);
    }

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
            QVERIFY(QTest::qWaitFor([&] { return device->idle(); }, 15000));
            QTRY_VERIFY_WITH_TIMEOUT(!backend.rows(synced.collection).isEmpty(), 15000);
            accountRows = backend.rows(synced.collection);
            signOut();
            UserRowSyncRefresh::clearForTesting();
        }

        TempPreferences prefs;
        auto device = synced.device(prefs.store());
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
            if (request.path.startsWith(QLatin1String("/rest/v1/user_synced_rows")))
                requests.append(QString::fromLatin1(request.method));
        });
        signIn(backend, *device);
        QTRY_VERIFY_WITH_TIMEOUT(device->holds(Side::Account), 15000);
        QCOMPARE(device->holds(Side::Guest), guest);
        QTRY_VERIFY_WITH_TIMEOUT(!requests.isEmpty(), 15000);
        QCOMPARE(requests.first(), QStringLiteral("GET"));
        QVERIFY(QTest::qWaitFor([&] { return device->idle(); }, 15000));
        backend.server().setRequestObserver({});

        // The account's rows are as they were, and the guest's joined them.
        const QList<SyncedRow> after = backend.rows(synced.collection);
        for (const SyncedRow &row : accountRows) {
            const auto kept = std::find_if(after.begin(), after.end(), [&](const SyncedRow &r) { return r.id == row.id; });
            QVERIFY2(kept != after.end(), qPrintable(row.id));
            QVERIFY(!kept->deletedAt);
            QCOMPARE(kept->data, row.data);
        }
        QTRY_COMPARE_WITH_TIMEOUT(backend.rows(synced.collection).size(), accountRows.size() + (guest ? 1 : 0), 15000);

        // A second fresh device of the account sees both.
        {
            TempPreferences third;
            auto observer = synced.device(third.store());
            load(*observer);
            QTRY_VERIFY_WITH_TIMEOUT(observer->holds(Side::Account), 15000);
            QCOMPARE(observer->holds(Side::Guest), guest);
        }
        // And this device after a restart, from what it saved: no pull runs without a session.
        const QString userId = SupabaseService::instance().client().auth().currentUserId();
        signOut();
        UserRowSyncRefresh::clearForTesting();
        device.reset();
        prefs.reopen();
        UserSession::setFromSupabaseUserId(userId);
        auto restarted = synced.device(prefs.store());
        load(*restarted);
        QVERIFY(restarted->holds(Side::Account));
        QCOMPARE(restarted->holds(Side::Guest), guest);
    }
};

LECTORIO_TEST(SignInKeepsAccountRowsTest)
#include "sign_in_keeps_account_rows_test.moc"
