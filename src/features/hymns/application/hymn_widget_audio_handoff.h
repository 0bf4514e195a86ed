#pragma once

// Continues in the app-wide player a hymn that the home-screen widget is
// playing by itself: at start and on every resume, the widget is stopped
// and its hymn plays on here from the same place. The widget's native side
// answers over a channel; where nothing answers (the desktop), nothing is
// taken over.

#include "services/hymns/playback/hymn_track.h"
#include "models/hymns/hymn_library.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class HymnAudioPlaybackStore;

// The home-screen widget's side: "getState" and "stop", each answering a map or nothing.
class HymnWidgetChannel {
public:
    virtual ~HymnWidgetChannel() = default;
    virtual QCoro::Task<std::optional<QVariantMap>> invoke(QString method) = 0;
};

// The desktop has no home-screen widget: nothing ever answers.
class NullHymnWidgetChannel final : public HymnWidgetChannel {
public:
    QCoro::Task<std::optional<QVariantMap>> invoke(QString method) override;
};

class HymnWidgetAudioHandoff final : public QObject {
    Q_OBJECT
public:
    using LibraryLoader = std::function<QCoro::Task<HymnLibrary>()>;

    // No loader means the installed hymn library.
    HymnWidgetAudioHandoff(HymnAudioPlaybackStore &player, std::unique_ptr<HymnWidgetChannel> channel,
                           LibraryLoader loadLibrary = {}, QObject *parent = nullptr);

    // Starts following the application's lifecycle and takes over at once.
    void attach();
    // A resume takes over; other states are ignored, as is everything while detached.
    void didChangeAppLifecycleState(Qt::ApplicationState state);
    void detach();

    [[nodiscard]] bool busy() const { return _busy; }
    // The track of a hymn id in the instrument (or the first recorded one); none without recordings.
    [[nodiscard]] static std::optional<HymnTrack> _trackFor(const HymnLibrary &library, const QString &hymnId,
                                                            const QString &instrument);

private:
    static QCoro::Task<> _takeOver(QPointer<HymnWidgetAudioHandoff> self);

    QPointer<HymnAudioPlaybackStore> _player;
    std::shared_ptr<HymnWidgetChannel> _channel;
    LibraryLoader _loadLibrary;
    bool _attached = false;
    bool _busy = false;
};

} // namespace lectorio
