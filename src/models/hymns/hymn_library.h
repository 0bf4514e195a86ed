#pragma once

#include "models/hymns/hymn.h"
#include "models/hymns/hymn_external_link.h"
#include "models/hymns/hymn_scripture_ref.h"
#include "models/hymns/hymnal_appearance.h"
#include "models/hymns/hymnal_source.h"
#include "models/hymns/tune.h"

#include <QList>
#include <QStringList>

namespace lectorio {

// The hymns the program browses, with the hymnals that print them.
struct HymnLibrary {
    QList<HymnalSource> sources;
    QList<Tune> tunes;
    QList<Hymn> hymns;
    QList<HymnalAppearance> appearances;
    QList<HymnScriptureRef> scriptureRefs;
    QList<HymnExternalLink> externalLinks;

    // The one shared empty library.
    [[nodiscard]] static const HymnLibrary &empty();
    [[nodiscard]] bool isEmpty() const { return hymns.isEmpty() && appearances.isEmpty() && sources.isEmpty(); }

    // The traditions of the hymnals that print the hymn (never "unknown"),
    // then those its author implies; each once, in first-seen order.
    [[nodiscard]] QStringList traditionsFor(const QString &hymnId) const;

    friend bool operator==(const HymnLibrary &, const HymnLibrary &) = default;
};

} // namespace lectorio
