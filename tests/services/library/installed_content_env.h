#pragma once

// The program's backend, documents folder and preferences pointed at a local
// backend and temporary folders while it lives, with every content storage
// and catalogue emptied before and after.

#include "support/local_backend_env.h"
#include "support/temp_preferences.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace lectorio::test {

class InstalledContentEnv final {
public:
    // Signed in as a fresh user when `signedIn`.
    explicit InstalledContentEnv(bool signedIn = false);
    ~InstalledContentEnv();
    InstalledContentEnv(const InstalledContentEnv &) = delete;
    InstalledContentEnv &operator=(const InstalledContentEnv &) = delete;

    [[nodiscard]] local::LocalBackend &server() { return _backend.server(); }
    [[nodiscard]] PreferenceStore &preferences() { return device().preferences.store(); }
    [[nodiscard]] QString documents() const { return device().documents.path(); }
    [[nodiscard]] QString documentsPath(const QString &relative) const { return device().documents.filePath(relative); }

    // Leaves this installation for a new one of the same user: a fresh
    // preference store and documents folder, every service emptied, and the
    // user signed in again (when signed in before). The earlier folders stay
    // until the environment ends.
    void moveToNewDevice();

    // Puts an object in a public bucket and gives its address.
    QString publish(const QString &bucket, const QString &name, const QByteArray &bytes);
    [[nodiscard]] QString publicUrl(const QString &bucket, const QString &name);
    // The objects fetched from storage since the last call ("bucket/name").
    [[nodiscard]] QStringList takeReads() { return server().takePublicReads(); }
    // Requests that wrote or deleted rows of user_installed_library so far.
    [[nodiscard]] int libraryWrites() const { return _requests->libraryWrites; }
    // GET requests so far whose path ends with pathEnd.
    [[nodiscard]] int readsOf(const QString &pathEnd) const;
    // The signed-in user's rows of user_installed_library as "type/id".
    [[nodiscard]] QStringList libraryRows();

    // The program's backend client pointed at a closed loopback port (every
    // request refused) or back at this backend.
    void setReachable(bool reachable);

    // Files under the documents folder whose names mark an unfinished write.
    [[nodiscard]] QStringList leftovers() const;

    // A fixture file of tests/fixtures/catalog.
    [[nodiscard]] static QByteArray fixture(const QString &name);
    // A file under tests/fixtures ("hymns/psalter.json").
    [[nodiscard]] static QByteArray fixtureFile(const QString &relative);

private:
    struct Device {
        TempPreferences preferences;
        QTemporaryDir documents;
    };

    static void resetServices();
    void startServices();
    [[nodiscard]] const Device &device() const { return *_devices.back(); }
    [[nodiscard]] Device &device() { return *_devices.back(); }

    std::vector<std::unique_ptr<Device>> _devices;
    LocalBackendEnv _backend;
    bool _signedIn = false;
    struct Requests {
        int libraryWrites = 0;
        QStringList reads;
    };
    std::shared_ptr<Requests> _requests = std::make_shared<Requests>();
    QByteArray _previousUrl;
    QByteArray _previousDocuments;
};

// The environment's address replaced by the placeholder while it lives.
class UnconfiguredBackend final {
public:
    UnconfiguredBackend() : _previous(qgetenv("SUPABASE_URL")) { qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co"); }
    ~UnconfiguredBackend() { qputenv("SUPABASE_URL", _previous); }
    UnconfiguredBackend(const UnconfiguredBackend &) = delete;
    UnconfiguredBackend &operator=(const UnconfiguredBackend &) = delete;

private:
    QByteArray _previous;
};

} // namespace lectorio::test
