/*
 * Finds an address for a hymn's recording, builds a HymnTrack around it and hands that to the
 * player; the answer is none on success, else a RecordingRefusal. play() takes the saved files
 * from _savedInstruments and asks the server through _fetchInstruments only when none is left, so
 * the two sources are not mixed. playById() finds the hymn in the library and passes it to play().
 * The player is a QPointer because it may be destroyed while a task waits, so it is tested again
 * after waiting.
 */
#include "features/hymns/application/hymn_playback_launcher.h"

#include "features/hymns/application/downloaded_hymns_store.h"
#include "features/hymns/application/hymn_instruments.h"
#include "features/hymns/application/hymn_score_requests.h"
#include "platform/audio_queue_player.h"
#include "services/hymns/hymn_author_portrait.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/recents/recent_hymns_store.h"
#include "services/session/supabase_config.h"
#include "utils/async.h"

#include <QDebug>
#include <QUrl>

#include <algorithm>

#include <filesystem>
#include <system_error>

namespace lectorio {

namespace {

// A check the file system cannot answer counts as a missing file.
bool savedRecordingPresent(const QString &path)
{
    // This overload reports through error instead of throwing, and a folder at the path does not
    // count as a recording.
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path.toStdU16String()), error) && !error;
}

} // namespace

std::optional<QString> HymnPlaybackLauncher::_subtitle(const Hymn &hymn)
{
    QStringList parts;
    if (hymn.author && !hymn.author->isEmpty())
        parts.append(*hymn.author);
    if (hymn.meter && !hymn.meter->isEmpty())
        parts.append(QStringLiteral("Meter ") + *hymn.meter);
    if (parts.isEmpty())
        return std::nullopt;
    // With one part there is no separator: a hymn without an author gives just "Meter C.M.".
    return parts.join(QStringLiteral(" · "));
}

QCoro::Task<HymnPlaybackLauncher::Recordings> HymnPlaybackLauncher::_fetchInstruments(QString hymnId)
{
    // The block starts as notOnServer, so the returns that leave it alone mean the server answered
    // without a row or a usable address. No configuration and a failed read each set their own.
    Recordings recordings;
    if (!SupabaseConfig::isConfigured()) {
        recordings.missing = RecordingBlock::noAccountServer;
        co_return recordings;
    }
    std::optional<Json> row;
    try {
        QCoro::Task<std::optional<Json>> reading = readScoreRow(hymnId, hymnInstrumentColumns());
        row = co_await std::move(reading);
    } catch (...) {
        qInfo().noquote() << "[HymnLauncher] recordings not read:" << describeException(std::current_exception());
        recordings.missing = RecordingBlock::noServer;
        co_return recordings;
    }
    if (!row)
        co_return recordings;
    for (const HymnInstrument &instrument : kHymnInstruments) {
        const std::optional<QString> url = scoreRowText(*row, instrument.column);
        if (url && isFetchableScoreUrl(*url))
            recordings.instruments.append({QString::fromLatin1(instrument.name), *url});
    }
    co_return recordings;
}

QCoro::Task<HymnInstrumentMap> HymnPlaybackLauncher::_savedInstruments(QString hymnId)
{
    DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
    co_await store.initialize();
    HymnInstrumentMap instruments;
    // Files that have gone from disk are skipped, so a partly removed download still offers the
    // rest. With none left the empty list sends play() to the server.
    if (const std::optional<DownloadedHymn> saved = store.byId(hymnId))
        for (const auto &[name, path] : saved->instruments)
            if (savedRecordingPresent(path))
                instruments.append({name, QUrl::fromLocalFile(path).toString()});
    co_return instruments;
}

QCoro::Task<std::optional<RecordingRefusal>> HymnPlaybackLauncher::play(Hymn hymn,
                                                                        QPointer<HymnAudioPlaybackStore> player,
                                                                        QStringList traditions,
                                                                        std::optional<QString> preferredInstrument)
{
    QCoro::Task<HymnInstrumentMap> saved = _savedInstruments(hymn.id);
    HymnInstrumentMap instruments = co_await std::move(saved);
    if (instruments.isEmpty()) {
        QCoro::Task<Recordings> fetching = _fetchInstruments(hymn.id);
        const Recordings fetched = co_await std::move(fetching);
        if (fetched.instruments.isEmpty())
            co_return RecordingRefusal{.block = fetched.missing};
        instruments = fetched.instruments;
    }
    // The player may have gone during the waits above; the refusal then names no particular block.
    if (!player)
        co_return RecordingRefusal{};
    // Without an output nothing plays, whichever recording.
    if (!player->player().hasOutputDevice())
        co_return RecordingRefusal{.block = RecordingBlock::noAudioDevice};

    // Index 0 is the default and stays when the preferred name is absent. With Piano and Organ
    // present, "Organ" chooses 1 and "Acappella" leaves 0.
    qsizetype chosen = 0;
    if (preferredInstrument)
        for (qsizetype i = 0; i < instruments.size(); ++i)
            if (instruments.at(i).first == *preferredInstrument)
                chosen = i;
    // Recorded before the start, so a hymn whose recording then fails to open is in the recents as
    // well.
    try {
        RecentHymnsStore::instance().record(hymn.id);
    } catch (...) {
        // Playing matters more than the recents list.
        qWarning().noquote() << "[HymnLauncher] not recorded as recent:" << describeException(std::current_exception());
    }

    HymnTrack track;
    track.id = hymn.id;
    track.title = hymn.title;
    track.audioUri = instruments.at(chosen).second;
    track.author = _subtitle(hymn);
    // The player gets every address found, not just the chosen one, keyed by the names that
    // track.instrument uses.
    for (const auto &[name, url] : instruments)
        track.instrumentUrls.insert(name, url);
    track.instrument = instruments.at(chosen).first;
    track.hymnId = hymn.id;
    track.artwork = hymnPictureUrl(hymn.author, traditions);
    track.kind = QStringLiteral("hymn");
    QCoro::Task<bool> starting = player->playTrack(std::move(track));
    const bool started = co_await std::move(starting);
    if (started)
        co_return std::nullopt;
    // Tested once more, because the wait for playTrack may have outlived the player and
    // startFailure() is read from it.
    co_return player ? refusalOfFailedStart(player->startFailure()) : RecordingRefusal{};
}

QCoro::Task<std::optional<RecordingRefusal>> HymnPlaybackLauncher::playById(QString hymnId,
                                                                            std::optional<QString> instrument,
                                                                            QPointer<HymnAudioPlaybackStore> player)
{
    QCoro::Task<HymnLibrary> loading = HymnDataService::instance().load();
    const HymnLibrary library = co_await std::move(loading);
    const auto found =
        std::find_if(library.hymns.cbegin(), library.hymns.cend(), [&](const Hymn &hymn) { return hymn.id == hymnId; });
    // The id is looked up in the loaded library alone; a hymn absent there is refused without
    // trying its saved files.
    if (found == library.hymns.cend())
        co_return RecordingRefusal{.block = RecordingBlock::notOnServer};
    // play() takes the hymn by value, so it does not depend on the library held here. No
    // traditions are known on this path, and an absent instrument leaves the choice to the
    // default.
    QCoro::Task<std::optional<RecordingRefusal>> playing = play(*found, player, {}, std::move(instrument));
    co_return co_await std::move(playing);
}

} // namespace lectorio
