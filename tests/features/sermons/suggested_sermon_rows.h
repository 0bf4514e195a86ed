#pragma once

#include "utils/json.h"

namespace lectorio::test {

// Thirty suggested-sermon rows over the placeholder channels: 25 Reformed
// (over its ten channels), one Lutheran of an unlisted kind, one Anglican
// without a speaker, one Orthodox, one without a title and one whose link is
// no video; sort_order falls from 30 to 1.
[[nodiscard]] Json suggestedSermonFixtureRows();

} // namespace lectorio::test
