/*
 * Provides the installation's device id and upserts its row for the signed-in user. getDeviceId
 * answers from _deviceId or else awaits the shared _pending task, in which _loadOrCreate reads the
 * stored id or generates and stores one. registerDevice needs that id before it can write the row.
 */
#include "services/session/device_registration_service.h"

#include "platform/preference_store.h"
#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"
#include "utils/async.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <array>
#include <cstring>

namespace lectorio {
namespace {

const QString kDeviceIdKey = QStringLiteral("device_id_v1");
// The upsert matches on id, so registering again updates the device's row instead of adding
// another.
const QStringList kConflictColumns{QStringLiteral("id")};

// Outside the coroutine: g++ 12 rejects string literals in braced lists inside one.
Json deviceRow(const QString &deviceId)
{
    return Json{
        {"id", deviceId},
        {"platform", "windows"},
        {"last_seen_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
    };
}

} // namespace

DeviceRegistrationService &DeviceRegistrationService::instance()
{
    static DeviceRegistrationService service;
    return service;
}

QString DeviceRegistrationService::_generateUuidV4()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    std::array<quint8, 16> bytes{};
    std::memcpy(bytes.data(), words.data(), bytes.size());
    // Sets the UUID's version and variant bits: in byte 6, 0xAB becomes 0x4B; in byte 8, 0xFF
    // becomes 0xBF. The other 122 bits stay random.
    bytes[6] = quint8((bytes[6] & 0x0F) | 0x40);
    bytes[8] = quint8((bytes[8] & 0x3F) | 0x80);
    const QByteArray hex = QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())).toHex();
    return QString::fromLatin1(hex.left(8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) +
                               '-' + hex.mid(20));
}

QCoro::Task<QString> DeviceRegistrationService::_loadOrCreate()
{
    PreferenceStore &store = PreferenceStore::instance();
    if (auto stored = store.getString(kDeviceIdKey))
        co_return *stored;
    const QString id = _generateUuidV4();
    // Stored before it is returned, so a failed write reaches the caller instead of an id that the
    // next start would not know.
    store.setString(kDeviceIdKey, id);
    co_return id;
}

QCoro::Task<QString> DeviceRegistrationService::getDeviceId()
{
    if (_deviceId)
        co_return QString(*_deviceId); // a copy: g++ 12 moves from members in co_return
    if (!_pending)
        _pending = std::make_shared<SharedTask<QString>>(_loadOrCreate());
    // The local copy keeps the task alive while it is awaited and lets the handler below clear
    // only its own attempt, not a newer one.
    const auto pending = _pending;
    try {
        const QString id = co_await pending->get();
        _deviceId = id;
        co_return id;
    } catch (...) {
        // A failed first attempt must not stick: the next caller tries again.
        if (_pending == pending)
            _pending.reset();
        throw;
    }
}

QCoro::Task<std::optional<QString>> DeviceRegistrationService::registerDevice()
{
    if (!SupabaseService::instance().isInitialized())
        co_return std::nullopt;
    co_return co_await registerDevice(SupabaseService::instance().client());
}

QCoro::Task<std::optional<QString>> DeviceRegistrationService::registerDevice(BackendClient &client)
{
    if (client.auth().currentUserId().isEmpty())
        co_return std::nullopt;
    // The client may be destroyed while the id is awaited; the id is then returned without a
    // registration.
    QPointer<BackendClient> guard(&client);
    const QString deviceId = co_await getDeviceId();
    if (!guard)
        co_return deviceId;
    Json row = deviceRow(deviceId);
    try {
        co_await guard->from(QStringLiteral("user_devices")).upsert(std::move(row), kConflictColumns).asCurrentUser().execute();
    } catch (...) {
        // Registration is best effort; the device id stands without it.
    }
    co_return deviceId;
}

// The stored preference stays, so the next getDeviceId reads the same id again.
void DeviceRegistrationService::resetForTesting()
{
    _deviceId.reset();
    _pending.reset();
}

} // namespace lectorio
