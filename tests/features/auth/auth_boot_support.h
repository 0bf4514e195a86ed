#pragma once

// What the auth and account screen tests over the real boot share.

#include "services/backend/backend_client.h"
#include "shared/state/auth_store.h"
#include "support/booted_backend.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class QWidget;

namespace lectorio {
class LectorioApp;
class MainWindow;
} // namespace lectorio

namespace lectorio::test {

inline const QString kAuthBootPassword = QStringLiteral("secret-pass");

// A visible kit text under root reads exactly `text`.
[[nodiscard]] bool showsKitText(QWidget &root, const QString &text);
[[nodiscard]] bool saveAuthScreen(QWidget &window, const QString &name);
// A client of the booted backend, outside the program.
[[nodiscard]] std::unique_ptr<BackendClient> outsideClient(BootedBackend &backend);
// Opens the rail's account menu and picks an entry; false when it has none.
[[nodiscard]] bool chooseFromAccountMenu(MainWindow &window, const QString &entry);
// A boot past onboarding into the desktop shell; the application root, or none.
[[nodiscard]] LectorioApp *bootPastOnboarding(MainWindow &window, const QTemporaryDir &data);
// The booted program's store, signing in through the stand-in browser as `email`.
AuthStore &browserSignInAs(MainWindow &window, BootedBackend &backend, const QString &email);
// A sign-in starts the asset-pack check; a walk waits for it so that the process
// does not end with its download suspended (a leak to the sanitizer).
void waitForSignInWork(MainWindow &window);

} // namespace lectorio::test
