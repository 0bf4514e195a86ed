/*
 * Derives the parts of a saved letter from its raw JSON object on each call, so raw stays the
 * single copy and a change to it shows in the next call. The two free functions do the same
 * reading for any letter object, and the methods hand raw to them. fromJson and toJson convert the
 * saved record itself.
 */
#include "models/letters/downloaded_letter.h"

namespace lectorio {

QStringList letterTopicIds(const Json &letter)
{
    QStringList topics;
    const auto list = letter.find("topics");
    if (list == letter.end() || !list->is_array())
        return topics;
    for (const Json &topic : *list)
        if (topic.is_string() && !topic.get_ref<const std::string &>().empty())
            topics.push_back(json::toQString(topic));
    return topics;
}

QList<LetterScriptureRef> letterScriptureRefs(const Json &letter, const QString &letterId)
{
    QList<LetterScriptureRef> refs;
    const auto list = letter.find("scripture_refs");
    if (list == letter.end() || !list->is_array())
        return refs;
    for (const Json &element : *list) {
        if (!element.is_object())
            continue;
        // The element is const, so a copy takes the id. It replaces any "letter_id" of its own and
        // must be set before the parse, which requires that key.
        Json ref = element;
        ref["letter_id"] = letterId;
        refs.push_back(LetterScriptureRef::fromJson(ref));
    }
    return refs;
}

QString DownloadedLetter::id() const
{
    const auto value = raw.find("id");
    return value != raw.end() && value->is_string() ? json::toQString(*value) : QString();
}

Letter DownloadedLetter::letter() const
{
    // Defaults go in first so that raw entries replace them: a raw "is_public_domain" of false
    // wins over true. Without the "full_text_url" default, a raw object lacking that key would
    // make Letter::fromJson throw.
    Json object = Json::object();
    object["full_text_url"] = "";
    object["is_public_domain"] = true;
    for (const auto &[key, value] : raw.items())
        object[key] = value;
    return Letter::fromJson(object);
}

std::optional<LetterBody> DownloadedLetter::body() const
{
    const auto value = raw.find("body");
    if (value == raw.end() || !value->is_object())
        return std::nullopt;
    // A body that is an object but malformed throws here instead of giving nullopt.
    return LetterBody::fromJson(*value);
}

QList<LetterScriptureRef> DownloadedLetter::scriptureRefs() const
{
    return letterScriptureRefs(raw, id());
}

QStringList DownloadedLetter::topicIds() const
{
    return letterTopicIds(raw);
}

DownloadedLetter DownloadedLetter::fromJson(const Json &object)
{
    json::requireObject(object, "saved letter");
    DownloadedLetter letter;
    if (const Json *raw = json::optional(object, "raw", json::Type::Object))
        letter.raw = *raw;
    letter.portraitUrl = json::optionalString(object, "portrait_url");
    letter.sizeBytes = json::intOr(object, "size_bytes", 0);
    letter.downloadedAtMs = json::intOr(object, "downloaded_at_ms", 0);
    return letter;
}

Json DownloadedLetter::toJson() const
{
    Json object = Json::object();
    object["raw"] = raw;
    object["portrait_url"] = portraitUrl;
    object["size_bytes"] = sizeBytes;
    object["downloaded_at_ms"] = downloadedAtMs;
    return object;
}

} // namespace lectorio
