#pragma once

// The split of a text for a drop cap, over user-perceived characters.

#include <QString>
#include <QStringList>

namespace lectorio {

struct ShareCardDropCap {
    QString lead;    // what comes before the initial (an opening quotation mark)
    QString initial; // the first letter or number, combining marks kept with it
    QString rest;

    friend bool operator==(const ShareCardDropCap &, const ShareCardDropCap &) = default;
};

// The text's grapheme clusters, in order.
[[nodiscard]] QStringList graphemeClusters(const QString &text);
// The first cluster starting with a letter or number is the initial; when
// none does, the first cluster.
[[nodiscard]] ShareCardDropCap splitDropCap(const QString &text);

} // namespace lectorio
