#pragma once

// The reader's title and search button open the passage picker's sheet.

namespace lectorio {

class AppServices;
class Router;
struct BibleScreenHooks;

// The reader's title opens the sheet at the book, chapter and verse it shows.
void installBiblePassagePicker(BibleScreenHooks &hooks, Router &router, AppServices &services);

} // namespace lectorio
