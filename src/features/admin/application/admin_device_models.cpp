/*
 * Turns the device part of an operators' report into plain values: install counts, and one
 * platform's share with a readable name. Both readers give none for a value that is not an object,
 * and a count of the wrong type is an error rather than a zero.
 */
#include "features/admin/application/admin_device_models.h"

#include "features/admin/application/admin_report_reading.h"

namespace lectorio {

using admin_json::strictCount;

std::optional<AdminDeviceCounts> AdminDeviceCounts::fromJson(const Json &value)
{
    return admin_json::objectOrNone<AdminDeviceCounts>(value, [&](AdminDeviceCounts &counts) {
        counts.total = strictCount(value, "total");
        // The member ends in an underscore because new is a C++ keyword; the key in the report has
        // none.
        counts.new_ = strictCount(value, "new");
        counts.active = strictCount(value, "active");
        counts.guests = strictCount(value, "guests");
        counts.newGuests = strictCount(value, "newGuests");
        counts.activeGuests = strictCount(value, "activeGuests");
    });
}

std::optional<PlatformShare> PlatformShare::fromJson(const Json &value)
{
    return admin_json::objectOrNone<PlatformShare>(value, [&](PlatformShare &share) {
        share.platform = admin_json::textAt(value, "platform");
        share.users = strictCount(value, "users");
        share.devices = strictCount(value, "devices");
    });
}

QString PlatformShare::label() const
{
    static constexpr admin_json::AdminLabel labels[] = {
        {"ios", "iOS"},         {"android", "Android"}, {"macos", "macOS"},
        {"windows", "Windows"}, {"linux", "Linux"},     {"web", "Web"},
    };
    if (platform.isEmpty())
        return QStringLiteral("Unknown");
    if (const auto known = admin_json::findLabel(labels, platform))
        return *known;
    // An empty id has returned by now, so there is a first character to read; "tizen" would become
    // "Tizen".
    return platform[0].toUpper() + platform.mid(1);
}

} // namespace lectorio
