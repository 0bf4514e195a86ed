#pragma once

// How far a living scene has grown through a trivia round, and the pulse each
// answer fires.

#include <QHashFunctions>
#include <QSet>

namespace lectorio {

inline constexpr int kSceneBeatCount = 8; // beats 0 to 7

// The beat for that many answers out of total: answered × 7 ÷ total with
// halves away from zero, at most 7; 0 for no questions.
[[nodiscard]] int beatFor(int answered, int total);

struct SceneState final {
    int beat = 0;
    QSet<int> missed; // beats reached on a wrong answer
    int answered = 0;

    // The state after one more answer; a wrong answer misses every beat it moves past.
    [[nodiscard]] SceneState recordAnswer(bool correct, int total) const;
    [[nodiscard]] bool isMissed(int beat) const { return missed.contains(beat); }
    // Reached and missed.
    [[nodiscard]] bool isFaded(int beat) const;
    // The missed beats already reached.
    [[nodiscard]] int fadedCount() const;

    friend bool operator==(const SceneState &, const SceneState &) = default;
};

enum class ScenePulseKind { correct, wrong };

struct ScenePulse final {
    ScenePulseKind kind = ScenePulseKind::correct;
    int sequence = 0; // the number of the answer that fired it, from 1

    friend bool operator==(const ScenePulse &, const ScenePulse &) = default;
};

struct SceneInputs final {
    SceneState state;
    bool showWord = false;

    friend bool operator==(const SceneInputs &, const SceneInputs &) = default;
};

[[nodiscard]] size_t qHash(const SceneState &state, size_t seed = 0);
[[nodiscard]] size_t qHash(const ScenePulse &pulse, size_t seed = 0);
[[nodiscard]] size_t qHash(const SceneInputs &inputs, size_t seed = 0);

} // namespace lectorio
