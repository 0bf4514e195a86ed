#pragma once

#include "services/asset_packs/asset_pack_catalog.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class AssetPackStore;

// Removes the downloaded copy of a pack with the removal snack bars; a
// failure is reported as "Remove failed: …" and never passes on.
QCoro::Task<bool> removeAssetPackWithFeedback(QPointer<QWidget> context, QPointer<AssetPackStore> store, AssetPack pack);

} // namespace lectorio
