#pragma once

// Activity on the Insights page in the snapshot's window. Counts never fail
// (they read 0); a list member that is not a list fails the snapshot.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>
#include <string_view>

namespace lectorio {

// One dashboard section; "section" must be a non-empty text.
struct SectionUsage {
    QString section;
    qint64 people = 0;
    qint64 views = 0;
    qint64 touches = 0;
    qint64 touchedPeople = 0;
    qint64 seconds = 0;
    qint64 avgSeconds = 0;

    [[nodiscard]] static std::optional<SectionUsage> fromJson(const Json &value);
    friend bool operator==(const SectionUsage &, const SectionUsage &) = default;
};

// The display name of a section id; an unknown id in its readable form.
[[nodiscard]] QString insightsSectionLabel(const QString &section);

// Opens of one scope ("book", "chapter") or one book ("b_1_samuel").
struct InsightsOpens {
    QString key;
    qint64 opens = 0;
    qint64 people = 0;

    // idKey is "scope" or "book", whose member must be a non-empty text.
    [[nodiscard]] static std::optional<InsightsOpens> fromJson(const Json &value, std::string_view idKey);
    // "b_1_samuel" reads "1 Samuel", "chapter" reads "Chapter".
    [[nodiscard]] QString label() const;
    friend bool operator==(const InsightsOpens &, const InsightsOpens &) = default;
};

struct InsightsDayPoint {
    QString day;
    qint64 people = 0;
    qint64 opens = 0;

    [[nodiscard]] static std::optional<InsightsDayPoint> fromJson(const Json &value);
    friend bool operator==(const InsightsDayPoint &, const InsightsDayPoint &) = default;
};

struct InsightsUsage {
    qint64 people = 0;
    qint64 devices = 0;
    qint64 opens = 0;
    qint64 sectionCount = 0;
    qint64 days = 0;
    QList<SectionUsage> sections;
    QList<InsightsOpens> scopes;
    QList<InsightsOpens> books;
    QList<InsightsDayPoint> daily;

    [[nodiscard]] static std::optional<InsightsUsage> fromJson(const Json &value);
    [[nodiscard]] bool isEmpty() const { return sections.isEmpty() && opens == 0; }
    friend bool operator==(const InsightsUsage &, const InsightsUsage &) = default;
};

} // namespace lectorio
