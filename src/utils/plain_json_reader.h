#pragma once

// A quick reader of JSON text for hot paths that read the same growing text
// many times (a streamed answer). It reads plain documents only and leaves
// everything else to json::parse: none means "not read here", never "broken".

#include "utils/json.h"

#include <optional>
#include <string>
#include <string_view>

namespace lectorio::json {

// The document of `utf8` (text as QString::toUtf8 writes it: valid UTF-8),
// the same value json::parse gives; none when the text is malformed, nests
// past kMaxDepth or holds an object of more than 16 keys.
[[nodiscard]] std::optional<Json> readPlain(std::string_view utf8);

// Appends the code point's UTF-8 bytes.
void appendUtf8(std::string &out, char32_t code);

} // namespace lectorio::json
