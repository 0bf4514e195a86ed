/*
 * Loads a plan of weeks from a JSON asset and finds a date's cell in it: the week gives the row,
 * the weekday the column. Each of the three shared plans is built on first use with its own asset
 * and loads separately. _weeks is the mark of a finished load, and the lookups test it, directly
 * or through _columnFor, before touching the other lists.
 */
#include "services/daily/weekly_reading_plan.h"

#include "services/asset_packs/asset_pack_service.h"
#include "services/daily/mcheyne_plan.h"
#include "utils/json.h"

#include <algorithm>

namespace lectorio {
namespace {

constexpr int kPlanWeeks = 52;

WeeklyReadingPlan::Cell weeklyCellOf(const Json &json)
{
    json::requireObject(json, "cell");
    WeeklyReadingPlan::Cell cell{json::requireString(json, "bookId"), json::requireInt32(json, "chapter"),
                                 json::requireString(json, "citation"), json::requireInt32(json, "end")};
    // readingForLoaded clamps between chapter and end, which is only defined when end is not the
    // smaller; equal values make a cell of one chapter.
    if (cell.end < cell.chapter)
        throw JsonError(std::string("a cell ends before its first chapter"));
    return cell;
}

int weekdayOf(const Json &json)
{
    if (!json.is_number_integer())
        throw JsonError(std::string("expected an integer weekday, found ") + json::typeNameOf(json));
    const qint64 day = json.get<qint64>();
    if (day < 1 || day > 7)
        throw JsonError(std::string("a weekday outside 1 to 7"));
    return int(day);
}

QString trackLabelOf(const Json &json)
{
    if (!json.is_string())
        throw JsonError(std::string("expected a text label, found ") + json::typeNameOf(json));
    return json::toQString(json);
}

} // namespace

WeeklyReadingPlan &WeeklyReadingPlan::genreWeekly()
{
    static WeeklyReadingPlan plan(QStringLiteral("assets/devotional/genre_weekly_plan.json"));
    return plan;
}

WeeklyReadingPlan &WeeklyReadingPlan::ntYear()
{
    static WeeklyReadingPlan plan(QStringLiteral("assets/devotional/nt_year_plan.json"));
    return plan;
}

WeeklyReadingPlan &WeeklyReadingPlan::psalmsProverbs()
{
    static WeeklyReadingPlan plan(QStringLiteral("assets/devotional/psalms_proverbs_plan.json"));
    return plan;
}

WeeklyReadingPlan::WeeklyReadingPlan(QString assetPath) : _assetPath(std::move(assetPath)) {}

QCoro::Task<> WeeklyReadingPlan::ensureLoaded()
{
    if (_weeks)
        co_return;
    const QString text = co_await AssetPacks::loadString(_assetPath);
    const Json plan = json::parseObject(text);
    // The weekdays must be read before the weeks, since their count is the width each week is
    // checked against. If a later step throws, the weekdays and labels may already be set, but
    // _weeks stays empty and the lookups still give nothing.
    _weekdays = json::requireList(plan, "weekdays", weekdayOf);
    if (const Json *labels = json::optionalArray(plan, "trackLabels"))
        _trackLabels = json::readList(*labels, "trackLabels", trackLabelOf);
    else
        _trackLabels.reset();
    const auto readWeek = [columns = _weekdays.size()](const Json &week) {
        if (!week.is_array())
            throw JsonError(std::string("expected a list of cells, found ") + json::typeNameOf(week));
        QList<Cell> cells = json::readList(week, "cells", weeklyCellOf);
        // _readingOn uses a column found in _weekdays as an index into the week, so every row must
        // be exactly that wide.
        if (cells.size() != columns)
            throw JsonError(std::string("a week needs one cell per weekday"));
        return cells;
    };
    QList<QList<Cell>> weeks = json::requireList(plan, "weeks", readWeek);
    if (weeks.size() < kPlanWeeks)
        throw JsonError("a weekly plan needs 52 weeks, this one has " + std::to_string(weeks.size()));
    _weeks = std::move(weeks);
}

int WeeklyReadingPlan::weekOfYear(const QDate &date)
{
    // Day 7 gives 6 / 7 + 1 = week 1 and day 8 week 2; day 365 would give 53, which the clamp
    // turns into 52. Using the plan's own day count keeps leap years in step with other years.
    return std::clamp((McheynePlan::dayOfYear(date) - 1) / 7 + 1, 1, kPlanWeeks);
}

int WeeklyReadingPlan::weekFor(const QDate &date, std::optional<QDate> start)
{
    if (!start)
        return weekOfYear(date);
    const qint64 days = start->daysTo(date);
    if (days <= 0)
        return 1;
    // Weeks run in sevens from the start date, whatever weekday that is: 363 days after it is
    // still week 52, 364 days after it week 1 again.
    return int((days / 7) % kPlanWeeks) + 1;
}

std::optional<int> WeeklyReadingPlan::_columnFor(const QDate &date) const
{
    if (!_weeks)
        return std::nullopt;
    // Qt numbers weekdays from 1 for Monday to 7 for Sunday, the range weekdayOf admits. An
    // invalid date gives 0 and so finds no column; a weekday listed twice finds its first column.
    const qsizetype column = _weekdays.indexOf(date.dayOfWeek());
    if (column < 0)
        return std::nullopt;
    return int(column);
}

std::optional<WeeklyReadingPlan::Cell> WeeklyReadingPlan::_readingOn(const QDate &date, std::optional<QDate> start) const
{
    const std::optional<int> column = _columnFor(date);
    if (!column)
        return std::nullopt;
    // No bounds check is needed: a column implies loaded weeks, weekFor stays within 1 to 52, and
    // loading demanded at least that many rows of full width.
    return (*_weeks)[weekFor(date, start) - 1][*column];
}

QCoro::Task<std::optional<PlanReading>> WeeklyReadingPlan::readingFor(QDate date, int track, std::optional<QDate> start)
{
    co_await ensureLoaded();
    co_return readingForLoaded(date, track, start);
}

std::optional<PlanReading> WeeklyReadingPlan::readingForLoaded(const QDate &date, int reading,
                                                               std::optional<QDate> start) const
{
    const std::optional<Cell> cell = _readingOn(date, start);
    if (!cell)
        return std::nullopt;
    // For a cell of chapters 10 to 12, reading 2 gives 11, reading 9 gives 12 and reading 0 gives
    // 10. The sum is made in 64 bits so that a large reading number cannot overflow before the
    // clamp.
    const qint64 chapter = std::clamp<qint64>(qint64(cell->chapter) + reading - 1, cell->chapter, cell->end);
    return PlanReading{cell->bookId, int(chapter)};
}

std::optional<QString> WeeklyReadingPlan::trackLabelForLoaded(const QDate &date) const
{
    const std::optional<int> column = _columnFor(date);
    // The number of labels is not checked against the weekdays on loading, so a column past the
    // last label has none.
    if (!_trackLabels || !column || *column >= _trackLabels->size())
        return std::nullopt;
    return (*_trackLabels)[*column];
}

std::optional<int> WeeklyReadingPlan::todayIndexForLoaded(const QDate &date) const { return _columnFor(date); }

QStringList WeeklyReadingPlan::citationsForLoaded(const QDate &date, std::optional<QDate> start) const
{
    QStringList citations;
    if (!_weeks)
        return citations;
    // The whole row is listed, so a date whose weekday has no column still gets the citations of
    // its week.
    for (const Cell &cell : (*_weeks)[weekFor(date, start) - 1])
        citations.push_back(cell.citation);
    return citations;
}

} // namespace lectorio
