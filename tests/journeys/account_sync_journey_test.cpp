/*
 * Drives the desktop program through its own window against a local account server kept in a
 * folder, and checks what survives signing in, signing out, restarting and a second device. Most
 * journeys are two stages, each a QObject that boots the program, and a later stage relies on the
 * data folder and server folder left by the one before. The helpers in the unnamed namespace do
 * the clicking or read the account's rows directly, so a check can compare what the window shows
 * with what the server holds. Helpers that can fail return a reason as text, and an empty string
 * means success. Work that finishes later, such as pushes, pulls and page changes, is polled for
 * with a time limit instead of being assumed done. The registrations at the end give the order in
 * which the stages run.
 */
#include "journey_boot.h"
#include "journey_reader.h"
#include "journey_topics.h"

#include "features/auth/presentation/screens/account_screen.h"
#include "features/bible/presentation/screens/drawer_highlights_screen.h"
#include "features/bible/presentation/widgets/drawer_mark_list.h"
#include "features/auth/presentation/widgets/account_danger_zone.h"
#include "features/auth/presentation/widgets/account_identity_card.h"
#include "features/auth/presentation/widgets/account_legal_section.h"
#include "features/auth/presentation/widgets/guest_account_view.h"
#include "features/devotional/presentation/screens/devotional_screen.h"
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"
#include "features/devotional/presentation/widgets/devotional_streak_chips.h"
#include "features/devotional/presentation/widgets/streak_fire_rive.h"
#include "features/topics/presentation/widgets/topics_your_topics.h"
#include "platform/preference_store.h"
#include "data/remote_bible_study_repository_mappers.h"
#include "services/backend/backend_client.h"
#include "services/sync/sync_service.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "services/session/supabase_service.h"
#include "services/study/bible_study_store.h"
#include "shared/app/app_services.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// One address serves both stages of a journey: the first signs it up, and a restart or a second
// device must find that same account. The Account page check also compares the shown address with
// it.
const QString kSyncEmail = QStringLiteral("keeper@example.org");

// The program on `dataPath` past its first run, with the server kept in `serverFolder`; none
// when the boot did not reach the rail.
std::unique_ptr<Journey> bootKept(const QString &dataPath, const QString &serverFolder)
{
    // Marked before the Journey is built on the folder, so the boot below finds a folder that is
    // already past its first run.
    Journey::markPastFirstRun(dataPath);
    auto journey = std::make_unique<Journey>(dataPath, serverFolder);
    // A failed boot returns at once, because the wait is not evaluated after it. A boot that
    // succeeds may still be short of the rail, so the rail gets up to 30 seconds. On either
    // failure the half-started Journey is destroyed here and the caller sees null.
    if (!journey->boot() || !QTest::qWaitFor([&] { return journey->scaffold() && journey->scaffold()->rail(); }, 30000))
        return nullptr;
    // Ownership passes to the stage, which holds it in a local. References such as the window and
    // its stores are taken from this object, so they must not outlive it.
    return journey;
}

// Started again on the journey's folder, with the kept session signed in; none when it is not.
std::unique_ptr<Journey> bootStillSignedIn()
{
    // Data and server share the journey's folder, so the kept session meets the same server data
    // it was made with.
    std::unique_ptr<Journey> booted = bootKept(journeyDataPath(), journeyDataPath());
    // The rail can be up before the session is restored, so the session is polled for instead of
    // read once. Only its presence is checked, not whose it is.
    if (!booted || !QTest::qWaitFor([&] { return booted->window().services()->authStore().session().has_value(); }, 20000))
        return nullptr;
    return booted;
}

// Signs the account in through the window and waits for the reader it opens.
QString signInAgain(Journey &journey)
{
    // The account must already exist on the server, with the password the sign-up used. This signs
    // in and never registers.
    if (const QString why = journey.signInOnWindow(kSyncEmail, Journey::kSignUpPassword); !why.isEmpty())
        return why;
    // Only the route is checked, not the passage. A stage that cares about the place, such as John
    // 4 against Psalm 23, has to check the reader itself.
    return QTest::qWaitFor([&] { return journey.location().startsWith(QStringLiteral("/bible")); }, 20000)
               ? QString()
               : QStringLiteral("signing in did not open the reader");
}

// Signs out by way of the account button's menu, as a user would, and touches the session only to
// see that it ended. It is used both with a server and without one, and returns the first step
// that failed or an empty string.
QString signOutOnWindow(Journey &journey)
{
    MainWindow &window = journey.window();
    DesktopUtilityMenuButton *account = nullptr;
    // The lambda sets the pointer on each poll, so the button used below is the one found by the
    // last, successful poll. Waiting for settled pages too keeps the click from landing on a
    // window that is still changing.
    if (!QTest::qWaitFor([&] { return (account = journey.accountButton()) && pagesSettledIn(window); }, 20000))
        return QStringLiteral("no account button");
    if (const QString why = clickDrawn(window, account); !why.isEmpty())
        return why;
    if (const QString why = clickMenuEntry(window, account->menu(), QStringLiteral("Sign Out")); !why.isEmpty())
        return why;
    AuthStore &auth = window.services()->authStore();
    // The session can end before the pages have finished changing. Both are awaited so that the
    // caller's next click meets a settled window.
    return QTest::qWaitFor([&] { return !auth.session() && pagesSettledIn(window); }, 20000)
               ? QString()
               : QStringLiteral("Sign Out left the session");
}

// The passage picker from the chapter title, then the book, chapter and verse 1; why not, or empty.
QString readOnWindow(MainWindow &window, const QString &book, int chapter)
{
    BibleScreen *reader = nullptr;
    // The reader is looked up again on each poll, since signing in or out may just have changed
    // the page.
    if (!QTest::qWaitFor([&] { return (reader = shownWidgetOf<BibleScreen>(window)) && pagesSettledIn(window); }, 20000))
        return QStringLiteral("no reader is shown");
    QString why;
    // The reason is filled in by the helper and read only when no picker comes back.
    BiblePassagePicker *picker = openPickerOnWindow(window, *reader, &why);
    if (!picker)
        return QStringLiteral("the picker did not open: ") + why;
    // The verse is fixed at 1, and the closing check looks for the same verse. Callers therefore
    // always land on the first verse of the chapter.
    if (const QString picked = pickPassageOnWindow(window, *picker, book, chapter, 1); !picked.isEmpty())
        return picked;
    // As a user waits for the sheet to go before the next step.
    return QTest::qWaitFor([&] { return !shownWidgetOf<BiblePassagePicker>(window) && readerShowing(window, book, chapter, 1); },
                           20000)
               ? QString()
               : QStringLiteral("the reader never showed %1 %2 with the picker closed").arg(book).arg(chapter);
}

// The account's devotional row as the signed-in client reads it.
Json accountDevotionalRows()
{
    // The query names no user, so its result depends on who is signed in when it runs. Callers use
    // it after sign-in and expect exactly one row.
    BackendClient &client = SupabaseService::instance().client();
    return runWithin(client.from(QStringLiteral("user_devotional_state")).select().execute(), std::chrono::seconds(10));
}

// The words of a verse note as the account holds it.
QString accountVerseNoteWords(const QString &id)
{
    BackendClient &client = SupabaseService::instance().client();
    // An id with no row, or with more than one, gives an empty string instead of a failure. A
    // caller polling for known words simply keeps waiting until the single row holds them.
    const Json rows = runWithin(client.from(QStringLiteral("user_verse_notes")).select().eq(QStringLiteral("id"), id).execute(),
                                std::chrono::seconds(10));
    return rows.size() == 1 ? json::toQString(rows.at(0)["content"]) : QString();
}

// A mark on John 3:16's first words, labelled as given.
Markup markJohn316(BibleStudyStore &study, const QString &color, const QString &label)
{
    // "For God" is seven characters long, so the range runs from 0 up to but not including 7.
    // Start and end verse are both 16, and no word positions are given.
    const TextSelection words{.startIndex = 0, .endIndex = 7, .text = QStringLiteral("For God"), .verseIndex = 16,
                              .verseEndIndex = 16, .startWordIndex = std::nullopt, .endWordIndex = std::nullopt};
    // Nothing here says who owns the mark: it goes to whoever is using the store at the time. The
    // same call therefore makes the account's mark before sign-out and the guest's mark after it,
    // on identical words.
    return runWithin(study.addReaderMark(std::nullopt, QStringLiteral("john"), 3, 36, color, false, label, words,
                                         QStringLiteral("kjv"), MarkupType::highlight),
                     std::chrono::seconds(10));
}

// The labels of the marks the account holds.
QStringList accountMarkLabels()
{
    BackendClient &client = SupabaseService::instance().client();
    // Deleted marks can still be present as rows. A row counts as live when deleted_at is null or
    // the field is absent, and is skipped when it holds a value.
    const Json rows = runWithin(client.from(QStringLiteral("user_markups")).select().execute(), std::chrono::seconds(10));
    QStringList labels;
    for (const Json &row : rows)
        if (row.contains("deleted_at") ? row["deleted_at"].is_null() : true)
            labels.append(Markup::fromJson(row["data"]).label.value_or(QString()));
    // Sorted so that callers can compare with a fixed list whatever order the rows came in. A mark
    // without a label stays in as an empty string, so it would still upset the comparison.
    labels.sort();
    return labels;
}

// The Marks page from the account menu, through the window; the labels it lists, sorted.
QStringList marksPageLabels(Journey &journey, QString *why)
{
    MainWindow &window = journey.window();
    DesktopUtilityMenuButton *account = nullptr;
    // Each failure uses the comma operator to store the reason and return an empty list in one
    // statement. On success the reason is left untouched, so the caller must pass in an empty
    // string.
    if (!QTest::qWaitFor([&] { return (account = journey.accountButton()) && pagesSettledIn(window); }, 20000))
        return *why = QStringLiteral("no account button"), QStringList();
    if (const QString failed = clickDrawn(window, account); !failed.isEmpty())
        return *why = failed, QStringList();
    if (const QString failed = clickMenuEntry(window, account->menu(), QStringLiteral("Marks")); !failed.isEmpty())
        return *why = failed, QStringList();
    DrawerHighlightsScreen *page = nullptr;
    // Two rows are the least accepted here, because the list may fill after the page appears. A
    // third row would not be hidden: it would be in the returned labels and fail the caller's
    // comparison.
    if (!QTest::qWaitFor([&] { return (page = shownWidgetOf<DrawerHighlightsScreen>(window)) && page->list()->rows().size() >= 2
                                      && pagesSettledIn(window); },
                         20000))
        return *why = QStringLiteral("the Marks page did not list both marks"), QStringList();
    QStringList labels;
    // Rows are read only after the wait has succeeded, so the page pointer is set by then.
    for (const DrawerMarkRow &row : page->list()->rows())
        labels.append(row.label.value_or(QString()));
    labels.sort();
    return labels;
}

// The folder lies inside the journey's own folder, yet is a separate data folder: the program
// started on it has none of the first device's local state. Creating it is harmless when it
// already exists.
QString secondDevicePath()
{
    const QString path = QDir(journeyDataPath()).filePath(QStringLiteral("second-device"));
    QDir().mkpath(path);
    return path;
}

} // namespace

// The account reads John 4 and signs out; a guest reads Psalm 23; the account signs in again:
// the reader shows John 4, and the guest's place is not stored as the account's.
class SignInKeepsPlaceJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theAccountsPlaceComesBack()
    {
        std::unique_ptr<Journey> booted = bootKept(journeyDataPath(), journeyDataPath());
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.signUp(kSyncEmail));
        QVERIFY(journey.signInWorkDone());
        // Read while the account is signed in. The id completes the name of the preference checked
        // at the end.
        const QString userId = window.services()->authStore().userId();
        JOURNEY_CHECK(readOnWindow(window, QStringLiteral("john"), 4));
        JOURNEY_CHECK(signOutOnWindow(journey));
        // This is the competing place. If the guest's reading were carried into the account, the
        // reader would come back at Psalm 23 instead of John 4.
        JOURNEY_CHECK(readOnWindow(window, QStringLiteral("psalms"), 23));
        JOURNEY_CHECK(signInAgain(journey));
        // The route check in the sign-in helper would pass for either passage, so the passage is
        // checked here. It is polled because the reader may open before the account's place is
        // applied.
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("john"), 4, 1) && pagesSettledIn(window), 20000);
        QVERIFY(journey.signInWorkDone());
        // The key carries the user id, so this reads the account's own stored place. It is read
        // after the sign-in work is done, when an unwanted merge of the guest's place would
        // already show.
        const auto stored = PreferenceStore::instance().getString(QStringLiteral("reading_progress_user_") + userId);
        QVERIFY(stored);
        // The quotes are part of the search text, so it matches john as a whole JSON string and
        // not as a piece of a longer word.
        QVERIFY2(stored->contains(QStringLiteral("\"john\"")), qPrintable(*stored));
        QVERIFY(saveSettledShot(window, QStringLiteral("sign-in-keeps-account-place-1280x800.png")));
    }
};

// Started again, still signed in: the account's place.
class SignInKeepsPlaceRestartJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theAccountsPlaceAfterARestart()
    {
        // No passage is picked in this stage. John 4 can only come from what the first stage left
        // behind, which is why that stage must end with the account signed in.
        std::unique_ptr<Journey> booted = bootStillSignedIn();
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("john"), 4, 1) && pagesSettledIn(window), 30000);
        QVERIFY(journey.signInWorkDone());
        QVERIFY(saveSettledShot(window, QStringLiteral("sign-in-keeps-account-place-after-restart-1280x800.png")));
        // Done by the last stage of a journey and named after the journey, not after the stage.
        QVERIFY(journey.saveScreen(QStringLiteral("sign-in-keeps-place")));
    }
};

// A guest finishes the day's step and signs up; a built-in topic is renamed.
class SecondDeviceFirstJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theGuestsDayReachesTheAccount()
    {
        std::unique_ptr<Journey> booted = bootKept(journeyDataPath(), journeyDataPath());
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        DevotionalStreakStore &streak = window.services()->devotionalStreakStore();
        // Done before any sign-up, so the day belongs to the guest. It takes the streak to 1,
        // which is the value the second device must later show.
        QVERIFY(runWithin(streak.setStepDone(QStringLiteral("scripture")), std::chrono::seconds(10)));
        QCOMPARE(streak.currentStreak(), 1);
        JOURNEY_CHECK(journey.signUp(kSyncEmail));
        BibleStudyStore &study = window.services()->bibleStudyStore();
        QTRY_VERIFY_WITH_TIMEOUT(study.isLoaded() && journey.signInWorkDone(), 30000);
        // The store's own day key is used for the comparison instead of a date worked out here, so
        // both sides mean the same day in the same format.
        const QString today = streak.currentDayKey();
        // The row count is tested first, so the row is not indexed while the account has none yet.
        // The expected value is a list holding exactly today's key: an empty list or an extra day
        // keeps the poll failing.
        QTRY_VERIFY_WITH_TIMEOUT(accountDevotionalRows().size() == 1
                                     && accountDevotionalRows().at(0)["banked_days"] == Json::array({today.toStdString()}),
                                 20000);
        // Only the name changes. The id stays "faith", which is how the query below finds the row
        // on the server.
        runWithin(study.updateTopic(QStringLiteral("faith"), QStringLiteral("Faith & Trust")), std::chrono::seconds(10));
        const auto renamedOnServer = [] {
            BackendClient &client = SupabaseService::instance().client();
            const Json rows = runWithin(
                client.from(QStringLiteral("user_topics")).select().eq(QStringLiteral("id"), QStringLiteral("faith")).execute(),
                std::chrono::seconds(10));
            return rows.size() == 1 && rows.at(0)["name"] == Json("Faith & Trust");
        };
        // The rename has to reach the server before this stage ends. The second device has its own
        // data folder and can learn of it only from the account.
        QTRY_VERIFY_WITH_TIMEOUT(renamedOnServer(), 20000);
    }
};

// A second data folder signs in to the account: the day and the rename are there, and the
// account's row still holds the day.
class SecondDeviceSecondJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theSecondDeviceKeepsTheAccountsData()
    {
        // The two paths differ on purpose: a fresh data folder for the device, and the first
        // stage's server folder for the account.
        std::unique_ptr<Journey> booted = bootKept(secondDevicePath(), journeyDataPath());
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        // The new folder holds no session, so the account signs in by hand. Signing up again would
        // not test the same account.
        JOURNEY_CHECK(signInAgain(journey));
        BibleStudyStore &study = window.services()->bibleStudyStore();
        QTRY_VERIFY_WITH_TIMEOUT(study.isLoaded() && journey.signInWorkDone(), 30000);
        DevotionalStreakStore &streak = window.services()->devotionalStreakStore();
        // This device completes no step itself, so a streak of 1 has to come from the account.
        QTRY_COMPARE_WITH_TIMEOUT(streak.currentStreak(), 1, 20000);
        // The row is read again after the sync, because a device that starts empty could push its
        // empty state over the account's. The list must still hold the one day, not be empty.
        const Json rows = accountDevotionalRows();
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows.at(0)["banked_days"], Json::array({streak.currentDayKey().toStdString()}));

        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Devotional")));
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<DevotionalScreen>(window) && pagesSettledIn(window), 20000);
        // The day that came from the account is celebrated here too; its button closes it.
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<DevotionalStreakCelebration>(window) && pagesSettledIn(window), 20000);
        JOURNEY_CLICK_FOUND(window, [&window] { return shownWidgetOf<DevotionalCelebrationButton>(window); });
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<DevotionalStreakCelebration>(window) && pagesSettledIn(window), 20000);
        DevotionalStreakChips *chips = nullptr;
        // The chips are looked up on each poll, and the flame is asked for its streak only once
        // they are found. This checks the number drawn on the page, not just the one in the store.
        QTRY_VERIFY_WITH_TIMEOUT((chips = shownWidgetOf<DevotionalStreakChips>(window)) && chips->flame()->streak() == 1,
                                 20000);
        QVERIFY(saveSettledShot(window, QStringLiteral("second-device-keeps-devotional-day-1280x800.png")));

        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Topics")));
        // The tile is found anew on each call instead of being kept as a pointer, since the page
        // may rebuild its tiles while it settles.
        const auto renamed = [&window] { return featuredTopicTile(window, QStringLiteral("Faith & Trust")); };
        QTRY_VERIFY_WITH_TIMEOUT(renamed() && scrollIntoViewOnWindow(window, renamed()) && pagesSettledIn(window), 20000);
        // The rename must replace the built-in topic. A tile still showing the old name would mean
        // the device has both.
        QVERIFY(!featuredTopicTile(window, QStringLiteral("Faith")));
        QVERIFY(saveSettledShot(window, QStringLiteral("second-device-renamed-topic-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("second-device")));
    }
};

// A session kept from a run with a server: a first start signs up.
class KeptSessionFirstJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signUp()
    {
        std::unique_ptr<Journey> booted = bootKept(journeyDataPath(), journeyDataPath());
        QVERIFY(booted);
        // The stage ends without signing out. The session left in the folder is what the next
        // stage starts from.
        JOURNEY_CHECK(booted->signUp(kSyncEmail));
        QVERIFY(booted->signInWorkDone());
    }
};

// Started again in a copy with no account server: the Account page says nothing syncs, and
// Sign Out ends the session on the device.
class KeptSessionNoServerJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signOutWorks()
    {
        // Built directly because bootKept always gives the program a server folder. The data
        // folder was already marked past its first run by the stage before.
        Journey journey(journeyDataPath(), JourneyBackend::none);
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        AuthStore &auth = window.services()->authStore();
        // The session must come back with no server to confirm it. Without it, the checks below
        // would meet the guest's view and not the account's.
        QTRY_VERIFY_WITH_TIMEOUT(auth.session(), 20000);
        DesktopUtilityMenuButton *account = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((account = journey.accountButton()) && pagesSettledIn(window), 20000);
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Account"));
        AccountScreen *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<AccountScreen>(window)) && page->identityCard() && pagesSettledIn(window),
                                 20000);
        // With no server to ask, the address shown has to come from what the device kept.
        QCOMPARE(page->identityCard()->shownEmail(), kSyncEmail);
        QCOMPARE(page->identityCard()->shownStatus(), QStringLiteral("Local only"));
        // Naming and deleting the account need the server: neither is offered, and the card says why.
        QVERIFY(!page->identityCard()->nameRow());
        QVERIFY(!page->dangerZone());
        QCOMPARE(page->identityCard()->shownReason(), noAccountServerReason());
        QVERIFY(saveSettledShot(window, QStringLiteral("kept-session-no-server-account-1280x800.png")));

        // The sign-out helper also waits for the session to be gone, so this covers ending it with
        // no server reachable.
        JOURNEY_CHECK(signOutOnWindow(journey));
        // The button is fetched again instead of reusing the pointer from before sign-out, as the
        // rail may have changed with the session. Its label is then the plain "Account" of a
        // guest.
        QTRY_VERIFY((account = journey.accountButton()));
        QTRY_COMPARE(account->label(), QStringLiteral("Account"));
        QVERIFY(journey.saveScreen(QStringLiteral("kept-session-no-server")));
    }
};

// A verse note is made and edited here after another device changed it on the account,
// which this device has not seen: its push leaves the account's version.
class KeptEditFirstJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anEditMeetsAnotherDevicesChange()
    {
        std::unique_ptr<Journey> booted = bootKept(journeyDataPath(), journeyDataPath());
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.signUp(kSyncEmail));
        BibleStudyStore &study = window.services()->bibleStudyStore();
        QTRY_VERIFY_WITH_TIMEOUT(study.isLoaded() && journey.signInWorkDone(), 30000);
        // The id returned here ties the rest together: it finds the note's row on the account and
        // names the note for the later edit.
        const QString id = runWithin(study.addVerseNoteWithAppearance(QStringLiteral("Base"), QStringLiteral("Prayer"),
                                                                      {VerseRef{QStringLiteral("JHN"), 3, 16}}),
                                     std::chrono::seconds(10));
        SyncService &sync = SyncService::instance();
        // Both questions are needed. A push under way and a change still queued each mean that the
        // account may not yet hold this device's latest work.
        const auto settled = [&sync] { return !sync.isPushing() && !sync.hasPending(); };
        QTRY_VERIFY_WITH_TIMEOUT(settled() && accountVerseNoteWords(id) == QStringLiteral("Base"), 20000);

        // Another device's change reaches the account first.
        VerseNote elsewhere = study.verseNotes().first();
        // The note was copied into a local value, so this changes nothing in the store. Its time
        // becomes the last change plus one, or the creation time plus one when it was never
        // changed: 5000 gives 5001. That makes it newer than the version this device knows.
        elsewhere.content = QStringLiteral("Base, changed on the other device");
        // Changed just after the version this device saw, before this device's edit.
        elsewhere.updatedAt = elsewhere.updatedAt.value_or(elsewhere.createdAt) + 1;
        BackendClient &client = SupabaseService::instance().client();
        // Written straight through the client and not through the study store, so this device does
        // not learn of the change. Matching on id and user_id replaces the note's existing row
        // instead of adding a second one.
        runWithin(client.from(QStringLiteral("user_verse_notes"))
                      .upsert(Json::array({verseNoteToRow(elsewhere, QStringLiteral("other-device"))}),
                              {QStringLiteral("id"), QStringLiteral("user_id")})
                      .asCurrentUser()
                      .execute(),
                  std::chrono::seconds(10));
        // This must come after the write above. Made first, the edit would be pushed onto the
        // version this device had seen, and there would be no conflict to test.
        runWithin(study.updateVerseNote(QStringLiteral("Base, changed here"), id, QStringLiteral("Prayer")),
                  std::chrono::seconds(10));
        // The push has to finish before the account is read. Otherwise the other device's words
        // could be there merely because nothing had been sent yet.
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
        QCOMPARE(accountVerseNoteWords(id), elsewhere.content);
    }
};

// Started again: the pull keeps both versions and the window says so.
class KeptEditNoticeJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theUserIsToldBothAreKept()
    {
        std::unique_ptr<Journey> booted = bootKept(journeyDataPath(), journeyDataPath());
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(window.services()->authStore().session(), 20000);
        SnackBar *told = nullptr;
        // The notice is compared with the full text built for exactly one kept note, so a
        // different count would not match. It is polled for because it appears only after the
        // start has pulled from the account.
        QTRY_VERIFY_WITH_TIMEOUT((told = SnackBar::shownOver(&window)) && told->message() == keptEditsNotice({.notes = 1})
                                     && pagesSettledIn(window),
                                 30000);
        QStringList words;
        for (const VerseNote &note : window.services()->bibleStudyStore().verseNotes())
            words.append(note.title + QStringLiteral(": ") + note.content);
        // Sorting fixes the order for the comparison. The two entries first differ after "Prayer",
        // where a space sorts before a colon, so the copy kept from the other device comes first.
        words.sort();
        // This device's edit keeps the plain title, and the other version carries the added words
        // in its title. The outer parentheses keep the commas inside the braces from being read as
        // separate macro arguments.
        QCOMPARE(words, (QStringList{QStringLiteral("Prayer — kept from another device: Base, changed on the other device"),
                                     QStringLiteral("Prayer: Base, changed here")}));
        QVERIFY(saveSettledShot(window, QStringLiteral("kept-edit-notice-1280x800.png")));
        JOURNEY_CLICK(window, told->dismissButton());
        QTRY_VERIFY_WITH_TIMEOUT(!SnackBar::shownOver(&window) && pagesSettledIn(window), 20000);
        QVERIFY(journey.saveScreen(QStringLiteral("kept-edit")));
    }
};

// The account renames "Faith"; what a guest left on this device before the
// session was kept waits to be merged at the next start: a later rename of
// the same topic and a damaged note list.
class KeptAtBootFirstJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aGuestsWorkWaitsForTheNextStart()
    {
        std::unique_ptr<Journey> booted = bootKept(journeyDataPath(), journeyDataPath());
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.signUp(kSyncEmail));
        BibleStudyStore &study = window.services()->bibleStudyStore();
        QTRY_VERIFY_WITH_TIMEOUT(study.isLoaded() && journey.signInWorkDone(), 30000);
        runWithin(study.updateTopic(QStringLiteral("faith"), QStringLiteral("Faith & Trust")), std::chrono::seconds(10));
        SyncService &sync = SyncService::instance();
        // The rename must be on the account before the guest's copy is laid down, so that the next
        // start finds two differing versions of one topic.
        QTRY_VERIFY_WITH_TIMEOUT(!sync.isPushing() && !sync.hasPending(), 20000);

        // Stays a default topic if "faith" is not found. The name comparison below then fails
        // instead of a meaningless topic being stored.
        Topic guests;
        for (const Topic &topic : study.topics())
            if (topic.id == QLatin1String("faith"))
                guests = topic;
        QCOMPARE(guests.name, QStringLiteral("Faith & Trust"));
        guests.name = QStringLiteral("Steadfast Faith");
        // Moves the guest's version past the account's, for example from 5000 to 6000, so that it
        // is the later of the two. The id is left alone, which is what makes them versions of the
        // same topic.
        guests.updatedAt += 1000;
        PreferenceStore &prefs = PreferenceStore::instance();
        // Written to the preferences directly, last in the stage, and not through the running
        // study store. The values then lie there as a guest's leftovers for the next start to
        // merge.
        prefs.setString(QStringLiteral("bible_topics_user_1"), QString::fromStdString(Json::array({guests.toJson()}).dump()));
        // The text breaks off after the first key, so it cannot be parsed as JSON. The next stage
        // expects it to be reported as one unreadable value.
        prefs.setString(QStringLiteral("bible_notes_user_1"), QStringLiteral("[{\"id\":"));
    }
};

// Started again with the session kept: the merge runs before the window is
// built, and the window tells what it kept once it is there.
class KeptAtBootNoticeJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theWindowTellsWhatTheBootKept()
    {
        std::unique_ptr<Journey> booted = bootKept(journeyDataPath(), journeyDataPath());
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        // The later, guest version takes over the topic, and the account's version stays under
        // this longer name. The notice and the topic list are both checked against it.
        const QString keptAs = QStringLiteral("Faith & Trust — kept from your account");
        // One unreadable value stands for the broken note list, and one topic pair for the two
        // versions of "faith". Both must be told in the same message.
        const QString expected =
            keptEditsNotice({.unreadableValues = 1, .topics = {KeptTopic{QStringLiteral("Steadfast Faith"), keptAs}}});
        SnackBar *told = nullptr;
        // The reader is awaited as well, so the notice is seen over the finished window. Neither
        // stage of this journey picks a passage, hence Genesis 1:1.
        QTRY_VERIFY_WITH_TIMEOUT((told = SnackBar::shownOver(&window)) && told->message() == expected
                                     && readerShowing(window, QStringLiteral("genesis"), 1, 1) && pagesSettledIn(window),
                                 30000);
        BibleStudyStore &study = window.services()->bibleStudyStore();
        // The surviving topic is matched by id and the kept copy by name, since the copy's id is
        // not known here. Anything else matching would add a name and fail the comparison, so a
        // duplicate is noticed too.
        const auto names = [&study, &keptAs] {
            QStringList out;
            for (const Topic &topic : study.topics())
                if (topic.id == QLatin1String("faith") || topic.name == keptAs)
                    out.append(topic.name);
            out.sort();
            return out;
        };
        QTRY_COMPARE_WITH_TIMEOUT(names(), (QStringList{keptAs, QStringLiteral("Steadfast Faith")}), 20000);
        QVERIFY(saveSettledShot(window, QStringLiteral("kept-at-boot-notice-1280x800.png")));
        JOURNEY_CLICK(window, told->dismissButton());
        QTRY_VERIFY_WITH_TIMEOUT(!SnackBar::shownOver(&window) && pagesSettledIn(window), 20000);

        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Topics")));
        const auto renamed = [&window] { return featuredTopicTile(window, QStringLiteral("Steadfast Faith")); };
        // The tile is tested before it is scrolled to, so no null reaches the scroll while the
        // page is still filling.
        QTRY_VERIFY_WITH_TIMEOUT(renamed() && scrollIntoViewOnWindow(window, renamed()) && pagesSettledIn(window), 20000);
        // The other version is one of the user's own topics.
        const auto own = [&window] { return shownWidgetOf<TopicsYourTopics>(window); };
        QTRY_VERIFY_WITH_TIMEOUT(own() && scrollIntoViewOnWindow(window, own()) && pagesSettledIn(window), 20000);
        QVERIFY(saveSettledShot(window, QStringLiteral("kept-at-boot-topics-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("kept-at-boot")));
    }
};

// The account marks John 3:16 and signs out; a guest marks the same words and labels the mark;
// the account signs in through the window: the Marks page lists both, with the guest's label.
class GuestMarkLabelJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theGuestsLabelIsKept()
    {
        std::unique_ptr<Journey> booted = bootKept(journeyDataPath(), journeyDataPath());
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.signUp(kSyncEmail));
        BibleStudyStore &study = window.services()->bibleStudyStore();
        QTRY_VERIFY_WITH_TIMEOUT(study.isLoaded() && journey.signInWorkDone(), 30000);
        // Colour and label both differ from the guest's later mark, while the words are the same.
        // The label tells the two marks apart in the checks.
        markJohn316(study, QStringLiteral("#4A6FA5"), QStringLiteral("Loved"));
        SyncService &sync = SyncService::instance();
        const auto settled = [&sync] { return !sync.isPushing() && !sync.hasPending(); };
        // The account must hold this mark before sign-out, so that the later sign-in really merges
        // the guest's mark with one already there.
        QTRY_VERIFY_WITH_TIMEOUT(settled() && accountMarkLabels() == QStringList{QStringLiteral("Loved")}, 20000);

        JOURNEY_CHECK(signOutOnWindow(journey));
        // Signing out empties the study store, but not necessarily at once. Marking before it is
        // empty could put the guest's mark among the account's.
        QTRY_VERIFY_WITH_TIMEOUT(study.isLoaded() && study.markups().isEmpty(), 20000);
        markJohn316(study, QStringLiteral("#0E9490"), QStringLiteral("Promise"));

        JOURNEY_CHECK(signInAgain(journey));
        QTRY_VERIFY_WITH_TIMEOUT(study.isLoaded() && journey.signInWorkDone(), 30000);
        // Both labels must reach the server. If the shared words made the marks count as one,
        // "Loved" or "Promise" would be absent from this list.
        QTRY_VERIFY_WITH_TIMEOUT(settled() && accountMarkLabels() == (QStringList{QStringLiteral("Loved"), QStringLiteral("Promise")}),
                                 20000);
        QString why;
        QCOMPARE(marksPageLabels(journey, &why), (QStringList{QStringLiteral("Loved"), QStringLiteral("Promise")}));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(saveSettledShot(window, QStringLiteral("guest-mark-label-kept-1280x800.png")));
    }
};

// Started again, still signed in: both marks and the label.
class GuestMarkLabelRestartJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theLabelAfterARestart()
    {
        std::unique_ptr<Journey> booted = bootStillSignedIn();
        QVERIFY(booted);
        Journey &journey = *booted;
        MainWindow &window = journey.window();
        // The Marks page is opened only once the store is loaded and the sign-in work is done, so
        // the list shows the state after the restart's sync.
        QTRY_VERIFY_WITH_TIMEOUT(window.services()->bibleStudyStore().isLoaded() && journey.signInWorkDone(), 30000);
        QString why;
        QCOMPARE(marksPageLabels(journey, &why), (QStringList{QStringLiteral("Loved"), QStringLiteral("Promise")}));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(saveSettledShot(window, QStringLiteral("guest-mark-label-after-restart-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("guest-mark-label")));
    }
};

// The text in each line is the stage's name and must be spelled the same in the journey lists
// below, which refer to stages by name and not by class.
LECTORIO_JOURNEY_STAGE("guest-mark-label", GuestMarkLabelJourney)
LECTORIO_JOURNEY_STAGE("guest-mark-label-restart", GuestMarkLabelRestartJourney)
LECTORIO_JOURNEY_STAGE("kept-session-first", KeptSessionFirstJourney)
LECTORIO_JOURNEY_STAGE("kept-session-no-server", KeptSessionNoServerJourney)
LECTORIO_JOURNEY_STAGE("sign-in-keeps-place", SignInKeepsPlaceJourney)
LECTORIO_JOURNEY_STAGE("sign-in-keeps-place-restart", SignInKeepsPlaceRestartJourney)
LECTORIO_JOURNEY_STAGE("second-device-first", SecondDeviceFirstJourney)
LECTORIO_JOURNEY_STAGE("second-device-second", SecondDeviceSecondJourney)
LECTORIO_JOURNEY_STAGE("kept-edit-first", KeptEditFirstJourney)
LECTORIO_JOURNEY_STAGE("kept-edit-notice", KeptEditNoticeJourney)
LECTORIO_JOURNEY_STAGE("kept-at-boot-first", KeptAtBootFirstJourney)
LECTORIO_JOURNEY_STAGE("kept-at-boot-notice", KeptAtBootNoticeJourney)
namespace {
// The constant exists so that its initialiser runs the registration during static initialisation.
// The list order matters: the restart needs the session and the John 4 place left by the first
// stage.
const bool kSignInKeepsPlace =
    registerJourney("sign-in-keeps-place", {QStringLiteral("sign-in-keeps-place"), QStringLiteral("sign-in-keeps-place-restart")});
// The journey shares its name with its second stage. The first stage only supplies the session
// that the second one finds without a server.
const bool kKeptSessionNoServer =
    registerJourney("kept-session-no-server", {QStringLiteral("kept-session-first"), QStringLiteral("kept-session-no-server")});
// The restart expects both marks to have been merged already, so it cannot run on a fresh folder.
const bool kGuestMarkLabel =
    registerJourney("guest-mark-label", {QStringLiteral("guest-mark-label"), QStringLiteral("guest-mark-label-restart")});
// The first stage leaves the conflict unresolved on purpose, and the second start is what finds it
// and tells the user.
const bool kKeptEdit = registerJourney("kept-edit", {QStringLiteral("kept-edit-first"), QStringLiteral("kept-edit-notice")});
// The planted guest values are merged once the program starts again, so the notice can be checked
// only in a second stage.
const bool kKeptAtBoot =
    registerJourney("kept-at-boot", {QStringLiteral("kept-at-boot-first"), QStringLiteral("kept-at-boot-notice")});
// The account, the banked day and the renamed topic all come from the first stage. The second adds
// only its own data folder.
const bool kSecondDevice =
    registerJourney("second-device", {QStringLiteral("second-device-first"), QStringLiteral("second-device-second")});
} // namespace

#include "account_sync_journey_test.moc"
