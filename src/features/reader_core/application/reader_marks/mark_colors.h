#pragma once

// The colours of reader marks: the palette the picker offers, the reading of
// a stored colour text, and how strongly washes and fills show per theme.
// Colours are ARGB values, as on the flow's items.

#include "features/reader_core/application/verse_flow_item.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace lectorio {

// Marks that may not sit on the right words are drawn at this share of their strength.
inline constexpr double kUnresolvedMarkStrength = 0.42;

struct MarkColor {
    QString id;
    QString label;
    QString hex;
    // The hex text after its "#", opaque.
    [[nodiscard]] VerseRgba color() const;
};

// Amber, rose, violet, teal, olive, indigo, in that order.
[[nodiscard]] const QList<MarkColor> &markColorPalette();

// "#RRGGBB" or "RRGGBB" (digits 0-9, A-F, a-f only), opaque; anything else,
// a sign or a short form included, is the palette's amber.
[[nodiscard]] VerseRgba markColorFromHex(QStringView text);

// The opacity of a highlight's wash and an outline's fill: 0.38 dark, 0.24 light.
[[nodiscard]] double markWashOpacity(bool dark);

// The colour with its alpha scaled by `opacity` (clamped to 0..1).
[[nodiscard]] VerseRgba markColorAt(VerseRgba color, double opacity);

} // namespace lectorio
