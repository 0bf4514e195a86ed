#pragma once

// Every place that starts a hymn goes through here: the saved recordings
// first, else the catalogue's, the instrument chosen, the track handed to
// the app-wide player.

#include "models/hymns/hymn.h"
#include "services/hymns/playback/recording_refusal.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class HymnAudioPlaybackStore;

// Instrument name to audio address, in offering order.
using HymnInstrumentMap = QList<QPair<QString, QString>>;

class HymnPlaybackLauncher final {
public:
    HymnPlaybackLauncher() = delete;

    // None when the player opened a recording of the hymn; else why not: no
    // account server, none on the server, no server reached, no audio device,
    // or the player could not open the one chosen.
    static QCoro::Task<std::optional<RecordingRefusal>> play(Hymn hymn, QPointer<HymnAudioPlaybackStore> player,
                                                             QStringList traditions,
                                                             std::optional<QString> preferredInstrument = std::nullopt);
    // The installed library's hymn of that id; not on the server when the library has none.
    static QCoro::Task<std::optional<RecordingRefusal>> playById(QString hymnId, std::optional<QString> instrument,
                                                                 QPointer<HymnAudioPlaybackStore> player);

    // "Author · Meter C.M." from what the hymn has; none when it has neither.
    [[nodiscard]] static std::optional<QString> _subtitle(const Hymn &hymn);
    struct Recordings {
        HymnInstrumentMap instruments;
        RecordingBlock missing = RecordingBlock::notOnServer; // why there are none
    };
    // The catalogue row's recordings; none when unconfigured, absent or failing.
    static QCoro::Task<Recordings> _fetchInstruments(QString hymnId);
    // The saved recordings still on disk, as file URIs.
    static QCoro::Task<HymnInstrumentMap> _savedInstruments(QString hymnId);
};

} // namespace lectorio
