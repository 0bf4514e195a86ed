/*
 * Holds one user's profile in memory and keeps it, with the time of its last change, under
 * preference keys of that user's namespace. initialize loads the profile and fills in missing
 * values; save and update record local edits; applyRemoteProfile settles the stored copy against
 * the account's. The change time decides which settings win, so it moves only for a user's edit or
 * when a later remote copy is taken over. The changed signal follows the write, so listeners find
 * the profile already stored.
 */
#include "services/devotional/progress/devotional_profile_store.h"

#include "services/devotional/progress/devotional_streak_codec.h"
#include "platform/preference_store.h"
#include "services/session/guest_value_merges.h"

#include <QPointer>

#include <utility>

namespace lectorio {
namespace {

const QString kProfileKey = QStringLiteral("devotional_profile");
const QString kProfileAtKey = QStringLiteral("devotional_profile_at");
const QString kFreeOrderAdoptedKey = QStringLiteral("devotional_free_order_default_v2");
// A guest's settings take the account's place at a sign-in only when changed later.
const GuestStampedValueRegistration kGuestProfileMerge(kProfileKey, kProfileAtKey);

// A preference stored as another kind reads as missing; other exceptions pass through.
template <typename Read> auto profileStoredValue(Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const PreferenceKindError &) {
        return std::nullopt;
    }
}

} // namespace

DevotionalProfileStore::DevotionalProfileStore(UserKeys keys, DevotionalClock clock, QObject *parent)
    : DevotionalProfileSyncStore(parent), _keys(std::move(keys)), _clock(std::move(clock))
{
}

DevotionalProfileStore &DevotionalProfileStore::instance()
{
    static DevotionalProfileStore store(UserKeys::session(), devotionalProcessClock());
    return store;
}

// Decoding is all or nothing: one known key of the wrong type gives the defaults for the whole
// profile.
DevotionalProfile DevotionalProfileStore::_decode(const std::optional<QString> &text) const
{
    if (!text || text->isEmpty())
        return DevotionalProfile::defaults();
    try {
        const Json value = json::parse(*text);
        if (value.is_object())
            return DevotionalProfile::fromJson(value);
    } catch (const JsonError &) {
    } catch (const nlohmann::json::exception &) {
    }
    return DevotionalProfile::defaults();
}

QCoro::Task<> DevotionalProfileStore::initialize()
{
    QPointer self(this);
    const PreferenceStore &prefs = _keys.preferences();
    // Fixed here until the next initialize. Later writes use this copy, so a change of user in
    // between doesn't send one user's profile to another's keys.
    _namespace = _keys.currentNamespace();
    _profile = _decode(devotionalStoredText(prefs, devotionalKeyIn(kProfileKey, _namespace)));
    _profileUpdatedAt =
        profileStoredValue([&] { return prefs.getInt(devotionalKeyIn(kProfileAtKey, _namespace)); }).value_or(0);
    _guestChangeAt = profileStoredValue([&] { return prefs.getInt(guestStampKey(kProfileAtKey, _namespace)); }).value_or(0);
    _loaded = true;
    // Written only when a date was filled in, so an ordinary start doesn't rewrite the profile.
    if (_backfillPlanStarts()) {
        co_await _persist();
        if (!self)
            co_return;
    }
    co_await _adoptFreeOrderDefault();
    if (self)
        Q_EMIT changed();
}

bool DevotionalProfileStore::_backfillPlanStarts()
{
    const DevotionalProfile filled = _profile.withReadingMode(_profile.readingMode, _clock().date());
    // withReadingMode may also take a salt; only the start dates are filled here.
    DevotionalProfile next = _profile;
    // Taking just the dates also keeps an unrecognised "readingMode" text, which withReadingMode
    // drops.
    next.weeklyPlanStart = filled.weeklyPlanStart;
    next.mcheynePlanStart = filled.mcheynePlanStart;
    if (next == _profile)
        return false;
    _profile = std::move(next);
    return true;
}

QCoro::Task<> DevotionalProfileStore::_adoptFreeOrderDefault()
{
    const QString flagKey = devotionalKeyIn(kFreeOrderAdoptedKey, _namespace);
    if (profileStoredValue([&] { return _keys.preferences().getBool(flagKey); }) == true)
        co_return;
    PreferenceBatch batch;
    // The flag and the changed profile go into one batch. Once the flag is stored, a user who
    // turns free order off again keeps that choice at later starts.
    batch.set(flagKey, true);
    if (!_profile.freeOrder) {
        _profile = _profile.copyWith({.freeOrder = true});
        // The old change time is written back unchanged: this switch is no user edit and must not
        // outrank a later copy from the account.
        batch.set(devotionalKeyIn(kProfileKey, _namespace), json::dump(_profile.toJson()))
            .set(devotionalKeyIn(kProfileAtKey, _namespace), _profileUpdatedAt);
    }
    co_await _keys.preferences().writeInBackground(std::move(batch));
}

QCoro::Task<> DevotionalProfileStore::_persist()
{
    PreferenceBatch batch;
    batch.set(devotionalKeyIn(kProfileKey, _namespace), json::dump(_profile.toJson()))
        .set(devotionalKeyIn(kProfileAtKey, _namespace), _profileUpdatedAt);
    co_await _keys.preferences().writeInBackground(std::move(batch));
}

QCoro::Task<> DevotionalProfileStore::save(DevotionalProfile profile)
{
    // Before the first load an equal profile is still written, because _profile then holds only
    // the built-in default.
    if (_loaded && profile == _profile)
        co_return;
    QPointer self(this);
    DevotionalProfile before = std::exchange(_profile, std::move(profile));
    const qint64 updatedBefore = _profileUpdatedAt;
    // A profile still marked as skipped keeps its old time, so saving it can't win over settings
    // the user chose elsewhere.
    if (!_profile.skipped)
        _profileUpdatedAt = _clock().toMSecsSinceEpoch();
    try {
        co_await _persist();
    } catch (...) {
        // A refused write leaves the profile as stored, so that the same save can be tried again.
        if (self) {
            _profile = std::move(before);
            _profileUpdatedAt = updatedBefore;
        }
        throw;
    }
    if (self)
        Q_EMIT changed();
}

QCoro::Task<> DevotionalProfileStore::update(std::function<DevotionalProfile(const DevotionalProfile &)> change)
{
    // An edit made through here makes the profile the user's own, which also lets save stamp it.
    DevotionalProfile next = change(_profile).copyWith({.skipped = false});
    co_await save(std::move(next));
}

QCoro::Task<bool> DevotionalProfileStore::applyRemoteProfile(DevotionalProfile remote, qint64 remoteUpdatedAt)
{
    QPointer self(this);
    // Only a strictly later remote wins. With local 100 and remote 200 the remote settings replace
    // the local ones; at 200 and 200 the local ones stay. Either way, unknown keys held by just
    // one side are kept.
    if (_profileUpdatedAt < remoteUpdatedAt) {
        remote.unknownJson = DevotionalProfile::mergeUnknownJson(_profile.unknownJson, remote.unknownJson);
        _profile = std::move(remote);
        // The remote's own time, not the current one, so that taking over a copy doesn't pass for
        // a newer edit.
        _profileUpdatedAt = remoteUpdatedAt;
    } else {
        DevotionalProfile candidate = _profile;
        candidate.unknownJson = DevotionalProfile::mergeUnknownJson(remote.unknownJson, _profile.unknownJson);
        // The remote added nothing: no write and no signal, so listeners aren't set off for
        // nothing.
        if (candidate == _profile)
            co_return false;
        _profile = std::move(candidate);
    }
    co_await _persist();
    if (self)
        Q_EMIT changed();
    co_return true;
}

QCoro::Task<bool> DevotionalProfileStore::applyRemoteProfile(std::optional<Json> remote, qint64 remoteUpdatedAt)
{
    // The guest's change brought in at a sign-in meets the account's copy
    // once: taken before any wait, so that a pull running beside this one
    // finds it gone.
    const qint64 guestAt = std::exchange(_guestChangeAt, 0);
    std::optional<DevotionalProfile> parsed;
    bool oneReplacedTheOther = false;
    if (remote) {
        parsed = DevotionalProfile::fromJson(*remote);
        DevotionalProfile settings = *parsed;
        // Unknown keys are made equal first, since they are merged and not replaced; only a
        // difference in the settings counts.
        settings.unknownJson = _profile.unknownJson;
        // guestAt must equal the profile's time, meaning the guest's change is still the latest
        // one here. With both at 100, a dated remote that differs reports true, whichever side is
        // later.
        oneReplacedTheOther =
            guestAt > 0 && guestAt == _profileUpdatedAt && remoteUpdatedAt > 0 && settings != _profile;
    }
    // The stored stamp goes too, or the next initialize would load it and the comparison would run
    // again.
    if (guestAt != 0)
        co_await _keys.preferences().writeInBackground(
            PreferenceBatch().remove(guestStampKey(kProfileAtKey, _namespace)));
    if (parsed)
        co_await applyRemoteProfile(std::move(*parsed), remoteUpdatedAt);
    co_return oneReplacedTheOther;
}

} // namespace lectorio
