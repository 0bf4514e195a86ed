#pragma once

// One asset pack of a catalogue screen: its title, what it holds, where it
// stands on this device and the control that downloads, retries or removes
// it (after "Remove from this device?"). It follows the asset-pack store.

#include "shared/widgets/catalog/catalog_row_parts.h"
#include "services/asset_packs/asset_pack_catalog.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class AssetPackStore;

class AssetPackRow final : public CatalogRowCard {
    Q_OBJECT
public:
    AssetPackRow(AssetPack pack, AssetPackStore &store, bool busy, std::function<void()> onDownload,
                 std::function<void()> onRemove, QWidget *parent = nullptr);

    [[nodiscard]] const AssetPack &pack() const { return _pack; }
    void setBusy(bool busy);

private:
    void refresh();
    static QCoro::Task<> confirmThenRemove(QPointer<AssetPackRow> self);

    AssetPack _pack;
    QPointer<AssetPackStore> _store;
    bool _busy;
    std::function<void()> _onDownload;
    std::function<void()> _onRemove;
};

} // namespace lectorio
