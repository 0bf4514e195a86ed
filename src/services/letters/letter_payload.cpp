/*
 * Turns one collection document into library entries, adding to whatever the library already
 * holds. The installed and the full build both pass their documents through here one after
 * another. Each letter is parsed first, so one that Letter::fromJson rejects leaves no portrait,
 * topic or raw object behind.
 */
#include "services/letters/letter_data_service.h"

#include "models/letters/downloaded_letter.h"

#include <QDebug>

#include <exception>
#include <optional>

namespace lectorio {
namespace {

// Letter::fromJson reads neither the body nor the lists, so they are not copied.
Letter letterWithDefaults(const Json &object)
{
    // With both fields present the object is parsed as it stands, which spares the copy.
    if (object.contains("full_text_url") && object.contains("is_public_domain"))
        return Letter::fromJson(object);
    Json copy = Json::object();
    for (const auto &[key, value] : object.items())
        if (key != "body" && key != "scripture_refs" && key != "topics")
            copy[key] = value;
    // Defaults fill only what is absent: an object that has is_public_domain false but no
    // full_text_url keeps its false and gains the other field.
    if (!copy.contains("full_text_url"))
        copy["full_text_url"] = "";
    if (!copy.contains("is_public_domain"))
        copy["is_public_domain"] = true;
    return Letter::fromJson(copy);
}

} // namespace

void LetterDataService::_parsePayloadInto(const Json &document, LetterLibrary &library,
                                          const std::optional<QString> &portrait, QHash<QString, LetterBody> *bodies,
                                          QHash<QString, Json> *rawCache)
{
    const auto letters = document.find("letters");
    if (letters == document.end() || !letters->is_array())
        return;
    for (const Json &object : *letters) {
        if (!object.is_object() || !object.contains("id") || !object["id"].is_string())
            continue;
        const QString id = json::toQString(object["id"]);
        // One letter the program cannot read leaves the rest of its collection readable.
        std::optional<Letter> letter;
        try {
            letter = letterWithDefaults(object);
        } catch (const std::exception &error) {
            qWarning().noquote() << QStringLiteral("LetterDataService: letter %1 left out: %2").arg(id, QString::fromUtf8(error.what()));
            continue;
        }
        if (rawCache)
            rawCache->insert(id, object);
        // When two collections hold the same id, the later portrait replaces the earlier one,
        // while the letter list keeps both entries.
        if (portrait && !portrait->isEmpty())
            library.portraits.insert(id, *portrait);
        library.letters.push_back(std::move(*letter));
        library.scriptureRefs.append(letterScriptureRefs(object, id));
        if (const QStringList topics = letterTopicIds(object); !topics.isEmpty())
            library.topics.insert(id, topics);
        // The installed build passes no map, so bodies are not parsed there; loadBody reads them
        // one by one when asked.
        if (bodies)
            if (const auto body = object.find("body"); body != object.end() && body->is_object())
                bodies->insert(id, LetterBody::fromJson(*body));
    }
}

} // namespace lectorio
