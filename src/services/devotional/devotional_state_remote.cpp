#include "services/devotional/devotional_state_remote.h"

#include "services/backend/backend_client.h"
#include "utils/iso_date_time.h"
#include "utils/json_numbers.h"

namespace lectorio {
namespace {

const QString kDevotionalTable = QStringLiteral("user_devotional_state");
const QStringList kDevotionalConflict{QStringLiteral("user_id")};

QStringList devotionalStringSet(const Json *value)
{
    QStringList out;
    if (!value || !value->is_array())
        return out;
    for (const Json &item : *value)
        if (item.is_string() && !out.contains(json::toQString(item)))
            out.append(json::toQString(item));
    return out;
}

QMap<QString, int> devotionalIntMap(const Json *value)
{
    QMap<QString, int> out;
    if (!value || !value->is_object())
        return out;
    for (auto it = value->begin(); it != value->end(); ++it) {
        const auto number = json::truncatedValue(it.value());
        if (number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max())
            out.insert(QString::fromStdString(it.key()), int(*number));
    }
    return out;
}

const Json *devotionalField(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A string or null; another type throws.
std::optional<QString> devotionalNullableString(const Json &object, const char *key)
{
    const Json *value = devotionalField(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        throw JsonError(std::string(key) + ": expected a string or null, got " + json::typeNameOf(*value));
    return json::toQString(*value);
}

Json devotionalIntObject(const QMap<QString, int> &map)
{
    Json out = Json::object();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out[it.key().toStdString()] = it.value();
    return out;
}

} // namespace

DevotionalStateRemote::DevotionalStateRemote(ClientSource client) : _client(std::move(client)) {}

BackendClient *DevotionalStateRemote::_signedInClient() const
{
    BackendClient *client = _client ? _client() : nullptr;
    return client && client->auth().currentSession() ? client : nullptr;
}

QString DevotionalStateRemote::signedInUserId() const
{
    BackendClient *client = _signedInClient();
    return client ? client->auth().currentUserId() : QString();
}

DevotionalRemoteState DevotionalStateRemote::_fromRow(const Json &row)
{
    json::requireObject(row, "user_devotional_state row");
    DevotionalRemoteState state;
    state.bankedDays = devotionalStringSet(devotionalField(row, "banked_days"));
    state.dayStepCounts = devotionalIntMap(devotionalField(row, "day_step_counts"));
    state.todayKey = devotionalNullableString(row, "today_key");
    state.todaySteps = devotionalStringSet(devotionalField(row, "today_steps"));
    if (const Json *profile = devotionalField(row, "profile"); profile && profile->is_object())
        state.profile = *profile;
    if (const Json *time = devotionalField(row, "profile_updated_at"); time && !time->is_null()) {
        const auto value = json::truncatedValue(*time);
        if (!value)
            throw JsonError("profile_updated_at: expected a number or null, got " + std::string(json::typeNameOf(*time)));
        state.profileUpdatedAt = *value;
    }
    if (const Json *plan = devotionalField(row, "reading_plan"); plan && plan->is_object()) {
        state.completed = devotionalIntMap(devotionalField(*plan, "completed"));
        state.activeBookId = devotionalNullableString(*plan, "activeBookId");
    }
    return state;
}

Json DevotionalStateRemote::_toRow(const DevotionalRemoteState &state, const QString &deviceId, const QDateTime &changedAt)
{
    Json row = Json::object();
    row["banked_days"] = state.bankedDays;
    row["day_step_counts"] = devotionalIntObject(state.dayStepCounts);
    row["today_key"] = state.todayKey ? Json(*state.todayKey) : Json();
    row["today_steps"] = state.todaySteps;
    row["profile"] = state.profileUpdatedAt >= 1 && state.profile ? *state.profile : Json();
    row["profile_updated_at"] = state.profileUpdatedAt;
    row["updated_at"] = toIso8601String(changedAt.toUTC());
    row["device_id"] = deviceId;
    Json plan = Json::object();
    plan["completed"] = devotionalIntObject(state.completed);
    plan["activeBookId"] = state.activeBookId ? Json(*state.activeBookId) : Json();
    row["reading_plan"] = std::move(plan);
    return row;
}

QCoro::Task<bool> DevotionalStateRemote::push(DevotionalRemoteState state, QString deviceId, QDateTime changedAt) const
{
    BackendClient *client = _signedInClient();
    if (!client)
        co_return true;
    const Json row = _toRow(state, deviceId, changedAt);
    // The one row comes back only when it was written.
    const Json written = co_await client->from(kDevotionalTable)
                             .upsert(row, kDevotionalConflict)
                             .asCurrentUser()
                             .select(QStringLiteral("user_id"))
                             .returning()
                             .execute();
    co_return !written.empty();
}

QCoro::Task<std::optional<DevotionalRemoteRow>> DevotionalStateRemote::pull() const
{
    BackendClient *client = _signedInClient();
    if (!client)
        co_return std::nullopt;
    const Json rows = co_await client->from(kDevotionalTable)
                          .select()
                          .eq(QStringLiteral("user_id"), client->auth().currentUserId())
                          .limit(1)
                          .execute();
    if (!rows.is_array() || rows.empty() || !rows[0].is_object())
        co_return std::nullopt;
    DevotionalRemoteRow pulled{_fromRow(rows[0]), std::nullopt};
    if (const Json *updated = devotionalField(rows[0], "updated_at"); updated && updated->is_string())
        pulled.updatedAt = parseIso8601(json::toQString(*updated));
    co_return pulled;
}

} // namespace lectorio
