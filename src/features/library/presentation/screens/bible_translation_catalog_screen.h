#pragma once

// "/bible-translations/catalog": every translation whose text can be kept on
// this device, by language group, each downloaded or removed in place.

#include "constants/bible_translations.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace lectorio {

class BibleDownloadStore;
class BibleTranslationRow;
class CatalogBrowseHeader;
class Router;

class BibleTranslationCatalogScreen final : public QWidget {
    Q_OBJECT
public:
    BibleTranslationCatalogScreen(BibleDownloadStore &store, Router &router,
                                  QList<BibleTranslation> translations = downloadableBibleTranslations(),
                                  QWidget *parent = nullptr);

    [[nodiscard]] CatalogBrowseHeader *header() const { return _header; }
    [[nodiscard]] QList<BibleTranslationRow *> rows() const;
    [[nodiscard]] QStringList groupLabels() const;
    // The centred text shown when nothing can be downloaded, or empty.
    [[nodiscard]] QString emptyText() const;
    // Shown in place of the rows while the server's answers are out (none
    // when nothing can be downloaded).
    [[nodiscard]] QWidget *checkingNote() const { return _checking; }

private:
    void refreshHeader();

    QPointer<BibleDownloadStore> _store;
    CatalogBrowseHeader *_header;
    QWidget *_empty = nullptr;
    QWidget *_checking = nullptr;
};

} // namespace lectorio
