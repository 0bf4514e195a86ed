#pragma once

#include <stdexcept>

namespace lectorio {

// An AI edge function answered 401 while the backend client had no session:
// the caller asks the user to sign in instead of reporting a failure.
class AiSignedOutRefused final : public std::runtime_error {
public:
    AiSignedOutRefused() : std::runtime_error("the AI function refused a signed-out caller") {}
};

} // namespace lectorio
