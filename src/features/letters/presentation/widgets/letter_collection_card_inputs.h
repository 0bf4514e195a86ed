#pragma once

// What the collection catalogue hands one collection's card, and the face
// that follows from it: the card reads no store of its own.

#include "models/catalog/letter_collection_catalog_entry.h"
#include "shared/widgets/pills/library_part_chips.h"

#include <functional>

namespace lectorio {

struct LetterCollectionCardInputs {
    LetterCollectionCatalogEntry entry;
    bool installed = false;
    bool installing = false;
    double progress = 0;
    std::function<void()> onInstall; // none when installed
    LibraryPartState narrationState = LibraryPartState::unavailable;
    double narrationProgress = 0;
    std::function<void()> onNarration;
    std::function<void()> onRemove; // none unless installed
    std::function<void()> onRemoveNarration;
    bool removing = false;
    std::function<void()> onOpen;

    // Busy while installing or removing, else installed or available.
    [[nodiscard]] LibraryPartState textState() const;
    // Unavailable when the catalogue gives the narration exactly 0 bytes.
    [[nodiscard]] LibraryPartState shownNarrationState() const;
    [[nodiscard]] std::function<void()> textAction() const;
    [[nodiscard]] std::function<void()> narrationAction() const;
    // The "Remove from device" control.
    [[nodiscard]] bool showsRemoveControl() const;
    // "Read & listen" unless the narration is known to be empty.
    [[nodiscard]] QString openActionLabel() const;
    // Tradition, period and "<n> letters", joined by " · ".
    [[nodiscard]] QString metaLine() const;
    // "<size> text" and "no narration" or "<size> narration", joined by " · ".
    [[nodiscard]] QString sizeLine() const;
};

} // namespace lectorio
