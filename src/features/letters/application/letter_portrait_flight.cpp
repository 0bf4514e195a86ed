#include "features/letters/application/letter_portrait_flight.h"

#include <QStringList>

namespace lectorio {

LetterPortraitFlightController &LetterPortraitFlightController::instance()
{
    static LetterPortraitFlightController controller;
    return controller;
}

std::optional<LetterPortraitFlight> LetterPortraitFlightController::take(const QString &letterId)
{
    if (!_pending || _pending->letterId != letterId)
        return std::nullopt;
    return std::exchange(_pending, std::nullopt);
}

LetterPortraitFocus letterPortraitFocus(const QString &authorName)
{
    // Portraits that show the whole figure: a fragment of the author's name, lower-cased. The
    // portraits served so far are head-and-shoulders, so none needs it yet.
    static const QStringList closeCrops;
    const QString key = authorName.toLower();
    for (const QString &fragment : closeCrops)
        if (key.contains(fragment))
            return {.alignment = {0.5, 0.0}, .scale = 3.1};
    return {};
}

} // namespace lectorio
