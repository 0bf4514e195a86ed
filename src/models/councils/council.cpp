/*
 * Builds council records from JSON and derives the links, initials and lists shown for them.
 * Council::fromJson drives the reading and hands the nested entries to the fromJson of their own
 * types; none of the functions here catches JsonError, so it passes to the caller. The two
 * document lists rest on CouncilDocument::isAvailable.
 */
#include "models/councils/council.h"

#include "utils/enum_names.h"
#include "utils/json_lenient.h"
#include "utils/json_numbers.h"
#include "utils/uri_encoding.h"

#include <QRegularExpression>

namespace lectorio {

namespace {

// The names stand in the order of the enumerators, since only the position ties a name to its
// value.
constexpr std::array kStanceNames{"full", "partial", "rejected"};

// Turns an empty text into none, so that routeFor can test letterSlug for presence alone and an
// empty "strong" counts as missing.
std::optional<QString> nonEmptyString(const Json &object, std::string_view key)
{
    auto value = json::optionalString(object, key);
    if (value && value->isEmpty())
        return std::nullopt;
    return value;
}

int intOfAnyNumber(const Json &object, std::string_view key)
{
    return json::optionalTruncatedInt(object, key).value_or(0);
}

} // namespace

CouncilReceptionStance parseCouncilReceptionStance(const std::optional<QString> &name)
{
    return enumByName(kStanceNames, name, CouncilReceptionStance::partial);
}

QString toString(CouncilReceptionStance stance) { return enumText("CouncilReceptionStance", kStanceNames, stance); }

CouncilTerm CouncilTerm::fromJson(const Json &object)
{
    json::requireObject(object, "term");
    return CouncilTerm{json::stringOr(object, "gr"), json::stringOr(object, "tr"), json::stringOr(object, "en"),
                       nonEmptyString(object, "strong"), json::stringOr(object, "note")};
}

CouncilFigure CouncilFigure::fromJson(const Json &object)
{
    json::requireObject(object, "figure");
    return CouncilFigure{json::stringOr(object, "authorId"), json::stringOr(object, "name"),
                         json::stringOr(object, "role"), nonEmptyString(object, "letterSlug")};
}

// The theologian page wins if the caller says it exists and there is an authorId; letterSlug is
// the fallback, and a figure with neither gets no route.
std::optional<QString> CouncilFigure::routeFor(bool theologianPageExists) const
{
    if (theologianPageExists && !authorId.isEmpty())
        return QStringLiteral("/theologian/") + encodeUriComponent(authorId);
    if (letterSlug)
        return QStringLiteral("/letters/author/") + encodeUriComponent(*letterSlug);
    return std::nullopt;
}

QString CouncilFigure::monogram() const
{
    // Built once and reused. The Unicode option lets \s match spaces beyond ASCII, such as the
    // no-break space, and the dot separates too, so "J.R." splits into "J" and "R".
    static const QRegularExpression separators(QStringLiteral(R"([\s.]+)"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QStringList kept;
    for (const QString &part : name.split(separators, Qt::SkipEmptyParts)) {
        const QString first = part.left(1);
        // A part is kept if upper-casing its first character changes nothing. "Cyril of
        // Alexandria" loses "of" and ends as "CA". Digits and letters of scripts without case pass
        // as well.
        if (first.toUpper() == first)
            kept << part;
    }
    if (kept.isEmpty())
        return QStringLiteral("?");
    if (kept.size() == 1)
        return kept.first().left(1).toUpper();
    return (kept.first().left(1) + kept.last().left(1)).toUpper();
}

CouncilAftermath CouncilAftermath::fromJson(const Json &object)
{
    CouncilAftermath a;
    // Unlike the other readers here, this one takes a value that is not an object, null included,
    // as an empty aftermath instead of throwing.
    if (!object.is_object())
        return a;
    a.split = json::stringOr(object, "split");
    a.language = json::stringOr(object, "language");
    if (const Json *communions = json::optionalArray(object, "communions")) {
        for (const Json &entry : *communions) {
            // An entry is an array of name and flag. Only a JSON true counts as received, so ["A",
            // true] is and ["A", 1] is not; entries with fewer than two elements are skipped.
            if (entry.is_array() && entry.size() >= 2)
                a.communions.push_back({json::textForm(entry[0]), entry[1].is_boolean() && entry[1].get<bool>()});
        }
    }
    return a;
}

Council Council::fromJson(const Json &object)
{
    json::requireObject(object, "council");
    Council c;
    c.id = json::stringOr(object, "id");
    c.numeral = json::stringOr(object, "numeral");
    c.ordinal = intOfAnyNumber(object, "ordinal");
    c.name = json::stringOr(object, "name");
    c.year = intOfAnyNumber(object, "year");
    c.yearLabel = json::stringOr(object, "yearLabel");
    c.city = json::stringOr(object, "city");
    c.convener = json::stringOr(object, "convener");
    c.bishops = json::stringOr(object, "bishops");
    c.question = json::stringOr(object, "question");
    c.ruling = json::stringOr(object, "ruling");
    c.rulingPull = json::stringOr(object, "rulingPull");
    c.condemned = json::textFormList(object, "condemned");
    c.condemnedGloss = json::stringOr(object, "condemnedGloss");
    c.canons = intOfAnyNumber(object, "canons");
    c.canonsNote = json::stringOr(object, "canonsNote");
    c.canonHighlights = json::objectElements(object, "canonHighlights", &CouncilCanon::fromJson);
    c.canonsSuppliedNote = json::optionalString(object, "canonsSuppliedNote");
    c.terms = json::objectElements(object, "terms", &CouncilTerm::fromJson);
    c.documents = json::objectElements(object, "documents", &CouncilDocument::fromJson);
    c.figures = json::objectElements(object, "figures", &CouncilFigure::fromJson);
    if (const auto after = object.find("after"); after != object.end())
        c.after = CouncilAftermath::fromJson(*after);
    c.topicIds = json::textFormList(object, "topicIds");
    c.reception = json::stringOr(object, "reception");
    c.receptionStance = parseCouncilReceptionStance(json::optionalString(object, "receptionStance"));
    c.hidden = json::isTrue(object, "hidden");
    return c;
}

// Returns copies in their stored order. Each document lands either here or in pendingDocuments,
// never in both.
QList<CouncilDocument> Council::availableDocuments() const
{
    QList<CouncilDocument> out;
    for (const auto &d : documents) {
        if (d.isAvailable())
            out << d;
    }
    return out;
}

// Also holds documents that are not marked pending but have neither id, because the test is
// isAvailable and not the flag alone.
QList<CouncilDocument> Council::pendingDocuments() const
{
    QList<CouncilDocument> out;
    for (const auto &d : documents) {
        if (!d.isAvailable())
            out << d;
    }
    return out;
}

// "AD 451" and "Chalcedon" give "AD 451 · Chalcedon".
QString Council::whereAndWhen() const { return yearLabel + QStringLiteral(" \u00b7 ") + city; }

} // namespace lectorio
