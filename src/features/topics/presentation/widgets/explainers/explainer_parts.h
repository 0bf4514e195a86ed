#pragma once

// The parts the two explanatory sections of the topics area share: their
// column of title, text, drawing and legend, and a legend entry.

#include "shared/widgets/text/kit_text.h"

#include <QList>
#include <QString>

class QWidget;

namespace lectorio {

// A mark, 6 of space and the label in 12-pixel muted text.
[[nodiscard]] QWidget *explainerLegendEntry(QWidget *mark, const QString &label);

// Top to bottom and left-aligned: the title (19, bold), the text (13, muted),
// the drawing, and the entries in one wrapping row 18 apart.
void buildExplainerSection(QWidget *section, const QString &title, const QString &text, double textLineHeight,
                           QWidget *drawing, const QList<QWidget *> &legend);

} // namespace lectorio
