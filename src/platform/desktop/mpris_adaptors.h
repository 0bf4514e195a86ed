/*
 * Turns player state into read-only D-Bus properties and bus calls into callbacks, using Qt's
 * meta-object system: the Q_PROPERTY lines and public slots are what clients see. Both adaptors
 * attach to one host object, which is the object registered on the bus. Status and metadata are
 * read from the player on request, while position and queue index are kept from its signals.
 * Commands go to the supplied controls and not straight to the player.
 */
#pragma once

// The two D-Bus interfaces of an MPRIS media player, over one AudioQueuePlayer.

#include "platform/desktop/mpris_now_playing.h"

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

namespace lectorio {

class MprisRootAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    explicit MprisRootAdaptor(QObject *host) : QDBusAbstractAdaptor(host) {}

    // The false answers here match the empty Raise and Quit slots below; turning one true needs a
    // working slot as well.
    [[nodiscard]] bool canQuit() const { return false; }
    [[nodiscard]] bool canRaise() const { return false; }
    [[nodiscard]] bool hasTrackList() const { return false; }
    [[nodiscard]] QString identity() const { return QStringLiteral("Lectorio"); }
    [[nodiscard]] QStringList supportedUriSchemes() const { return {}; }
    [[nodiscard]] QStringList supportedMimeTypes() const { return {}; }

public Q_SLOTS:
    void Raise() {}
    void Quit() {}
};

// Several properties share a getter: Rate, MinimumRate and MaximumRate all read rate(), so a
// client sees a speed range of exactly 1.0, and no() answers for next, previous and seek.
class MprisPlayerAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Rate READ rate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(double Volume READ volume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ no)
    Q_PROPERTY(bool CanGoPrevious READ no)
    Q_PROPERTY(bool CanPlay READ hasItem)
    Q_PROPERTY(bool CanPause READ hasItem)
    Q_PROPERTY(bool CanSeek READ no)
    Q_PROPERTY(bool CanControl READ yes)
public:
    MprisPlayerAdaptor(QObject *host, AudioQueuePlayer &player, NowPlayingControls controls);

    [[nodiscard]] QString playbackStatus() const;
    [[nodiscard]] QVariantMap metadata() const;
    [[nodiscard]] double rate() const { return 1.0; }
    [[nodiscard]] double volume() const { return 1.0; }
    // MPRIS counts in microseconds, the player in milliseconds: 1500 becomes 1500000.
    [[nodiscard]] qlonglong position() const { return _positionMs * 1000; }
    [[nodiscard]] bool no() const { return false; }
    [[nodiscard]] bool yes() const { return true; }
    [[nodiscard]] bool hasItem() const;

public Q_SLOTS:
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next() {}
    void Previous() {}

private:
    // Tells listeners which properties changed (org.freedesktop.DBus.Properties).
    void announce(const QStringList &names) const;

    // Held by reference and read on property requests, so the player must outlive this adaptor.
    AudioQueuePlayer &_player;
    NowPlayingControls _controls;
    qint64 _positionMs = 0;
    // Stays -1 until the player first reports an index.
    int _index = -1;
};

} // namespace lectorio
