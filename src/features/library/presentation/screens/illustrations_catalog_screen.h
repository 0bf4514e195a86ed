#pragma once

// "/library/illustrations": the artwork pack "plates" — whether it is on
// this device, its row to download or remove it, and what removing means.

#include "features/library/presentation/widgets/asset_pack_catalog_page.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class AssetPackRow;
class AssetPackStore;
class CatalogBrowseHeader;
class Router;

class IllustrationsCatalogScreen final : public QWidget {
    Q_OBJECT
public:
    IllustrationsCatalogScreen(AssetPackStore &store, Router &router, QWidget *parent = nullptr);

    [[nodiscard]] CatalogBrowseHeader *header() const { return _page.header; }
    [[nodiscard]] AssetPackRow *row() const { return _row; }
    [[nodiscard]] QString noteText() const;
    [[nodiscard]] bool removing() const { return _removing; }

private:
    void refresh();
    static QCoro::Task<> _remove(QPointer<IllustrationsCatalogScreen> self);

    QPointer<AssetPackStore> _store;
    bool _removing = false;
    bool _noteOffline = false;
    AssetPackCatalogPage _page;
    QWidget *_note = nullptr;
    AssetPackRow *_row = nullptr;
};

} // namespace lectorio
