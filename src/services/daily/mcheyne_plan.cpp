/*
 * Loads a one-year plan from a JSON asset and looks up readings by date. A date becomes a plan
 * day, the plan day an index into the loaded list, and the track an index into that day's
 * readings. The lookups ending in ForLoaded never start a load, so ensureLoaded must have finished
 * before they give anything; readingFor awaits it itself.
 */
#include "services/daily/mcheyne_plan.h"

#include "services/asset_packs/asset_pack_service.h"
#include "utils/json.h"

#include <algorithm>
#include <stdexcept>

namespace lectorio {
namespace {

constexpr int kPlanDays = 365;

McheynePlan::Reading planReadingOf(const Json &json)
{
    json::requireObject(json, "reading");
    return McheynePlan::Reading{json::requireString(json, "bookId"), json::requireInt32(json, "chapter"),
                                json::requireString(json, "citation")};
}

// An empty day is refused here because readingForLoaded clamps the track to size() - 1, which
// needs at least one reading.
QList<McheynePlan::Reading> planDayOf(const Json &day)
{
    if (!day.is_array())
        throw JsonError(std::string("expected a list of readings, found ") + json::typeNameOf(day));
    QList<McheynePlan::Reading> readings = json::readList(day, "readings", planReadingOf);
    if (readings.isEmpty())
        throw JsonError(std::string("a plan day without readings"));
    return readings;
}

} // namespace

McheynePlan &McheynePlan::instance()
{
    static McheynePlan plan(QStringLiteral("assets/devotional/mcheyne_plan.json"));
    return plan;
}

McheynePlan::McheynePlan(QString assetPath) : _assetPath(std::move(assetPath)) {}

QCoro::Task<> McheynePlan::ensureLoaded()
{
    if (_days)
        co_return;
    const QString text = co_await AssetPacks::loadString(_assetPath);
    QList<QList<Reading>> days = json::requireList(json::parseObject(text), "days", planDayOf);
    // _dayOf indexes up to day 365 without a bounds check and relies on this one; days beyond the
    // 365th are accepted but never reached.
    if (days.size() < kPlanDays)
        throw JsonError("a one-year plan needs 365 days, this one has " + std::to_string(days.size()));
    _days = std::move(days);
}

int McheynePlan::dayOfYear(const QDate &date)
{
    int day = date.dayOfYear();
    // 1 March 2024 is day 61 and becomes 60, the same as 1 March 2023, so 31 December is 365 in
    // both kinds of year.
    if (QDate::isLeapYear(date.year()) && date >= QDate(date.year(), 2, 29))
        --day;
    return std::clamp(day, 1, kPlanDays);
}

int McheynePlan::dayFor(const QDate &date, std::optional<QDate> start)
{
    if (!start)
        return dayOfYear(date);
    const qint64 days = start->daysTo(date);
    if (days <= 0)
        return 1;
    // A start 364 days back gives day 365, and one 365 days back gives day 1 again.
    return int(days % kPlanDays) + 1;
}

const QList<McheynePlan::Reading> *McheynePlan::_dayOf(const QDate &date, std::optional<QDate> start) const
{
    if (!_days)
        return nullptr;
    return &(*_days)[dayFor(date, start) - 1];
}

QCoro::Task<PlanReading> McheynePlan::readingFor(QDate date, int track, std::optional<QDate> start)
{
    co_await ensureLoaded();
    co_return *readingForLoaded(date, track, start);
}

std::optional<PlanReading> McheynePlan::readingForLoaded(const QDate &date, int track, std::optional<QDate> start) const
{
    const QList<Reading> *day = _dayOf(date, start);
    if (!day)
        return std::nullopt;
    // With four readings, track 1 takes index 0, track 0 also index 0, and track 9 index 3.
    const Reading &reading = (*day)[std::clamp<qsizetype>(qsizetype(track) - 1, 0, day->size() - 1)];
    return PlanReading{reading.bookId, reading.chapter};
}

QStringList McheynePlan::citationsForLoaded(const QDate &date, std::optional<QDate> start) const
{
    QStringList citations;
    if (const QList<Reading> *day = _dayOf(date, start))
        for (const Reading &reading : *day)
            citations.push_back(reading.citation);
    return citations;
}

} // namespace lectorio
