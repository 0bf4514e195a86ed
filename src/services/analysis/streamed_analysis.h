#pragma once

// What the four streamed analyses share around fetchAnalysisOutput: partial
// answers read as results and shown once they hold something.

#include "utils/json.h"

#include <functional>
#include <optional>

namespace lectorio {

// Reads each partial answer with `read` and passes it on when `shows` accepts
// it; a partial that cannot be read is skipped. None without a callback, so
// the stream is not read for partials at all.
template <typename Read, typename Shows, typename Result>
[[nodiscard]] std::function<void(const Json &)> partialResults(Read read, Shows shows,
                                                               std::function<void(const Result &)> onPartial)
{
    if (!onPartial)
        return {};
    return [read, shows, onPartial = std::move(onPartial)](const Json &partial) {
        std::optional<Result> result;
        try {
            result = read(partial);
        } catch (const std::exception &) {
            return;
        }
        if (shows(*result))
            onPartial(*result);
    };
}

} // namespace lectorio
