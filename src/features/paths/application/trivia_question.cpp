/*
 * Reads one question of the bank from JSON and derives from it what a player sees: the wording,
 * the order of the options and the reference line. fromJson fills the struct, and the other
 * methods return new values without changing it, so one loaded question can serve several rounds.
 * The wording is meant to be chosen before options() runs, because options() works on whichever
 * answer and wrong answers the struct holds.
 */
#include "features/paths/application/trivia_question.h"

#include "utils/seeded_random.h"
#include "utils/stable_text_hash.h"

#include <cmath>

namespace lectorio {
namespace {

TriviaDifficulty triviaDifficultyOf(const Json &object)
{
    // Exactly 2 or 3 raises the difficulty; a missing d, 1 or 2.5 reads as easy.
    const std::optional<double> d = json::optionalNumber(object, "d");
    if (d && *d == 3)
        return TriviaDifficulty::hard;
    if (d && *d == 2)
        return TriviaDifficulty::medium;
    return TriviaDifficulty::easy;
}

QList<int> triviaVerses(const Json &object)
{
    QList<int> out;
    const Json &verses = json::requireArray(object, "v");
    for (const Json &verse : verses) {
        if (!verse.is_number())
            throw JsonError(QStringLiteral("v: expected numbers"));
        out.append(int(std::trunc(verse.get<double>())));
    }
    return out;
}

std::optional<QStringList> optionalStringList(const Json &object, std::string_view key)
{
    // An absent list stays distinct from an empty one, which hasModern() relies on.
    if (!json::optionalArray(object, key))
        return std::nullopt;
    return json::requireStringList(object, key);
}

} // namespace

TriviaQuestion TriviaQuestion::fromJson(const QString &book, int chapter, const Json &object)
{
    json::requireObject(object, "trivia question");
    TriviaQuestion out;
    out.id = json::requireString(object, "id");
    out.book = book;
    out.chapter = chapter;
    out.question = json::requireString(object, "q");
    out.answer = json::requireString(object, "a");
    out.wrong = json::requireStringList(object, "w");
    out.verses = triviaVerses(object);
    out.difficulty = triviaDifficultyOf(object);
    out.explanation = json::stringOr(object, "x");
    out.modernQuestion = json::optionalString(object, "qm");
    out.modernAnswer = json::optionalString(object, "am");
    out.modernWrong = optionalStringList(object, "wm");
    out.modernExplanation = json::optionalString(object, "xm");
    return out;
}

bool TriviaQuestion::hasModern() const
{
    // The counts must match, so three wrong answers against two modern ones keep the traditional
    // wording. The modern explanation may be missing, as inWording() then keeps the other one.
    return modernQuestion && modernAnswer && modernWrong && modernWrong->size() == wrong.size();
}

TriviaQuestion TriviaQuestion::inWording(bool modern) const
{
    if (!modern || !hasModern())
        return *this;
    // The id is kept, so options() seeds its shuffle alike in both wordings.
    TriviaQuestion out = *this;
    out.question = *modernQuestion;
    out.answer = *modernAnswer;
    out.wrong = *modernWrong;
    out.explanation = modernExplanation.value_or(explanation);
    return out;
}

QStringList TriviaQuestion::options(int seed) const
{
    QStringList out{answer};
    out.append(wrong);
    // Passing through quint32 stops a negative seed from being sign-extended: -1 counts as
    // 4294967295.
    SeededRandom random(quint64(quint32(seed) ^ stableTextHash(id)));
    seededShuffle(out, random);
    return out;
}

QString TriviaQuestion::reference(const QString &bookName) const
{
    const QString head = bookName + QLatin1Char(' ') + QString::number(chapter);
    if (verses.isEmpty())
        return head;
    // Verses 14, 16 and 19 read as 14–19, since the ends alone are compared and printed.
    if (verses.front() == verses.back())
        return head + QLatin1Char(':') + QString::number(verses.front());
    return head + QLatin1Char(':') + QString::number(verses.front()) + QStringLiteral("–") + QString::number(verses.back());
}

bool modernWordingFor(const QString &translationId)
{
    const QString id = translationId.toLower();
    return id != QLatin1String("kjv") && id != QLatin1String("vulgate");
}

} // namespace lectorio
