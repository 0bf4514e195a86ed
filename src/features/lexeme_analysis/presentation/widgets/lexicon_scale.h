#pragma once

// The sequential colour scale that the lexicon's heat maps share, taken
// from the theme on every build, so a theme change recolours them at once.

#include <QColor>

class QPainter;
class QRectF;

namespace lectorio {

struct LexiconScale final {
    QColor accent;
    QColor surface;
    QColor empty;
    QColor contrast;
    bool dark = false;

    [[nodiscard]] static LexiconScale of();
    // The colour of a value against the maximum: eased from a faint accent to the full one.
    [[nodiscard]] QColor fill(double value, double maximum) const;
    // The text colour to write on a fill.
    [[nodiscard]] static QColor inkOn(const QColor &fill);
    // The same scale on a base hue turned by 150 degrees, so a second heat map reads apart.
    [[nodiscard]] LexiconScale secondary() const;
};

// The colour of an author group by its position: orange, blue, yellow, red, sky blue.
[[nodiscard]] QColor lexiconGroupColour(int order);

// A value against the largest one as a bar's length, never below `floor` so a small value keeps a sliver;
// 0 when the largest is not above 0.
[[nodiscard]] double lexiconBarFraction(double value, double top, double floor);
// A light rounded track and, from its left, the part `fraction` of it in `fill`.
void paintLexiconBar(QPainter &painter, const QRectF &track, double fraction, const QColor &fill);

// The colour at that opacity.
[[nodiscard]] QColor lexiconAlpha(QColor colour, double alpha);

} // namespace lectorio
