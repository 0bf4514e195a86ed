#pragma once

#include <QString>

#include <optional>

namespace lectorio {

// What the text services ask of the translation catalogue, by id in any case.
[[nodiscard]] bool translationIsKnown(const QString &translationId);
[[nodiscard]] std::optional<QString> translationOnlineBibleId(const QString &translationId);
[[nodiscard]] bool translationIsLicensed(const QString &translationId);
[[nodiscard]] bool translationIsDownloadable(const QString &translationId);
[[nodiscard]] bool translationUsesVulgatePsalms(const QString &translationId);
// The catalogue's abbreviation, or the id in capitals when the id is unknown.
[[nodiscard]] QString translationLabel(const QString &translationId);

} // namespace lectorio
