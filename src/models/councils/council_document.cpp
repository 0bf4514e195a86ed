/*
 * Reads a council's document entry from JSON and works out whether and where it can be opened. The
 * methods isAvailable and route apply the same conditions, so route gives a path exactly when
 * isAvailable is true; a change to one needs the same change in the other.
 */
#include "models/councils/council_document.h"

#include "utils/enum_names.h"
#include "utils/json_lenient.h"
#include "utils/uri_encoding.h"

namespace lectorio {

namespace {

// Kept in the order of the enumerators, which ties each name to its value.
constexpr std::array kKindNames{"definition", "canons", "letter", "edict", "sentence", "treatise"};

} // namespace

CouncilDocumentKind parseCouncilDocumentKind(const std::optional<QString> &name)
{
    return enumByName(kKindNames, name, CouncilDocumentKind::letter);
}

QString toString(CouncilDocumentKind kind) { return enumText("CouncilDocumentKind", kKindNames, kind); }

CouncilDocument CouncilDocument::fromJson(const Json &object)
{
    json::requireObject(object, "council document");
    CouncilDocument d;
    d.kind = parseCouncilDocumentKind(json::optionalString(object, "kind"));
    d.title = json::stringOr(object, "title");
    d.by = json::stringOr(object, "by");
    d.source = json::stringOr(object, "source");
    d.documentId = json::optionalString(object, "documentId");
    d.letterId = json::optionalString(object, "letterId");
    d.pending = json::isTrue(object, "pending");
    return d;
}

bool CouncilDocument::isAvailable() const { return !pending && (documentId || letterId); }

std::optional<QString> CouncilDocument::route() const
{
    if (pending)
        return std::nullopt;
    // The letter is tried first, so a document with both ids opens as a letter.
    if (letterId)
        return QStringLiteral("/letters/") + encodeUriComponent(*letterId);
    if (documentId)
        return QStringLiteral("/confessions/") + encodeUriComponent(*documentId);
    return std::nullopt;
}

} // namespace lectorio
