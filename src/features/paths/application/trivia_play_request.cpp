/*
 * Turns a round request into a location string and reads one back from a parsed query.
 * toLocation() writes just the fields that the scope needs, and fromQuery() ends in one of the
 * three factories, which fill in the rest. Both directions share the name tables below, so a name
 * written by one is found by the other.
 */
#include "features/paths/application/trivia_play_request.h"

#include "utils/enum_names.h"
#include "utils/uri_encoding.h"

#include <array>

namespace lectorio {

namespace {

// Indexed by the enum's numeric value, so the order must follow TriviaLevel; a name moved here
// would change what existing locations mean.
constexpr std::array<const char *, 5> kTriviaLevelNames = {"easy", "medium", "hard", "any", "ramp"};
// Same order as TriviaScopeKind: missed has the value 5 and so gives "missed".
constexpr std::array<const char *, 6> kTriviaScopeNames = {"chapter",      "bible",   "oldTestament",
                                                           "newTestament", "gospels", "missed"};
constexpr int kTriviaDefaultScopeCount = 10;

bool isTriviaScopeCount(int count) { return count == 5 || count == 10 || count == 20; }

} // namespace

QString triviaLevelName(TriviaLevel level) { return QLatin1String(kTriviaLevelNames[std::size_t(level)]); }

QString triviaLevelLabel(TriviaLevel level)
{
    switch (level) {
    case TriviaLevel::easy:
        return QStringLiteral("Easy");
    case TriviaLevel::medium:
        return QStringLiteral("Medium");
    case TriviaLevel::hard:
        return QStringLiteral("Hard");
    case TriviaLevel::any:
        return QStringLiteral("Any");
    // Leaves the switch so that the last return serves ramp, along with any value outside the
    // enum.
    case TriviaLevel::ramp:
        break;
    }
    return QStringLiteral("Easy to hard");
}

TriviaLevel triviaLevelOr(const std::optional<QString> &name, TriviaLevel fallback)
{
    return enumByName(kTriviaLevelNames, name, fallback);
}

QString triviaScopeName(TriviaScopeKind scope) { return QLatin1String(kTriviaScopeNames[std::size_t(scope)]); }

TriviaPlayRequest TriviaPlayRequest::forChapter(const QString &bookId, int chapter)
{
    return {TriviaScopeKind::chapter, bookId, chapter, TriviaLevel::ramp, 0};
}

TriviaPlayRequest TriviaPlayRequest::missedQuestions()
{
    return {TriviaScopeKind::missed, std::nullopt, std::nullopt, TriviaLevel::any, kMissedCount};
}

TriviaPlayRequest TriviaPlayRequest::forScope(TriviaScopeKind scope, TriviaLevel level, int count)
{
    // A count of 7 becomes 10, and so does the 0 that fromQuery() passes when the count is missing
    // or not a number.
    return {scope, std::nullopt, std::nullopt, level, isTriviaScopeCount(count) ? count : kTriviaDefaultScopeCount};
}

TriviaPlayRequest TriviaPlayRequest::fromQuery(const QHash<QString, QString> &query)
{
    const auto valueOf = [&](const char *key) -> std::optional<QString> {
        const auto it = query.constFind(QLatin1String(key));
        return it == query.cend() ? std::nullopt : std::optional<QString>(*it);
    };
    TriviaScopeKind scope = enumByName(kTriviaScopeNames, valueOf("scope"), TriviaScopeKind::bible);
    const std::optional<QString> book = valueOf("book");
    const std::optional<int> chapter = parseInteger(valueOf("chapter").value_or(QString()));
    // Level and count are not read for a chapter round, since forChapter() fixes both.
    if (scope == TriviaScopeKind::chapter && book && !book->isEmpty() && chapter)
        return forChapter(*book, *chapter);
    if (scope == TriviaScopeKind::missed)
        return missedQuestions();
    // A chapter scope without a usable book and chapter widens to the whole bible but keeps the
    // other fields: scope=chapter, level=hard, count=5 gives five hard bible questions.
    if (scope == TriviaScopeKind::chapter)
        scope = TriviaScopeKind::bible;
    const TriviaLevel level = triviaLevelOr(valueOf("level"), TriviaLevel::ramp);
    return forScope(scope, level, parseInteger(valueOf("count").value_or(QString())).value_or(0));
}

QString TriviaPlayRequest::toLocation() const
{
    QueryItems items;
    switch (scope) {
    case TriviaScopeKind::chapter:
        // An unset book is written as an empty string, which fromQuery() does not accept as a
        // chapter round.
        items = {{QStringLiteral("scope"), triviaScopeName(scope)},
                 {QStringLiteral("book"), book.value_or(QString())},
                 {QStringLiteral("chapter"), QString::number(chapter.value_or(1))}};
        break;
    case TriviaScopeKind::missed:
        // Level and count are left out because missedQuestions() sets them again on the way back.
        items = {{QStringLiteral("scope"), triviaScopeName(scope)}};
        break;
    default:
        items = {{QStringLiteral("scope"), triviaScopeName(scope)},
                 {QStringLiteral("level"), triviaLevelName(level)},
                 {QStringLiteral("count"), QString::number(count)}};
        break;
    }
    return kPlayPath + QLatin1Char('?') + encodeQuery(items);
}

QString triviaBookLocation(const QString &bookId)
{
    return QStringLiteral("/paths/trivia/book/") + encodeUriComponent(bookId);
}

} // namespace lectorio
