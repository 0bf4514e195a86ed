/*
 * Plays one psalm for real in a child process and checks that the verse cursor follows the sound
 * from the first verse to the last. The child seeds a backend, plays the psalm and gathers cursor
 * signals and position answers in one shared report. It prints that report as a line of JSON,
 * which the parent test parses and compares. A value the parent is to check must therefore be put
 * into the report first.
 */
#include "bible_audio_backend.h"
#include "features/listening/application/bible_audio_cursor_controller.h"
#include "features/listening/application/bible_playing_chapter.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/audio/bible_audio_storage_service.h"
#include "support/pulse_null_sink.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

QJsonValue msOrNull(const std::optional<std::chrono::milliseconds> &value)
{
    // A missing position becomes JSON null rather than 0, because 0 ms is a real position.
    return value ? QJsonValue(double(value->count())) : QJsonValue();
}

// Filled by the signal handlers and by the detached coroutine, which holds its own shared pointer
// to it.
struct CursorReport {
    QJsonArray verses;
    int notifications = 0;
    int playerChanges = 0;
    QJsonObject answers;
    bool asked = false;
};

// Asked while Psalm 135 plays: a verse of the playing chapter and of another.
QCoro::Task<> askWhilePlaying(BibleAudioCursorController *cursor, std::shared_ptr<CursorReport> report)
{
    report->answers.insert("playing135v5", msOrNull(cursor->positionForVerse("psalms", 135, "kjv", 5)));
    report->answers.insert("playing134v2", msOrNull(cursor->positionForVerse("psalms", 134, "kjv", 2)));
    // The awaited call can answer from the backend's timing for a chapter that is not playing. The
    // plain lookup is repeated after it to show that it still gives nothing for Psalm 134 while
    // Psalm 135 plays.
    report->answers.insert("timed134v2", msOrNull(co_await cursor->timedPositionFor("psalms", 134, "kjv", 2)));
    report->answers.insert("after134v2", msOrNull(cursor->positionForVerse("psalms", 134, "kjv", 2)));
}

// "--child cursor-psalm": Psalm 135 installed with its timing and played to
// its end on the desktop player; Psalm 134's timing only on the backend.
const bool kCursorChildRegistered = test::registerChildMode("cursor-psalm", [](const QStringList &) {
    test::BibleAudioBackend backend;
    backend.seedCatalogRow("kjv-read", "kjv");
    backend.publishChapter("kjv-read", "psalms", 134, test::BibleAudioBackend::psalmMp3(134),
                           test::BibleAudioBackend::timingFor(3));
    backend.installChapters("kjv", "psalms", {{135, test::BibleAudioBackend::psalmMp3(135)}},
                            {{135, test::BibleAudioBackend::timingFor(21)}});
    QTemporaryDir artwork;
    HymnAudioPlaybackStore store(nullptr, nullptr, artwork.path());
    BibleAudioCursorController cursor(store);
    auto report = std::make_shared<CursorReport>();
    QObject::connect(&store, &HymnAudioPlaybackStore::changed, [&] { ++report->playerChanges; });
    QObject::connect(&cursor, &BibleAudioCursorController::changed, [&] {
        // Changes that come after completion are left out, so the list holds what was reported
        // during playback.
        if (store.completedCount() > 0)
            return;
        ++report->notifications;
        report->verses.append(cursor.activeVerse() ? QJsonValue(*cursor.activeVerse()) : QJsonValue());
        // Verse 3 leaves most of the psalm for the awaited answer to arrive in; the flag keeps the
        // questions to one round.
        if (cursor.activeVerse() == 3 && !report->asked) {
            report->asked = true;
            startDetached(askWhilePlaying(&cursor, report));
        }
    });
    const QStringList sources = BibleAudioStorageService::instance().chapterPathsFrom("kjv", "psalms", 135);
    QElapsedTimer clock;
    clock.start();
    test::runWithin(store.playTrack(HymnTrack::bibleChapter("psalms", bibleTrackId("kjv", "psalms"), sources, 135,
                                                            QStringLiteral("KJV"), QStringLiteral("Psalms"))),
                    30s);
    QSignalSpy changes(&store, &HymnAudioPlaybackStore::changed);
    // Ends on completion, on a lost track, or 30 seconds after the clock was started ahead of
    // playTrack. The 200 ms wait lets these conditions be checked again even when no change comes.
    while (store.completedCount() == 0 && store.currentTrack() && clock.elapsed() < 30'000)
        changes.wait(200);
    // A run that timed out still prints its report and exits with 0; the parent notices it by the
    // completed count.
    const QJsonObject out{{"verses", report->verses},
                          {"notifications", report->notifications},
                          {"playerChanges", report->playerChanges},
                          {"completed", store.completedCount()},
                          {"answers", report->answers}};
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
});

} // namespace

class BibleCursorRealPlaybackTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { _sink = std::make_unique<test::PulseNullSink>(); }
    void cleanupTestCase() { _sink.reset(); }

    void theSoundingVerseRunsThroughAnInstalledPsalm()
    {
        if (!_sink->unavailable().isEmpty())
            QSKIP(qPrintable(_sink->unavailable()));
        const test::ChildRun run = test::runPlaybackChild({"cursor-psalm"}, _sink->serverAddress());
        QCOMPARE(run.exitCode, 0);
        const QJsonObject report = test::lastJsonLine(run.output);
        QVERIFY2(!report.isEmpty(), qPrintable(run.output));
        QCOMPARE(report.value("completed").toInt(), 1);
        qInfo().noquote() << QStringLiteral("Psalm 135: %1 verse changes over %2 player changes")
                                 .arg(report.value("notifications").toInt())
                                 .arg(report.value("playerChanges").toInt());

        // Comparing with the exact list 1 to 21 rules out a skipped, repeated or misplaced verse,
        // and a null entry between verses.
        QJsonArray everyVerse;
        for (int verse = 1; verse <= 21; ++verse)
            everyVerse.append(verse);
        QCOMPARE(report.value("verses").toArray(), everyVerse);
        QCOMPARE(report.value("notifications").toInt(), 21);
        // The player told of many more positions than there are verses.
        QVERIFY2(report.value("playerChanges").toInt() > 2 * 21, qPrintable(run.output));

        const QJsonObject answers = report.value("answers").toObject();
        // Verse 5 starts after four verses of 400 ms, so at 1600; verse 2 of Psalm 134 starts
        // after one, at 400.
        QCOMPARE(answers.value("playing135v5").toDouble(), 1600.0);
        // A key that was never inserted reads as undefined, for which isNull() is false, so this
        // also fails if the question was not asked.
        QVERIFY(answers.value("playing134v2").isNull());
        QCOMPARE(answers.value("timed134v2").toDouble(), 400.0);
        QVERIFY(answers.value("after134v2").isNull());
    }

private:
    std::unique_ptr<test::PulseNullSink> _sink;
};

LECTORIO_TEST(BibleCursorRealPlaybackTest)
#include "bible_cursor_real_playback_test.moc"
