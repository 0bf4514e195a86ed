/*
 * Converts scan results between their structs and the JSON kept in local storage. Reading is
 * strict about what identifies a result or match and lenient about the rest: a missing id, chapter
 * or verse throws, while absent lists become empty and unknown attestations become none. The store
 * relies on those exceptions to set aside one unreadable topic without losing the others.
 */
#include "features/topics/application/topic_scan_result.h"

#include "utils/json_numbers.h"

namespace lectorio {

namespace {

// Lists are lenient: a non-list is empty and non-object elements are skipped.
template <typename T> QList<T> objectsUnder(const Json &object, const char *key)
{
    // An element that is an object but lacks a required field still throws out of T::fromJson,
    // which makes the whole result unreadable, not just that element.
    QList<T> out;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array())
        return out;
    for (const Json &element : *it) {
        if (element.is_object())
            out.push_back(T::fromJson(element));
    }
    return out;
}

} // namespace

std::optional<TopicScanAttestation> topicScanAttestationNamed(const std::optional<QString> &name)
{
    // An empty optional equals neither text, so a missing name falls through to none. The
    // comparison is exact, so "Word" is none too.
    if (name == QLatin1String("word")) return TopicScanAttestation::word;
    if (name == QLatin1String("definition")) return TopicScanAttestation::definition;
    return std::nullopt;
}

Json topicScanAttestationJson(std::optional<TopicScanAttestation> attestation)
{
    // None is written as an explicit null, so the key is present either way. Reading a null or an
    // unknown name back gives none again.
    if (!attestation)
        return nullptr;
    return *attestation == TopicScanAttestation::word ? "word" : "definition";
}

TopicScanVerse TopicScanVerse::fromJson(const Json &object)
{
    // The check comes first so that the lookups below work on an object; its second argument says
    // what was being read.
    json::requireObject(object, "verse");
    TopicScanVerse v;
    v.bookId = json::requireString(object, "bookId");
    v.chapter = json::requireTruncatedInt(object, "chapter");
    v.verse = json::requireTruncatedInt(object, "verse");
    // Unknown attestation text does not fail the verse; it is read as no attestation.
    v.attestation = topicScanAttestationNamed(json::optionalString(object, "attestation"));
    v.note = json::optionalString(object, "note");
    v.strength = json::optionalNumber(object, "strength");
    return v;
}

Json TopicScanVerse::toJson() const
{
    Json j = Json::object();
    j["bookId"] = bookId;
    j["chapter"] = chapter;
    j["verse"] = verse;
    j["attestation"] = topicScanAttestationJson(attestation);
    j["note"] = note;
    j["strength"] = strength;
    return j;
}

TopicScanContentMatch TopicScanContentMatch::fromJson(const Json &object)
{
    json::requireObject(object, "match");
    TopicScanContentMatch m;
    // The id is required because the store's merge joins old and new matches by it.
    m.id = json::requireString(object, "id");
    m.attestation = topicScanAttestationNamed(json::optionalString(object, "attestation"));
    m.note = json::optionalString(object, "note");
    return m;
}

Json TopicScanContentMatch::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["attestation"] = topicScanAttestationJson(attestation);
    j["note"] = note;
    return j;
}

TopicScanResult TopicScanResult::fromJson(const Json &object)
{
    json::requireObject(object, "topic scan result");
    TopicScanResult r;
    // The topic id is the one text field that must be there; the other three fall back to a
    // default.
    r.topicId = json::requireString(object, "topicId");
    r.topicName = json::stringOr(object, "topicName");
    r.definition = json::stringOr(object, "definition");
    r.scopeLabel = json::stringOr(object, "scopeLabel");
    // A result without a time counts as 0, the oldest, so a copy with any positive time wins when
    // scans are compared by age.
    r.scannedAt = json::optionalTruncated(object, "scannedAt").value_or(0);
    r.verses = objectsUnder<TopicScanVerse>(object, "verses");
    r.letters = objectsUnder<TopicScanContentMatch>(object, "letters");
    r.hymns = objectsUnder<TopicScanContentMatch>(object, "hymns");
    return r;
}

Json TopicScanResult::toJson() const
{
    Json j = Json::object();
    // These key names are the stored format and must stay equal to those fromJson() reads. The
    // remote tables use their own column names, set in the sync code.
    j["topicId"] = topicId;
    j["topicName"] = topicName;
    j["definition"] = definition;
    j["scopeLabel"] = scopeLabel;
    j["scannedAt"] = scannedAt;
    j["verses"] = json::toJsonArray(verses);
    j["letters"] = json::toJsonArray(letters);
    j["hymns"] = json::toJsonArray(hymns);
    return j;
}

TopicScanResult TopicScanResult::copyWith(const Changes &changes) const
{
    // Starts from a full copy, so a field left unset in changes keeps its value: setting topicName
    // alone leaves the id, time and matches as they were. An empty text that is set does replace
    // the old one.
    TopicScanResult copy = *this;
    if (changes.topicId)
        copy.topicId = *changes.topicId;
    if (changes.topicName)
        copy.topicName = *changes.topicName;
    return copy;
}

} // namespace lectorio
