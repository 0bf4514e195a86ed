#pragma once

#include "models/letters/letter.h"
#include "models/letters/letter_body.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// Where a letter's full text comes from, for readers that need only that
// (note embeds); the letter data service answers it.
class LetterBodySource {
public:
    virtual ~LetterBodySource() = default;
    // None when no saved or installed copy holds a body.
    virtual QCoro::Task<std::optional<LetterBody>> loadBody(Letter letter) = 0;
};

} // namespace lectorio
