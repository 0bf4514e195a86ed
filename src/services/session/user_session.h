#pragma once

// The per-user key namespace: "user_1" while signed out, "user_" + the
// backend user id while a user is signed in.

#include "models/study/topic.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// What a sign-in's merge of a guest's data kept for the user to be told of.
struct GuestMergeOutcome final {
    // Values that could not be read, kept aside as they were.
    int unreadableValues = 0;
    // Settings changed on both sides, where the account's later ones replaced the guest's.
    int replacedSettings = 0;
    QList<KeptTopic> keptTopics;
};

class UserSession final {
public:
    UserSession() = delete;

    [[nodiscard]] static QString currentNamespace();
    // base + "_" + the current namespace.
    [[nodiscard]] static QString key(const QString &base);
    // None or empty returns to the signed-out namespace.
    static void setFromSupabaseUserId(const std::optional<QString> &userId);

    // Once per installation: moves the old unscoped keys into the current
    // namespace. Where the namespaced key holds records already, the two are
    // merged by record id (the namespaced record wins); an old value that
    // cannot be merged is kept under a backup key with a "[boot] " warning.
    static QCoro::Task<> migrateLegacyDataToAdminUser();
    // At each sign-in: moves the guest's (signed-out) keys into `ns`, never
    // overwriting a value already there. Where both hold a value, a kind that
    // registered a merge (guest_value_merges.h) merges them by its own rule;
    // otherwise the guest's records the user lacks are added. A guest value
    // that cannot be merged stays the guest's. A value of a merged kind that
    // cannot be read is kept aside as it was, logged, and counted in the
    // result, and the readable side takes the user's key; a topic changed on
    // both sides keeps the later change and the other beside it, also told in
    // the result. Nothing for "user_1".
    static QCoro::Task<GuestMergeOutcome> migrateAdminNamespaceTo(QString ns);
};

} // namespace lectorio
