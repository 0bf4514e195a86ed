#pragma once

#include <optional>

namespace lectorio {

// Whether a chapter-and-verse range holds chapter:verse. The last chapter is
// the end chapter or the start one; the first chapter counts from the start
// verse (1 when none), the last up to the end verse (else the start verse,
// else 999), and every chapter between is whole.
[[nodiscard]] bool scriptureRangeCovers(int chapterStart, std::optional<int> verseStart,
                                        std::optional<int> chapterEnd, std::optional<int> verseEnd,
                                        int chapter, int verse);

} // namespace lectorio
