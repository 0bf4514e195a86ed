#pragma once

#include "utils/json.h"

#include <QMap>
#include <QString>

#include <optional>

namespace lectorio {

// One local day's feature counters: screen opens and events by key, and
// milliseconds in front by screen key.
struct FeatureTelemetryDay {
    QString day;
    QMap<QString, qint64> opens;
    QMap<QString, qint64> ms;

    FeatureTelemetryDay() = default;
    explicit FeatureTelemetryDay(QString dayKey) : day(std::move(dayKey)) {}

    [[nodiscard]] bool isEmpty() const { return opens.isEmpty() && ms.isEmpty(); }
    // {"day", "opens", "ms"}.
    [[nodiscard]] Json toJson() const;
    // None unless value is an object with a text "day"; the maps keep the
    // entries with a text key and a number (truncated), and are empty when
    // not objects. Unknown keys are ignored.
    [[nodiscard]] static std::optional<FeatureTelemetryDay> fromJson(const Json &value);
    // "p_device_id", "p_day", "p_platform", then "p_screen_opens" and
    // "p_screen_ms" when not empty.
    [[nodiscard]] Json toPayload(const QString &deviceId) const;
    // Adds the other day's counts, key by key.
    void absorb(const FeatureTelemetryDay &other);

    bool operator==(const FeatureTelemetryDay &) const = default;
};

} // namespace lectorio
