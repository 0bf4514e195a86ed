#pragma once

// Plain-text views of a stored note for previews, titles, search and export.

#include <QString>

namespace lectorio {

// Text blocks trimmed, embeds as their label (and ": " and the snapshot),
// joined by blank lines; blocks that could not be read are left out.
[[nodiscard]] QString plainTextProjection(const QString &content);
// The first non-blank line of the projection, at most 60 characters and "…";
// "Note" when there is none.
[[nodiscard]] QString noteTitleFromContent(const QString &content);

} // namespace lectorio
