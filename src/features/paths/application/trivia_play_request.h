#pragma once

// The play request that names a trivia round and travels as the query of
// "/paths/trivia/play".

#include "features/paths/application/trivia_levels.h"

#include <QHash>
#include <QString>

#include <optional>

namespace lectorio {

enum class TriviaScopeKind { chapter, bible, oldTestament, newTestament, gospels, missed };

// "easy" … "ramp": the query's "level" and the setting's value.
[[nodiscard]] QString triviaLevelName(TriviaLevel level);
// "Easy", "Medium", "Hard", "Any", "Easy to hard".
[[nodiscard]] QString triviaLevelLabel(TriviaLevel level);
// The level of that name, else the fallback.
[[nodiscard]] TriviaLevel triviaLevelOr(const std::optional<QString> &name, TriviaLevel fallback);
// "chapter", "bible", "oldTestament", …: the query's "scope".
[[nodiscard]] QString triviaScopeName(TriviaScopeKind scope);

struct TriviaPlayRequest final {
    static inline const QString kPlayPath = QStringLiteral("/paths/trivia/play");
    static constexpr int kMissedCount = 20;

    TriviaScopeKind scope = TriviaScopeKind::bible;
    std::optional<QString> book;  // chapter requests only
    std::optional<int> chapter;   // chapter requests only
    TriviaLevel level = TriviaLevel::ramp;
    int count = 10; // 0 for chapter rounds, sized by the settings

    [[nodiscard]] static TriviaPlayRequest forChapter(const QString &bookId, int chapter);
    [[nodiscard]] static TriviaPlayRequest missedQuestions();
    // Count 5, 10 or 20.
    [[nodiscard]] static TriviaPlayRequest forScope(TriviaScopeKind scope, TriviaLevel level, int count);

    // Unknown or missing values fall back to a bible round at ramp with 10 questions.
    [[nodiscard]] static TriviaPlayRequest fromQuery(const QHash<QString, QString> &query);
    [[nodiscard]] QString toLocation() const;

    friend bool operator==(const TriviaPlayRequest &, const TriviaPlayRequest &) = default;
};

// "/paths/trivia/book/" + the encoded book id.
[[nodiscard]] QString triviaBookLocation(const QString &bookId);

} // namespace lectorio
