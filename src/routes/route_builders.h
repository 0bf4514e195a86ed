#pragma once

// Small helpers that keep the route tables readable.

#include "shared/navigation/placeholder_screen.h"
#include "shared/navigation/router.h"

#include <initializer_list>

namespace lectorio {

using ArgumentReader = std::function<RouteArguments(const RouteState &state)>;

enum class PageOption { bar, dock, animate, expand };

[[nodiscard]] PageSpec pageOf(PageKind kind);
// A framed nested page; index -1 selects no tab, none follows the location.
[[nodiscard]] PageSpec framedPage(std::optional<int> selectedIndex, std::initializer_list<PageOption> options = {});
inline constexpr int kNoTab = -1;

// A route whose screen is still a placeholder named after it.
[[nodiscard]] RouteEntry placeholderRoute(const QString &path, const QString &name, const PageSpec &page,
                                          const QString &screenName, ArgumentReader arguments = {},
                                          RouteScope scope = RouteScope::outerShell);

// Pieces of a placeholder's argument list, read from the navigation state.
using ArgumentPart = std::function<QPair<QString, QString>(const RouteState &state)>;
[[nodiscard]] ArgumentPart pathArgument(const QString &name);
[[nodiscard]] ArgumentPart queryArgument(const QString &key);
[[nodiscard]] ArgumentPart queryArgumentOr(const QString &key, const QString &fallback);
[[nodiscard]] ArgumentPart queryIntArgument(const QString &key);
[[nodiscard]] ArgumentPart queryIntArgumentOr(const QString &key, int fallback);
[[nodiscard]] ArgumentPart flagArgument(const QString &key, const QString &text);
[[nodiscard]] ArgumentReader argumentsOf(QList<ArgumentPart> parts);

// Argument texts: "none" for an absent value.
[[nodiscard]] QString argumentText(const std::optional<QString> &value);
[[nodiscard]] QString argumentText(const std::optional<int> &value);
[[nodiscard]] QString argumentText(bool value);

} // namespace lectorio
