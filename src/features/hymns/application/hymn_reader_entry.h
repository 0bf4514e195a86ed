#pragma once

// Where a hymn without playable audio can still be read: its sheet reader.

#include "features/hymns/application/hymn_scores.h"

#include <QString>

#include <optional>

namespace lectorio {

// "/hymns/read/<id as a URI component>", with "?title=<form-encoded title>" when a title is given.
[[nodiscard]] QString hymnReaderRoute(const QString &hymnId, const std::optional<QString> &title = std::nullopt);
// An SVG, or lyrics that are not blank; a map alone does not count.
[[nodiscard]] bool hymnHasSomethingToRead(const HymnScore &score);

} // namespace lectorio
