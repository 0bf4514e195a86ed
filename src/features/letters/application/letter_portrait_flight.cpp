#include "features/letters/application/letter_portrait_flight.h"

#include <QStringList>

#include <algorithm>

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

LetterPortraitFlightFrame letterPortraitFlightFrame(const LetterPortraitFlight &flight, const QRectF &to, double t)
{
    const QRectF &from = flight.fromRect;
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return {.rect = QRectF(mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
                           mix(from.height(), to.height())),
            .radius = mix(flight.fromRadius, std::min(to.width(), to.height()) / 2)};
}

} // namespace lectorio
