/*
 * Checks that engraved scores, their maps and their recordings agree with one another, for four
 * tunes and the built-in sample. The map is parsed and held against the SVG drawing, then against
 * its own notes and syllables. For the timing, a child process plays a recording into a null sink
 * and prints the length and position its player reports, and the parent compares these with the
 * map's passes. The sink is made once before the tests and shared by the playback rows, which are
 * skipped when it is unavailable. The files are found through the environment variables
 * LECTORIO_HYMN_SCORES and LECTORIO_ASSETS.
 */
#include "support/pulse_null_sink.h"

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/hymn_score_map.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// An unset variable reads as empty, which gives a path such as "/our-help/score.svg"; the tests
// then fail on the file and not here.
QString engravedFile(const QString &tune, const QString &file)
{
    return qEnvironmentVariable("LECTORIO_HYMN_SCORES") + QLatin1Char('/') + tune + QLatin1Char('/') + file;
}

// The built-in sample as the program reads it.
QString sampleFile(const QString &file)
{
    return qEnvironmentVariable("LECTORIO_ASSETS") + QStringLiteral("/hymns/sample/") + file;
}

// The result is empty when the text is no readable map, so callers check it before they look
// inside.
std::optional<HymnScoreMap> mapAt(const QString &path)
{
    return _parseScoreMap(QString::fromUtf8(test::readFileBytes(path)));
}

std::optional<HymnScoreMap> engravedMap(const QString &tune)
{
    return mapAt(engravedFile(tune, QStringLiteral("score.map.json")));
}

// "--child engraved-recording PATH SEEK_MS": the length the player
// reports for the recording and the position it reaches after a seek.
const bool kEngravedChildRegistered = test::registerChildMode("engraved-recording", [](const QStringList &args) {
    // The preferences and the artwork folder are temporary and declared before the store, so they
    // outlive it and the user's own settings stay untouched.
    test::TempPreferences prefs;
    QTemporaryDir artwork;
    HymnAudioPlaybackStore store(nullptr, &prefs.store(), artwork.path());
    HymnTrack hymn;
    hymn.id = QStringLiteral("engraved");
    hymn.title = QStringLiteral("Engraved");
    hymn.kind = QStringLiteral("hymn");
    // value() gives an empty string for a missing argument, where at() would abort.
    hymn.audioUri = args.value(0);
    test::runWithin(store.playTrack(hymn), 20s);
    QSignalSpy changes(&store, &HymnAudioPlaybackStore::changed);
    // The length may become known after playTrack has returned. The condition is tested before
    // each wait, so a change that came before the spy existed isn't missed. A signal ends a wait
    // early, and 100 waits of 100 ms bound the loop at about ten seconds.
    for (int i = 0; i < 100 && store.duration().count() <= 0; ++i)
        changes.wait(100);
    const qint64 target = args.value(1).toLongLong();
    test::runWithin(store.seek(std::chrono::milliseconds(target)), 10s);
    // The seek can return before the reported position has moved, so the loop waits until it
    // reaches the target.
    for (int i = 0; i < 100 && store.position().count() < target; ++i)
        changes.wait(100);
    const QJsonObject report{{"durationMs", double(store.duration().count())},
                             {"positionMs", double(store.position().count())}};
    // Printed as one compact line because the parent picks the last JSON line out of the child's
    // output. Running out of waits is no error here: the values reached are reported, and the
    // parent judges them.
    std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    return 0;
});

} // namespace

class HymnEngravedScoresTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { _sink = std::make_unique<test::PulseNullSink>(); }
    void cleanupTestCase() { _sink.reset(); }

    void theEngravedMapsAreUsableAndFollowTheDrawing_data()
    {
        QTest::addColumn<QString>("svg");
        QTest::addColumn<QString>("map");
        QTest::addColumn<int>("verses");
        QTest::addColumn<int>("systems");
        // A row gives the number of verses and of systems, the lines of music in the drawing:
        // "our-help" has 4 verses on 2 systems.
        const auto add = [](const char *tune, int verses, int systems) {
            QTest::newRow(tune) << engravedFile(tune, "score.svg") << engravedFile(tune, "score.map.json") << verses
                                << systems;
        };
        add("old-hundredth", 4, 4);
        add("our-help", 4, 2);
        add("amazing-grace", 4, 4);
        add("holy-holy-holy", 4, 4);
        QTest::newRow("built-in sample") << sampleFile("tismid.svg") << sampleFile("tismid.scoremap.json") << 3 << 4;
    }
    void theEngravedMapsAreUsableAndFollowTheDrawing()
    {
        QFETCH(QString, svg);
        QFETCH(QString, map);
        QFETCH(int, verses);
        QFETCH(int, systems);
        const auto parsed = mapAt(map);
        QVERIFY(parsed);
        QVERIFY(parsed->isUsable());
        QCOMPARE(parsed->verseCount(), verses);
        QCOMPARE(parsed->systems.size(), systems);
        // One verse count has to fit four parts of the map: the verses themselves, the rows under
        // the first system, the pass starts and the syllable lists.
        QCOMPARE(parsed->systems.front().rows.size(), verses);
        QCOMPARE(parsed->passStarts.size(), verses);
        QVERIFY(parsed->roll);
        QCOMPARE(parsed->roll->syllables.size(), verses);
        // Every column lies on the drawing, in ascending order of its fraction.
        QSvgRenderer drawing(svg);
        QVERIFY(drawing.isValid());
        // Equal widths mean that the map's x values are in the drawing's viewBox units, which the
        // bounds check on each point relies on.
        QCOMPARE(drawing.viewBoxF().width(), parsed->w);
        for (qsizetype i = 0; i < parsed->cursor.size(); ++i) {
            const CursorPoint &point = parsed->cursor[i];
            QVERIFY(point.x > 0 && point.x < parsed->w);
            QVERIFY(point.sys >= 0 && point.sys < parsed->systems.size());
            QVERIFY(!point.heads.isEmpty());
            // Strictly greater, so no two points share a fraction and a playback position has one
            // place on the drawing.
            if (i > 0)
                QVERIFY(point.f > parsed->cursor[i - 1].f);
        }
        // Every note sounds inside one pass.
        QVERIFY(parsed->passMs);
        // Note times count from the start of a pass, not of the recording, so one set of notes
        // serves every verse.
        for (const RollNote &note : parsed->roll->notes)
            QVERIFY(note.startMs >= 0 && note.endMs <= *parsed->passMs && note.startMs < note.endMs);
    }

    void syllablesSitOnTheirNotesAndHeldNotesCarryNone()
    {
        const auto oldHundredth = engravedMap(QStringLiteral("old-hundredth"));
        QVERIFY(oldHundredth && oldHundredth->roll);
        QCOMPARE(oldHundredth->roll->syllables[0][1].text, QStringLiteral("peo"));
        // "A- maz- ing _ grace": the held note after "ing" has no syllable of its own.
        const auto grace = engravedMap(QStringLiteral("amazing-grace"));
        QVERIFY(grace && grace->roll);
        // Maps a note's index to its syllable: 2 holds "ing", 3 is missing because that note is
        // held, and 4 holds "grace!".
        const QMap<int, QString> first = grace->roll->syllablesFor(1);
        QCOMPARE(first.value(2), QStringLiteral("ing"));
        QVERIFY(!first.contains(3));
        QCOMPARE(first.value(4), QStringLiteral("grace!"));
        QCOMPARE(first.size(), 28);
        // "me!" is held over five beats, across a bar line.
        const RollNote held = grace->roll->notes[15];
        QCOMPARE(held.pitch, 74);
        // A beat lasts 60000 / bpm milliseconds, so at 100 bpm five beats would be 3000 ms; 1 ms
        // is allowed for rounding. Without a tempo the fallback of 1 expects 300000 ms, which
        // makes the check fail instead of dividing by zero.
        QVERIFY(std::abs(held.endMs - held.startMs - 5 * 60000.0 / grace->bpm.value_or(1)) <= 1);
    }

    void bothRecordingsAreTimedAsThePlayerReportsThem_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("passes");
        // Both recordings of a tune are checked against the same map, so their passes must start
        // at the same times.
        const QString oldHundredthMap = engravedFile("old-hundredth", "score.map.json");
        QTest::newRow("old-hundredth piano") << oldHundredthMap << engravedFile("old-hundredth", "piano.mp3") << 4;
        QTest::newRow("old-hundredth organ") << oldHundredthMap << engravedFile("old-hundredth", "organ.mp3") << 4;
        QTest::newRow("sample piano") << sampleFile("tismid.scoremap.json") << sampleFile("tismid_piano.mp3") << 3;
        QTest::newRow("sample organ") << sampleFile("tismid.scoremap.json") << sampleFile("tismid_organ.mp3") << 3;
    }
    void bothRecordingsAreTimedAsThePlayerReportsThem()
    {
        if (!_sink->unavailable().isEmpty())
            QSKIP(qPrintable(_sink->unavailable()));
        QFETCH(QString, map);
        QFETCH(QString, file);
        QFETCH(int, passes);
        const auto parsed = mapAt(map);
        QVERIFY(parsed);
        QCOMPARE(parsed->passStarts.size(), passes);
        const qint64 secondPass = parsed->passStarts[1];
        // The target lies 200 ms inside the second pass, so the position reported after the seek
        // isn't right on the boundary between two passes.
        const test::ChildRun run = test::runPlaybackChild(
            {QStringLiteral("engraved-recording"), file, QString::number(secondPass + 200)}, _sink->serverAddress());
        QCOMPARE(run.exitCode, 0);
        const QJsonObject report = test::lastJsonLine(run.output);
        QVERIFY2(!report.isEmpty(), qPrintable(run.output));
        const auto durationMs = qint64(report.value("durationMs").toDouble());
        const auto positionMs = qint64(report.value("positionMs").toDouble());
        QVERIFY2(parsed->isTimedFor(durationMs), qPrintable(QString::number(durationMs)));
        QCOMPARE(parsed->audioPassesFor(durationMs), passes);
        // The upper bound is the start of the third pass, so a row needs at least three passes.
        QVERIFY2(positionMs >= secondPass && positionMs < parsed->passStarts[2], qPrintable(QString::number(positionMs)));
        // Passes are numbered from 1 here, while passStarts counts from 0: a position after
        // passStarts[1] is in pass 2.
        QCOMPARE(parsed->resolvePlayback(passes, positionMs, durationMs).second, 2);
    }

private:
    std::unique_ptr<test::PulseNullSink> _sink;
};

LECTORIO_TEST(HymnEngravedScoresTest)
#include "hymn_engraved_scores_test.moc"
