#pragma once

// Rows of premultiplied pixels composed into the window's picture, as a loop's
// frames do many times a second: eight pixels at once where the processor
// has AVX2 (chosen at run time), one at a time elsewhere, with the same bytes.

#include <QRgb>
#include <QtGlobal>

namespace lectorio {

// Each pixel of `over` laid over `under`'s, into `out`, as Qt's painter lays
// a picture: over + under * (255 - over's alpha) / 255.
void sourceOverRow(const QRgb *under, const QRgb *over, QRgb *out, int count);

// Each channel `in` of 256 of the way from `from` to `to`, into `out`:
// (from * (256 - in) + to * in) / 256, rounded.
void mixRow(const QRgb *from, const QRgb *to, QRgb *out, int count, quint32 in);

} // namespace lectorio
