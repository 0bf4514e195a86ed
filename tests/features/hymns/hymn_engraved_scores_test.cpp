#include "support/pulse_null_sink.h"

#include "features/hymns/application/hymn_audio_playback_store.h"
#include "features/hymns/domain/hymn_score_map.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

QString engravedFile(const QString &tune, const QString &file)
{
    return qEnvironmentVariable("LECTORIO_HYMN_SCORES") + QLatin1Char('/') + tune + QLatin1Char('/') + file;
}

std::optional<HymnScoreMap> engravedMap(const QString &tune)
{
    return _parseScoreMap(QString::fromUtf8(test::readFileBytes(engravedFile(tune, QStringLiteral("score.map.json")))));
}

// "--child engraved-recording TUNE FILE SEEK_MS": the length the player
// reports for the recording and the position it reaches after a seek.
const bool kEngravedChildRegistered = test::registerChildMode("engraved-recording", [](const QStringList &args) {
    test::TempPreferences prefs;
    QTemporaryDir artwork;
    HymnAudioPlaybackStore store(nullptr, &prefs.store(), artwork.path());
    HymnTrack hymn;
    hymn.id = args.value(0);
    hymn.title = args.value(0);
    hymn.kind = QStringLiteral("hymn");
    hymn.audioUri = engravedFile(args.value(0), args.value(1));
    test::runWithin(store.playTrack(hymn), 20s);
    QSignalSpy changes(&store, &HymnAudioPlaybackStore::changed);
    for (int i = 0; i < 100 && store.duration().count() <= 0; ++i)
        changes.wait(100);
    const qint64 target = args.value(2).toLongLong();
    test::runWithin(store.seek(std::chrono::milliseconds(target)), 10s);
    for (int i = 0; i < 100 && store.position().count() < target; ++i)
        changes.wait(100);
    const QJsonObject report{{"durationMs", double(store.duration().count())},
                             {"positionMs", double(store.position().count())}};
    std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    return 0;
});

} // namespace

class HymnEngravedScoresTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { _sink = std::make_unique<test::PulseNullSink>(); }
    void cleanupTestCase() { _sink.reset(); }

    void theEngravedMapIsUsableAndFollowsTheDrawing()
    {
        const auto map = engravedMap(QStringLiteral("old-hundredth"));
        QVERIFY(map);
        QVERIFY(map->isUsable());
        QCOMPARE(map->verseCount(), 4);
        QCOMPARE(map->systems.size(), 4);
        QCOMPARE(map->systems.front().rows.size(), 4);
        QVERIFY(map->roll);
        QCOMPARE(map->roll->syllables.size(), 4);
        QCOMPARE(map->roll->syllables[0][1].text, QStringLiteral("peo"));
        // Every column lies on the drawing, in ascending order of its fraction.
        QSvgRenderer drawing(engravedFile(QStringLiteral("old-hundredth"), QStringLiteral("score.svg")));
        QVERIFY(drawing.isValid());
        QCOMPARE(drawing.viewBoxF().width(), map->w);
        for (qsizetype i = 0; i < map->cursor.size(); ++i) {
            const CursorPoint &point = map->cursor[i];
            QVERIFY(point.x > 0 && point.x < map->w);
            QVERIFY(point.sys >= 0 && point.sys < map->systems.size());
            QVERIFY(!point.heads.isEmpty());
            if (i > 0)
                QVERIFY(point.f > map->cursor[i - 1].f);
        }
    }

    void bothRecordingsAreTimedAsThePlayerReportsThem_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("piano") << "piano.mp3";
        QTest::newRow("organ") << "organ.mp3";
    }
    void bothRecordingsAreTimedAsThePlayerReportsThem()
    {
        if (!_sink->unavailable().isEmpty())
            QSKIP(qPrintable(_sink->unavailable()));
        QFETCH(QString, file);
        const auto map = engravedMap(QStringLiteral("old-hundredth"));
        QVERIFY(map);
        QCOMPARE(map->passStarts.size(), 4);
        const qint64 secondPass = map->passStarts[1];
        const test::ChildRun run = test::runPlaybackChild(
            {QStringLiteral("engraved-recording"), QStringLiteral("old-hundredth"), file, QString::number(secondPass + 200)},
            _sink->serverAddress());
        QCOMPARE(run.exitCode, 0);
        const QJsonObject report = test::lastJsonLine(run.output);
        QVERIFY2(!report.isEmpty(), qPrintable(run.output));
        const auto durationMs = qint64(report.value("durationMs").toDouble());
        const auto positionMs = qint64(report.value("positionMs").toDouble());
        QVERIFY2(map->isTimedFor(durationMs), qPrintable(QString::number(durationMs)));
        QCOMPARE(map->audioPassesFor(durationMs), 4);
        QVERIFY2(positionMs >= secondPass && positionMs < map->passStarts[2], qPrintable(QString::number(positionMs)));
        QCOMPARE(map->resolvePlayback(4, positionMs, durationMs).second, 2);
    }

private:
    std::unique_ptr<test::PulseNullSink> _sink;
};

LECTORIO_TEST(HymnEngravedScoresTest)
#include "hymn_engraved_scores_test.moc"
