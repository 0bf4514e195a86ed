#pragma once

// A verse range fitted into one card: verses are kept in order while the
// joined text stays within 900 UTF-16 units; the first is always kept.

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct ShareCardVerse {
    QString text;
    int verse = 0;
};

struct ShareCardPassage {
    QString text;
    int firstVerse = 0;
    int lastVerse = 0;

    // "John 3:16" or "John 3:16–18" (en dash, no spaces).
    [[nodiscard]] QString reference(const QString &bookName, int chapter) const;

    friend bool operator==(const ShareCardPassage &, const ShareCardPassage &) = default;
};

inline constexpr qsizetype kShareCardPassageLimit = 900;

// None when every verse is empty or blank. The first verse that does not
// fit ends the walk: no later verse is tried.
[[nodiscard]] std::optional<ShareCardPassage> fitPassageToCard(const QList<ShareCardVerse> &verses);

} // namespace lectorio
