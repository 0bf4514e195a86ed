#pragma once

#include "services/asset_packs/asset_pack_catalog.h"

#include <QStringList>

#include <qcoro/qcorotask.h>

namespace lectorio {

// Whether a pack ships inside the application: its sentinel asset is among
// the built-in assets (the listing of the assets folder stands for the
// application's asset manifest).
class AssetPackBundleProbe final {
public:
    AssetPackBundleProbe() = delete;

    // One listing is shared by every caller; a failed listing answers false
    // and is tried again on the next call.
    static QCoro::Task<bool> isBundled(AssetPack pack);
    // The built-in asset paths that start with prefix, in no order; throws
    // std::runtime_error when the assets cannot be listed.
    static QCoro::Task<QStringList> builtInAssetsUnder(QString prefix);

    static void resetForTesting();
};

} // namespace lectorio
