#pragma once

// The few sentences under the affinity strips: how many read the whole scope
// and how many pick their places, the closest pair of selective readers and
// the pair furthest apart.

#include <QList>
#include <QString>

namespace lectorio {

class CommentatorDirectory;
struct CommentaryAffinity;

struct AffinitySentence final {
    enum class Tone { primary, secondary };
    QString title;
    QString text;
    Tone tone = Tone::secondary;
    friend bool operator==(const AffinitySentence &, const AffinitySentence &) = default;
};

// In order; empty when none applies.
[[nodiscard]] QList<AffinitySentence> affinitySentences(const CommentaryAffinity &affinity,
                                                        const CommentatorDirectory &directory);

} // namespace lectorio
