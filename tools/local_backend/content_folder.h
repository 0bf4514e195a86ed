#pragma once

#include <QString>
#include <QStringList>

namespace lectorio::local {

class LocalBackend;

// Offers what a content folder made by the build holds, addressed at the
// running server: commentaries/ (the imported commentaries, as
// seedSampleCommentaries reads them) in commentary_catalog;
// bibles/translations/<id>/ in the public bucket "bibles" for download; each
// hymnals/<id>/index.json as a hymnal_catalog row, with a hymn_catalog row per
// hymn whose folder beside it holds its score and recordings; each
// confessions/<id>.json as a confession_catalog row; each letters/<id>.json
// as a letter collection. Catalogues the folder has nothing for stay empty.
// Safe to run again on a database it filled. Gives a line per kind
// published, as "hymnals: sample".
struct SpokenContent {
    // The built assets whose KJV and WEB are read aloud.
    QString assetsFolder;
    // Where the spoken recordings are kept; empty: no narration or Bible audio is offered.
    QString cacheFolder;
};
QStringList publishContentFolder(LocalBackend &backend, const QString &folder, const SpokenContent &spoken = {});

} // namespace lectorio::local
