#pragma once

// This installation's device id (a UUID v4 kept under "device_id_v1") and its
// registration in the backend table user_devices.

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

template <typename T> class SharedTask;
class BackendClient;

class DeviceRegistrationService final {
public:
    [[nodiscard]] static DeviceRegistrationService &instance();

    // Concurrent first calls share one generation, so one id is ever stored.
    // Preference store failures reach the caller.
    QCoro::Task<QString> getDeviceId();
    // Upserts this device's row for the signed-in user of SupabaseService's
    // client; none without a session. Failures of the upsert are swallowed.
    QCoro::Task<std::optional<QString>> registerDevice();
    QCoro::Task<std::optional<QString>> registerDevice(BackendClient &client);

    [[nodiscard]] static QString _generateUuidV4();

    // Forgets the cached id, as a new process would.
    void resetForTesting();

private:
    DeviceRegistrationService() = default;
    static QCoro::Task<QString> _loadOrCreate();

    std::optional<QString> _deviceId;
    std::shared_ptr<SharedTask<QString>> _pending;
};

} // namespace lectorio
