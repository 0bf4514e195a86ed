/*
 * Publishes one host object on the session bus and keeps clients informed of changes. The player's
 * signals reach the adaptor, which re-reads the affected properties and broadcasts them, while
 * incoming commands run the matching control if one was given. Publishing goes in order: adaptors,
 * object path, bus name. The returned host undoes the last two when destroyed.
 */
#include "platform/desktop/mpris_now_playing.h"

#include "platform/audio_queue_player.h"
#include "platform/desktop/mpris_adaptors.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDebug>
#include <QMetaProperty>

namespace lectorio {

namespace {

// Used both to register the object and to send its change signals; clients match signals by path,
// so the two must agree.
const QString kMprisPath = QStringLiteral("/org/mpris/MediaPlayer2");

// Owns the published object and gives the name back when it goes.
class MprisHost final : public QObject {
public:
    explicit MprisHost(QString busName) : _busName(std::move(busName)) {}
    ~MprisHost() override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(_busName);
        bus.unregisterObject(kMprisPath);
    }

private:
    QString _busName;
};

} // namespace

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject *host, AudioQueuePlayer &player, NowPlayingControls controls)
    : QDBusAbstractAdaptor(host), _player(player), _controls(std::move(controls))
{
    connect(&player, &AudioQueuePlayer::playingChanged, this,
            [this] { announce({QStringLiteral("PlaybackStatus")}); });
    // A new processing state may come with an item gained or lost, so everything derived from
    // currentItem() is announced together.
    connect(&player, &AudioQueuePlayer::processingStateChanged, this, [this] {
        announce({QStringLiteral("PlaybackStatus"), QStringLiteral("Metadata"), QStringLiteral("CanPlay"),
                  QStringLiteral("CanPause")});
    });
    connect(&player, &AudioQueuePlayer::currentIndexChanged, this, [this](int index) {
        // Stored before announcing, because announce() reads metadata(), which builds the track id
        // from this index.
        _index = index;
        announce({QStringLiteral("Metadata")});
    });
    // Only remembered: position moves constantly, and MPRIS clients ask for it instead of being
    // sent each change.
    connect(&player, &AudioQueuePlayer::positionChanged, this, [this](qint64 ms) { _positionMs = ms; });
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    // Having no item wins over the playing flag, so an empty player reports "Stopped" even if
    // playing() is true.
    if (!_player.currentItem())
        return QStringLiteral("Stopped");
    return _player.playing() ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    const auto item = _player.currentItem();
    if (!item)
        return {};
    // Index 2 gives "/org/lectorio/track/2"; the initial -1 is raised to 0, since a minus sign is
    // not allowed in an object path.
    QVariantMap map;
    // Track ids must be object paths; the queue position is enough to tell items apart.
    map.insert(QStringLiteral("mpris:trackid"),
               QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/lectorio/track/%1").arg(std::max(_index, 0)))));
    map.insert(QStringLiteral("xesam:title"), item->title);
    if (!item->artist.isEmpty())
        map.insert(QStringLiteral("xesam:artist"), QStringList{item->artist});
    if (item->artworkUri.isValid())
        map.insert(QStringLiteral("mpris:artUrl"), item->artworkUri.toString());
    return map;
}

bool MprisPlayerAdaptor::hasItem() const { return _player.currentItem().has_value(); }

void MprisPlayerAdaptor::Play()
{
    // Calling an empty std::function throws, so a control left unset makes the command do nothing;
    // the other three slots guard the same way.
    if (_controls.play)
        _controls.play();
}

void MprisPlayerAdaptor::Pause()
{
    if (_controls.pause)
        _controls.pause();
}

void MprisPlayerAdaptor::PlayPause()
{
    if (_controls.playPause)
        _controls.playPause();
}

void MprisPlayerAdaptor::Stop()
{
    if (_controls.stop)
        _controls.stop();
}

// Reads each value through the same meta-object property a client's own request would use, so both
// give the same answer. A name that matches no property is left out.
void MprisPlayerAdaptor::announce(const QStringList &names) const
{
    QVariantMap changed;
    for (const QString &name : names) {
        const int at = metaObject()->indexOfProperty(name.toLatin1().constData());
        if (at >= 0)
            changed.insert(name, metaObject()->property(at).read(this));
    }
    QDBusMessage signal = QDBusMessage::createSignal(kMprisPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The three arguments are fixed by the standard signal: interface name, changed values, and
    // names invalidated without a value, here none.
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

QString nowPlayingBusName()
{
    // The process id keeps two running copies apart: process 4321 takes the name ending in
    // ".instance4321".
    return QStringLiteral("org.mpris.MediaPlayer2.lectorio.instance%1").arg(QCoreApplication::applicationPid());
}

std::unique_ptr<QObject> publishNowPlaying(AudioQueuePlayer &player, NowPlayingControls controls)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return nullptr;
    auto host = std::make_unique<MprisHost>(nowPlayingBusName());
    // The host owns both adaptors as their parent, hence no delete. They exist before
    // registration, so the object has its interfaces as soon as it is visible.
    new MprisRootAdaptor(host.get());
    new MprisPlayerAdaptor(host.get(), player, std::move(controls));
    if (!bus.registerObject(kMprisPath, host.get()))
        return nullptr;
    // The name comes after the object, so a client that sees the name appear already finds
    // something at the path.
    if (!bus.registerService(nowPlayingBusName())) {
        qWarning().noquote() << "[audio] the now-playing name is taken:" << bus.lastError().message();
        bus.unregisterObject(kMprisPath);
        return nullptr;
    }
    return host;
}

} // namespace lectorio
