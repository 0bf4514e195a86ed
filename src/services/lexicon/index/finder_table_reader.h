#pragma once

// The finder file's search tables read straight from their JSON text, without
// building the document first, as the document reader reads them: a key's
// numbers as text, a word's renderings as pairs of a number and a count.

#include "services/lexicon/index/lexicon_finder_index.h"

#include <functional>
#include <string_view>

namespace lectorio {

// The one string of a number, shared by every list that names it.
using FinderNumberString = std::function<QString(QString)>;

// The object of keys to arrays of numbers that `json` is; a key whose value is
// no array is left out, and the table of text that is not an object is empty.
// False when the text is not JSON.
bool readFinderKeys(std::string_view json, QMap<QString, QStringList> &keys, const FinderNumberString &number);

// The object of English words to arrays of [number, count] pairs; a pair that
// is no array of two or more is left out, a count that is no number is 0.
bool readFinderEnglish(std::string_view json, QHash<QString, QList<EnglishRendering>> &words,
                       const FinderNumberString &number);

} // namespace lectorio
