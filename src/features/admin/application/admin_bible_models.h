#pragma once

// Activity on the Bible reader page in the snapshot's window. Counts never
// fail (they read 0); a list member that is not a list fails the snapshot.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// Where the drawer was opened from; "source" must be a text, empty allowed.
struct BibleSheetOpens {
    QString source;
    qint64 opens = 0;
    qint64 people = 0;

    [[nodiscard]] static std::optional<BibleSheetOpens> fromJson(const Json &value);
    friend bool operator==(const BibleSheetOpens &, const BibleSheetOpens &) = default;
};

// One panel inside the drawer.
struct BiblePanelUsage {
    QString panel;
    qint64 people = 0;
    qint64 opens = 0;
    qint64 seconds = 0;
    qint64 avgSeconds = 0;

    [[nodiscard]] static std::optional<BiblePanelUsage> fromJson(const Json &value);
    friend bool operator==(const BiblePanelUsage &, const BiblePanelUsage &) = default;
};

// One page action by taps.
struct BibleActionUsage {
    QString action;
    qint64 taps = 0;
    qint64 people = 0;

    [[nodiscard]] static std::optional<BibleActionUsage> fromJson(const Json &value);
    friend bool operator==(const BibleActionUsage &, const BibleActionUsage &) = default;
};

struct BibleDayPoint {
    QString day;
    qint64 people = 0;
    qint64 opens = 0;
    qint64 sheetPeople = 0;

    [[nodiscard]] static std::optional<BibleDayPoint> fromJson(const Json &value);
    friend bool operator==(const BibleDayPoint &, const BibleDayPoint &) = default;
};

struct BibleUsage {
    qint64 people = 0;
    qint64 devices = 0;
    qint64 opens = 0;
    qint64 sheetPeople = 0;
    qint64 sheetOpens = 0;
    qint64 panelCount = 0;
    qint64 days = 0;
    QList<BibleSheetOpens> sheets;
    QList<BiblePanelUsage> panels;
    QList<BibleActionUsage> actions;
    QList<BibleDayPoint> daily;

    [[nodiscard]] static std::optional<BibleUsage> fromJson(const Json &value);
    // Of the people, those who opened the drawer, rounded half away from zero; none without people.
    [[nodiscard]] std::optional<qint64> sheetSharePercent() const;
    // No opens and nothing in the lists; the other counts are not consulted.
    [[nodiscard]] bool isEmpty() const;
    friend bool operator==(const BibleUsage &, const BibleUsage &) = default;
};

} // namespace lectorio
