#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lectorio::bible_import {

// The Strong's numbers of one study-source verse's tagged words, one per
// group: words next to each other (nothing but spaces between them) under the
// same number are one original-language word ("shalt love"), in verse order.
[[nodiscard]] std::vector<std::string> taggedWordGroupsOf(std::string_view usfmVerse);

} // namespace lectorio::bible_import
