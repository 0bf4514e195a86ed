#pragma once

#include "models/hymns/hymn_library.h"

#include <QList>

namespace lectorio {

// The hymn data that some hymnal prints, each list in its input order.
using VisibleHymnData = HymnLibrary;

// Keeps the hymns that have an appearance, with their references and links,
// and the hymnals and tunes those appearances name.
[[nodiscard]] VisibleHymnData filterVisibleHymnData(const QList<HymnalAppearance> &appearances,
                                                    const QList<HymnExternalLink> &links,
                                                    const QList<HymnalSource> &sources, const QList<Hymn> &hymns,
                                                    const QList<HymnScriptureRef> &scriptureRefs,
                                                    const QList<Tune> &tunes);

} // namespace lectorio
