#pragma once

// "/commentaries/catalog": every commentary of the backend's catalogue,
// searched and filtered by category and century, each downloaded, updated
// or removed in place, the missing ones all at once with "Download all".

#include "features/commentaries/application/catalog_period.h"
#include "models/catalog/catalog_entry.h"
#include "models/library/commentary_manifest_entry.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class BibleStudyStore;
class CatalogBrowseHeader;
class CatalogCard;
struct CatalogCardState;
class CatalogFilterBar;
class LibraryBulkInstallController;
class LibraryDownloadAllButton;
class ConnectivityStore;
class Router;

class CommentaryCatalogScreen final : public QWidget {
    Q_OBJECT
public:
    struct Sources {
        std::function<QCoro::Task<QList<CatalogEntry>>()> fetchCatalog;
        std::function<QCoro::Task<>(CatalogEntry, std::function<void(double)>)> downloadAndInstall;
        // The study store's reload of the installed commentaries.
        std::function<QCoro::Task<>()> reloadInstalled;

        // The backend's catalogue, its installs and the program's study store.
        [[nodiscard]] static Sources program(BibleStudyStore &study);
    };

    CommentaryCatalogScreen(LibraryBulkInstallController &bulk, Router &router, Sources sources,
                            ConnectivityStore *connectivity = nullptr, QWidget *parent = nullptr);

    [[nodiscard]] CatalogBrowseHeader *header() const { return _header; }
    [[nodiscard]] CatalogFilterBar *filterBar() const { return _filterBar; }
    [[nodiscard]] LibraryDownloadAllButton *downloadAll() const { return _downloadAll; }
    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] QList<CatalogCard *> cards() const { return _cards; }
    [[nodiscard]] CatalogCard *card(const QString &id) const;
    // The text shown in place of the list, or empty.
    [[nodiscard]] QString messageText() const { return _messageText; }

    [[nodiscard]] QList<CatalogEntry> _applyFilters() const;
    QCoro::Task<> _download(CatalogEntry entry);
    QCoro::Task<> _remove(CatalogEntry entry);

private:
    static QCoro::Task<> _loadCatalog(QPointer<CommentaryCatalogScreen> self);
    void _tryAgain();
    void _rebuild();
    void _rebuildDownloadAll(const QSet<QString> &installed);
    void _rebuildList(const QHash<QString, CommentaryManifestEntry> &manifest);
    [[nodiscard]] QList<CatalogCardState> _cardStates(const QHash<QString, CommentaryManifestEntry> &manifest) const;
    // Changes the shown cards that differ, when the list shows the same commentaries; false when it does not.
    bool _changeCardsInPlace(const QList<CatalogCardState> &states);

    QPointer<LibraryBulkInstallController> _bulk;
    QPointer<Router> _router;
    Sources _sources;
    CatalogBrowseHeader *_header;
    CatalogFilterBar *_filterBar;
    QVBoxLayout *_downloadAllHost;
    LibraryDownloadAllButton *_downloadAll = nullptr;
    QWidget *_bodyHost;
    QWidget *_body = nullptr;
    QList<CatalogCard *> _cards;
    QString _messageText;

    std::optional<QList<CatalogEntry>> _entries;
    bool _loading = true;
    std::optional<QString> _error;
    bool _mayTryAgain = false;
    QHash<QString, double> _progress;
    QSet<QString> _removing;
    CatalogFilters _filters;
    // What "Download all" was built for, so progress ticks keep it in place.
    std::optional<int> _downloadAllCount;
};

} // namespace lectorio
