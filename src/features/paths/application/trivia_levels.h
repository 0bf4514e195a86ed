#pragma once

// A book's trivia chapters cut into levels of four, and the text that names
// a level's chapters.

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// The difficulty plan of a round: one difficulty, every one, or climbing
// from easy to hard. Journey rounds play at ramp.
enum class TriviaLevel { easy, medium, hard, any, ramp };

using TriviaLevelChapters = QList<int>;

inline constexpr int kTriviaLevelSize = 4;

// Consecutive pieces of four of the ascending chapters; the last holds the rest.
[[nodiscard]] QList<TriviaLevelChapters> triviaLevels(const QList<int> &chapters);
// The index of the first level holding the chapter; -1 for none or no chapter.
[[nodiscard]] int triviaLevelOf(const QList<TriviaLevelChapters> &levels, std::optional<int> chapter);
// "Chapter 7", "Chapters 5–8", "Chapters 1–3, 6", or empty for an empty level.
[[nodiscard]] QString triviaLevelRange(const TriviaLevelChapters &level);

} // namespace lectorio
