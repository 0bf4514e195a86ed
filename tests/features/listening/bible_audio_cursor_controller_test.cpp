/*
 * Checks that the cursor controller turns playback positions into the verse being read, using
 * timings from installed files or the published recording. Tests install or publish psalms on the
 * local backend, start a track on a fake player rig, and emit positions by hand. The controller
 * follows the rig's store, and the tests read its active verse, its change notifications and the
 * requests it caused. Different verse lengths are used where a result must reveal which timing it
 * came from.
 */
#include "bible_audio_backend.h"
#include "fake_player_rig.h"
#include "features/listening/application/bible_audio_cursor_controller.h"
#include "features/listening/application/bible_audio_timing_source.h"
#include "services/audio/bible_audio_storage_service.h"
#include "support/loopback_http_server.h"
#include "support/requests_answered.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kCursorBook = QStringLiteral("psalms");

QStringList installedPaths(int firstChapter)
{
    return BibleAudioStorageService::instance().chapterPathsFrom(QStringLiteral("kjv"), kCursorBook, firstChapter);
}

// Psalms 133 to 135 on disk with their timings, as a downloaded book.
void installPsalms(BibleAudioBackend &backend, const QList<int> &psalms)
{
    QMap<int, QByteArray> recordings;
    QMap<int, QByteArray> timings;
    // These must agree with the psalm recordings, one tone per verse. A psalm missing from this
    // map would get 0 verses and so an empty timing.
    const QMap<int, int> verses{{133, 3}, {134, 3}, {135, 21}};
    for (const int psalm : psalms) {
        recordings.insert(psalm, BibleAudioBackend::psalmMp3(psalm));
        timings.insert(psalm, BibleAudioBackend::timingFor(verses.value(psalm)));
    }
    backend.installChapters(QStringLiteral("kjv"), kCursorBook, recordings, timings);
}

HymnTrack psalmTrack(int first, const QStringList &sources)
{
    return FakePlayerRig::bibleTrack(QStringLiteral("kjv"), kCursorBook, first, sources);
}

// The verses a controller published, one entry per notification.
class VerseLog final {
public:
    explicit VerseLog(BibleAudioCursorController &cursor)
    {
        // The verse is read at the moment of the notification, so a change announced twice appears
        // twice. The context object is the receiver, which ends the connection when the log is
        // destroyed and keeps the callback from reaching a dead log.
        QObject::connect(&cursor, &BibleAudioCursorController::changed, &_context,
                         [this, &cursor] { _seen.push_back(cursor.activeVerse()); });
    }
    [[nodiscard]] const QList<std::optional<int>> &seen() const { return _seen; }

private:
    QObject _context;
    QList<std::optional<int>> _seen;
};

// This has to match the path that baseUrl and publishChapter produce for the recording "kjv-read";
// the placeholder takes the chapter number.
const QString kPublishedTimingPath = QStringLiteral("/storage/v1/object/public/bible-audio/kjv-read/psalms/%1.timing.json");

} // namespace

class BibleAudioCursorControllerTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void timingComesFromTheDownloadedFileFirst()
    {
        BibleAudioBackend backend;
        backend.seedCatalogRow("kjv-read", "kjv");
        // The published timing has 900 ms verses and the installed one 400 ms, so the text
        // returned shows which of the two was read.
        backend.publishChapter("kjv-read", kCursorBook, 133, BibleAudioBackend::psalmMp3(133), BibleAudioBackend::timingFor(3, 900));
        backend.publishChapter("kjv-read", kCursorBook, 134, BibleAudioBackend::psalmMp3(134), BibleAudioBackend::timingFor(3));
        installPsalms(backend, {133});

        QCOMPARE(runToEnd(BibleAudioTimingSource::fetchRaw(kCursorBook, 133, "kjv")),
                 QString::fromUtf8(BibleAudioBackend::timingFor(3)));
        // An installed timing is found without even asking for the catalogue.
        QCOMPARE(backend.requestsTo("/bible_audio_catalog"), 0);
        QCOMPARE(runToEnd(BibleAudioTimingSource::fetchRaw(kCursorBook, 134, "kjv")),
                 QString::fromUtf8(BibleAudioBackend::timingFor(3)));
        // Only the timing of 134 was fetched: neither its recording nor anything for the installed
        // 133.
        QCOMPARE(backend.takeReads(), QStringList({"bible-audio/kjv-read/psalms/134.timing.json"}));
        // Not published, and a translation the catalogue does not serve.
        QCOMPARE(runToEnd(BibleAudioTimingSource::fetchRaw(kCursorBook, 135, "kjv")), std::nullopt);
        // Psalm 133 is on disk for kjv, but that must not serve as the answer for another
        // translation.
        QCOMPARE(runToEnd(BibleAudioTimingSource::fetchRaw(kCursorBook, 133, "bsb")), std::nullopt);
        backend.setReachable(false);
        // The same call succeeded above, so an unreachable backend yields no timing rather than an
        // exception.
        QCOMPARE(runToEnd(BibleAudioTimingSource::fetchRaw(kCursorBook, 134, "kjv")), std::nullopt);
    }

    void anUnreadableDownloadedTimingIsAFailure()
    {
        BibleAudioBackend backend;
        installPsalms(backend, {133});
        const QString timing = BibleAudioStorageService::instance().localPathForTiming("kjv", kCursorBook, 134);
        // A folder at the timing's path exists but cannot be read as a file, which separates
        // "unreadable" from "not there".
        QVERIFY(QDir().mkpath(timing)); // there, but a folder
        FakePlayerRig rig;
        BibleAudioCursorController cursor(*rig.store);
        // An explicit question passes the failure on to its caller, while playback below swallows
        // it and merely shows no verse.
        QVERIFY(!failureTextOf(cursor.timedPositionFor(kCursorBook, 134, "kjv", 1)).isEmpty());
        // The controller itself shows no verse for it and goes on.
        rig.play(psalmTrack(134, {timing}));
        rig.platform->emitPosition(500);
        QCOMPARE(cursor.activeVerse(), std::nullopt);
    }

    void theActiveVerseFollowsThePositionOfTheInstalledChapter()
    {
        BibleAudioBackend backend;
        installPsalms(backend, {135});
        FakePlayerRig rig;
        BibleAudioCursorController cursor(*rig.store);
        VerseLog log(cursor);
        // Nothing is playing before the first track, so there is no chapter to report.
        QCOMPARE(cursor.playing(), std::nullopt);

        rig.play(psalmTrack(135, installedPaths(135)));
        QCOMPARE(cursor.playing(), (BiblePlayingChapter{"kjv", kCursorBook, 135}));
        // With 400 ms verses, 0 to 399 is verse 1, 400 and 790 are verse 2, 800 and 1150 verse 3,
        // and 1200 verse 4. Verse 21 runs from 8000 up to 8400, so 8399 still belongs to it.
        for (const qint64 at : {0, 120, 399, 400, 790, 800, 1150, 1200, 8000, 8399})
            rig.platform->emitPosition(at);
        // Ten positions give five entries, because a position inside the verse already shown sends
        // no notification.
        QCOMPARE(log.seen(), (QList<std::optional<int>>{1, 2, 3, 4, 21}));
        QVERIFY(cursor.isActiveVerse(kCursorBook, 135, "kjv", 21));
        QVERIFY(!cursor.isActiveVerse(kCursorBook, 134, "kjv", 21));

        rig.stop();
        QCOMPARE(cursor.activeVerse(), std::nullopt);
        // Stopping adds a sixth notification, the one that clears the verse.
        QCOMPARE(log.seen().size(), 6);
        QCOMPARE(cursor.playing(), std::nullopt);
    }

    void positionsAnswerOnlyForThePlayingChapter()
    {
        BibleAudioBackend backend;
        backend.seedCatalogRow("kjv-read", "kjv");
        backend.publishChapter("kjv-read", kCursorBook, 134, BibleAudioBackend::psalmMp3(134), BibleAudioBackend::timingFor(3, 700));
        installPsalms(backend, {135});
        FakePlayerRig rig;
        BibleAudioCursorController cursor(*rig.store);
        // The chapter is installed but not playing, and this immediate question answers only from
        // playback.
        QCOMPARE(cursor.positionForVerse(kCursorBook, 135, "kjv", 5), std::nullopt);
        rig.play(psalmTrack(135, installedPaths(135)));
        rig.platform->emitPosition(450);

        // Verse 5 starts after four verses of 400 ms, at 1600 ms. Verse 22 lies past the last
        // verse, and the next two questions name another chapter and another translation.
        QCOMPARE(cursor.positionForVerse(kCursorBook, 135, "kjv", 5), std::optional(1600ms));
        QCOMPARE(cursor.positionForVerse(kCursorBook, 135, "kjv", 22), std::nullopt);
        QCOMPARE(cursor.positionForVerse(kCursorBook, 134, "kjv", 2), std::nullopt);
        QCOMPARE(cursor.positionForVerse(kCursorBook, 135, "web", 5), std::nullopt);
        // Verse 3 starts at 2 x 400 = 800 ms. The chapter is installed, so the catalogue is not
        // needed.
        QCOMPARE(runToEnd(cursor.timedPositionFor(kCursorBook, 135, "kjv", 3)), std::optional(800ms));
        QCOMPARE(backend.requestsTo("/bible_audio_catalog"), 0);

        // Another chapter is fetched each time and changes nothing.
        QSignalSpy changes(&cursor, &BibleAudioCursorController::changed);
        // Psalm 134 is only published, with 700 ms verses, so verse 2 starts at 700 ms. Asking
        // twice shows that the result is not kept: two reads follow.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(runToEnd(cursor.timedPositionFor(kCursorBook, 134, "kjv", 2)), std::optional(700ms));
        QCOMPARE(backend.takeReads(), QStringList(2, "bible-audio/kjv-read/psalms/134.timing.json"));
        QCOMPARE(cursor.positionForVerse(kCursorBook, 134, "kjv", 2), std::nullopt);
        // Position 450 still means verse 2 of psalm 135; the foreign timing has not replaced the
        // playing one.
        QCOMPARE(cursor.activeVerse(), 2);
        QCOMPARE(changes.size(), 0);
        // Psalm 136 is neither installed nor published, so the answer is empty and not a failure.
        QCOMPARE(runToEnd(cursor.timedPositionFor(kCursorBook, 136, "kjv", 1)), std::nullopt);
    }

    void aSlowTimingOfThePreviousChapterNeverLightsAVerse()
    {
        BibleAudioBackend backend;
        // Psalm 133's timing (0.4 s a verse) comes late; 134's (1 s a verse) at once.
        LoopbackHttpServer recordings([](const HttpRequest &request) {
            HttpAnswer answer;
            if (request.path.endsWith("/psalms/133.timing.json")) {
                answer.body = BibleAudioBackend::timingFor(3, 400);
                answer.delay = 600ms;
            } else if (request.path.endsWith("/psalms/134.timing.json")) {
                answer.body = BibleAudioBackend::timingFor(3, 1000);
            } else {
                answer.status = 404;
            }
            return answer;
        });
        // The row is seeded by hand because its base_url must lead to the server with the delayed
        // answers, while seedCatalogRow points at the local backend.
        backend.server().seedRows("bible_audio_catalog", Json::array({Json{{"id", "kjv-slow"},
                                                                          {"translation", "kjv"},
                                                                          {"name", "Slow reading"},
                                                                          {"base_url", recordings.url("/rec").toStdString()}}}));
        FakePlayerRig rig;
        BibleAudioCursorController cursor(*rig.store);
        VerseLog log(cursor);
        rig.play(psalmTrack(133, {"/nowhere/133.mp3", "/nowhere/134.mp3"}));
        // The request for 133 has to be under way before the chapter changes; otherwise there
        // might be no late answer to test against.
        QTRY_COMPARE(recordings.countFor("/rec/psalms/133.timing.json"), 1);
        // Index 1 is the second source, so playback moves from psalm 133 to 134.
        rig.platform->emitIndex(1);
        rig.platform->emitPosition(1500);
        // With 1 s verses, 1500 ms falls in verse 2, which runs from 1000 to 2000.
        QTRY_COMPARE(cursor.activeVerse(), 2);

        // 133's answer arrives: at 1.5 s it would say verse 3.
        QTRY_VERIFY_WITH_TIMEOUT(processRequestsAnswered(), 5000);
        // Another position makes the controller work out the verse again, so a timing wrongly
        // taken over from 133 would show now.
        rig.platform->emitPosition(1600);
        QCOMPARE(cursor.activeVerse(), 2);
        // A single entry proves that no other verse was shown even briefly.
        QCOMPARE(log.seen(), (QList<std::optional<int>>{2}));
        // 2100 ms is in verse 3 of 134, so the controller still follows and has not merely stopped
        // changing.
        rig.platform->emitPosition(2100);
        QCOMPARE(cursor.activeVerse(), 3);
    }

    void aChapterWithoutTimingLightsOnceItsBookIsInstalled()
    {
        BibleAudioBackend backend;
        backend.seedCatalogRow("kjv-read", "kjv");
        FakePlayerRig rig;
        BibleAudioCursorController cursor(*rig.store);
        const QString timingPath = kPublishedTimingPath.arg(133);

        rig.play(psalmTrack(133, {"/nowhere/133.mp3"}));
        QTRY_COMPARE(backend.requestsTo(timingPath), 1);
        // Without this wait the missing verse could simply mean that the answer had not come back
        // yet.
        QTRY_VERIFY_WITH_TIMEOUT(processRequestsAnswered(), 30000);
        rig.platform->emitPosition(500);
        QCOMPARE(cursor.activeVerse(), std::nullopt);

        // Remembered as missed: playing it again asks nobody.
        rig.stop();
        rig.play(psalmTrack(133, {"/nowhere/133.mp3"}));
        rig.platform->emitPosition(500);
        // Requests are given time to finish before the count is taken, so a second one sent late
        // would be noticed.
        QTRY_VERIFY_WITH_TIMEOUT(processRequestsAnswered(), 30000);
        QCOMPARE(backend.requestsTo(timingPath), 1);
        QCOMPARE(cursor.activeVerse(), std::nullopt);

        // Installing the book must overrule the remembered miss; if it did not, the replay below
        // would show no verse.
        installPsalms(backend, {133});
        rig.stop();
        rig.play(psalmTrack(133, installedPaths(133)));
        rig.platform->emitPosition(500);
        // 500 ms is in verse 2, from 400 to 800. There is no wait here, so the installed timing
        // must be in place by the time the position arrives.
        QCOMPARE(cursor.activeVerse(), 2);
        QCOMPARE(backend.requestsTo(timingPath), 1);
    }

    void aMalformedTimingIsFetchedAgainNextTime()
    {
        BibleAudioBackend backend;
        backend.seedCatalogRow("kjv-read", "kjv");
        // The file is there and is valid JSON, but its list of verses is empty. Unlike a timing
        // that is not published, this must not be remembered as a miss.
        backend.publishChapter("kjv-read", kCursorBook, 134, BibleAudioBackend::psalmMp3(134),
                               QByteArray("{\"format\":\"bible-verse-timing-v1\",\"verses\":[]}"));
        FakePlayerRig rig;
        BibleAudioCursorController cursor(*rig.store);
        const QString timingPath = kPublishedTimingPath.arg(134);
        for (int round = 1; round <= 2; ++round) {
            rig.play(psalmTrack(134, {"/nowhere/134.mp3"}));
            // The expected count equals the round: one request after the first play and two after
            // the second, so each play asks anew.
            QTRY_COMPARE(backend.requestsTo(timingPath), round);
            QTRY_VERIFY_WITH_TIMEOUT(processRequestsAnswered(), 30000);
            rig.platform->emitPosition(500);
            QCOMPARE(cursor.activeVerse(), std::nullopt);
            rig.stop();
        }
    }

    void aDisposedControllerNoLongerFollows()
    {
        BibleAudioBackend backend;
        installPsalms(backend, {135});
        FakePlayerRig rig;
        BibleAudioCursorController cursor(*rig.store);
        rig.play(psalmTrack(135, installedPaths(135)));
        rig.platform->emitPosition(450);
        QCOMPARE(cursor.activeVerse(), 2);
        cursor.dispose();
        // 1300 ms would be verse 4 if the controller still listened. Disposal leaves the last
        // verse, 2, standing rather than clearing it.
        rig.platform->emitPosition(1300);
        QCOMPARE(cursor.activeVerse(), 2);
    }
};

LECTORIO_TEST(BibleAudioCursorControllerTest)
#include "bible_audio_cursor_controller_test.moc"
