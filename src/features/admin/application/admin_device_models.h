#pragma once

// Installs by device id, and accounts or installs by device platform.

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// A guest is an install no account has claimed.
struct AdminDeviceCounts {
    qint64 total = 0;
    qint64 new_ = 0;
    qint64 active = 0;
    qint64 guests = 0;
    qint64 newGuests = 0;
    qint64 activeGuests = 0;

    // None unless value is an object; strict counts.
    [[nodiscard]] static std::optional<AdminDeviceCounts> fromJson(const Json &value);
    friend bool operator==(const AdminDeviceCounts &, const AdminDeviceCounts &) = default;
};

struct PlatformShare {
    QString platform;
    qint64 users = 0;
    qint64 devices = 0;

    [[nodiscard]] static std::optional<PlatformShare> fromJson(const Json &value);
    // "iOS", "Windows" …; "" reads "Unknown"; any other id with its first character upper-cased.
    [[nodiscard]] QString label() const;
    friend bool operator==(const PlatformShare &, const PlatformShare &) = default;
};

} // namespace lectorio
