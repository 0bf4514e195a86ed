#pragma once

// What an apparatus siglum of the readings files stands for.

#include <QString>

#include <optional>

namespace lectorio {

struct ApparatusWitnessProfile {
    QString title;
    QString date;
    QString description;
    // The edition the siglum is, when the program has it.
    std::optional<QString> editionId;
};

// Looked up exactly, case and all; none for a siglum outside the table.
[[nodiscard]] std::optional<ApparatusWitnessProfile> apparatusWitnessProfile(const QString &siglum);

} // namespace lectorio
