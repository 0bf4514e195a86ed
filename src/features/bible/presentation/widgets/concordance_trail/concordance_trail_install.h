#pragma once

// Gives every reader the app's concordance trail: its bar and docked panel.

namespace lectorio {

class AppServices;
class Router;
struct BibleScreenHooks;

void installConcordanceTrail(BibleScreenHooks &hooks, Router &router, AppServices &services);

} // namespace lectorio
