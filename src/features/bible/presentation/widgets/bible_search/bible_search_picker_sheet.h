#pragma once

// The reader's passage picker while it has only its search stage: a sheet
// with the search view, 92 % of the window high (at least 240). Back and
// close dismiss it; opening a verse dismisses it and goes there with a fresh
// landing flash.

#include <QString>

class QWidget;

namespace lectorio {

class AppServices;
class Router;
struct BibleScreenHooks;

// 92 % of the window, at most the window less 8, never under 240.
[[nodiscard]] int bibleSearchPickerHeight(int windowHeight);

// "/bible?book=…&chapter=…&verse=…&translation=…" and a new flash token.
[[nodiscard]] QString bibleSearchOpenLocation(const QString &translationId, const QString &bookId, int chapter, int verse);

// Shows the sheet over the context's window, searching the translation.
void openBibleSearchPicker(QWidget *context, Router &router, AppServices &services, const QString &translationId);

// The reader's picker opener shows the sheet, searching the translation the reader shows.
void installBibleSearchPicker(BibleScreenHooks &hooks, Router &router, AppServices &services);

} // namespace lectorio
