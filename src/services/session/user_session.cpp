#include "services/session/user_session.h"

#include "platform/preference_store.h"
#include "services/session/guest_value_merges.h"
#include "services/session/legacy_key_merge.h"

#include <QDebug>

#include <array>

namespace lectorio {
namespace {

const QString kSignedOutNamespace = QStringLiteral("user_1");
const QString kSignedOutSuffix = QStringLiteral("_user_1");
const QString kLegacyMigratedKey = QStringLiteral("multi_user_migrated_v1");

// The single-user layout's keys, in the order they are moved.
constexpr std::array<const char *, 13> kLegacyKeys = {
    "bible_topics",
    "bible_references",
    "bible_notes",
    "bible_markups",
    "bible_passage_topics",
    "bible_verse_notes",
    "bible_verse_note_appearances",
    "bible_topics_deleted",
    "personal_letter_refs_v1",
    "personal_hymn_refs_v1",
    "reading_progress",
    "confession_reader.bookmarks",
    "confession_reader.recent",
};

QString g_namespace = kSignedOutNamespace;

struct MergedValue {
    PreferenceValue value;
    QList<KeptTopic> keptTopics;
};

// The user's value with the guest's merged in: by the kind's own rule where
// it registered one, else by record id; none where they cannot be merged.
std::optional<MergedValue> mergedGuestValue(const QString &base, const PreferenceValue &guest, const PreferenceValue &user)
{
    if (const GuestValueMerge *merge = guestValueMergeFor(base)) {
        const QString *guestText = std::get_if<QString>(&guest);
        const QString *userText = std::get_if<QString>(&user);
        if (!guestText || !userText)
            return std::nullopt;
        std::optional<GuestMerged> merged = (*merge)(*guestText, *userText);
        if (!merged)
            return std::nullopt;
        return MergedValue{std::move(merged->value), std::move(merged->keptTopics)};
    }
    const LegacyValueShape shape = legacyValueShape(base);
    if (shape == LegacyValueShape::SingleRecord)
        return std::nullopt;
    std::optional<PreferenceValue> merged = mergeLegacyValue(shape, guest, user).merged;
    if (!merged)
        return std::nullopt;
    return MergedValue{std::move(*merged), {}};
}

bool holdsNothing(const PreferenceValue &value)
{
    const QString *text = std::get_if<QString>(&value);
    return text && text->trimmed().isEmpty();
}

// Whether a value reads as its kind's stored form: one that cannot even be merged with itself does not.
bool readsAs(const QString &base, const PreferenceValue &value) { return mergedGuestValue(base, value, value).has_value(); }

// The sides of a merge that failed because their stored value is damaged. A
// kind merged by its own rule reads both; one merged by record id is known to
// be damaged only where the other side reads, else it is a kind of one value.
struct UnreadableSides {
    bool guest = false;
    bool user = false;
};

UnreadableSides unreadableSides(const QString &base, const PreferenceValue &guest, const PreferenceValue &user)
{
    const UnreadableSides sides{!readsAs(base, guest), !readsAs(base, user)};
    if (guestValueMergeFor(base) || sides.guest != sides.user)
        return sides;
    return {};
}

// The first key of `stem`'s series in `ns` that is free or already holds the value, so nothing kept aside is overwritten.
QString keyAside(const PreferenceStore &store, const QString &stem, const QString &ns, const PreferenceValue &value)
{
    for (int n = 1;; ++n) {
        const QString candidate = (n == 1 ? stem : stem + QLatin1Char('_') + QString::number(n)) + QLatin1Char('_') + ns;
        const auto held = store.get(candidate);
        if (!held || *held == value)
            return candidate;
    }
}

// Moves a guest's key `from` (of `base`) to the user's `to`. Where the user
// holds a value too, the guest's records the user lack are added (the
// user's win on an equal id); a guest's value that holds no records to merge,
// or only one, stays the guest's, so neither side loses anything. The guest's
// pending deletions are not carried. A damaged
// value is kept aside as it was, in the user's namespace, and the readable
// one takes the user's key. What was kept is added to `outcome`.
void moveGuestKey(PreferenceStore &store, const QString &base, const QString &from, const QString &ns,
                  GuestMergeOutcome &outcome)
{
    const QString to = base + QLatin1Char('_') + ns;
    const auto guest = store.get(from);
    if (!guest)
        return;
    const auto user = store.get(to);
    PreferenceBatch batch;
    if (holdsNothing(*guest) || holdsPendingDeletions(base)) {
        // Nothing to keep.
    } else if (!user || holdsNothing(*user)) {
        batch.set(to, *guest);
    } else if (*user != *guest) {
        const std::optional<MergedValue> merged = mergedGuestValue(base, *guest, *user);
        if (merged) {
            if (merged->value != *user)
                batch.set(to, merged->value);
            outcome.keptTopics += merged->keptTopics;
        } else {
            const UnreadableSides damaged = unreadableSides(base, *guest, *user);
            if (!damaged.guest && !damaged.user)
                return;
            if (damaged.guest) {
                const QString aside = keyAside(store, base + QStringLiteral("_guest_unreadable"), ns, *guest);
                batch.set(aside, *guest);
                qWarning().noquote() << QStringLiteral("[session] the guest's %1 could not be read, so it was not merged "
                                                       "into the account's; it is kept as it was under %2")
                                            .arg(base, aside);
            } else {
                const QString aside = keyAside(store, base + QStringLiteral("_unreadable"), ns, *user);
                batch.set(aside, *user);
                batch.set(to, *guest);
                qWarning().noquote() << QStringLiteral("[session] this account's %1 on the device could not be read; it is "
                                                       "kept as it was under %2, and the guest's takes its place")
                                            .arg(base, aside);
            }
            ++outcome.unreadableValues;
        }
    }
    batch.remove(from);
    store.write(batch);
}

// The time stored under `key` of a value's last change; 0 (never changed) when absent or not a time.
qint64 changeTimeAt(const PreferenceStore &store, const QString &key)
{
    const auto held = store.get(key);
    const qint64 *at = held ? std::get_if<qint64>(&*held) : nullptr;
    return at ? *at : 0;
}

// Moves a guest's value kept with the time of its last change (of `base`,
// its time under `stampBase`): the guest's takes the user's place only where
// the user holds none or changed theirs earlier. The time of a guest's change
// that took the place is kept under `guestStampKey` until the account's copy is
// read, so that the pull can tell the user when one of the two replaced the other.
void moveGuestStampedValue(PreferenceStore &store, const QString &base, const QString &stampBase, const QString &ns,
                           GuestMergeOutcome &outcome)
{
    const QString from = base + kSignedOutSuffix;
    const QString stampFrom = stampBase + kSignedOutSuffix;
    const auto guest = store.get(from);
    if (!guest)
        return;
    const QString to = base + QLatin1Char('_') + ns;
    const QString stampTo = stampBase + QLatin1Char('_') + ns;
    const QString guestStampTo = guestStampKey(stampBase, ns);
    const qint64 guestAt = changeTimeAt(store, stampFrom);
    const qint64 userAt = changeTimeAt(store, stampTo);
    PreferenceBatch batch;
    const bool userHolds = store.get(to).has_value();
    if (!userHolds || guestAt > userAt) {
        batch.set(to, *guest);
        if (const auto stamp = store.get(stampFrom))
            batch.set(stampTo, *stamp);
        else
            batch.remove(stampTo);
        if (guestAt > 0)
            batch.set(guestStampTo, guestAt);
        else
            batch.remove(guestStampTo);
        if (userHolds)
            qInfo().noquote() << QStringLiteral("[session] the guest's %1, changed later, takes the place of the account's").arg(base);
    } else if (*guest != *store.get(to)) {
        qInfo().noquote() << QStringLiteral("[session] the account's %1, changed later, stays; the guest's goes").arg(base);
        if (guestAt > 0)
            ++outcome.replacedSettings;
    }
    batch.remove(from).remove(stampFrom);
    store.write(batch);
}

// Where an old value that could not be merged is kept: the first key of the
// series that is free or already holds it, so no backup is overwritten.
QString legacyBackupKey(const PreferenceStore &store, const QString &base, const PreferenceValue &value)
{
    // Inside the namespace, so that it moves with the user's other keys.
    const QString stem = base + QStringLiteral("_legacy_unreadable");
    for (int n = 1;; ++n) {
        const QString candidate = UserSession::key(n == 1 ? stem : stem + QLatin1Char('_') + QString::number(n));
        const auto held = store.get(candidate);
        if (!held || *held == value)
            return candidate;
    }
}

// Moves an old key into the namespace. When both hold records they are
// merged, and the merged value is written in the same batch that removes the
// old key; an old value that cannot be merged is kept under a backup key.
void moveLegacyKey(PreferenceStore &store, const QString &from, const QString &to)
{
    const auto old = store.get(from);
    if (!old)
        return;
    const auto current = store.get(to);
    PreferenceBatch batch;
    if (!current) {
        batch.set(to, *old);
    } else {
        const LegacyMerge merge = mergeLegacyValue(legacyValueShape(from), *old, *current);
        if (merge.merged) {
            if (*merge.merged != *current)
                batch.set(to, *merge.merged);
        } else {
            const QString backup = legacyBackupKey(store, from, *old);
            batch.set(backup, *old);
            qWarning().noquote() << QStringLiteral("[boot] legacy data: %1 could not be merged into %2 (%3); the old value is kept under %4")
                                        .arg(from, to, merge.unreadable, backup);
        }
    }
    batch.remove(from);
    store.write(batch);
}

} // namespace

QString UserSession::currentNamespace() { return g_namespace; }

QString UserSession::key(const QString &base) { return base + QLatin1Char('_') + g_namespace; }

void UserSession::setFromSupabaseUserId(const std::optional<QString> &userId)
{
    g_namespace = userId && !userId->isEmpty() ? QStringLiteral("user_") + *userId : kSignedOutNamespace;
}

QCoro::Task<> UserSession::migrateLegacyDataToAdminUser()
{
    PreferenceStore &store = PreferenceStore::instance();
    if (store.getBool(kLegacyMigratedKey).value_or(false))
        co_return;
    for (const char *legacy : kLegacyKeys) {
        const QString from = QString::fromLatin1(legacy);
        moveLegacyKey(store, from, key(from));
    }
    store.setBool(kLegacyMigratedKey, true);
}

QCoro::Task<GuestMergeOutcome> UserSession::migrateAdminNamespaceTo(QString ns)
{
    GuestMergeOutcome outcome;
    if (ns == kSignedOutNamespace)
        co_return outcome;
    PreferenceStore &store = PreferenceStore::instance();
    for (const QString &from : store.keys()) {
        if (!from.endsWith(kSignedOutSuffix))
            continue;
        const QString base = from.chopped(kSignedOutSuffix.size());
        if (isGuestValueStamp(base))
            continue;
        if (const std::optional<QString> stampBase = guestValueStampFor(base))
            moveGuestStampedValue(store, base, *stampBase, ns, outcome);
        else
            moveGuestKey(store, base, from, ns, outcome);
    }
    co_return outcome;
}

} // namespace lectorio
