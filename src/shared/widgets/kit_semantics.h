#pragma once

// What assistive technology hears of a painted kit control: one node with a
// label, a button or not, its painted contents hidden.

#include <QString>

class QWidget;

namespace lectorio {

void setSemantics(QWidget *widget, const QString &label, bool isButton);

} // namespace lectorio
