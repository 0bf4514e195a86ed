/*
 * Asks the AI function which type of reference links two passages and remembers the answer for the
 * pair. suggest() looks in _cache first, then sends both texts and has suggestionFrom() turn the
 * reply into a result or a StateError. A failed call leaves nothing in the cache, so the next one
 * asks again.
 */
#include "services/analysis/reference_type_suggestion_service.h"

#include "models/analysis/analysis_json_fields.h"
#include "services/analysis/one_piece_ai_call.h"
#include "utils/state_error.h"

namespace lectorio {
namespace {

ReferenceTypeSuggestion suggestionFrom(const Json &reply)
{
    const Json *output = nullptr;
    if (reply.is_object())
        if (const auto it = reply.find("output"); it != reply.end() && it->is_object())
            output = &*it;
    QString name;
    if (output)
        if (const auto named = output->find("reference_type"); named != output->end() && named->is_string())
            name = json::toQString(*named).trimmed();
    // Also covers a reply without an "output" object, so output is not null below this point.
    if (name.isEmpty())
        throw StateError(QStringLiteral("Couldn't suggest a type — try again."));
    ReferenceTypeSuggestion suggestion;
    if (QString reason = analysis_json::trimmedText(*output, "reason"); !reason.isEmpty())
        suggestion.reason = std::move(reason);
    // "none" and "unrelated", in any letter case, are valid answers: the type stays unset and the
    // reason is kept.
    const QString lowered = name.toLower();
    if (lowered != QLatin1String("none") && lowered != QLatin1String("unrelated"))
        suggestion.type = referenceTypeFromString(name);
    return suggestion;
}

} // namespace

ReferenceTypeSuggestionService &ReferenceTypeSuggestionService::instance()
{
    static ReferenceTypeSuggestionService service;
    return service;
}

QString ReferenceTypeSuggestionService::pairKey(const QString &sourceReference, const QString &targetReference)
{
    // Direction counts: A→B and B→A are separate entries.
    return sourceReference + QChar(0x2192) + targetReference;
}

QCoro::Task<ReferenceTypeSuggestion> ReferenceTypeSuggestionService::suggest(QString sourceReference, QString sourceText,
                                                                             QString targetReference, QString targetText)
{
    // The key holds the references but not the texts, so a known pair gets its first answer even
    // when the texts differ.
    const QString key = pairKey(sourceReference, targetReference);
    if (const auto cached = _cache.constFind(key); cached != _cache.constEnd())
        co_return ReferenceTypeSuggestion(*cached);
    const QString passageText = QStringLiteral("SOURCE: ") + sourceReference + QStringLiteral(" — ") + sourceText
                                + QStringLiteral("\nTARGET: ") + targetReference + QStringLiteral(" — ") + targetText;
    QCoro::Task<Json> asking = askAiGenerate(QStringLiteral("suggest_reference_type"), key, passageText,
                                             {QStringLiteral("Sign in to get a suggestion."),
                                              QStringLiteral("Couldn't get a suggestion — try again.")});
    const Json reply = co_await std::move(asking);
    // Parsed before the insert, so a reply that throws is not remembered.
    ReferenceTypeSuggestion suggestion = suggestionFrom(reply);
    _cache.insert(key, suggestion);
    co_return suggestion;
}

} // namespace lectorio
