/*
 * Declares a page whose widgets are disposable and whose state is not. The optional rows, the
 * error, the flags and the busy sets describe what to show, and a rebuild makes the widgets and
 * the lists behind the getters from them. The load and the four card actions are coroutines that
 * change this state and then rebuild.
 */
#pragma once

// "/confessions/catalog" ("Creed Catalog"): the live rows of the backend's
// confession catalogue with their text and narration installed or removed in
// place, "Download all", the pipeline counts and the queued proposals.

#include "models/catalog/confession_catalog_entry.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class ConfessionCatalogAdminCard;
class ConnectivityStore;
class LibraryBulkInstallController;
class LibraryDownloadAllButton;
class Router;

class ConfessionCatalogScreen final : public QWidget {
    Q_OBJECT
public:
    ConfessionCatalogScreen(Router &router, LibraryBulkInstallController &bulk, ConnectivityStore *connectivity = nullptr,
                            QWidget *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] QStringList summaryChips() const { return _summary; }
    [[nodiscard]] QString bannerText() const { return _banner; }
    // These pointers, like those of the two getters below, go stale at the next rebuild, so ask
    // again after any wait.
    [[nodiscard]] QList<ConfessionCatalogAdminCard *> liveCards() const { return _liveCards; }
    [[nodiscard]] QList<ConfessionCatalogAdminCard *> proposalCards() const { return _proposalCards; }
    [[nodiscard]] ConfessionCatalogAdminCard *card(const QString &id) const;
    [[nodiscard]] LibraryDownloadAllButton *downloadAll() const { return _downloadAll; }
    [[nodiscard]] QStringList headings() const { return _headings; }

    [[nodiscard]] static QString _formatSize(qint64 bytes);
    // The four actions take their arguments by value, because they are still used after the first
    // suspension.
    QCoro::Task<> _install(ConfessionCatalogEntry entry);
    QCoro::Task<> _remove(QString id);
    QCoro::Task<> _downloadAudio(ConfessionCatalogEntry entry);
    QCoro::Task<> _removeAudio(QString id);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static QCoro::Task<> _loadCatalog(QPointer<ConfessionCatalogScreen> self);
    void _tryAgain();
    void _rebuild();
    void _addHeading(QVBoxLayout *column, const QString &title, const QString &subtitle);

    // Guarded, as both objects belong to others and may go first.
    QPointer<Router> _router;
    QPointer<LibraryBulkInstallController> _bulk;
    QScrollArea *_scroll = nullptr;
    QVBoxLayout *_host;
    QWidget *_body = nullptr;
    LibraryDownloadAllButton *_downloadAll = nullptr;
    QList<ConfessionCatalogAdminCard *> _liveCards;
    QList<ConfessionCatalogAdminCard *> _proposalCards;
    QStringList _summary;
    QStringList _headings;
    QString _banner;

    // Unset until the first load ends; a failed load leaves an empty list.
    std::optional<QList<ConfessionCatalogEntry>> _entries;
    std::optional<QString> _error;
    // Read just while _error is set.
    bool _schemaUnavailable = false;
    bool _mayTryAgain = false;
    bool _loading = true;
    // Ids with a text install or removal under way; the next set does the same for narration.
    QSet<QString> _busy;
    QSet<QString> _narrationBusy;
    QHash<QString, double> _narrationProgress;
};

} // namespace lectorio
