/*
 * Defines the stored name, display label and colour of each reference type in one table, and uses
 * it to read, write and copy links between passages. Lookups by type index the table directly,
 * while lookups by name search it, so its rows must stay in the order of the enum.
 */
#include "models/study/reference_link.h"

#include <QDebug>

namespace lectorio {

namespace {

// One row of the table: the enum value, the name used in saved data, and the text and colour for
// display. Changing a label leaves stored links readable; changing a name makes links saved under
// the old one read as parallel.
struct TypeEntry {
    ReferenceType type;
    const char *name;
    ReferenceTypeLabel label;
};

// Row position must equal the enum value: quotation is 2 and sits in row 2. A new type needs its
// enumerator, its row at the same position and a higher kReferenceTypeCount. With too few rows the
// code still compiles, and the remaining entries hold a null name.
const std::array<TypeEntry, kReferenceTypeCount> &typeTable()
{
    // Built once on first use and kept for the life of the program, which lets callers hold
    // references to its labels.
    static const std::array<TypeEntry, kReferenceTypeCount> table{{
        {ReferenceType::parallel, "parallel", {QStringLiteral("Parallel"), QStringLiteral("#3498DB")}},
        {ReferenceType::fulfillment, "fulfillment", {QStringLiteral("Promise/Fulfillment"), QStringLiteral("#2ECC71")}},
        {ReferenceType::quotation, "quotation", {QStringLiteral("Quotation"), QStringLiteral("#9C27B0")}},
        {ReferenceType::allusion, "allusion", {QStringLiteral("Allusion"), QStringLiteral("#FF9800")}},
        {ReferenceType::typology, "typology", {QStringLiteral("Typology"), QStringLiteral("#E91E63")}},
        {ReferenceType::contrast, "contrast", {QStringLiteral("Contrast"), QStringLiteral("#E74C3C")}},
        {ReferenceType::explanation, "explanation", {QStringLiteral("Explanation"), QStringLiteral("#00BCD4")}},
        {ReferenceType::support, "support", {QStringLiteral("Support/Proof"), QStringLiteral("#1ABC9C")}},
        {ReferenceType::example, "example", {QStringLiteral("Example/Illustration"), QStringLiteral("#F39C12")}},
        {ReferenceType::related, "related", {QStringLiteral("Related"), QStringLiteral("#7F8C8D")}},
        {ReferenceType::echo, "echo", {QStringLiteral("Echo"), QStringLiteral("#8E44AD")}},
        {ReferenceType::causeEffect, "causeEffect", {QStringLiteral("Cause/Effect"), QStringLiteral("#16A085")}},
        {ReferenceType::conditionPromise, "conditionPromise", {QStringLiteral("Condition/Promise"), QStringLiteral("#27AE60")}},
        {ReferenceType::objectionResponse, "objectionResponse", {QStringLiteral("Objection/Response"), QStringLiteral("#2980B9")}},
        {ReferenceType::warningConsequence, "warningConsequence", {QStringLiteral("Warning/Consequence"), QStringLiteral("#C0392B")}},
        {ReferenceType::samePerson, "samePerson", {QStringLiteral("Same Person"), QStringLiteral("#2C3E50")}},
        {ReferenceType::samePlace, "samePlace", {QStringLiteral("Same Place"), QStringLiteral("#34495E")}},
        {ReferenceType::sameEvent, "sameEvent", {QStringLiteral("Same Event"), QStringLiteral("#95A5A6")}},
        {ReferenceType::symbolObject, "symbolObject", {QStringLiteral("Symbol/Object"), QStringLiteral("#D35400")}},
        {ReferenceType::wordStudy, "wordStudy", {QStringLiteral("Word Study"), QStringLiteral("#6C5CE7")}},
        {ReferenceType::translationVariant, "translationVariant", {QStringLiteral("Translation Variant"), QStringLiteral("#00B894")}},
        {ReferenceType::otBackground, "otBackground", {QStringLiteral("OT Background"), QStringLiteral("#636E72")}},
        {ReferenceType::disputed, "disputed", {QStringLiteral("Disputed Link"), QStringLiteral("#B2BEC3")}},
    }};
    return table;
}

// Trusts the row order and does no bounds check, so the type must be a declared enumerator.
const TypeEntry &entryFor(ReferenceType type) { return typeTable()[std::size_t(type)]; }

} // namespace

// Lists the types in table order, filled from the table once on the first call, so new rows appear
// without a second list to maintain.
const std::array<ReferenceType, kReferenceTypeCount> &allReferenceTypes()
{
    static const std::array<ReferenceType, kReferenceTypeCount> all = [] {
        std::array<ReferenceType, kReferenceTypeCount> out{};
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = typeTable()[i].type;
        return out;
    }();
    return all;
}

QString referenceTypeName(ReferenceType type) { return QString::fromLatin1(entryFor(type).name); }

// Returns the type held in the matching row instead of casting the row index.
ReferenceType referenceTypeFromString(const QString &name)
{
    for (const TypeEntry &entry : typeTable()) {
        if (name == QLatin1String(entry.name))
            return entry.type;
    }
    return ReferenceType::parallel;
}

const ReferenceTypeLabel &referenceTypeLabel(ReferenceType type) { return entryFor(type).label; }

QDebug operator<<(QDebug debug, ReferenceType type)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "ReferenceType." << referenceTypeName(type);
    return debug;
}

// Only the id, type and note can change; both passages, the verse note ids and the creation time
// carry over.
ReferenceLink ReferenceLink::copyWith(const Changes &changes) const
{
    ReferenceLink out = *this;
    if (changes.id) out.id = *changes.id;
    if (changes.type) out.type = *changes.type;
    // The outer optional says whether to change the note, the inner one is the new value. An outer
    // value holding nullopt therefore passes the test and clears the note.
    if (changes.note) out.note = *changes.note;
    return out;
}

// An unknown type name doesn't reject the link: it is read as parallel, and saving the link again
// writes "parallel" in place of the original name.
ReferenceLink ReferenceLink::fromJson(const Json &json)
{
    return ReferenceLink{
        .id = json::requireString(json, "id"),
        .fromPassageId = json::requireString(json, "fromPassageId"),
        .toPassageId = json::requireString(json, "toPassageId"),
        .type = referenceTypeFromString(json::requireString(json, "type")),
        .note = json::optionalString(json, "note"),
        .createdAt = json::requireInt(json, "createdAt"),
        .fromVerseNoteId = json::optionalString(json, "fromVerseNoteId"),
        .toVerseNoteId = json::optionalString(json, "toVerseNoteId"),
    };
}

Json ReferenceLink::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["fromPassageId"] = fromPassageId;
    out["toPassageId"] = toPassageId;
    out["type"] = referenceTypeName(type);
    out["note"] = note;
    out["createdAt"] = createdAt;
    out["fromVerseNoteId"] = fromVerseNoteId;
    out["toVerseNoteId"] = toVerseNoteId;
    return out;
}

} // namespace lectorio
