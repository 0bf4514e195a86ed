#pragma once

// What assistive technology hears of a painted kit control: one node with a
// label, a button or not, its painted contents hidden.

#include <QString>

class QWidget;

namespace lectorio {

void setSemantics(QWidget *widget, const QString &label, bool isButton);
// A choice among several (a swatch, a cell): announced as checked while selected.
void setSemanticsSelected(QWidget *widget, bool selected);
[[nodiscard]] bool semanticsSelected(const QWidget *widget);
// A control that opens and closes something (a card, a panel): announced as expanded or collapsed.
void setSemanticsExpanded(QWidget *widget, bool expanded);

} // namespace lectorio
