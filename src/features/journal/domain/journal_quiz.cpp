/*
 * Validates a sermon quiz and converts it between JSON and typed questions. Reading goes from the
 * stored text through the quiz object to its single questions, and each level gives none when
 * nothing usable is left below it. The stored path also turns JSON errors into none, while the
 * object path lets them reach the caller.
 */
#include "features/journal/domain/journal_quiz.h"

#include "features/journal/domain/journal_envelope_fields.h"

namespace lectorio {
namespace {

// The elements that are texts and not blank, trimmed; other elements are left out.
QStringList quizOptionsFrom(const Json &object)
{
    QStringList options;
    if (const Json *array = json::optional(object, "options", json::Type::Array))
        for (const Json &option : *array)
            if (option.is_string())
                if (QString text = json::toQString(option).trimmed(); !text.isEmpty())
                    options.push_back(std::move(text));
    return options;
}

} // namespace

std::optional<JournalQuizQuestion> JournalQuizQuestion::fromJson(const Json &object)
{
    json::requireObject(object, "question");
    // A missing answer becomes -1, which the range check below rejects, so it can't pass for a
    // choice of the first option.
    JournalQuizQuestion question{.question = journalTrimmedText(object, "question"),
                                 .options = quizOptionsFrom(object),
                                 .answer = journalTruncatedInt(object, "answer").value_or(-1),
                                 .explanation = journalTrimmedText(object, "explanation"),
                                 .ref = journalTrimmedText(object, "ref")};
    // The range is that of the kept options: with two of them, answers 0 and 1 pass and 2 gives
    // none.
    if (question.question.isEmpty() || question.options.size() < 2 || question.answer < 0
        || question.answer >= question.options.size())
        return std::nullopt;
    return question;
}

Json JournalQuizQuestion::toJson() const
{
    Json out = Json::object();
    out["question"] = question;
    out["options"] = options;
    out["answer"] = answer;
    out["explanation"] = explanation;
    out["ref"] = ref;
    return out;
}

std::optional<JournalQuiz> JournalQuiz::fromJson(const Json &object)
{
    json::requireObject(object, "quiz");
    JournalQuiz quiz;
    // Elements that are no objects and questions that fail validation are skipped, but a JsonError
    // from one question ends the whole read.
    if (const Json *questions = json::optional(object, "questions", json::Type::Array))
        for (const Json &element : *questions)
            if (element.is_object())
                if (std::optional<JournalQuizQuestion> question = JournalQuizQuestion::fromJson(element))
                    quiz.questions.push_back(std::move(*question));
    // Keeps the rule that a quiz in hand has at least one question.
    if (quiz.questions.isEmpty())
        return std::nullopt;
    return quiz;
}

std::optional<JournalQuiz> JournalQuiz::decode(const std::optional<QString> &stored)
{
    if (!stored || stored->trimmed().isEmpty())
        return std::nullopt;
    // Both the parse and the field reads in fromJson can throw, so the try covers the two
    // together.
    try {
        const Json value = json::parse(*stored);
        if (!value.is_object())
            return std::nullopt;
        return fromJson(value);
    } catch (const JsonError &) {
        return std::nullopt;
    }
}

QString JournalQuiz::encode() const
{
    Json out = Json::object();
    out["questions"] = json::toJsonArray(questions);
    return json::dump(out);
}

} // namespace lectorio
