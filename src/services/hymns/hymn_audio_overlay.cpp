/*
 * Asks the backend for catalogue rows that carry a recording, indexes them by hymn id and writes
 * their addresses over the matching appearances of a library. The query runs under a time limit.
 * An unready backend, a timeout, an exception or an empty index ends the work early with the
 * library unchanged.
 */
#include "services/hymns/hymn_audio_overlay.h"

#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"
#include "utils/async.h"

#include <QHash>

namespace lectorio {
namespace {

// Rows with at least one recording.
QList<Filter> withAnyRecording()
{
    // Joined by or_(), so one non-null column is enough for a row to be fetched.
    return {Filter::isNot(QStringLiteral("audio_url"), IsValue::Null),
            Filter::isNot(QStringLiteral("audio_url_piano"), IsValue::Null),
            Filter::isNot(QStringLiteral("audio_url_organ"), IsValue::Null)};
}

QCoro::Task<Json> fetchRecordingRows()
{
    co_return co_await SupabaseService::instance()
        .client()
        .from(QStringLiteral("hymn_catalog"))
        .select(QStringLiteral("id,audio_url,audio_url_piano,audio_url_organ"))
        .or_(withAnyRecording())
        .execute();
}

QHash<QString, HymnAudioRow> audioRowsById(const Json &rows)
{
    QHash<QString, HymnAudioRow> byId;
    for (const Json &row : rows) {
        // A row without a string id can't be matched to an appearance. If an id repeats, insert()
        // keeps the later row.
        if (!row.is_object() || !row.contains("id") || !row["id"].is_string())
            continue;
        byId.insert(json::toQString(row["id"]),
                    HymnAudioRow{json::optionalString(row, "audio_url"), json::optionalString(row, "audio_url_piano"),
                                 json::optionalString(row, "audio_url_organ")});
    }
    return byId;
}

} // namespace

HymnalAppearance _overlayed(const HymnalAppearance &appearance, const std::optional<HymnAudioRow> &row)
{
    if (!row)
        return appearance;
    HymnalAppearance merged = appearance;
    // Each address is decided alone: a row with only an organ recording replaces audioUrlOrgan and
    // leaves the other two as they were.
    if (row->plain)
        merged.audioUrl = row->plain;
    if (row->piano)
        merged.audioUrlPiano = row->piano;
    if (row->organ)
        merged.audioUrlOrgan = row->organ;
    return merged;
}

QCoro::Task<HymnLibrary> applyAudioOverlay(HymnLibrary library, std::chrono::milliseconds limit)
{
    if (!SupabaseService::isReady())
        co_return library;
    QHash<QString, HymnAudioRow> rows;
    try {
        const std::optional<Json> answered = co_await withTimeout(fetchRecordingRows(), limit);
        if (!answered) {
            qWarning("HymnDataService: recording overlay timed out");
            co_return library;
        }
        rows = audioRowsById(*answered);
    } catch (const std::exception &error) {
        qWarning("HymnDataService: recording overlay failed: %s", error.what());
        co_return library;
    }
    if (rows.isEmpty())
        co_return library;
    for (HymnalAppearance &appearance : library.appearances) {
        // Looked up by hymn, not by appearance, so a hymn printed in several hymnals gets the same
        // addresses in each of them.
        const auto row = rows.constFind(appearance.hymnId);
        if (row != rows.constEnd())
            appearance = _overlayed(appearance, *row);
    }
    co_return library;
}

} // namespace lectorio
