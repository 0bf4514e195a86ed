#pragma once

// Every hymn saved for offline play, newest first, with its size: a tap
// plays it, a mark and a button where the catalogue has a newer version,
// "Update all", and a bin that removes it at once.

#include "models/hymns/downloaded_hymn.h"
#include "utils/deferred_once.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class HymnAudioPlaybackStore;
class KitText;
class Router;

class HymnDownloadsSheet final : public QWidget {
    Q_OBJECT
public:
    HymnDownloadsSheet(HymnAudioPlaybackStore &player, QPointer<Router> router, QWidget *parent = nullptr);

    [[nodiscard]] QString summary() const;
    [[nodiscard]] bool hasUpdate(const DownloadedHymn &download) const;
    [[nodiscard]] bool isUpdating(const QString &hymnId) const { return _updating.contains(hymnId); }
    [[nodiscard]] bool versionsLoaded() const { return _versionsLoaded; }

    // Fails with the download's error after clearing its spinner.
    QCoro::Task<> updateDownload(DownloadedHymn download);
    // One after another; the first failure ends the run.
    QCoro::Task<> updateAllDownloads(QList<DownloadedHymn> downloads);
    void play(const DownloadedHymn &download);

private:
    void rebuild();
    void rebuildSoon();
    void startUpdate(const DownloadedHymn &download);
    void startUpdateAll(const QList<DownloadedHymn> &downloads);
    static QCoro::Task<> _loadVersions(QPointer<HymnDownloadsSheet> self);
    // A download's failure says why in the libraries' words; a removal's gives its own text.
    static QCoro::Task<> _reportingFailure(QPointer<HymnDownloadsSheet> self, QCoro::Task<> work, bool fetches = true);

    QPointer<HymnAudioPlaybackStore> _player;
    QPointer<Router> _router;
    QHash<QString, int> _latest;
    QSet<QString> _updating;
    bool _versionsLoaded = false;
    DeferredOnce _rebuildSoon{this, [this] { rebuild(); }};
    QWidget *_header;
    QWidget *_list;
};

// Opens the sheet over the window of the context; completes when it closes.
QCoro::Task<> showHymnDownloadsSheet(QPointer<QWidget> context, HymnAudioPlaybackStore &player,
                                     QPointer<Router> router);

} // namespace lectorio
