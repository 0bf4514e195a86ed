#pragma once

// "/letters/catalog" ("Browse Letters"): every letter collection the backend
// offers, each with its text and narration installed or removed in place,
// "Download all" for the collections not installed, "Download narration"
// for every installed letter, and the author's page on a card's tap.

#include "models/catalog/letter_collection_catalog_entry.h"
#include "shared/widgets/catalog/catalog_installs.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class LetterCollectionAudioHalf;
class LetterCollectionCard;
class LetterNarrationInstallController;
class LibraryBulkInstallController;
class LibraryDownloadAllButton;
class LetterNarrationDownloadButton;
class ConnectivityStore;
class Router;

class LetterCollectionCatalogScreen final : public QWidget {
    Q_OBJECT
public:
    LetterCollectionCatalogScreen(Router &router, LibraryBulkInstallController &bulk,
                                  LetterNarrationInstallController &narration, ConnectivityStore *connectivity = nullptr,
                                  QWidget *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return _shelf.loading(); }
    [[nodiscard]] std::optional<QString> error() const { return _shelf.error(); }
    [[nodiscard]] LetterCollectionAudioHalf &audio() const { return *_audio; }
    [[nodiscard]] LetterCollectionCard *card(const QString &id) const;
    [[nodiscard]] LibraryDownloadAllButton *downloadAll() const { return _downloadAll; }
    [[nodiscard]] LetterNarrationDownloadButton *narrationButton() const { return _narrationButton; }
    // The body's message while it shows one instead of cards.
    [[nodiscard]] QString bodyMessage() const { return _message; }

    QCoro::Task<> _download(LetterCollectionCatalogEntry entry);
    QCoro::Task<> _remove(LetterCollectionCatalogEntry entry);
    // Test seam: a text download in progress.
    void _setDownloadProgress(const QString &id, double fraction);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _rebuild();

    QPointer<Router> _router;
    QPointer<LibraryBulkInstallController> _bulk;
    QPointer<LetterNarrationInstallController> _narration;
    LetterCollectionAudioHalf *_audio;
    QVBoxLayout *_buttons;
    QScrollArea *_scroll;
    QWidget *_body = nullptr;
    LibraryDownloadAllButton *_downloadAll = nullptr;
    LetterNarrationDownloadButton *_narrationButton = nullptr;
    QList<LetterCollectionCard *> _cards;
    QString _message;
    CatalogShelf<LetterCollectionCatalogEntry> _shelf;
};

} // namespace lectorio
