#pragma once

#include <QDir>
#include <QStringList>

namespace lectorio::local {

class LocalBackend;

// Each <id>.json under the folder (a letter collection: "meta" with its
// "name" or "author", "letters" each with a "body" of sections of paragraphs)
// as the object "<id>/index.json" of "letters" and a letter_collection_catalog
// row. With a cache folder, every paragraph's narration clip
// ("<body id>/<section id>.<n>.mp3" in "letter-audio") is spoken with
// espeak-ng when first asked for and kept there. Gives the collection ids.
QStringList publishLetters(LocalBackend &backend, const QDir &letters, const QString &speechCache);

} // namespace lectorio::local
