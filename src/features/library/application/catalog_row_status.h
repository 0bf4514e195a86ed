#pragma once

// The status lines and controls of the catalogue rows: a translation text
// and an asset pack, each in the first state that matches.

#include "constants/bible_translations.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "services/bible/translation_availability.h"
#include "services/downloads/unavailable_reason.h"

#include <QString>

#include <optional>

namespace lectorio {

class AssetPackStore;
class BibleDownloadStore;

struct TranslationRowState final {
    bool downloaded = false;
    std::optional<double> progress;
    std::optional<QString> error;
    // Whether the text can be had here at all, by the one rule of the choosers.
    TranslationAvailability availability = TranslationAvailability::offered;

    [[nodiscard]] static TranslationRowState of(const BibleDownloadStore &store, const QString &id);
};

// `unavailable`: a mark, not a button: the status line says why.
enum class TranslationRowControl { spinner, remove, retry, download, unavailable };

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
    // Without one, a pack neither built in nor installed cannot be had.
    bool accountServer = true;
    // Why the failed download failed, when known.
    std::optional<UnavailableReason> failure;
    // Of a download that stopped with some files in: how many came, of how many.
    int arrivedFiles = 0;
    int files = 0;
    // The bytes the pack takes here when installed, else those the server offers, when known.
    std::optional<qint64> bytes;
    // Why the server could not say what it offers of the pack.
    std::optional<UnavailableReason> offerUnavailable;
    // The store has read the device's packs: until then nothing above says what is here.
    bool read = true;

    [[nodiscard]] static AssetPackRowState of(const AssetPackStore &store, const QString &packId);
};

// `unavailable`: a mark, not a button: the status line says why.
enum class AssetPackRowControl { spinner, remove, builtIn, retry, download, unavailable };

[[nodiscard]] QString assetPackRowStatus(const AssetPack &pack, const AssetPackRowState &state);
[[nodiscard]] AssetPackRowControl assetPackRowControl(const AssetPackRowState &state, bool busy);

} // namespace lectorio
