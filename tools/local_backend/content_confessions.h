#pragma once

#include <QDir>
#include <QStringList>

namespace lectorio::local {

class LocalBackend;

// Each <id>.json under the folder (a confession document: "meta" with its id,
// title and kind, "chapters" of sections) as the object "<id>/index.json" of
// "confessions" and a confession_catalog row with its counts and no narration.
// Gives the document ids.
QStringList publishConfessions(LocalBackend &backend, const QDir &confessions);

} // namespace lectorio::local
