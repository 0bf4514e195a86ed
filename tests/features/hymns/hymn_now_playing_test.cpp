/*
 * Checks the desktop media controls over a real D-Bus connection, with two processes beside the
 * test's own: a private bus daemon and a copy of this test program. The test starts the daemon,
 * passes its address to the copy in DBUS_SESSION_BUS_ADDRESS, and waits for a "ready" line that
 * carries the published service name. It then reads the player's properties and calls PlayPause
 * and Stop as a media client would. Stop also ends the run: the child polls its store until no
 * track is left, and its exit code reports whether that happened.
 */
#include "support/fake_audio_queue_player.h"

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "platform/desktop/mpris_now_playing.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

const QString kPlayerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// "--child now-playing": the store on a fake player, published on the bus of
// DBUS_SESSION_BUS_ADDRESS, playing a hymn until a Stop clears it.
const bool kNowPlayingChildRegistered = test::registerChildMode("now-playing", [](const QStringList &) {
    test::TempPreferences prefs;
    QTemporaryDir artwork;
    HymnAudioPlaybackStore store(std::make_unique<test::FakeAudioQueuePlayer>(), &prefs.store(), artwork.path());
    test::runWithin(store.initialize(), 5s);
    HymnTrack hymn;
    hymn.id = QStringLiteral("h1");
    hymn.title = QStringLiteral("Abide with Me");
    hymn.author = QStringLiteral("H. F. Lyte");
    hymn.instrument = QStringLiteral("Organ");
    hymn.kind = QStringLiteral("hymn");
    hymn.audioUri = QStringLiteral("/hymns/abide.mp3");
    test::runWithin(store.playTrack(hymn), 5s);
    std::printf("ready %s\n", qPrintable(nowPlayingBusName()));
    // Standard output is a pipe here and so is buffered; unflushed, the line would stay in the
    // child while the parent waits for it.
    std::fflush(stdout);
    QSignalSpy changes(&store, &HymnAudioPlaybackStore::changed);
    // Waiting on the signal runs the event loop, so calls from the bus are answered. With no
    // signals the loop gives up after 300 waits of 100 ms, about 30 seconds, so an abandoned child
    // still ends.
    for (int i = 0; i < 300 && store.currentTrack(); ++i)
        changes.wait(100);
    return store.currentTrack() ? 1 : 0;
});

QVariant playerProperty(QDBusConnection &bus, const QString &service, const QString &name)
{
    QDBusInterface properties(service, kPlayerPath, QStringLiteral("org.freedesktop.DBus.Properties"), bus);
    const QDBusReply<QDBusVariant> reply = properties.call(QStringLiteral("Get"), kPlayerInterface, name);
    // An error reply becomes an invalid QVariant, which reads as an empty string, so a polling
    // comparison simply tries again.
    return reply.isValid() ? reply.value().variant() : QVariant();
}

QVariantMap metadataOf(const QVariant &value)
{
    // Qt leaves a map nested in a D-Bus variant undecoded, as a QDBusArgument; toMap() alone would
    // give an empty map for it.
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

} // namespace

class HymnNowPlayingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aPrivateBusShowsTheItemAndControlsTheStore()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed: no private session bus to publish on");
        QProcess bus;
        // With --nofork the daemon stays the process that QProcess started, so terminate() reaches
        // it; the address goes to descriptor 1, standard output, where it is read below.
        bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY(bus.waitForStarted(5000));
        QVERIFY(bus.waitForReadyRead(5000));
        const QString address = QString::fromUtf8(bus.readLine()).trimmed();
        QVERIFY(address.startsWith(QStringLiteral("unix:")));

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        child.setProcessEnvironment(env);
        // Runs this same executable again; the arguments select the mode registered at the top.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("now-playing")});
        QVERIFY(child.waitForReadyRead(20'000));
        const QString ready = QString::fromUtf8(child.readLine()).trimmed();
        QVERIFY2(ready.startsWith(QStringLiteral("ready ")), qPrintable(ready));
        // "ready " is six characters long, so "ready a.b" leaves "a.b".
        const QString service = ready.mid(6);

        {
            // The inner block destroys the connection and the interface built on it before
            // disconnectFromBus() drops the named connection.
            QDBusConnection connection = QDBusConnection::connectToBus(address, QStringLiteral("now-playing-test"));
            QVERIFY(connection.isConnected());
            const QVariantMap metadata = metadataOf(playerProperty(connection, service, QStringLiteral("Metadata")));
            QCOMPARE(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Abide with Me"));
            QCOMPARE(metadata.value(QStringLiteral("xesam:artist")).toStringList(),
                     QStringList{QStringLiteral("Organ · H. F. Lyte")});
            QCOMPARE(playerProperty(connection, service, QStringLiteral("PlaybackStatus")).toString(),
                     QStringLiteral("Playing"));

            QDBusInterface player(service, kPlayerPath, kPlayerInterface, connection);
            // The status is polled after each call, since the reply to PlayPause need not mean
            // that the new status is already published.
            player.call(QStringLiteral("PlayPause"));
            QTRY_COMPARE(playerProperty(connection, service, QStringLiteral("PlaybackStatus")).toString(),
                         QStringLiteral("Paused"));
            player.call(QStringLiteral("PlayPause"));
            QTRY_COMPARE(playerProperty(connection, service, QStringLiteral("PlaybackStatus")).toString(),
                         QStringLiteral("Playing"));
            player.call(QStringLiteral("Stop"));
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("now-playing-test"));
        QVERIFY(child.waitForFinished(20'000));
        QCOMPARE(child.exitCode(), 0); // Stop cleared the store's track
        bus.terminate();
        QVERIFY(bus.waitForFinished(5000));
    }
};

LECTORIO_TEST(HymnNowPlayingTest)
#include "hymn_now_playing_test.moc"
