#pragma once

// The finder file's lemmas read straight from their JSON text, without
// building the document first: each field as text, the count as an integer,
// the renderings as text by translation, a field of another kind as empty.

#include "services/lexicon/index/lexicon_finder_index.h"

#include <functional>
#include <optional>
#include <string_view>

namespace lectorio {

// The one string of a number, shared by every list that names it.
using FinderStrongIntern = std::function<QString(QString)>;

// The object of lemmas by number that `json` is, into `lemmas`; an entry that
// is not an object is left out, as is a table that is not an object. False
// when the text is not JSON.
bool readFinderLemmaTable(std::string_view json, QHash<QString, FinderLemma> &lemmas, const FinderStrongIntern &intern);

// One lemma object's text; none when it is not JSON or not an object.
[[nodiscard]] std::optional<FinderLemma> readFinderLemma(const QString &strong, std::string_view json);

} // namespace lectorio
