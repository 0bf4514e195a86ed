/*
 * Asks the AI function for topics that fit a passage, turns its JSON reply into suggestions and
 * keeps them per reference. generate() looks in _cache first, then awaits the call, reads the
 * reply and stores the list; cached() reads the same map without asking. A reply without a topic
 * list throws before the insert, so such a failure is not remembered.
 */
#include "services/analysis/topic_suggestion_service.h"

#include "models/analysis/analysis_json_fields.h"
#include "services/analysis/one_piece_ai_call.h"
#include "utils/state_error.h"

namespace lectorio {
namespace {

std::optional<QString> nonEmptyDescription(QString text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// A reply without a topic list throws, while a list with no usable entry gives an empty result,
// which generate() caches like any other.
QList<TopicSuggestion> suggestedTopics(const Json &reply)
{
    const Json *topics = nullptr;
    if (reply.is_object())
        if (const auto output = reply.find("output"); output != reply.end() && output->is_object())
            topics = analysis_json::listAt(*output, "topics");
    if (!topics)
        throw StateError(QStringLiteral("No suggestions available for this passage."));
    QList<TopicSuggestion> suggestions;
    for (const Json &entry : *topics) {
        if (!entry.is_object())
            continue;
        TopicSuggestion suggestion{analysis_json::trimmedText(entry, "name"),
                                   nonEmptyDescription(analysis_json::trimmedText(entry, "description"))};
        // An entry without a name is dropped alone; its neighbours are still returned.
        if (!suggestion.name.isEmpty())
            suggestions.append(std::move(suggestion));
    }
    return suggestions;
}

} // namespace

TopicSuggestionService &TopicSuggestionService::instance()
{
    static TopicSuggestionService service;
    return service;
}

std::optional<QList<TopicSuggestion>> TopicSuggestionService::cached(const QString &reference) const
{
    if (const auto found = _cache.constFind(reference); found != _cache.constEnd())
        return *found;
    return std::nullopt;
}

QCoro::Task<QList<TopicSuggestion>> TopicSuggestionService::generate(QString reference, QString text)
{
    // The key is the reference alone, so a repeat call gets the kept list even when its text
    // differs.
    if (const auto cached = _cache.constFind(reference); cached != _cache.constEnd())
        co_return QList<TopicSuggestion>(*cached);
    QCoro::Task<Json> asking = askAiGenerate(QStringLiteral("generate_topics"), reference, reference + QStringLiteral(" — ") + text,
                                             {QStringLiteral("Sign in to get suggestions."),
                                              QStringLiteral("Couldn't get suggestions — try again.")});
    const Json reply = co_await std::move(asking);
    QList<TopicSuggestion> suggestions = suggestedTopics(reply);
    _cache.insert(reference, suggestions);
    co_return suggestions;
}

} // namespace lectorio
