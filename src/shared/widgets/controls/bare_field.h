#pragma once

// A line edit inside a box that draws the field (its ground, its outline):
// without a frame, a ground or a border of its own, also while it has the
// focus, where the program's style sheet would draw a second outline inside
// the box's.

#include <QString>

class QLineEdit;

namespace lectorio {

// `rules` add to or override the bare look ("padding: 14px 0;", "color: …;").
void makeBareField(QLineEdit &field, const QString &rules = {});

} // namespace lectorio
