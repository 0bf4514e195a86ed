#pragma once

// How the service's calls went: per vendor, per request kind, and the
// allowance gauges of a vendor.

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// Calls the service made to one vendor in the window.
struct VendorHealth {
    qint64 requests = 0;
    qint64 errors = 0;
    double errorRate = 0;
    std::optional<qint64> avgLatencyMs;

    // None unless value is an object with requests above 0.
    [[nodiscard]] static std::optional<VendorHealth> fromJson(const Json &value);
    friend bool operator==(const VendorHealth &, const VendorHealth &) = default;
};

// An amount used against a limit, in the gauge's own unit.
struct UsageGauge {
    QString label;
    double used = 0;
    double limit = 0;
    QString unit;
    std::optional<QString> detail;

    [[nodiscard]] static std::optional<UsageGauge> fromJson(const Json &value);
    // used over limit within 0..1; 0 without a limit.
    [[nodiscard]] double fraction() const;
    // "12.3GB", "512GB", "100.0%"; a plain count as its nearest integer.
    [[nodiscard]] QString usedLabel() const { return _format(used); }
    [[nodiscard]] QString limitLabel() const { return _format(limit); }
    friend bool operator==(const UsageGauge &, const UsageGauge &) = default;

private:
    [[nodiscard]] QString _format(double value) const;
};

// Read with the metrics and shown by no view: its counts must still be
// numbers, or the snapshot is wrong.
struct KindHealth {
    QString kind;

    // None unless value is an object; "ok", "failed", "cached" and
    // "abandoned" are strict counts, not kept.
    [[nodiscard]] static std::optional<KindHealth> fromJson(const Json &value);
    friend bool operator==(const KindHealth &, const KindHealth &) = default;
};

} // namespace lectorio
