/*
 * Declares a catalogue page and the card it shows for one entry. A card owns a copy of its state,
 * including the callbacks for downloading and removing, so it needs no pointer to the screen's
 * shelf. The screen holds its entries, loading flag and error in one shelf, and isLoading() and
 * error() read straight from it.
 */
#pragma once

// "/hymns/catalog" ("Browse Hymnals"): the hymnals the backend offers, each
// installed with its progress, removed after a confirmation, or all the
// missing ones at once; installed state read from the manifest at each build.

#include "models/catalog/hymnal_catalog_entry.h"
#include "shared/widgets/catalog/catalog_installs.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class CatalogInstalledBadge;
class ConnectivityStore;
class LibraryBulkInstallController;
class LibraryDownloadAllButton;
class Router;

// All that one card depends on. The card exposes it read-only and has no setter, so its content is
// fixed when it is constructed.
struct HymnalCardState {
    HymnalCatalogEntry entry;
    bool installed = false;
    bool downloading = false;
    double progress = 0;
    std::function<void()> onDownload;
    std::function<void()> onRemove;
    bool removing = false;
};

class HymnalCard final : public QWidget {
    Q_OBJECT
public:
    explicit HymnalCard(HymnalCardState state, QWidget *parent = nullptr);
    [[nodiscard]] const HymnalCardState &state() const { return _state; }
    // The tradition, year and hymn count line.
    [[nodiscard]] static QString metaLine(const HymnalCatalogEntry &entry);
    [[nodiscard]] QWidget *action() const { return _action; }

private:
    [[nodiscard]] QWidget *buildAction();

    HymnalCardState _state;
    QWidget *_action = nullptr;
};

class HymnalCatalogScreen final : public QWidget {
    Q_OBJECT
public:
    HymnalCatalogScreen(Router &router, LibraryBulkInstallController &bulk, ConnectivityStore *connectivity = nullptr,
                        QWidget *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return _shelf.loading(); }
    [[nodiscard]] const std::optional<QString> &error() const { return _shelf.error(); }
    [[nodiscard]] HymnalCard *card(const QString &id) const;
    [[nodiscard]] LibraryDownloadAllButton *downloadAll() const { return _downloadAll; }
    [[nodiscard]] int downloadAllCount() const { return _missing; }
    [[nodiscard]] const QString &bodyMessage() const { return _message; }

    // Takes its entry by value, since a coroutine can outlive the caller's argument and a
    // reference might dangle after a suspension.
    QCoro::Task<> _download(HymnalCatalogEntry entry);
    QCoro::Task<> _remove(HymnalCatalogEntry entry);
    // Test seam: an install in progress.
    void _setDownloadProgress(const QString &id, double fraction);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _rebuild();

    // A QPointer turns null when its object is destroyed, so test it again after each suspension,
    // not only at the start of a task.
    QPointer<Router> _router;
    QPointer<LibraryBulkInstallController> _bulk;
    QVBoxLayout *_buttons;
    QScrollArea *_scroll;
    // Null until a button is made, so callers of downloadAll() must test it.
    LibraryDownloadAllButton *_downloadAll = nullptr;
    QList<HymnalCard *> _cards;
    QString _message;
    int _missing = 0;
    CatalogShelf<HymnalCatalogEntry> _shelf;
};

} // namespace lectorio
