/*
 * Reads a study pack after checking its format, handing each list to the reader of its element
 * type.
 */
#include "models/study/study_pack.h"

namespace lectorio {

StudyPack StudyPack::fromJson(const Json &json)
{
    // Comes first because the key lookup below relies on the value being an object.
    json::requireObject(json, "study pack");
    // The format is settled before any content is read, so a pack of another format fails with a
    // message naming it. Null counts as missing.
    const auto format = json.find("format");
    if (format == json.end() || format->is_null())
        throw JsonError(QStringLiteral("Unsupported study pack format: (missing)"));
    if (!format->is_string())
        throw JsonError("Unsupported study pack format: " + format->dump());
    if (format->get_ref<const std::string &>() != "study-pack-v1")
        throw JsonError("Unsupported study pack format: " + format->get_ref<const std::string &>());

    StudyPack pack{
        .passages = json::optionalList(json, "passages", BiblePassage::fromJson),
        .references = json::optionalList(json, "references", ReferenceLink::fromJson),
        .notes = json::optionalList(json, "notes", StudyNote::fromJson),
        .markups = json::optionalList(json, "markups", Markup::fromJson),
        .passageTopics = {},
    };
    if (const Json *topics = json::optionalObjectAt(json, "passageTopics")) {
        // Topics are read leniently: {"a": ["t1", 5], "b": "t2"} gives only a with t1.
        for (const auto &entry : topics->items()) {
            if (!entry.value().is_array())
                continue;
            QStringList ids;
            for (const auto &id : entry.value()) {
                if (id.is_string())
                    ids.push_back(json::toQString(id));
            }
            // A passage whose array yields no ids still gets an entry, which makes isEmpty()
            // false.
            pack.passageTopics.insert(QString::fromStdString(entry.key()), ids);
        }
    }
    return pack;
}

bool StudyPack::isEmpty() const
{
    return passages.isEmpty() && references.isEmpty() && notes.isEmpty() && markups.isEmpty()
           && passageTopics.isEmpty();
}

} // namespace lectorio
