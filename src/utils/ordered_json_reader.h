#pragma once

// Reads JSON text into an ordered document. The library's own reader adds
// each key of an object by first reading all the keys before it, so an object
// of thousands of keys (the word-study and lexicon indexes) took seconds; this
// one finds a repeated key through a hash once an object grows.

#include "utils/json.h"

namespace lectorio::json {

// As Json::parse: throws the library's parse error on malformed text, keeps
// keys in file order, and a repeated key keeps its first place and last value.
[[nodiscard]] Json readOrdered(const char *first, const char *last);

} // namespace lectorio::json
