#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

enum class CouncilDocumentKind { definition, canons, letter, edict, sentence, treatise };

// The exact value name, else letter.
[[nodiscard]] CouncilDocumentKind parseCouncilDocumentKind(const std::optional<QString> &name);
// "CouncilDocumentKind." and the value's name.
[[nodiscard]] QString toString(CouncilDocumentKind kind);

// A text a council issued or that belongs to it.
struct CouncilDocument {
    CouncilDocumentKind kind = CouncilDocumentKind::letter;
    QString title;
    QString by;
    QString source;
    std::optional<QString> documentId; // a confession document
    std::optional<QString> letterId;
    bool pending = false; // not yet available

    [[nodiscard]] static CouncilDocument fromJson(const Json &object);
    [[nodiscard]] bool isAvailable() const;
    [[nodiscard]] std::optional<QString> route() const;
};

} // namespace lectorio
