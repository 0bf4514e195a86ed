/*
 * Builds the letter and hymn summaries from catalogue rows and puts lists of them in display
 * order. Each fromJson also checks columns it does not keep, so a row of the wrong shape fails
 * instead of passing unnoticed.
 */
#include "models/topics/topic_summaries.h"

#include <algorithm>

namespace lectorio {
namespace {

// Stands in for a missing year during sorting only; the summary itself keeps no year. It must stay
// above every real year for undated letters to come last.
constexpr int kUndatedLetterYear = 9999;

// Requested columns that must have the right kind but are not kept.
void requireTextOrAbsent(const Json &row, std::initializer_list<std::string_view> keys)
{
    // The value is dropped; the read is made only for the error it raises on a wrong kind.
    for (std::string_view key : keys)
        (void)json::optionalString(row, key);
}

} // namespace

TopicLetterSummary TopicLetterSummary::fromJson(const Json &row)
{
    requireTextOrAbsent(row, {"author_dates", "recipient", "subcategory"});
    return TopicLetterSummary{
        .id = json::requireString(row, "id"),
        .title = json::stringOr(row, "title"),
        .shortTitle = json::optionalString(row, "short_title"),
        .author = json::stringOr(row, "author"),
        .yearWritten = json::optionalInt32(row, "year_written"),
        .tradition = json::stringOr(row, "tradition"),
        .attestationKind = json::optionalString(row, "attestation_kind"),
    };
}

std::optional<QString> TopicLetterSummary::formattedYear() const
{
    return yearWritten ? std::optional<QString>(QString::number(*yearWritten)) : std::nullopt;
}

TopicHymnSummary TopicHymnSummary::fromJson(const Json &row)
{
    (void)json::optionalInt32(row, "hymnal_year");
    return TopicHymnSummary{
        .id = json::requireString(row, "id"),
        .title = json::stringOr(row, "title"),
        .firstLine = json::optionalString(row, "first_line"),
        .author = json::optionalString(row, "author"),
        .hymnalShortCode = json::optionalString(row, "hymnal_short_code"),
        .hymnalTradition = json::optionalString(row, "hymnal_tradition"),
        .kind = json::stringOr(row, "kind", QStringLiteral("hymn")),
        .attestationKind = json::optionalString(row, "attestation_kind"),
    };
}

void sortTopicLetters(QList<TopicLetterSummary> &letters)
{
    // With 1646, no year and 1521 the keys are 1646, 9999 and 1521, giving 1521, 1646, undated.
    // Letters equal in year and title keep their incoming order.
    std::stable_sort(letters.begin(), letters.end(), [](const TopicLetterSummary &a, const TopicLetterSummary &b) {
        const int ya = a.yearWritten.value_or(kUndatedLetterYear);
        const int yb = b.yearWritten.value_or(kUndatedLetterYear);
        return ya != yb ? ya < yb : a.title < b.title;
    });
}

void sortTopicHymns(QList<TopicHymnSummary> &hymns)
{
    // Code units put capitals before small letters, so "Zion" comes before "abide".
    std::stable_sort(hymns.begin(), hymns.end(),
                     [](const TopicHymnSummary &a, const TopicHymnSummary &b) { return a.title < b.title; });
}

} // namespace lectorio
