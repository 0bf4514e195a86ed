#pragma once

// Kit text painted straight onto a card, laid out as KitText lays it out:
// the hub's long lists of cards draw their texts themselves instead of
// holding a widget per text.

#include "shared/widgets/text/kit_text.h"

#include <QRectF>

class QPainter;

namespace lectorio {

// The height of one line of the style.
[[nodiscard]] double analyzeLineStep(const KitTextStyle &style);
// The lines the text takes at the width, times the line step (0 for no text).
[[nodiscard]] double analyzeTextHeight(const QString &text, const KitTextStyle &style, double width);
// Paints the text's lines from the top left of `at` within its width; returns the height used.
double paintAnalyzeText(QPainter &painter, const QString &text, const KitTextStyle &style, const QRectF &at);

} // namespace lectorio
