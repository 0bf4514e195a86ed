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
// hymn whose folder beside it holds its score and recordings. Catalogues the
// folder has nothing for stay empty. Safe to run again on a database it
// filled. Gives a line per kind published, as "hymnals: sample".
QStringList publishContentFolder(LocalBackend &backend, const QString &folder);

} // namespace lectorio::local
