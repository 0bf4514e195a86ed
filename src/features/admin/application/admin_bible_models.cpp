/*
 * Reads the Bible page's activity report from JSON into plain values and derives two figures from
 * them. The top-level reader fills the totals, then hands each list to the reader of its entry
 * type. Each entry reader insists on one identifying text and takes its counts leniently, so a bad
 * count does not cost the entry.
 */
#include "features/admin/application/admin_bible_models.h"

#include "features/admin/application/admin_report_reading.h"

#include <cmath>

namespace lectorio {

using admin_json::listAt;
using admin_json::optionalText;
using admin_json::tolerantCount;

std::optional<BibleSheetOpens> BibleSheetOpens::fromJson(const Json &value)
{
    // The source is the one required member: without it there is no result, while an unreadable
    // count merely reads 0.
    const auto source = optionalText(value, "source");
    if (!source)
        return std::nullopt;
    return BibleSheetOpens{
        .source = *source, .opens = tolerantCount(value, "opens"), .people = tolerantCount(value, "people")};
}

std::optional<BiblePanelUsage> BiblePanelUsage::fromJson(const Json &value)
{
    const auto panel = optionalText(value, "panel");
    if (!panel)
        return std::nullopt;
    // Designated initializers must follow the order of the struct's fields, so reordering those
    // means reordering these. The average is the report's own figure, not seconds divided by
    // opens.
    return BiblePanelUsage{.panel = *panel,
                           .people = tolerantCount(value, "people"),
                           .opens = tolerantCount(value, "opens"),
                           .seconds = tolerantCount(value, "seconds"),
                           .avgSeconds = tolerantCount(value, "avg_seconds")};
}

std::optional<BibleActionUsage> BibleActionUsage::fromJson(const Json &value)
{
    const auto action = optionalText(value, "action");
    if (!action)
        return std::nullopt;
    return BibleActionUsage{
        .action = *action, .taps = tolerantCount(value, "taps"), .people = tolerantCount(value, "people")};
}

std::optional<BibleDayPoint> BibleDayPoint::fromJson(const Json &value)
{
    const auto day = optionalText(value, "day");
    if (!day)
        return std::nullopt;
    // The day stays text as sent; it is not checked to be a date.
    return BibleDayPoint{.day = *day,
                         .people = tolerantCount(value, "people"),
                         .opens = tolerantCount(value, "opens"),
                         .sheetPeople = tolerantCount(value, "sheet_people")};
}

std::optional<BibleUsage> BibleUsage::fromJson(const Json &value)
{
    // The lambda fills the fields of a value the helper supplies.
    return admin_json::objectOrNone<BibleUsage>(value, [&](BibleUsage &usage) {
        usage.people = tolerantCount(value, "people");
        usage.devices = tolerantCount(value, "devices");
        usage.opens = tolerantCount(value, "opens");
        // The totals use camel-case names, whereas the entries use underscores, as in
        // "sheet_people" for a day. Both spellings are part of the report's format.
        usage.sheetPeople = tolerantCount(value, "sheetPeople");
        usage.sheetOpens = tolerantCount(value, "sheetOpens");
        usage.panelCount = tolerantCount(value, "panelCount");
        usage.days = tolerantCount(value, "days");
        usage.sheets = listAt(value, "sheets", BibleSheetOpens::fromJson);
        usage.panels = listAt(value, "panels", BiblePanelUsage::fromJson);
        usage.actions = listAt(value, "actions", BibleActionUsage::fromJson);
        usage.daily = listAt(value, "daily", BibleDayPoint::fromJson);
    });
}

std::optional<qint64> BibleUsage::sheetSharePercent() const
{
    // Without people there is no share to state, and the division below would have a zero divisor.
    if (people == 0)
        return std::nullopt;
    // 1 of 8 people is 12.5 and gives 13. The result is not capped at 100.
    return qint64(std::round(double(sheetPeople) * 100.0 / double(people)));
}

bool BibleUsage::isEmpty() const
{
    return opens == 0 && sheets.isEmpty() && panels.isEmpty() && actions.isEmpty();
}

} // namespace lectorio
