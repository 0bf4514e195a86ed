#pragma once

// The server's record of what the signed-in user installed, one row of
// user_installed_library per item, so that a new device can offer it back.

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

struct InstalledLibraryItem {
    QString contentType; // "commentary", "letter", "hymn", "confession", "bible_audio"
    QString itemId;
    bool operator==(const InstalledLibraryItem &) const = default;
};

class LibrarySyncService final {
public:
    [[nodiscard]] static LibrarySyncService &instance();

    // A configured backend and a signed-in user.
    [[nodiscard]] bool _ready() const;

    // Upserts the user's row for the item; true when the row was written.
    // Does nothing when not ready; failures are swallowed.
    QCoro::Task<bool> recordInstall(QString contentType, QString itemId);
    // Deletes the user's row of that type and id; failures swallowed.
    QCoro::Task<> recordUninstall(QString contentType, QString itemId);
    // The user's rows; empty when not ready or on any failure.
    QCoro::Task<QList<InstalledLibraryItem>> fetchInstalled();

    // The two reports as the storages make them: started, not awaited.
    void reportInstall(const QString &contentType, const QString &itemId);
    void reportUninstall(const QString &contentType, const QString &itemId);

private:
    LibrarySyncService() = default;
};

} // namespace lectorio
