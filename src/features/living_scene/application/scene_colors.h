#pragma once

// Colour arithmetic of the living scenes over 32-bit ARGB values, and the
// cache of faded colours that missed beats are painted through.

#include <QHash>
#include <QList>
#include <QtGlobal>

namespace lectorio {

// The page colour the scene palettes were drawn against.
inline constexpr quint32 kScenePaperColor = 0xFFF6F1E4;

// Moves the colour by the plain colour's difference from `from`, weighted by 1 − fraction.
[[nodiscard]] quint32 shiftPlain(quint32 color, quint32 plain, double fraction, quint32 from = kScenePaperColor);
// The saturate colour matrix of the filter effects, on the stored components.
[[nodiscard]] quint32 saturate(quint32 color, double amount);
// Alpha multiplied by factor, clamped.
[[nodiscard]] quint32 dim(quint32 color, double factor);
// Each component moved from a towards b by t.
[[nodiscard]] quint32 mixColor(quint32 a, quint32 b, double t);
// The colour with alpha alpha (0..1, clamped).
[[nodiscard]] quint32 withAlpha(quint32 color, double alpha);

class FadedColors final {
public:
    explicit FadedColors(double amount) : _amount(amount) {}

    [[nodiscard]] double amount() const { return _amount; }
    [[nodiscard]] quint32 of(quint32 color) const;
    [[nodiscard]] QList<quint32> all(const QList<quint32> &colors) const;

private:
    double _amount;
    mutable QHash<quint32, quint32> _cache;
};

// The colour through the faded palette when one is given.
[[nodiscard]] inline quint32 fadedOr(const FadedColors *faded, quint32 color)
{
    return faded ? faded->of(color) : color;
}

} // namespace lectorio
