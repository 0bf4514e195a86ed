#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lectorio {

struct JsonMember final {
    std::string key; // unescaped
    std::string_view value;
};

// The members of the JSON object that `utf8` is, in text order, each value as
// the text it stands in, so that a large file's parts can be read one at a
// time. Only the structure is followed: a value's own text is checked when it
// is parsed. None when the text is plainly not one object.
[[nodiscard]] std::optional<std::vector<JsonMember>> splitJsonObject(std::string_view utf8);

} // namespace lectorio
