#pragma once

#include "services/daily/plan_reading.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// A built-in plan of 52 weeks: each listed weekday is one column, each cell
// a run of chapters of one book.
class WeeklyReadingPlan final {
public:
    struct Cell {
        QString bookId;
        int chapter = 0;
        QString citation;
        int end = 0;
    };

    [[nodiscard]] static WeeklyReadingPlan &genreWeekly();
    [[nodiscard]] static WeeklyReadingPlan &ntYear();
    [[nodiscard]] static WeeklyReadingPlan &psalmsProverbs();
    explicit WeeklyReadingPlan(QString assetPath);

    // Reads the asset once; a failure reaches the caller and leaves the
    // weeks unloaded, so the next call tries again.
    QCoro::Task<> ensureLoaded();
    [[nodiscard]] bool isLoaded() const { return _weeks.has_value(); }

    // The date's week of the year, 1 to 52 (the last days of a year stay in week 52).
    [[nodiscard]] static int weekOfYear(const QDate &date);
    // The plan week 1 to 52; with a start, 1 on or before it, then repeating every 52 weeks.
    [[nodiscard]] static int weekFor(const QDate &date, std::optional<QDate> start = std::nullopt);

    // The column of the date's weekday, or none (not listed, or not loaded).
    [[nodiscard]] std::optional<int> _columnFor(const QDate &date) const;
    [[nodiscard]] std::optional<Cell> _readingOn(const QDate &date, std::optional<QDate> start = std::nullopt) const;

    // Null when the date's weekday has no column.
    QCoro::Task<std::optional<PlanReading>> readingFor(QDate date, int track, std::optional<QDate> start = std::nullopt);
    // The cell's first chapter + reading − 1, kept within the cell.
    [[nodiscard]] std::optional<PlanReading> readingForLoaded(const QDate &date, int reading,
                                                              std::optional<QDate> start = std::nullopt) const;
    [[nodiscard]] std::optional<QString> trackLabelForLoaded(const QDate &date) const;
    [[nodiscard]] std::optional<int> todayIndexForLoaded(const QDate &date) const;
    // The citation of every cell of the plan week, in column order; empty before loading.
    [[nodiscard]] QStringList citationsForLoaded(const QDate &date, std::optional<QDate> start = std::nullopt) const;

private:
    QString _assetPath;
    QList<int> _weekdays;
    std::optional<QStringList> _trackLabels;
    std::optional<QList<QList<Cell>>> _weeks;
};

} // namespace lectorio
