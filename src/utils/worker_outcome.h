#pragma once

// What work on another thread hands back: its value, or the text of what it
// threw, since an exception does not cross the future.

#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace lectorio {

template <typename T> struct WorkerOutcome {
    std::optional<T> value;
    std::string error;
};

// The work's value, or the text of the std::exception it threw.
template <typename Work> [[nodiscard]] WorkerOutcome<std::invoke_result_t<Work>> caughtOnWorker(Work &&work)
{
    try {
        return {std::forward<Work>(work)(), {}};
    } catch (const std::exception &error) {
        return {std::nullopt, error.what()};
    }
}

} // namespace lectorio
