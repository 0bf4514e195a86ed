/*
 * Tests the quiz's answer sounds from the setting down to the audio files. The first tests build a
 * QuizSfx over temporary preferences and a player that only writes its calls to a log, so the
 * order of stops and plays can be compared as text. The later ones read the wave files' headers
 * byte by byte, then give the same files to the real desktop player, which loads in the background
 * and has to be waited for.
 */
#include "config/app_paths.h"
#include "platform/desktop/sound_effect_player.h"
#include "platform/sound_player.h"
#include "services/audio/quiz_sfx.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace lectorio;

namespace {

// Must equal the key QuizSfx uses: the tests both seed the setting under it and read back what
// setEnabled() stored.
const QString kKey = QStringLiteral("quiz_sfx_enabled");

class RecordingPlayer final : public SoundPlayer {
public:
    explicit RecordingPlayer(QStringList *log) : _log(log) {}
    void stop() override { *_log << QStringLiteral("stop"); }
    void play(const QString &filePath) override { *_log << QStringLiteral("play ") + filePath; }

private:
    QStringList *_log;
};

// A QuizSfx from make() keeps pointers into this object, so declare the fixture first in a test;
// locals are destroyed in reverse order and it then outlives the QuizSfx.
struct Fixture {
    test::TempPreferences prefs;
    QStringList log;
    int playersMade = 0;

    std::unique_ptr<QuizSfx> make()
    {
        // Counting inside the factory shows when a player is made: none while sounds are off, and
        // one shared by successive sounds.
        return std::make_unique<QuizSfx>(&prefs.store(), [this] {
            ++playersMade;
            return std::make_unique<RecordingPlayer>(&log);
        });
    }
};

QString played(QuizSound sound)
{
    return QStringLiteral("play ") + assetPath(quizSoundAsset(sound));
}

// The caller checks that the bytes from `at` on exist; the offset need not be aligned.
quint16 le16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}
quint32 le32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

class QuizSfxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadReadsTheSettingOnce_data()
    {
        QTest::addColumn<int>("stored"); // -1 nothing, 0 false, 1 true, 2 text
        QTest::addColumn<bool>("enabled");
        QTest::newRow("missing means on") << -1 << true;
        QTest::newRow("off") << 0 << false;
        QTest::newRow("on") << 1 << true;
        QTest::newRow("unreadable means on") << 2 << true;
    }
    void loadReadsTheSettingOnce()
    {
        QFETCH(int, stored);
        QFETCH(bool, enabled);
        Fixture f;
        // Text under a boolean key stands for an unreadable setting; -1 falls through both
        // branches and leaves the key unset.
        if (stored == 2)
            f.prefs.store().setString(kKey, QStringLiteral("no"));
        else if (stored >= 0)
            f.prefs.store().setBool(kKey, stored == 1);
        auto sfx = f.make();
        // Before loading, the answer is true whatever is stored, even in the "off" row.
        QVERIFY(sfx->enabled());
        QVERIFY(!sfx->loaded());
        QSignalSpy changed(sfx.get(), &QuizSfx::changed);
        sfx->load();
        QCOMPARE(sfx->enabled(), enabled);
        QVERIFY(sfx->loaded());
        // The signal comes once even where the value stays true, as in the "on" row, so it also
        // announces that loading is done.
        QCOMPARE(changed.count(), 1);
        // Storing the opposite value would expose a second load() that read the store again.
        f.prefs.store().setBool(kKey, !enabled);
        sfx->load();
        QCOMPARE(sfx->enabled(), enabled);
        QCOMPARE(changed.count(), 1);
    }

    void offPlaysNothingUntilTurnedOn()
    {
        Fixture f;
        f.prefs.store().setBool(kKey, false);
        auto sfx = f.make();
        // No load() came before: play() has to read the setting itself, or the default of true
        // would let this sound through.
        sfx->play(QuizSound::correct);
        QVERIFY(f.log.isEmpty());
        QCOMPARE(f.playersMade, 0);

        // Created after the first play(), so that only the signal from setEnabled() is counted.
        QSignalSpy changed(sfx.get(), &QuizSfx::changed);
        sfx->setEnabled(true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.prefs.store().getBool(kKey), std::optional<bool>(true));
        // The stored value is not read again once loaded.
        f.prefs.store().setBool(kKey, false);
        sfx->play(QuizSound::wrong);
        QCOMPARE(f.log, (QStringList{QStringLiteral("stop"), played(QuizSound::wrong)}));
    }

    void eachAnswerStopsTheSoundBefore()
    {
        Fixture f;
        auto sfx = f.make();
        sfx->play(QuizSound::correct);
        sfx->play(QuizSound::wrong);
        QCOMPARE(f.log, (QStringList{QStringLiteral("stop"), played(QuizSound::correct), QStringLiteral("stop"),
                                     played(QuizSound::wrong)}));
        QCOMPARE(f.playersMade, 1);
        QVERIFY(sfx->loaded());
    }

    void setEnabledWithoutLoadCountsAsLoaded()
    {
        Fixture f;
        f.prefs.store().setBool(kKey, true);
        auto sfx = f.make();
        sfx->setEnabled(false);
        QVERIFY(sfx->loaded());
        sfx->play(QuizSound::correct);
        QVERIFY(f.log.isEmpty());
        QCOMPARE(f.prefs.store().getBool(kKey), std::optional<bool>(false));
    }

    void soundsAreShortWaveFiles_data()
    {
        QTest::addColumn<QuizSound>("sound");
        QTest::addColumn<QString>("asset");
        QTest::newRow("correct") << QuizSound::correct << QStringLiteral("review/correct.wav");
        QTest::newRow("wrong") << QuizSound::wrong << QStringLiteral("review/wrong.wav");
    }
    void soundsAreShortWaveFiles()
    {
        QFETCH(QuizSound, sound);
        QFETCH(QString, asset);
        QCOMPARE(quizSoundAsset(sound), asset);
        QFile file(assetPath(asset));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray bytes = file.readAll();
        // 44 bytes are the plain header: 12 for RIFF and WAVE, 24 for the format chunk, 8 for the
        // data chunk's head. The check also keeps the fixed offsets below within the file.
        QVERIFY(bytes.size() > 44);
        QCOMPARE(bytes.left(4), QByteArray("RIFF"));
        QCOMPARE(bytes.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(le16(bytes, 20), quint16(1)); // PCM
        const quint32 byteRate = le32(bytes, 28);
        QVERIFY(byteRate > 0);
        QCOMPARE(bytes.mid(36, 4), QByteArray("data"));
        const quint32 dataSize = le32(bytes, 40);
        // Equality means that the samples run to the end of the file, with no further chunk after
        // them.
        QCOMPARE(qsizetype(dataSize), bytes.size() - 44);
        // For example, 22050 bytes at 44100 bytes per second last 0.5 s.
        const double seconds = double(dataSize) / byteRate;
        QVERIFY2(seconds > 0.05 && seconds < 1.0, qPrintable(QString::number(seconds)));
    }

    // The real player with whatever audio the machine has (often none in CI).
    void realPlayerLoadsTheAssets()
    {
        // play() returns nothing, so a failed load shows only as this warning, which is turned
        // into a test failure.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("cannot play")));
        const auto player = createSoundEffectPlayer();
        player->play(assetPath(quizSoundAsset(QuizSound::correct)));
        // Waits with the event loop running, so that a warning from the load arrives before the
        // next step.
        QTRY_VERIFY(!player->isLoading());
        player->stop();
        player->play(assetPath(quizSoundAsset(QuizSound::wrong)));
        QTRY_VERIFY(!player->isLoading());
    }

    void realPlayerLogsAMissingFileAndCarriesOn()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("missing.wav"));
        // Set before play(), and also a demand: the test fails if this message never comes.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^\\[quiz-sfx\\] cannot play .*missing\\.wav$")));
        const auto player = createSoundEffectPlayer();
        player->play(missing);
        QTRY_VERIFY(!player->isLoading());
        // The next sound loads without another complaint.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("cannot play")));
        player->stop();
        player->play(assetPath(quizSoundAsset(QuizSound::correct)));
        QTRY_VERIFY(!player->isLoading());
    }
};

LECTORIO_TEST(QuizSfxTest)
#include "quiz_sfx_test.moc"
