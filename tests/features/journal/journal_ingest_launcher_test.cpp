/*
 * Runs journal entries through the ingest against a local backend and checks how each one ends:
 * ready, failed or rejected, with its reason, title, transcript and stored audio. A typical test
 * builds an IngestRig, adds an entry to its store, scripts the "journal-ingest" function with a
 * fixture or handler, waits for runJournalIngest and reads the entry back by id. The launcher
 * reports through the store, so the stored entry is what counts, not the copy a test passed in.
 * The audio, ingest and progress services are reached through instance(), so tests share them,
 * while the store and backend belong to one rig.
 */
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_ingest_launcher.h"
#include "features/journal/application/journal_ingest_progress_store.h"
#include "features/journal/application/journal_ingest_service.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/application/journal_youtube_links.h"
#include "features/journal/domain/journal_quiz.h"
#include "journal_test_backend.h"
#include "services/bible/bible_json_service.h"
#include "features/journal/domain/journal_reference.h"
#include "local_backend.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "services/backend/backend_storage.h"
#include "services/session/supabase_service.h"
#include "support/fake_audio_queue_player.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/state_error.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The creation moment is fixed and entry ids are derived from it, so two entries from this helper
// have the same id. A test that needs a second entry has to change the id itself.
JournalEntry videoEntry(const QString &title = QStringLiteral("A sermon"))
{
    return newJournalYoutubeEntry(QStringLiteral("https://youtu.be/abc"), title, journalMoment("2025-03-01T09:00:00Z"));
}

// A signed-in journal on the local backend.
struct IngestRig {
    // Signs in after the members are built, so the store is created while nobody is signed in and
    // meets the user only afterwards.
    IngestRig() { backend.signIn(QStringLiteral("listener@example.org")); }

    // Waits for the write to finish, so a test can start the ingest at once. It returns the entry
    // as passed in; use stored() for what the store holds later.
    JournalEntry add(const JournalEntry &entry)
    {
        runWithin(store->addEntry(entry), 10s);
        return entry;
    }
    // value() throws when the id is gone, so a test about removal has to ask byId() directly.
    JournalEntry stored(const QString &id) const { return store->byId(id).value(); }

    // Member order matters: the preferences are created first and destroyed last, and the store
    // goes first, while the backend and preferences still exist.
    TempPreferences prefs;
    JournalTestBackend backend;
    std::unique_ptr<JournalStore> store = std::make_unique<JournalStore>();
};

// The start of an MP3 file: enough for its type to be read from the bytes.
QByteArray mp3Bytes() { return QByteArray("ID3\x03\x00\x00\x00\x00\x00\x0f", 10) + QByteArray(2048, '\x55'); }

// Asks the server's database directly instead of going through the client, so the answer does not
// depend on who is signed in. An empty string means there is no such object, which lets a test
// wait for a deletion.
QString storedContentType(local::LocalBackend &server, const QString &name)
{
    const auto rows = server.database().query(
        QStringLiteral("SELECT content_type FROM storage_objects WHERE bucket = 'journal-audio' AND name = ?"), {name});
    return rows.isEmpty() ? QString() : std::get<QString>(rows.first().at(0));
}

// Returns empty bytes when the file can't be opened, for instance because LECTORIO_TEST_AUDIO is
// unset, so callers have to check the size before relying on the content.
QByteArray sermonFixture(const QString &name)
{
    QFile file(qEnvironmentVariable("LECTORIO_TEST_AUDIO") + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs each private slot as a test of its own; a slot ending in _data only fills the table
// for the test of the same name.
class JournalIngestLauncherTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a reply with the status and reason the entry must end with. Only status 422
    // gives a rejection here; the other rows end as failed, including a 200 without a summary.
    void repliesEndOnTheEntry_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("endStatus");
        QTest::addColumn<QString>("reason");
        // With 200 characters this passes the limit of 160, so the stored reason is the first 160
        // plus an ellipsis, 161 in all.
        const QString longError(200, QLatin1Char('e'));
        QTest::newRow("422 without a reason") << 422 << "{}" << int(JournalIngestStatus::rejected)
                                              << "This doesn't look like Christian teaching or theological content.";
        // The spaces around the reason are there to show that it is trimmed before it is stored.
        QTest::newRow("refusal with a reason") << 422 << R"({"reason":"  A cooking show  "})"
                                               << int(JournalIngestStatus::rejected) << "A cooking show";
        QTest::newRow("error and detail") << 500 << R"({"error":"E","detail":"D"})" << int(JournalIngestStatus::failed)
                                          << "E: D";
        QTest::newRow("long error") << 500 << QStringLiteral(R"({"error":"%1"})").arg(longError)
                                    << int(JournalIngestStatus::failed) << longError.left(160) + QStringLiteral("\u2026");
        QTest::newRow("no error text") << 503 << "{}" << int(JournalIngestStatus::failed)
                                       << "Journal AI is unavailable right now.";
        // The flag alone does not reject an entry: under a 200 the launcher looks for a summary,
        // finds none and records a failure.
        QTest::newRow("rejected flag on success") << 200 << R"({"rejected":true})" << int(JournalIngestStatus::failed)
                                                  << "journal-ingest returned no summary.";
    }

    void repliesEndOnTheEntry()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(int, endStatus);
        QFETCH(QString, reason);
        IngestRig rig;
        const QByteArray utf8 = body.toUtf8();
        rig.backend.server().setFunctionFixture(QStringLiteral("journal-ingest"),
                                                Json{{"status", status}, {"body", Json::parse(utf8.toStdString())}});
        const JournalEntry entry = rig.add(videoEntry());
        runWithin(runJournalIngest(entry, rig.store.get()), 20s);
        const JournalEntry ended = rig.stored(entry.id);
        // A failed QCOMPARE leaves the test at once, so comparing the reason first puts the
        // message text in the report when a row goes wrong.
        QCOMPARE(ended.moderationReason.value_or(QString()), reason);
        QCOMPARE(int(ended.status), endStatus);
        // An unsuccessful ingest must also drop its progress and its running mark, or the entry
        // would go on looking busy after it has ended.
        QVERIFY(!JournalIngestProgressStore::instance().progressOf(entry.id));
        QVERIFY(!isJournalIngestRunning(entry.id));
    }

    // The final write has to start from the entry as it is in the store then, not from the copy
    // given to runJournalIngest. Writing that copy back would lose the label set in the handler.
    void readyKeepsWhatChangedDuringTheIngest()
    {
        IngestRig rig;
        const JournalEntry entry = rig.add(videoEntry(QStringLiteral("Sunday sermon")));
        QList<bool> runningSeen;
        QString sent;
        JournalStore *store = rig.store.get();
        // The handler runs while the request is open, which places the label change between the
        // start of the ingest and its final write. It captures locals by reference, so they are
        // declared before the run.
        rig.backend.server().setFunctionHandler(QStringLiteral("journal-ingest"), [&](const Json &request) -> Json {
            sent = json::dump(request);
            // Recorded here because the mark is only visible while the ingest is under way.
            runningSeen << isJournalIngestRunning(entry.id);
            // The user labels the entry while the summary is being written.
            runWithin(store->updateEntry(store->byId(entry.id)->copyWith({.label = QStringLiteral("Advent")})), 10s);
            return journalStreamedIngestReply(200, Json{{"output", journalSummaryOutput(QString())}});
        });
        runWithin(runJournalIngest(entry, store), 20s);
        const JournalEntry ended = rig.stored(entry.id);
        // Compares the dumped text, so the names, the order of the fields and the absence of extra
        // ones all count.
        QCOMPARE(sent, QStringLiteral(R"({"source":"youtube","youtube_url":"https://youtu.be/abc",)"
                                      R"("title":"Sunday sermon","stream":true})"));
        // A list with exactly one true shows two things: the function was called once, and the
        // entry was marked as running during that call.
        QCOMPARE(runningSeen, QList<bool>{true});
        QCOMPARE(ended.status, JournalIngestStatus::ready);
        QCOMPARE(ended.label, QStringLiteral("Advent"));
        // A blank summary title keeps the entry's own.
        QCOMPARE(ended.title, QStringLiteral("Sunday sermon"));
        QCOMPARE(ended.transcript, std::optional<QString>(QStringLiteral("For God so loved the world.")));
        QVERIFY(!ended.timedTranscript);
        QVERIFY(ended.content && ended.content->contains(QStringLiteral("God so loved the world.")));
        QVERIFY(!JournalIngestProgressStore::instance().progressOf(entry.id));
    }

    // The reply is a good summary, so the ingest gets as far as saving a ready entry. That save
    // must not insert an entry whose id has left the store, or a removed one would come back.
    void anEntryRemovedDuringTheIngestStaysRemoved()
    {
        IngestRig rig;
        const JournalEntry entry = rig.add(videoEntry());
        JournalStore *store = rig.store.get();
        rig.backend.server().setFunctionHandler(QStringLiteral("journal-ingest"), [&](const Json &) -> Json {
            runWithin(store->removeEntry(entry.id), 10s);
            return journalStreamedIngestReply(200, Json{{"output", journalSummaryOutput(QStringLiteral("Grace"))}});
        });
        runWithin(runJournalIngest(entry, store), 20s);
        QVERIFY(!store->byId(entry.id));
    }

    // The first run uploads the bytes and then fails in the function; the second gets no bytes and
    // has to work from the path the first one stored. Keeping that path on a failed entry is what
    // makes the retry possible.
    void audioUploadsOnceAndRetriesFromTheStoredObject()
    {
        IngestRig rig;
        JournalEntry entry = videoEntry(QStringLiteral("sermon.mp3"));
        entry.kind = JournalEntryKind::uploadAudio;
        // The helper fills in a video link; clearing it means that a path found here later can
        // only come from the upload.
        entry.sourceUrl.reset();
        rig.add(entry);
        rig.backend.server().setFunctionFixture(QStringLiteral("journal-ingest"),
                                                Json{{"status", 500}, {"body", {{"error", "Transcription failed"}}}});
        int uploads = 0;
        // Counts only POST requests below the journal-audio bucket, so calls to the function and
        // other storage traffic don't disturb the number.
        rig.backend.server().setRequestObserver([&uploads](const local::HttpRequest &request) {
            if (request.method == "POST" && request.path.startsWith("/storage/v1/object/journal-audio/"))
                ++uploads;
        });
        runWithin(runJournalIngest(entry, rig.store.get(), mp3Bytes()), 20s);
        // The object is named after the user and the entry and ends in .m4a whatever the bytes
        // are, MP3 in this case.
        const QString path = rig.backend.userId() + QStringLiteral("/") + entry.id + QStringLiteral(".m4a");
        JournalEntry failed = rig.stored(entry.id);
        QCOMPARE(failed.status, JournalIngestStatus::failed);
        QCOMPARE(failed.moderationReason, std::optional<QString>(QStringLiteral("Transcription failed")));
        // The path is saved although the ingest failed, since the upload itself had succeeded.
        QCOMPARE(failed.sourceUrl, std::optional<QString>(path));
        QCOMPARE(uploads, 1);
        // Typed by what the bytes are, not by the object's name.
        QCOMPARE(storedContentType(rig.backend.server(), path), QStringLiteral("audio/mpeg"));
        QCOMPARE(json::dump(rig.backend.server().lastFunctionRequest(QStringLiteral("journal-ingest"))),
                 QStringLiteral(R"({"source":"audio","storage_path":"%1","title":"sermon.mp3","stream":true})").arg(path));

        // Replaces the failing reply, so the only difference for the second run is what the
        // function answers.
        rig.backend.server().setFunctionFixture(QStringLiteral("journal-ingest"),
                                                journalStreamedIngestReply(200, Json{{"output", journalSummaryOutput(QStringLiteral("Grace"))}}));
        // Takes the entry read back from the store, because the local "entry" still has no
        // sourceUrl and would give the retry nothing to work from.
        runWithin(retryJournalIngest(failed, rig.store.get()), 20s);
        QCOMPARE(uploads, 1);
        const JournalEntry ready = rig.stored(entry.id);
        QCOMPARE(ready.status, JournalIngestStatus::ready);
        QCOMPARE(ready.title, QStringLiteral("Grace"));
        // The retry sends the same request as the first run, still titled sermon.mp3; the title
        // "Grace" arrives only with its reply.
        QCOMPARE(json::dump(rig.backend.server().lastFunctionRequest(QStringLiteral("journal-ingest"))),
                 QStringLiteral(R"({"source":"audio","storage_path":"%1","title":"sermon.mp3","stream":true})").arg(path));
    }

    void audioWithoutBytesFails()
    {
        IngestRig rig;
        JournalEntry entry = videoEntry();
        // Only the kind changes, so the entry still carries the helper's video link. That link
        // does not stand in for a recording: without bytes the run ends with the reason below.
        entry.kind = JournalEntryKind::recordAudio;
        rig.add(entry);
        runWithin(runJournalIngest(entry, rig.store.get()), 20s);
        QCOMPARE(rig.stored(entry.id).moderationReason, std::optional<QString>(QStringLiteral("No audio to process.")));
    }

    // Builds its own preferences and backend because an IngestRig would sign in.
    void signedOutCallsAreRefused()
    {
        TempPreferences prefs;
        JournalTestBackend signedOut;
        // Runs the call and returns the message of the StateError it throws. A call that goes
        // through gives an empty string, which fails the comparison, and any other exception type
        // passes on out of the test.
        const auto refusal = [](QCoro::Task<> call) {
            try {
                runWithin(std::move(call), 10s);
            } catch (const StateError &error) {
                return error.message();
            }
            return QString();
        };
        // The wrapping coroutine drops the result, so calls with different result types can both
        // be handed over as a plain QCoro::Task<>.
        QCOMPARE(refusal([]() -> QCoro::Task<> {
                     (void)co_await JournalAudioService::instance().uploadAudioBytes(mp3Bytes(), QStringLiteral("journal-1"));
                 }()),
                 QStringLiteral("Sign in to upload audio."));
        QCOMPARE(refusal([]() -> QCoro::Task<> {
                     (void)co_await JournalIngestService::instance().quiz(QStringLiteral("x"));
                 }()),
                 QStringLiteral("Sign in to use Journal AI features."));
    }

    void recordingsStayInTheirOwnersFolder()
    {
        IngestRig rig;
        const QString mine = runWithin(JournalAudioService::instance().uploadAudioBytes(mp3Bytes(), QStringLiteral("journal-7")), 10s);
        // Uploading again under the same id succeeds and gives the same path, so a repeated upload
        // does not leave a second object behind.
        QCOMPARE(runWithin(JournalAudioService::instance().uploadAudioBytes(mp3Bytes(), QStringLiteral("journal-7")), 10s), mine);
        // Switches the user of the same client; "mine" still points into the first user's folder.
        rig.backend.signIn(QStringLiteral("someone-else@example.org"));
        BackendStorage &storage = SupabaseService::instance().client().storage();
        // The unary plus turns each lambda into a plain function pointer. Without it the two would
        // have different types and could not share one list.
        for (auto *attempt : {+[](BackendStorage &s, const QString &path) { runWithin(s.createSignedUrl(QStringLiteral("journal-audio"), path, 60), 10s); },
                              +[](BackendStorage &s, const QString &path) { runWithin(s.upload(QStringLiteral("journal-audio"), path, mp3Bytes(), QStringLiteral("audio/mpeg"), true), 10s); }}) {
            // Stays 0 if the call goes through, so an attempt that is allowed fails the comparison
            // with 403 just as a wrong error does.
            int status = 0;
            try {
                attempt(storage, mine);
            } catch (const BackendError &error) {
                status = error.status();
            }
            QCOMPARE(status, 403);
        }
    }

    // Two entries can point at one stored object. Removing an entry may delete the audio only when
    // no other entry still has the same sourceUrl.
    void aRecordingGoesWithItsLastEntry()
    {
        IngestRig rig;
        JournalEntry recorded = videoEntry(QStringLiteral("Recorded sermon"));
        recorded.kind = JournalEntryKind::recordAudio;
        recorded.sourceUrl = runWithin(JournalAudioService::instance().uploadAudioBytes(mp3Bytes(), recorded.id), 10s);
        JournalEntry copy = recorded;
        // A different id is needed for the store to hold both entries; sourceUrl stays shared.
        copy.id = QStringLiteral("journal-2");
        rig.add(recorded);
        rig.add(copy);
        runWithin(rig.store->removeEntry(recorded.id), 10s);
        QCOMPARE(storedContentType(rig.backend.server(), *recorded.sourceUrl), QStringLiteral("audio/mpeg"));
        runWithin(rig.store->removeEntry(copy.id), 10s);
        // Polls instead of checking once, as the object may disappear a little after the removal
        // itself has finished.
        QTRY_VERIFY(storedContentType(rig.backend.server(), *recorded.sourceUrl).isEmpty());
    }

    void signedAddressesAreReusedForElevenHours()
    {
        IngestRig rig;
        JournalAudioService &audio = JournalAudioService::instance();
        // The service reads this variable as its clock, so the test moves time by hand and needs
        // no waiting.
        auto now = std::chrono::system_clock::now();
        audio.setClockForTesting([&now] { return now; });
        const QString path = runWithin(audio.uploadAudioBytes(mp3Bytes(), QStringLiteral("journal-9")), 10s);
        int signings = 0;
        rig.backend.server().setRequestObserver([&signings](const local::HttpRequest &request) {
            if (request.method == "POST" && request.path.startsWith("/storage/v1/object/sign/"))
                ++signings;
        });
        // The first call signs and the second must return the same address without another
        // request, so the count below is 1.
        const QUrl first = runWithin(audio.signedPlaybackUrl(path), 10s);
        QCOMPARE(runWithin(audio.signedPlaybackUrl(path), 10s), first);
        QCOMPARE(signings, 1);
        // At exactly eleven hours the address already counts as too old, so the next call signs
        // again and the count becomes 2.
        now += std::chrono::hours(11);
        (void)runWithin(audio.signedPlaybackUrl(path), 10s);
        QCOMPARE(signings, 2);
        audio.setClockForTesting({});
    }

    // Playing a recording sets a source and seeks; asking for the one already loaded only seeks.
    // An entry of another kind is turned down with false.
    void recordingsPlayAndSeekInTheAppPlayer()
    {
        // Declared before the player, which keeps a pointer to the rig's preferences and therefore
        // has to be destroyed first.
        IngestRig rig;
        QTemporaryDir artwork;
        auto owned = std::make_unique<FakeAudioQueuePlayer>();
        // Taken before ownership moves into the player, and valid only as long as the player
        // lives.
        FakeAudioQueuePlayer *fake = owned.get();
        HymnAudioPlaybackStore player(std::move(owned), &rig.prefs.store(), artwork.path());
        JournalEntry entry = videoEntry(QStringLiteral("Recorded sermon"));
        QVERIFY(!runWithin(playJournalRecording(player, entry, 5s), 10s));

        entry.kind = JournalEntryKind::recordAudio;
        entry.sourceUrl = runWithin(JournalAudioService::instance().uploadAudioBytes(mp3Bytes(), entry.id), 10s);
        QVERIFY(runWithin(playJournalRecording(player, entry, 90s), 10s));
        // The prefix sets a journal recording's track id apart from the bare entry id.
        QCOMPARE(player.currentTrack()->id, QStringLiteral("journal:") + entry.id);
        QCOMPARE(player.currentTrack()->author, std::optional<QString>(QStringLiteral("Journal recording")));
        QCOMPARE(fake->sourcesSet.size(), 1);
        // Positions reach the player in milliseconds: 90 s becomes 90000, and 12 s below becomes
        // 12000.
        QCOMPARE(fake->seeks.constLast().first, 90000);
        // The current recording only seeks.
        QVERIFY(runWithin(playJournalRecording(player, entry, 12s), 10s));
        // Still one source after the second call, so the recording was not loaded again.
        QCOMPARE(fake->sourcesSet.size(), 1);
        QCOMPARE(fake->seeks.constLast().first, 12000);
    }

    // Quiz and summary share one function; the "mode" field in the request tells them apart.
    // Failures come back as a StateError with a message, not as an empty quiz.
    void quizComesFromTheSameFunction()
    {
        IngestRig rig;
        const Json question{{"question", "Who loved the world?"},
                            {"options", Json::array({"God", "Moses", "Paul", "Peter"})},
                            {"answer", 0},
                            {"explanation", "John 3:16"}};
        rig.backend.server().setFunctionFixture(
            QStringLiteral("journal-ingest"),
            Json{{"status", 200}, {"body", {{"output", {{"questions", Json::array({question, question, question})}}}}}});
        const JournalQuiz quiz = runWithin(JournalIngestService::instance().quiz(QStringLiteral("For God so loved")), 10s);
        // Encoding and decoding must give an equal quiz, or one that was saved would change when
        // read back.
        QCOMPARE(JournalQuiz::decode(quiz.encode()), std::optional<JournalQuiz>(quiz));
        QCOMPARE(json::dump(rig.backend.server().lastFunctionRequest(QStringLiteral("journal-ingest"))),
                 QStringLiteral(R"({"mode":"quiz","transcript":"For God so loved"})"));

        // Sets the reply first, then asks for a quiz and returns the error's message, or an empty
        // string when no StateError was thrown.
        const auto quizFailure = [&rig](const Json &fixture) {
            rig.backend.server().setFunctionFixture(QStringLiteral("journal-ingest"), fixture);
            try {
                (void)runWithin(JournalIngestService::instance().quiz(QStringLiteral("x")), 10s);
            } catch (const StateError &error) {
                return error.message();
            }
            return QString();
        };
        // A 200 with no questions is still a failure for the caller, with a message of its own in
        // place of an empty quiz.
        QCOMPARE(quizFailure(Json{{"status", 200}, {"body", {{"questions", Json::array()}}}}),
                 QStringLiteral("Couldn't build a quiz from this entry — try again."));
        // Error and detail are joined in the same way as for a failed ingest.
        QCOMPARE(quizFailure(Json{{"status", 500}, {"body", {{"error", "E"}, {"detail", "D"}}}}), QStringLiteral("E: D"));
    }

    // Uses no scripted reply: the local backend's own function answers, so upload, transcript,
    // summary and passages are all taken through in one run.
    void theSpokenSermonEndsReadyWithItsPassages()
    {
        test::runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")));
        IngestRig rig;
        const QByteArray wav = sermonFixture(QStringLiteral("sermon.wav"));
        const QString timed = QString::fromUtf8(sermonFixture(QStringLiteral("sermon.txt")));
        // Missing fixture files read as empty, so this stops the test here and not later with a
        // confusing ingest result.
        QVERIFY(wav.size() > 100'000 && timed.contains(QLatin1String("John 3:16")));
        // The backend finds the transcript by the SHA-256 of the audio, so the hash must be taken
        // from exactly the bytes passed to runJournalIngest below.
        rig.backend.server().registerJournalTranscript(
            QString::fromLatin1(QCryptographicHash::hash(wav, QCryptographicHash::Sha256).toHex()), timed);
        JournalEntry entry = videoEntry(QStringLiteral("sermon.wav"));
        entry.kind = JournalEntryKind::uploadAudio;
        entry.sourceUrl.reset();
        rig.add(entry);
        runWithin(runJournalIngest(entry, rig.store.get(), wav), 30s);
        const JournalEntry ready = rig.stored(entry.id);
        QCOMPARE(ready.status, JournalIngestStatus::ready);
        QCOMPARE(ready.title, QStringLiteral("On John 3:16"));
        QCOMPARE(ready.timedTranscript, std::optional<QString>(timed.trimmed()));
        // The passages are built from both the summary text and the stored references, so the
        // timestamp checked below belongs to the combined set.
        const JournalReferenceSet passages = JournalReferenceSet::forEntry(ready.content, ready.references);
        const auto john = std::find_if(passages.items.begin(), passages.items.end(),
                                       [](const JournalReference &ref) { return ref.label == QLatin1String("John 3:16"); });
        QVERIFY(john != passages.items.end());
        // The passage has to be placed early in the recording, after 0 and before 10; a missing
        // timestamp or one of exactly 0 fails.
        QVERIFY(john->timestamp && *john->timestamp > 0 && *john->timestamp < 10);
        QVERIFY(ready.content->contains(QLatin1String("Scripture")));
        QVERIFY(ready.content->contains(QLatin1String("For God so loved the world")));

        // The quiz is asked of the same function, from the stored transcript.
        const JournalQuiz quiz = runWithin(JournalIngestService::instance().quiz(*ready.transcript), 10s);
        QCOMPARE(quiz.questions.size(), 3);
        QVERIFY(JournalQuiz::decode(quiz.encode()));
    }

    // An empty link marks the row that sends a recording; the others send a video link. The local
    // function's own answers decide the outcome, as no fixture is set.
    void theLocalIngestRefusesWhatItCannotRead_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("endStatus");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown video") << "https://youtu.be/nobody" << int(JournalIngestStatus::failed)
                                       << "No transcript for this video: nobody";
        // A stream that ends early must count as a failure even though a reply had begun.
        QTest::newRow("cut stream") << "https://www.youtube.com/watch?v=cut-stream" << int(JournalIngestStatus::failed)
                                    << "The connection dropped before the summary finished";
        QTest::newRow("short recording") << QString() << int(JournalIngestStatus::rejected)
                                         << "The recording is too short to summarize.";
    }

    void theLocalIngestRefusesWhatItCannotRead()
    {
        QFETCH(QString, link);
        QFETCH(int, endStatus);
        QFETCH(QString, reason);
        IngestRig rig;
        JournalEntry entry = newJournalYoutubeEntry(link, QStringLiteral("Talk"), journalMoment("2025-03-01T09:00:00Z"));
        std::optional<QByteArray> audio;
        if (link.isEmpty()) {
            entry.kind = JournalEntryKind::recordAudio;
            // Keeps 512 of the 2058 bytes, which the local function rejects as too short. For
            // video rows the optional stays empty.
            audio = mp3Bytes().left(512);
        }
        rig.add(entry);
        runWithin(runJournalIngest(entry, rig.store.get(), audio), 30s);
        const JournalEntry ended = rig.stored(entry.id);
        QCOMPARE(ended.moderationReason.value_or(QString()), reason);
        QCOMPARE(int(ended.status), endStatus);
    }

    void videoLinks()
    {
        // Case and surrounding spaces don't matter and the mobile host is accepted, but the scheme
        // does: the same host without one, or with ftp, is turned down.
        for (const auto &[text, passes] : std::initializer_list<std::pair<const char *, bool>>{
                 {"  HTTPS://YOUTU.BE/abc  ", true},
                 {"https://m.youtube.com/watch?v=x", true},
                 {"youtube.com/watch?v=x", false},
                 {"ftp://youtube.com/watch?v=x", false},
                 {"https://vimeo.com/1", false}})
            QCOMPARE(looksLikeYoutubeLink(QString::fromLatin1(text)), passes);
        // An existing time is replaced where it stands, so t=10s becomes t=95s and the list
        // parameter after it survives. A link without a query gets "?t=7s" instead.
        QCOMPARE(youtubeUrlAt(QStringLiteral("https://www.youtube.com/watch?v=abc&t=10s&list=L"), 95),
                 QStringLiteral("https://www.youtube.com/watch?v=abc&t=95s&list=L"));
        QCOMPARE(youtubeUrlAt(QStringLiteral("https://youtu.be/abc"), 7), QStringLiteral("https://youtu.be/abc?t=7s"));
        QCOMPARE(youtubeDisplayUrl(QStringLiteral("https://www.x")), QStringLiteral("x"));
        const JournalEntry untitled = newJournalYoutubeEntry(QStringLiteral("  HTTPS://YOUTU.BE/abc  "), QString(),
                                                             journalMoment("2025-03-01T09:00:00Z"));
        QCOMPARE(untitled.title, QStringLiteral("YouTube sermon"));
        QCOMPARE(untitled.subtitle, QStringLiteral("YouTube"));
        QCOMPARE(untitled.status, JournalIngestStatus::processing);
        // The link is stored just as it was typed, with its spaces and capitals, so code that
        // reads it later has to cope with both.
        QCOMPARE(untitled.sourceUrl, std::optional<QString>(QStringLiteral("  HTTPS://YOUTU.BE/abc  ")));
        QCOMPARE(untitled.id, JournalEntry::idFor(untitled.createdAt));

        // Only video entries with a readable id count as already in the journal.
        JournalEntry video = journalEntryAt("journal-1", JournalEntryKind::youtube, "2025-03-01T09:00:00Z");
        video.sourceUrl = QStringLiteral("https://youtu.be/abcdefghijk");
        JournalEntry note = journalEntryAt("journal-2", JournalEntryKind::note, "2025-03-01T09:00:00Z");
        note.sourceUrl = QStringLiteral("https://youtu.be/zzzzzzzzzzz");
        // Copies the video entry and swaps in a link that holds no video id. The note has a
        // readable id but the wrong kind, so of the three only the first entry's id is returned.
        JournalEntry broken = video;
        broken.sourceUrl = QStringLiteral("https://example.org");
        QCOMPARE(ingestedVideoIds({video, note, broken}), QSet<QString>{QStringLiteral("abcdefghijk")});
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a source
// file and not in a header.
LECTORIO_TEST(JournalIngestLauncherTest)
#include "journal_ingest_launcher_test.moc"
