#pragma once

// One letter collection of the catalogue: its portrait, author, meta,
// description and sizes, the open action, and the "Text" and "Narration"
// chips with the "Remove from device" button. A tap opens the author's page.

#include "features/letters/presentation/widgets/letter_collection_card_inputs.h"

#include <QWidget>

namespace lectorio {

class CatalogCardPortrait;
class LibraryPartChips;

class LetterCollectionCard final : public QWidget {
    Q_OBJECT
public:
    explicit LetterCollectionCard(LetterCollectionCardInputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] const LetterCollectionCardInputs &inputs() const { return _inputs; }
    [[nodiscard]] LibraryPartChips *chips() const { return _chips; }
    [[nodiscard]] CatalogCardPortrait *portrait() const { return _portrait; }
    // The "Remove from device" button; none while it is not offered.
    [[nodiscard]] QWidget *removeButton() const { return _remove; }
    // The texts the card shows, in order.
    [[nodiscard]] QStringList texts() const;
    [[nodiscard]] QString openLabel() const;

private:
    LetterCollectionCardInputs _inputs;
    CatalogCardPortrait *_portrait;
    LibraryPartChips *_chips;
    QWidget *_remove = nullptr;
};

} // namespace lectorio
