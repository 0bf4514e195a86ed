#pragma once

// The twelve colour sets of a card, as ARGB values (QColor only where it paints).

#include <QList>
#include <QString>
#include <QtGlobal>

namespace lectorio {

struct ShareCardSwatch {
    QString id;
    QString name;
    quint32 background;
    quint32 ink;
    quint32 accent;

    // The accent at alpha 0.72.
    [[nodiscard]] quint32 wordmark() const;
};

// In the order of the composer's colour row.
[[nodiscard]] const QList<ShareCardSwatch> &shareCardSwatches();
// The first row with that id, else navy.
[[nodiscard]] const ShareCardSwatch &shareCardSwatch(const QString &id);

} // namespace lectorio
