#pragma once

#include <QDir>
#include <QStringList>

namespace lectorio::local {

class LocalBackend;

// Each <id>/index.json under the folder ({"meta": {"id", "name", "shortCode"},
// "hymns": [hymn rows]}) as an object of "hymnals" and its hymnal_catalog row;
// a hymn whose folder <id>/<hymn id>/ holds score.svg, score.map.json,
// piano.mp3 and organ.mp3 gets them as objects and an approved hymn_catalog
// row addressing them. Gives the hymnal ids.
QStringList publishHymnals(LocalBackend &backend, const QDir &hymnals);

} // namespace lectorio::local
