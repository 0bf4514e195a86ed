#pragma once

// The local backend's deterministic "commentary_consensus" answer, a pure
// function of the request body: it reads the digest's voices and sorts each
// by a fixed keyword table.

#include "http_message.h"

namespace lectorio::local {

[[nodiscard]] Json commentaryConsensusOutput(const Json &body);

} // namespace lectorio::local
