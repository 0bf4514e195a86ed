#pragma once

// The colours and labels the path and trivia views share: nine path tints,
// the dark panel and accent made from a tint, and the path number kicker.

#include <QColor>
#include <QString>

namespace lectorio {

inline constexpr QRgb kPathsDoneGreen = 0xFF34C759;

// The tint of a path: nine in turn, so path 10 has the tint of path 1.
[[nodiscard]] QColor pathTint(int number);
// 20 % of the way from the night panel to the tint.
[[nodiscard]] QColor pathPanel(const QColor &tint);
// 55 % of the way from the tint to white.
[[nodiscard]] QColor pathAccentOnPanel(const QColor &tint);
// "PATH 01", "PATH 12", "PATH 123".
[[nodiscard]] QString pathNumberLabel(int number);
// The label of a path question kind by its position.
[[nodiscard]] QString pathQuestionKindLabel(int kind);

} // namespace lectorio
