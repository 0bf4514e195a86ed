/*
 * Turns the snapshot's insights object into typed records and gives section ids and open keys
 * their display names. InsightsUsage::fromJson reads the totals itself and hands the rows of its
 * four lists to row readers, which give none for a row without its identifying text. Scopes and
 * books share one record and one reader, told apart by the key that names the row.
 */
#include "features/admin/application/admin_insights_models.h"

#include "features/admin/application/admin_bible_labels.h"
#include "features/admin/application/admin_report_reading.h"

#include <QStringList>

namespace lectorio {

using admin_json::listAt;
using admin_json::tolerantCount;

namespace {

// The non-empty text under key, or none.
std::optional<QString> nonEmptyText(const Json &value, std::string_view key)
{
    const std::optional<QString> text = admin_json::optionalText(value, key);
    // The presence test must come first, since reading an empty optional is undefined.
    return text && !text->isEmpty() ? text : std::nullopt;
}

} // namespace

std::optional<SectionUsage> SectionUsage::fromJson(const Json &value)
{
    // Only the id can reject a section: a figure that is missing reads 0 and the row stays.
    const auto section = nonEmptyText(value, "section");
    if (!section)
        return std::nullopt;
    // Designated initializers must follow the order in which the struct declares its fields, or
    // this does not compile.
    return SectionUsage{.section = *section,
                        .people = tolerantCount(value, "people"),
                        .views = tolerantCount(value, "views"),
                        .touches = tolerantCount(value, "touches"),
                        .touchedPeople = tolerantCount(value, "touched_people"),
                        .seconds = tolerantCount(value, "seconds"),
                        .avgSeconds = tolerantCount(value, "avg_seconds")};
}

QString insightsSectionLabel(const QString &section)
{
    static constexpr admin_json::AdminLabel labels[] = {
        {"frequency", "Term frequency"},
        {"terms", "Top terms"},
        {"topics", "Topic map"},
        {"verses", "Verse landscape"},
        {"coverage", "Commentary coverage"},
        {"synchronism", "Synchronism"},
        {"patriarch", "Patriarch"},
        {"editions", "Editions"},
        {"witness_map", "Witness map"},
    };
    return bibleLabel(labels, section);
}

// With idKey "book", {"book": "b_1_samuel", "opens": 4} gives key "b_1_samuel", opens 4 and people
// 0.
std::optional<InsightsOpens> InsightsOpens::fromJson(const Json &value, std::string_view idKey)
{
    const auto key = nonEmptyText(value, idKey);
    if (!key)
        return std::nullopt;
    return InsightsOpens{.key = *key, .opens = tolerantCount(value, "opens"), .people = tolerantCount(value, "people")};
}

// "b_1_samuel" loses its prefix, splits into "1" and "samuel", and joins as "1 Samuel"; a digit
// has no upper case and stays.
QString InsightsOpens::label() const
{
    const QString rest = key.startsWith(QLatin1String("b_")) ? key.mid(2) : key;
    // Skipping empty parts keeps word[0] in range below: "a__b" gives two words, and a bare "b_"
    // gives none and so an empty label.
    QStringList words = rest.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    for (QString &word : words)
        word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}

std::optional<InsightsDayPoint> InsightsDayPoint::fromJson(const Json &value)
{
    // Unlike the other rows, a day with an empty text is kept.
    const std::optional<QString> day = admin_json::optionalText(value, "day");
    if (!day)
        return std::nullopt;
    return InsightsDayPoint{
        .day = *day, .people = tolerantCount(value, "people"), .opens = tolerantCount(value, "opens")};
}

std::optional<InsightsUsage> InsightsUsage::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    InsightsUsage usage;
    usage.people = tolerantCount(value, "people");
    usage.devices = tolerantCount(value, "devices");
    usage.opens = tolerantCount(value, "opens");
    // Taken from the report as sent, not counted from sections, so the two can differ.
    usage.sectionCount = tolerantCount(value, "sectionCount");
    usage.days = tolerantCount(value, "days");
    usage.sections = listAt(value, "sections", SectionUsage::fromJson);
    usage.scopes = listAt(value, "scopes", [](const Json &row) { return InsightsOpens::fromJson(row, "scope"); });
    usage.books = listAt(value, "books", [](const Json &row) { return InsightsOpens::fromJson(row, "book"); });
    usage.daily = listAt(value, "daily", InsightsDayPoint::fromJson);
    return usage;
}

} // namespace lectorio
