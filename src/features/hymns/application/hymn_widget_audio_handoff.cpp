/*
 * Moves playback from the home-screen widget into the app's own player. Attaching, or becoming
 * active while attached, starts a detached coroutine that asks the widget for its state, stops it,
 * loads the library, builds a track and then plays and seeks. A busy flag lets one such run
 * proceed at a time. The coroutine works from its own copies of the channel, player pointer and
 * loader, because the owning object may be destroyed during any wait.
 */
#include "features/hymns/application/hymn_widget_audio_handoff.h"

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/hymn_author_portrait.h"
#include "services/hymns/hymn_data_service.h"
#include "utils/async.h"

#include <exception>

namespace lectorio {

namespace {

const QString kWidgetPiano = QStringLiteral("Piano");
const QString kWidgetOrgan = QStringLiteral("Organ");

// A missing answer, a missing key and an invalid value all become none, so the value_or chains
// below can move on to their next source.
std::optional<QVariant> widgetAnswerValue(const std::optional<QVariantMap> &answer, const QString &key)
{
    if (!answer || !answer->contains(key) || !answer->value(key).isValid())
        return std::nullopt;
    return answer->value(key);
}

} // namespace

QCoro::Task<std::optional<QVariantMap>> NullHymnWidgetChannel::invoke(QString method)
{
    Q_UNUSED(method);
    co_return std::nullopt;
}

HymnWidgetAudioHandoff::HymnWidgetAudioHandoff(HymnAudioPlaybackStore &player,
                                               std::unique_ptr<HymnWidgetChannel> channel, LibraryLoader loadLibrary,
                                               QObject *parent)
    : QObject(parent), _player(&player), _channel(std::move(channel)), _loadLibrary(std::move(loadLibrary))
{
    if (!_loadLibrary)
        _loadLibrary = [] { return HymnDataService::instance().load(); };
}

void HymnWidgetAudioHandoff::attach()
{
    _attached = true;
    startDetached(_takeOver(QPointer<HymnWidgetAudioHandoff>(this)));
}

void HymnWidgetAudioHandoff::didChangeAppLifecycleState(Qt::ApplicationState state)
{
    if (_attached && state == Qt::ApplicationActive)
        startDetached(_takeOver(QPointer<HymnWidgetAudioHandoff>(this)));
}

// Stops later resumes from starting a run; one already under way carries on to its end.
void HymnWidgetAudioHandoff::detach() { _attached = false; }

std::optional<HymnTrack> HymnWidgetAudioHandoff::_trackFor(const HymnLibrary &library, const QString &hymnId,
                                                           const QString &instrument)
{
    QString piano;
    QString organ;
    // There is no break, so the last appearance with a recording decides both addresses. If an
    // earlier one has a piano recording and a later one only an organ recording, just the organ is
    // offered.
    for (const HymnalAppearance &appearance : library.appearances) {
        if (appearance.hymnId != hymnId || !(appearance.audioUrlPiano || appearance.audioUrlOrgan || appearance.audioUrl))
            continue;
        piano = appearance.audioUrlPiano.value_or(QString());
        organ = appearance.audioUrlOrgan.value_or(QString());
    }
    QMap<QString, QString> urls;
    if (!piano.isEmpty())
        urls.insert(kWidgetPiano, piano);
    if (!organ.isEmpty())
        urls.insert(kWidgetOrgan, organ);
    // Past this check at least one instrument is present, so the fallback below ends on a key that
    // exists.
    if (urls.isEmpty())
        return std::nullopt;
    // Piano comes first when the asked-for instrument has no recording.
    const QString chosen = urls.contains(instrument) ? instrument : (urls.contains(kWidgetPiano) ? kWidgetPiano : kWidgetOrgan);
    std::optional<Hymn> hymn;
    for (const Hymn &candidate : library.hymns)
        if (candidate.id == hymnId) {
            hymn = candidate;
            break;
        }
    HymnTrack track;
    // The suffix sets the track's id apart from the hymn's; the plain id travels in hymnId.
    track.id = hymnId + QStringLiteral("#inst");
    track.title = hymn ? hymn->title : QStringLiteral("Hymn of the Day");
    track.audioUri = urls.value(chosen);
    track.author = hymn ? hymn->author : std::nullopt;
    track.instrumentUrls = urls;
    track.instrument = chosen;
    track.hymnId = hymnId;
    track.artwork = hymnBackgroundUrl(track.author, library.traditionsFor(hymnId));
    track.kind = QStringLiteral("hymn");
    return track;
}

// Static and handed a guarded pointer, so that nothing reaches the object through "this" after a
// suspension; self is tested again before its last use.
QCoro::Task<> HymnWidgetAudioHandoff::_takeOver(QPointer<HymnWidgetAudioHandoff> self)
{
    // The flag is tested and set with no suspension in between, so a resume that arrives during a
    // running hand-off returns at once.
    if (!self || self->_busy)
        co_return;
    self->_busy = true;
    // The channel and the player outlive a hand-off that goes while this waits.
    const std::shared_ptr<HymnWidgetChannel> channel = self->_channel;
    const QPointer<HymnAudioPlaybackStore> player = self->_player;
    const LibraryLoader loadLibrary = self->_loadLibrary;
    try {
        QCoro::Task<std::optional<QVariantMap>> asking = channel->invoke(QStringLiteral("getState"));
        const std::optional<QVariantMap> state = co_await std::move(asking);
        const QString hymnId = widgetAnswerValue(state, QStringLiteral("hymnId")).value_or(QVariant()).toString();
        const bool playing = widgetAnswerValue(state, QStringLiteral("playing")).value_or(QVariant(false)).toBool();
        // A paused widget, or one that names no hymn, is not sent "stop".
        if (playing && !hymnId.isEmpty()) {
            // Stopping comes before the library load and playback, so the two players do not sound
            // together.
            QCoro::Task<std::optional<QVariantMap>> stopping = channel->invoke(QStringLiteral("stop"));
            const std::optional<QVariantMap> stopped = co_await std::move(stopping);
            // The answer to "stop" is preferred because it is later than the state. If the state
            // said 41000 and the stop says 41350, playback resumes at 41350; without the latter at
            // 41000, and with neither at 0.
            const qint64 positionMs = widgetAnswerValue(stopped, QStringLiteral("positionMs"))
                                          .value_or(widgetAnswerValue(state, QStringLiteral("positionMs"))
                                                        .value_or(QVariant(0)))
                                          .toLongLong();
            const QString instrument = widgetAnswerValue(stopped, QStringLiteral("instrument"))
                                           .value_or(widgetAnswerValue(state, QStringLiteral("instrument"))
                                                         .value_or(QVariant(kWidgetPiano)))
                                           .toString();
            QCoro::Task<HymnLibrary> loading = loadLibrary();
            const HymnLibrary library = co_await std::move(loading);
            const std::optional<HymnTrack> track = _trackFor(library, hymnId, instrument);
            // The player is a guarded pointer that may have become null during the waits, hence
            // the test here and again after playTrack.
            if (track && player) {
                QCoro::Task<bool> starting = player->playTrack(*track);
                co_await std::move(starting);
                // The seek waits for playTrack so that it applies to the new track; position 0
                // needs none.
                if (positionMs > 0 && player) {
                    QCoro::Task<> seeking = player->seek(std::chrono::milliseconds(positionMs));
                    co_await std::move(seeking);
                }
            }
        }
    } catch (const std::exception &) {
        // Nothing answering, a library or player error: the widget is left as it is.
    }
    // Reached after success, after a run with nothing to take over and after a caught exception,
    // so the next resume can try again.
    if (self)
        self->_busy = false;
}

} // namespace lectorio
