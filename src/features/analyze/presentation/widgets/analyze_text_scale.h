#pragma once

namespace lectorio {

// How much larger the user set the application's text than the platform's
// default, clamped to 1.0 … 2.0: the hub's card rows grow their heights by it.
[[nodiscard]] double analyzeTextScale();

} // namespace lectorio
