#pragma once

// How the auth store turns the backend's failures into the words it shows.

#include "services/backend/backend_error.h"

#include <QString>

#include <exception>

namespace lectorio {

// The server answered and refused (as opposed to no answer at all).
[[nodiscard]] bool isAuthFailure(const BackendError &error);
// The address already has an account, by code or by the server's words.
[[nodiscard]] bool isEmailTakenError(const BackendError &error);
// The message to show: the server's own for a refusal, the text otherwise.
[[nodiscard]] QString authFailureMessage(std::exception_ptr failure);
// Message, status and code together, for failures of the browser sign-in.
[[nodiscard]] QString authFailureFullText(std::exception_ptr failure);

} // namespace lectorio
