#pragma once

// The words of the user's own links of a hymn or a letter to a verse.

#include <QString>

namespace lectorio {

// "You linked v.16", "You linked vv.16–18".
[[nodiscard]] QString personalLinkSpanLine(int firstVerse, int lastVerse);
// "Linked to <title>", or "<title> is already linked to this verse" when the link was there.
[[nodiscard]] QString verseLinkMessage(const QString &title, bool added);

} // namespace lectorio
