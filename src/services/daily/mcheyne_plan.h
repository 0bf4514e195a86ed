#pragma once

#include "services/daily/plan_reading.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The built-in one-year plan: 365 days of readings, one per track.
class McheynePlan final {
public:
    struct Reading {
        QString bookId;
        int chapter = 0;
        QString citation;
    };

    [[nodiscard]] static McheynePlan &instance();
    // A plan read from another asset (the program has one, on
    // "assets/devotional/mcheyne_plan.json").
    explicit McheynePlan(QString assetPath);

    // Reads the asset once; a failure reaches the caller and leaves the plan
    // unloaded, so the next call tries again.
    QCoro::Task<> ensureLoaded();
    [[nodiscard]] bool isLoaded() const { return _days.has_value(); }

    // The date's day of the year, 1 to 365: from 29 February on a leap year
    // counts one day less, so 29 February repeats 28 February.
    [[nodiscard]] static int dayOfYear(const QDate &date);
    // The plan day 1 to 365; with a start, 1 on or before it, then repeating every 365 days.
    [[nodiscard]] static int dayFor(const QDate &date, std::optional<QDate> start = std::nullopt);

    QCoro::Task<PlanReading> readingFor(QDate date, int track, std::optional<QDate> start = std::nullopt);
    // The reading of that track (from 1, kept within the day's readings), or
    // none before loading.
    [[nodiscard]] std::optional<PlanReading> readingForLoaded(const QDate &date, int track,
                                                              std::optional<QDate> start = std::nullopt) const;
    // The citations of the plan day, in track order; empty before loading.
    [[nodiscard]] QStringList citationsForLoaded(const QDate &date, std::optional<QDate> start = std::nullopt) const;

private:
    [[nodiscard]] const QList<Reading> *_dayOf(const QDate &date, std::optional<QDate> start) const;

    QString _assetPath;
    std::optional<QList<QList<Reading>>> _days;
};

} // namespace lectorio
