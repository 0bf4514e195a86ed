#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio {

// One printed edition or apparatus the editions comparison draws on, with
// the attribution its licence asks for.
struct EditionSource {
    QString title;
    QString credit;
    QString licence;
    QString url;
    // The matrix rows and readings the source feeds.
    QString rows;
    QStringList editionIds;
};

// The seventeen sources, in lookup order.
[[nodiscard]] const QList<EditionSource> &editionSources();

} // namespace lectorio
