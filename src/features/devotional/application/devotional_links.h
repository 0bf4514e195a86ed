#pragma once

// The links and citations of a devotional day, read from the reader link of
// the day's verse. Every location is built through the query encoder.

#include "services/devotional/progress/devotional_profile.h"

#include <QString>

#include <optional>

namespace lectorio {

struct DevotionalScriptureDepth {
    QString route;
    QString toolLabel;
    int minutes = 0;
    friend bool operator==(const DevotionalScriptureDepth &, const DevotionalScriptureDepth &) = default;
};

// "John 3:16" → "John 3".
[[nodiscard]] QString chapterCitationOf(const QString &citation);
// "/bible?book=…&chapter=…[&translation=…]", or the link unchanged.
[[nodiscard]] QString chapterLinkOf(const QString &readerLink);
// "<book>_<chapter>[_<verse>]", or none without book and chapter.
[[nodiscard]] std::optional<QString> passageIdFromBibleLink(const QString &readerLink);
[[nodiscard]] QString synthesisLink(const QString &readerLink, int level);
[[nodiscard]] DevotionalScriptureDepth scriptureDepth(DevotionalDepth depth, const QString &chapterCitation,
                                                      const QString &chapterLink, const QString &verseCitation,
                                                      const QString &verseLink);
// "<chapter citation>:<v>-<v+4>" for a link with verse v.
[[nodiscard]] QString _passageCitation(const QString &chapterCitation, const QString &verseLink);
// The link with "verse" set to "<v>-<v+4>".
[[nodiscard]] QString _passageLink(const QString &verseLink);
// The integer before the first "-": "12-16" → 12.
[[nodiscard]] std::optional<int> leadingVerseOf(const std::optional<QString> &verse);

} // namespace lectorio
