#pragma once

#include "models/hymns/downloaded_hymn.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace lectorio {

template <typename T> class SharedTask;

// The folders of single hymn downloads: documents/hymn_downloads/<hymn id>.
class HymnDownloadService final {
public:
    [[nodiscard]] static HymnDownloadService &instance();

    using Progress = std::function<void(double fraction)>;

    static const QString kFolderName;
    // A recording or score file that sends nothing for this long fails.
    static constexpr std::chrono::milliseconds kSilenceLimit{30'000};

    // Throws std::runtime_error "No Documents folder on this platform" when there is none.
    static QCoro::Task<QString> _documentsDir();
    // The hymn's folder, created when missing; an unsafe id throws.
    static QCoro::Task<QString> _dirFor(QString hymnId);

    // Adds a fetched score to a saved hymn: "score.svg" then
    // "score.map.json", each replaced whole, then the record with both paths
    // (the files' bytes counted only when it had no score). Does nothing for
    // a hymn that is not saved; failures leave the record as it was.
    QCoro::Task<> saveScore(QString hymnId, QString mapJson, QString svg);

    // Saves the hymn's recordings, score and text from its catalogue row and
    // stores the record; none when the backend is unconfigured, the row is
    // missing or unreadable, or no recording could be kept. Recordings already
    // on disk stay; the score is fetched afresh. A call for a hymn whose
    // download runs joins that one. How far it has come is kept in
    // HymnDownloadsRunning while it runs.
    QCoro::Task<std::optional<DownloadedHymn>> download(QString hymnId, qint64 downloadedAtMs, QStringList traditions,
                                                        Progress onProgress = {});
    // The hymn's folder with everything in it, then its record.
    QCoro::Task<> deleteHymn(QString hymnId);

    // One GET into the file; the bytes written, or none on any failure.
    static QCoro::Task<qint64> _fetch(QString url, QString file);
    // The score of a row into folder/"score.svg" and "score.map.json": each
    // body tried twice and checked, then both written through temporary
    // files. When either fails the files already there stay and are given;
    // none when there are none or the row names no score.
    static QCoro::Task<std::optional<std::pair<QString, QString>>> _fetchScore(std::optional<QString> svgUrl,
                                                                              std::optional<QString> mapUrl,
                                                                              QString folder);

    // The record a catalogue row gives.
    [[nodiscard]] static DownloadedHymn _recordFrom(const QString &hymnId, const Json &row, const QStringList &traditions,
                                                    qint64 downloadedAtMs);

private:
    HymnDownloadService() = default;
    static QCoro::Task<std::optional<DownloadedHymn>> _downloadUnshared(QString hymnId, qint64 downloadedAtMs,
                                                                        QStringList traditions, Progress onProgress);
    static QCoro::Task<std::optional<DownloadedHymn>> _runShared(HymnDownloadService *self, QString hymnId,
                                                                 qint64 downloadedAtMs, QStringList traditions,
                                                                 Progress onProgress);

    QHash<QString, std::shared_ptr<SharedTask<std::optional<DownloadedHymn>>>> _running;
};

} // namespace lectorio
