#pragma once

#include <QWidget>

#include <functional>

namespace lectorio {

// Shows a sheet sliding down from the window's top edge over a 45 % black
// barrier (a tap on it closes the sheet); as wide as the window and at most
// 70 % of its height. Returns the sheet at once.
QWidget *showTopSheet(QWidget *context, const std::function<QWidget *()> &builder, const QString &barrierLabel);

} // namespace lectorio
