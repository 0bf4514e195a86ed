#pragma once

#include "models/letters/letter.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace lectorio {

// One letter a day: over as many days as there are authors every author
// comes once, in an order reshuffled each cycle; an author's letters move on
// by one shuffled place per cycle. The same on every device.
class LetterOfTheDayService final {
public:
    [[nodiscard]] static LetterOfTheDayService &instance();

    // None for an empty list. `now` defaults to the current time.
    [[nodiscard]] std::optional<Letter> letterForDay(const QList<Letter> &letters,
                                                     std::optional<QDateTime> now = std::nullopt) const;

private:
    LetterOfTheDayService() = default;
};

} // namespace lectorio
