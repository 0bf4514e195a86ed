#pragma once

// The add-reference screen of "/add-reference" over the program's stores.

class QWidget;

namespace lectorio {

class AppServices;
class Router;
struct RouteState;
struct AddReferenceArguments;

// The route's query keys; the integer keys are read leniently (absent unless a whole number).
[[nodiscard]] AddReferenceArguments addReferenceArgumentsOf(const RouteState &state);
[[nodiscard]] QWidget *buildAddReferenceScreen(const RouteState &state, Router &router, AppServices &services);

} // namespace lectorio
