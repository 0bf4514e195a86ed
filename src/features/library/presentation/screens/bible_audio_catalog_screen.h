#pragma once

// "/bible-audio/catalog": the narrated recordings the backend offers, each
// opening to its books; a book is downloaded or removed in place, and a
// whole recording downloaded book by book with a stop between two books.

#include "features/library/presentation/widgets/bible_audio_catalog_list.h"
#include "models/catalog/bible_audio_catalog_entry.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BibleAudioBulkDownload;
class BibleJsonService;
class BibleAudioDownloadStore;
class BibleAudioLibraryPort;
class CatalogBrowseHeader;
class ConnectivityStore;
class Router;

class BibleAudioCatalogScreen final : public QWidget {
    Q_OBJECT
public:
    struct Sources {
        std::function<QCoro::Task<QList<BibleAudioCatalogEntry>>()> fetchCatalog;
        BibleAudioLibraryPort *library = nullptr;
        // The reader's whole-translation downloads, shown and stopped here too.
        BibleAudioDownloadStore *reader = nullptr;
        // The text of the recordings' translations, whose books the rows list.
        BibleJsonService *text = nullptr;

        // The backend's catalogue and the downloaded audio of the program.
        [[nodiscard]] static Sources program(BibleAudioDownloadStore *reader, BibleJsonService &text);
    };

    BibleAudioCatalogScreen(BibleAudioBulkDownload &bulk, Router &router, Sources sources,
                            ConnectivityStore *connectivity = nullptr, QWidget *parent = nullptr);

    [[nodiscard]] CatalogBrowseHeader *header() const { return _header; }
    [[nodiscard]] BibleAudioCatalogList *list() const { return _list; }
    [[nodiscard]] bool loading() const { return _loading; }
    // The centred message in place of the list, or empty.
    [[nodiscard]] QString messageText() const;
    [[nodiscard]] bool noteShown() const;

    // The recording's books, by index order; empty when its index is not in memory.
    [[nodiscard]] QList<BibleBookMeta> booksFor(const QString &translation) const;

    QCoro::Task<> download(BibleAudioCatalogEntry entry, QString bookId);
    QCoro::Task<> downloadAll(BibleAudioCatalogEntry entry);

private:
    static QCoro::Task<> _loadCatalog(QPointer<BibleAudioCatalogScreen> self);
    void _tryAgain();
    void _showBody();
    void _message(const QString &text);
    void _onStorageChanged();
    [[nodiscard]] std::optional<double> _runFraction(const QString &translation) const;

    QPointer<BibleAudioBulkDownload> _bulk;
    Sources _sources;
    CatalogBrowseHeader *_header;
    QWidget *_bodyHost;
    QWidget *_body = nullptr;
    BibleAudioCatalogList *_list = nullptr;
    QString _messageText;
    std::optional<QList<BibleAudioCatalogEntry>> _catalog;
    bool _loading = true;
    std::optional<QString> _loadError;
    bool _mayTryAgain = false;
    QHash<QString, double> _progress;
    QSet<QString> _expanded;
};

} // namespace lectorio
