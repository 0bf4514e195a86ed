#pragma once

// The status lines and controls of the catalogue rows: a translation text
// and an asset pack, each in the first state that matches.

#include "constants/bible_translations.h"
#include "services/asset_packs/asset_pack_catalog.h"

#include <QString>

#include <optional>

namespace lectorio {

class AssetPackStore;
class BibleDownloadStore;

struct TranslationRowState final {
    bool downloaded = false;
    std::optional<double> progress;
    std::optional<QString> error;

    [[nodiscard]] static TranslationRowState of(const BibleDownloadStore &store, const QString &id);
};

enum class TranslationRowControl { spinner, remove, retry, download };

[[nodiscard]] QString translationRowStatus(const BibleTranslation &translation, const TranslationRowState &state);
[[nodiscard]] TranslationRowControl translationRowControl(const TranslationRowState &state);
// The tooltip of the control.
[[nodiscard]] QString translationRowTip(const TranslationRowState &state);

struct AssetPackRowState final {
    bool builtIn = false;
    bool installed = false;
    bool downloadingThis = false;
    bool failed = false;
    // The store is downloading any pack.
    bool storeBusy = false;
    double progress = 0;

    [[nodiscard]] static AssetPackRowState of(const AssetPackStore &store, const QString &packId);
};

enum class AssetPackRowControl { spinner, remove, builtIn, retry, download };

[[nodiscard]] QString assetPackRowStatus(const AssetPack &pack, const AssetPackRowState &state);
[[nodiscard]] AssetPackRowControl assetPackRowControl(const AssetPackRowState &state, bool busy);

} // namespace lectorio
