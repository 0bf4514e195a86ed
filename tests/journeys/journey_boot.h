#pragma once

// A journey's program: the real boot on the journey's data folder, with the
// local backend serving the catalogues a new user meets, shown at 1280 × 800.
// Each journey runs in a process of its own, as the program would.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "journey_window.h"
#include "support/booted_rail.h"
#include "support/local_backend_env.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace lectorio {
class DesktopUtilityMenuButton;
}

namespace lectorio::test {

// Whether the journey's program has the local backend with the catalogues a new
// user meets, the local backend serving only the build's content folder (as
// `run.sh --local-backend` starts it), or no backend configured at all. `kept`
// is the local backend with the catalogues, its database and port kept in the
// journey's folder, so that a later stage (a restart) meets the same server.
enum class JourneyBackend { local, content, none, kept };

class Journey {
public:
    // A journey on the folder as it is: a new folder boots as a new installation.
    explicit Journey(const QString &dataPath, JourneyBackend backend = JourneyBackend::local);
    // A `kept` journey on `dataPath` whose server is the one kept in `serverFolder`: a
    // second device of the first folder's user.
    Journey(const QString &dataPath, const QString &serverFolder);
    // Marks the folder past the welcome and the reader's first-use coachmark.
    static void markPastFirstRun(const QString &dataPath);
    ~Journey();

    // Shows the window at that size and runs the boot; the application root, or none.
    LectorioApp *boot(QSize size = QSize(1280, 800));

    [[nodiscard]] MainWindow &window() { return *_window; }
    // Only for a journey with a local backend.
    [[nodiscard]] LocalBackendEnv &backend() { return *_backend; }
    [[nodiscard]] TabScaffold *scaffold() const;
    [[nodiscard]] QString location() const;

    // Signs a new account up on the journey's server and waits for its session; why not, or empty.
    // Its password is kSignUpPassword.
    [[nodiscard]] QString signUp(const QString &email);
    static const QString kSignUpPassword;
    // The rail's account button, once shown.
    [[nodiscard]] DesktopUtilityMenuButton *accountButton() const;
    // The account menu's "Sign In", the address and Return, the password and Return, as a user
    // types them; why that did not sign `email` in, or empty.
    [[nodiscard]] QString signInOnWindow(const QString &email, const QString &password);
    // Clicks the rail entry of that label where the rail draws it; why not, or empty.
    [[nodiscard]] QString clickRailEntry(const QString &label);
    // Saves the settled window as screens/journey-<name>-1280x800.png.
    [[nodiscard]] bool saveScreen(const QString &name);
    // A sign-in starts the asset-pack check and the pull of the user's
    // studies; whether both ended. Installed packs reload the pages that read
    // them, so a journey waits for them before it works on such a page, and
    // before it ends, so that the process does not end with one suspended.
    [[nodiscard]] bool signInWorkDone();

private:
    Journey(const QString &dataPath, JourneyBackend backend, const QString &serverFolder);

    QTemporaryDir _documents;
    // The content server's spoken recordings.
    QTemporaryDir _speech;
    std::unique_ptr<LocalBackendEnv> _backend;
    std::unique_ptr<MainWindow> _window;
    LectorioApp *_app = nullptr;
};

// The journey's folder marked past the first run and booted, its rail shown;
// none when the boot did not get there.
[[nodiscard]] std::unique_ptr<Journey> bootPastFirstRun(JourneyBackend backend = JourneyBackend::local);

// The first visible widget whose class is `className` (without namespace).
[[nodiscard]] QWidget *shownWidgetOfClass(QWidget &root, const char *className);

// A journey's steps, each a child process on one data folder, in order.
bool registerJourney(const char *name, QStringList stages);
[[nodiscard]] QList<std::pair<QString, QStringList>> registeredJourneys();
[[nodiscard]] QString journeyDataPath();
bool registerJourneyStage(const char *mode, std::function<std::unique_ptr<QObject>()> factory);

} // namespace lectorio::test

// Registers `Class` as the child mode `journey-<stage>`.
#define LECTORIO_JOURNEY_STAGE(stage, Class)                                                                      \
    namespace {                                                                                                    \
    const bool _journey_stage_##Class = ::lectorio::test::registerJourneyStage(                                    \
        "journey-" stage, [] { return std::unique_ptr<QObject>(new Class); });                                     \
    }
