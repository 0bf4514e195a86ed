#pragma once

// The first button of a picture header: "Back" when the router can go back
// from here, else the drawer's menu button.

#include <QString>

class QWidget;

namespace lectorio {

class Router;

[[nodiscard]] QWidget *heroLeadingButton(Router *router, const QString &backObjectName);

} // namespace lectorio
