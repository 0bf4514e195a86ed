#pragma once

#include "services/session/user_keys.h"

#include <QObject>
#include <QStringList>

#include <optional>

namespace lectorio {

// A most-recent-first list of ids kept under a per-user key as a JSON array
// of strings. The list belongs to the namespace it was loaded for: after a
// change of user it is read again before it is shown or written.
class RecentIdsStore : public QObject {
    Q_OBJECT
public:
    struct Rules {
        QString baseKey;
        int capacity = 0;
        // Recording the id that is already first writes and notifies nothing.
        bool keepWhenFirst = false;
        // initialize reads only the first time (per namespace).
        bool loadOnce = false;
    };

    RecentIdsStore(Rules rules, UserKeys keys, QObject *parent = nullptr);

    // The list of the current user, newest first.
    [[nodiscard]] QStringList ids();
    [[nodiscard]] bool isLoaded() const { return _loaded; }

    void initialize();
    // Forgets the loaded list and reads the current user's again.
    void reload();
    // Moves the id to the front. A write failure throws PreferenceError and
    // leaves the list as it was.
    void record(const QString &id);

    // Never fails: anything but an array reads as empty, non-strings are dropped.
    [[nodiscard]] static QStringList _decode(const std::optional<QString> &text);

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] bool loadedForCurrentUser() const;
    void read();

    const Rules _rules;
    const UserKeys _keys;
    QStringList _ids;
    bool _loaded = false;
    QString _namespace;
};

} // namespace lectorio
