#pragma once

#include "models/hymns/downloaded_hymn.h"
#include "models/hymns/hymn_library.h"
#include "utils/json.h"
#include "utils/kept_build.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <vector>

namespace lectorio {

class DownloadedHymnSource;

// The hymn library: built from the installed hymnals and the single downloads
// (with catalogue recordings laid over), or from the backend's approved
// catalogue; each kept once built.
class HymnDataService final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static HymnDataService &instance();

    // The installed library. A build that an invalidate overtook still
    // answers its caller but is not kept. A malformed row fails the build.
    QCoro::Task<HymnLibrary> load();
    // Forgets the installed library (the catalogue library stays).
    void invalidate();

    // The approved catalogue's library; the installed one when the backend is
    // unconfigured or the query fails (then nothing is kept).
    QCoro::Task<HymnLibrary> loadCatalog();
    // Catalogue hymns whose index rows overlap the chapters, in library order;
    // empty when the backend is unconfigured or the index query fails.
    QCoro::Task<QList<Hymn>> catalogHymnsForChapters(QString bookId, int firstChapter, int lastChapter);
    // Catalogue hymns whose index rows cover the verse.
    QCoro::Task<QList<Hymn>> catalogHymnsForVerse(QString bookId, int chapter, int verse);

    // Whether a hymn_scripture_index row covers chapter:verse.
    [[nodiscard]] static bool _refRowCoversVerse(const Json &row, int chapter, int verse);
    // The library of hymn rows (objects keyed like hymn_catalog's columns).
    [[nodiscard]] static HymnLibrary _mapRows(const Json &rows);
    [[nodiscard]] static HymnLibrary _mapRows(const std::vector<const Json *> &rows);
    // The rows of single downloads, in the pseudo-hymnal "downloads".
    [[nodiscard]] static Json _downloadedRows(const QList<DownloadedHymn> &hymns);

    // How long a build waits for the catalogue's recordings (a test's server
    // that never answers need not hold it the whole default).
    void setAudioOverlayLimit(std::chrono::milliseconds limit) { _audioOverlayLimit = limit; }

    // Null puts back the source that holds no downloads.
    void setDownloadedHymnSource(DownloadedHymnSource *source);
    // Forgets both libraries and puts back the empty download source and the
    // overlay's limit, for tests that start over.
    void resetForTesting();

private:
    HymnDataService();
    [[nodiscard]] DownloadedHymnSource &_downloads() const;
    QCoro::Task<HymnLibrary> _buildFromInstalled();
    QCoro::Task<QList<Hymn>> _catalogHymnsCitedBy(QString columns, QString bookId,
                                                  std::function<bool(const Json &row)> counts);

    KeptBuild<HymnLibrary> _installed;
    std::optional<HymnLibrary> _catalog;
    DownloadedHymnSource *_noDownloads;
    QPointer<DownloadedHymnSource> _downloadSource;
    std::chrono::milliseconds _audioOverlayLimit;
};

} // namespace lectorio
