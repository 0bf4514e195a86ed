/*
 * Reads positions from two sources and writes them back as JSON. The stored form is taken
 * leniently on count and labels but throws on text fields of a wrong type, while the reader of a
 * reply applies the limits and turns such an error into a missing value. Both build a single
 * position with the same function, and the enum's two name functions are inverses for its four
 * values.
 */
#include "features/ai_chat/application/assistant_positions.h"

namespace lectorio {
namespace {

// A missing key and a blank text both come out as an empty string, so callers test just for empty.
QString positionText(const Json &object, std::string_view key)
{
    return json::optionalString(object, key).value_or(QString()).trimmed();
}

} // namespace

QString assistantPositionPrevalenceName(AssistantPositionPrevalence prevalence)
{
    switch (prevalence) {
    case AssistantPositionPrevalence::dominant:
        return QStringLiteral("dominant");
    case AssistantPositionPrevalence::common:
        return QStringLiteral("common");
    case AssistantPositionPrevalence::minority:
        return QStringLiteral("minority");
    case AssistantPositionPrevalence::contested:
        break;
    }
    return QStringLiteral("contested");
}

AssistantPositionPrevalence assistantPositionPrevalenceFrom(const std::optional<QString> &text)
{
    const QString name = text.value_or(QString()).trimmed().toLower();
    if (name == QLatin1String("dominant"))
        return AssistantPositionPrevalence::dominant;
    if (name == QLatin1String("common"))
        return AssistantPositionPrevalence::common;
    if (name == QLatin1String("minority"))
        return AssistantPositionPrevalence::minority;
    return AssistantPositionPrevalence::contested;
}

AssistantPosition AssistantPosition::fromJson(const Json &json)
{
    json::requireObject(json, "position");
    AssistantPosition p;
    p.label = positionText(json, "label");
    p.summary = positionText(json, "summary");
    p.prevalence = assistantPositionPrevalenceFrom(json::optionalString(json, "prevalence"));
    const auto proponents = json.find("proponents");
    p.proponents = nonEmptyTextsOf(proponents != json.end() ? &*proponents : nullptr, kMaxProponents);
    return p;
}

Json AssistantPosition::toJson() const
{
    Json out = Json::object();
    out["label"] = label;
    out["summary"] = summary;
    out["prevalence"] = assistantPositionPrevalenceName(prevalence);
    out["proponents"] = proponents;
    return out;
}

AssistantPositions AssistantPositions::fromJson(const Json &json)
{
    json::requireObject(json, "positions");
    AssistantPositions out;
    out.question = positionText(json, "question");
    const auto positions = json.find("positions");
    if (positions != json.end() && positions->is_array())
        for (const Json &element : *positions)
            if (element.is_object())
                out.positions.push_back(AssistantPosition::fromJson(element));
    return out;
}

Json AssistantPositions::toJson() const
{
    Json list = Json::array();
    for (const AssistantPosition &position : positions)
        list.push_back(position.toJson());
    Json out = Json::object();
    out["question"] = question;
    out["positions"] = std::move(list);
    return out;
}

DirectiveExtraction<std::optional<AssistantPositions>> AssistantPositions::extract(const QString &text)
{
    static const QRegularExpression pattern = directiveBlockPattern(QStringLiteral("POSITIONS"));
    TakenDirectiveBlock block = takeFirstDirectiveBlock(text, pattern);
    // The text is set before the payload is parsed, so each return below gives the reply without
    // the block, with or without a value.
    DirectiveExtraction<std::optional<AssistantPositions>> out{std::move(block.remaining), std::nullopt};
    if (!block.payload)
        return out;
    try {
        const Json payload = json::parse(*block.payload);
        const Json *list = payload.is_object() ? json::optional(payload, "positions", json::Type::Array) : nullptr;
        if (!list)
            return out;
        AssistantPositions positions;
        for (const Json &element : *list) {
            if (!element.is_object())
                continue;
            AssistantPosition position = AssistantPosition::fromJson(element);
            if (position.label.isEmpty())
                continue;
            // Labelled positions past the fourth are dropped without an error, but they are still
            // parsed: a label of a wrong type in one of them discards the whole block.
            if (positions.positions.size() < kMaxPerReply)
                positions.positions.push_back(std::move(position));
        }
        // Counted after the unlabelled ones are gone: three elements with one blank label pass
        // with 2, two with one blank label give 1 and no value.
        if (positions.positions.size() < kMinPerReply)
            return out;
        // A question that is not a text throws here, before the value is set, so good positions
        // are lost with it.
        positions.question = positionText(payload, "question");
        out.value = std::move(positions);
    } catch (const JsonError &) {
        out.value.reset();
    }
    return out;
}

} // namespace lectorio
