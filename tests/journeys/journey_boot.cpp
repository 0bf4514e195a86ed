/*
 * Registers test stages as child modes of the test program and gives each one a Journey, which
 * boots the real main window against a chosen backend and works it as a user would. A stage's
 * first argument becomes the shared data path before the stage object is made. The Journey
 * constructor then starts and seeds the server, puts its address in the environment and creates
 * the window, and boot() must succeed before the methods that work on the shell are of use.
 * Methods that return a QString give an empty one on success and otherwise the reason for the
 * failure.
 */
#include "journey_boot.h"

#include "features/reader_core/application/bible_coachmark_flag.h"
#include "content_folder.h"
#include "features/onboarding/kit_catalogue_fixture.h"
#include "local_backend.h"
#include "platform/preference_store.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "services/session/supabase_service.h"
#include "services/study/bible_study_store.h"
#include "shared/state/auth_store.h"
#include "shared/state/asset_pack_store.h"
#include "features/auth/presentation/screens/sign_in_screen.h"
#include "features/auth/presentation/widgets/auth_text_field.h"
#include "features/auth/presentation/widgets/email_password_section.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_window.h"
#include "support/program_idle.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace std::chrono_literals;

namespace lectorio::test {
namespace {

// Empty until a registered stage starts, which sets it from its first argument.
QString g_dataPath;

// The list lives inside the function so that it exists at the first call, even when a registration
// runs during static initialisation, where the order between source files is not fixed.
QList<std::pair<QString, QStringList>> &journeys()
{
    static QList<std::pair<QString, QStringList>> list;
    return list;
}

// The journey folder's own server: its database there, on the port the first stage took.
std::unique_ptr<LocalBackendEnv> keptBackend(const QString &dataPath)
{
    const QDir folder(dataPath);
    QFile portFile(folder.filePath(QStringLiteral("local-backend.port")));
    // Port 0 stands for "not chosen yet". A missing file leaves it so, and text that is not a
    // number also reads as 0.
    quint16 port = 0;
    if (portFile.open(QIODevice::ReadOnly))
        port = quint16(portFile.readAll().trimmed().toUInt());
    // A QFile that is still open cannot be opened again, so the read ends here before the write
    // below.
    portFile.close();
    local::LocalBackendOptions options;
    options.databasePath = folder.filePath(QStringLiteral("local-backend.sqlite"));
    auto backend = std::make_unique<LocalBackendEnv>(options, port);
    // Only a start without a stored port writes one. If the server took 54321, the file then holds
    // "54321" and the next stage asks for that same port, so the server's address survives the
    // restart.
    if (port == 0 && portFile.open(QIODevice::WriteOnly))
        portFile.write(QByteArray::number(backend->server().port()));
    return backend;
}

} // namespace

Journey::Journey(const QString &dataPath, JourneyBackend backend) : Journey(dataPath, backend, dataPath) {}

Journey::Journey(const QString &dataPath, const QString &serverFolder)
    : Journey(dataPath, JourneyBackend::kept, serverFolder)
{
}

// The order matters: the backend has to exist before its address can go into the environment, and
// the environment is complete before the window is made and boot() runs. `serverFolder` counts
// only for a kept backend.
Journey::Journey(const QString &dataPath, JourneyBackend backend, const QString &serverFolder)
{
    if (backend == JourneyBackend::kept) {
        _backend = keptBackend(serverFolder);
    } else if (backend != JourneyBackend::none) {
        _backend = std::make_unique<LocalBackendEnv>();
    }
    if (_backend) {
        // The content's own packs go over the sample ones, as on a hand-run server.
        local::seedSampleAssetPacks(_backend->server());
        if (backend == JourneyBackend::content)
            local::publishContentFolder(_backend->server(), qEnvironmentVariable("LECTORIO_CONTENT"),
                                        {qEnvironmentVariable("LECTORIO_ASSETS"), _speech.path()});
        else
            seedKitCatalogues(_backend->server());
        qputenv("SUPABASE_URL", _backend->config().url.toString().toUtf8());
        qputenv("SUPABASE_PUBLISHABLE_KEY", _backend->config().publishableKey.toUtf8());
    } else {
        // The placeholder address a build without a backend carries.
        qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
        qputenv("SUPABASE_PUBLISHABLE_KEY", "");
    }
    // This folder is temporary and goes with the Journey, so documents do not carry over to a
    // later stage as the data folder does.
    qputenv("LECTORIO_DOCUMENTS_DIR", _documents.path().toUtf8());
    prepareFreshBootedWindow(dataPath, ConnectionKind::wifi);
    _window = std::make_unique<MainWindow>();
}

void Journey::markPastFirstRun(const QString &dataPath)
{
    auto prefs = PreferenceStore::open(QDir(dataPath).filePath(QStringLiteral("preferences.sqlite")));
    prefs->setBool(QStringLiteral("intro_completed_v1"), true);
    prefs->setBool(BibleCoachmarkFlag::kKey, true);
}

Journey::~Journey()
{
    // A lookup a screen left under way ends before the program goes: cut off,
    // its suspended steps would stay behind, and the leak checker fails the stage.
    if (!waitUntilIdle(30000))
        qWarning("The journey ended with work still under way after 30 s.");
    // As the program's own end does.
    endSharedLoads();
    // The window goes while the backend is still alive, since members are destroyed only after
    // this body ends.
    _window.reset();
    releaseBootedWindow();
}

LectorioApp *Journey::boot(QSize size)
{
    // The backend client is made once per process, so a second boot would
    // still talk to the first journey's backend, not this one's.
    if (SupabaseService::instance().isInitialized()) {
        qWarning("A second boot in one process keeps the first backend: give the journey a stage of its own.");
        return nullptr;
    }
    _window->resize(size);
    _window->show();
    // Keys reach the window's focus only while it is the active window, as the user's is.
    _window->activateWindow();
    // A first run under the sanitizers takes longer than a later one.
    if (!QTest::qWaitForWindowActive(_window.get()) || !runWithin(_boot(QPointer<MainWindow>(_window.get())), 90s))
        return nullptr;
    // Stays null if the central widget is of another type, and the caller then sees a failed boot.
    _app = qobject_cast<LectorioApp *>(_window->centralWidget());
    return _app;
}

TabScaffold *Journey::scaffold() const { return shownWidgetOf<TabScaffold>(*_window); }

QString Journey::location() const { return _app ? _app->router().location() : QString(); }

bool Journey::signInWorkDone()
{
    const AssetPackStore &packs = _window->services()->assetPackStore();
    const BibleStudyStore &study = _window->services()->bibleStudyStore();
    return QTest::qWaitFor(
        [&] {
            // Not downloading is not enough, as that also holds before the first download begins.
            // A failed pack ends the wait too, so true does not mean that every pack is installed.
            return !packs.downloading() && (packs.complete() || !packs.failedIds().isEmpty()) && !study.isSyncing();
        },
        30000);
}

const QString Journey::kSignUpPassword = QStringLiteral("correct horse battery");

QString Journey::signUp(const QString &email)
{
    AuthStore &auth = _window->services()->authStore();
    const AuthResult result = runWithin(auth.signUp(email, kSignUpPassword), std::chrono::seconds(30));
    if (result.error)
        return QStringLiteral("signing up %1 failed: %2").arg(email, *result.error);
    // A sign-up without an error is not yet a session, so the session gets its own wait of up to
    // 20 s.
    if (!QTest::qWaitFor([&auth] { return auth.session().has_value(); }, 20000))
        return QStringLiteral("signing up %1 gave no session").arg(email);
    return {};
}

DesktopUtilityMenuButton *Journey::accountButton() const
{
    TabScaffold *shell = scaffold();
    return shell && shell->rail() ? shell->rail()->accountButton() : nullptr;
}

QString Journey::signInOnWindow(const QString &email, const QString &password)
{
    MainWindow &window = *_window;
    DesktopUtilityMenuButton *account = accountButton();
    if (!account)
        return QStringLiteral("no account button");
    QString why = clickDrawn(window, account);
    if (why.isEmpty())
        why = clickMenuEntry(window, account->menu(), QStringLiteral("Sign In"));
    if (!why.isEmpty())
        return why;
    SignInScreen *signIn = nullptr;
    // The lambda assigns `signIn` on each poll, so once the wait succeeds it points to the page
    // just found.
    if (!QTest::qWaitFor([&] { return (signIn = shownWidgetOf<SignInScreen>(window)) != nullptr; }, 10000))
        return QStringLiteral("the sign-in page did not open");
    QLineEdit *address = signIn->fields()->email()->edit();
    // When scrolling fails, the click is never tried and `why` is still empty, which tells the two
    // failures apart.
    if (!scrollIntoViewOnWindow(window, address) || !(why = clickDrawn(window, address)).isEmpty())
        return why.isEmpty() ? QStringLiteral("the address field cannot be shown") : why;
    if (!QTest::qWaitFor([&] { return address->hasFocus(); }, 5000))
        return QStringLiteral("the address field did not take the focus");
    typeOnWindow(window, email);
    pressKeyOnWindow(window, Qt::Key_Return);
    // Without this wait the password could be typed while the address field still has the focus.
    if (!QTest::qWaitFor([&] { return signIn->fields()->password()->edit()->hasFocus(); }, 5000))
        return QStringLiteral("Enter did not move on to the password");
    typeOnWindow(window, password);
    pressKeyOnWindow(window, Qt::Key_Return);
    AuthStore &auth = window.services()->authStore();
    // The address is compared as well, because a session alone could belong to another account.
    if (!QTest::qWaitFor([&] { return auth.session() && auth.email() == email; }, 20000))
        return QStringLiteral("not signed in as %1").arg(email);
    return {};
}

QString Journey::clickRailEntry(const QString &label)
{
    TabScaffold *shell = scaffold();
    if (!shell || !shell->rail())
        return QStringLiteral("no rail is shown");
    DesktopRailItem *assistant = shell->rail()->assistantItem();
    // The assistant's entry is matched by its own label first, and other labels go to the general
    // lookup.
    DesktopRailItem *item = assistant->item().label == label ? assistant : railItemLabelled(shell, label);
    if (!item)
        return QStringLiteral("the rail has no entry \"%1\"").arg(label);
    if (!scrollIntoViewOnWindow(*_window, item))
        return QStringLiteral("the rail cannot scroll \"%1\" into view").arg(label);
    return clickDrawn(*_window, item);
}

bool Journey::saveScreen(const QString &name)
{
    // The size is fixed text that fits boot()'s default, so "hymns" gives
    // journey-hymns-1280x800.png whatever size was asked for.
    return saveSettledShot(*_window, QStringLiteral("journey-%1-1280x800.png").arg(name));
}

std::unique_ptr<Journey> bootPastFirstRun(JourneyBackend backend)
{
    // The flags must be in the folder before the boot, or the welcome would come up instead of the
    // rail.
    Journey::markPastFirstRun(journeyDataPath());
    auto journey = std::make_unique<Journey>(journeyDataPath(), backend);
    if (!journey->boot()
        || !QTest::qWaitFor([&] { return journey->scaffold() && journey->scaffold()->rail(); }, 30000))
        return nullptr;
    return journey;
}

QWidget *shownWidgetOfClass(QWidget &root, const char *className)
{
    // Qt reports class names with their namespace, so "SignInScreen" is compared as
    // "lectorio::SignInScreen". The match is exact: a subclass with its own meta-object is not
    // found under its base's name.
    const QByteArray wanted = QByteArrayLiteral("lectorio::") + className;
    for (QWidget *widget : root.findChildren<QWidget *>())
        if (widget->isVisible() && wanted == widget->metaObject()->className())
            return widget;
    return nullptr;
}

bool registerJourney(const char *name, QStringList stages)
{
    // Entries keep the order of registration, and a repeated name is added again. The constant
    // true lets a call initialise a namespace-scope variable.
    journeys().append({QString::fromLatin1(name), std::move(stages)});
    return true;
}

QList<std::pair<QString, QStringList>> registeredJourneys() { return journeys(); }

QString journeyDataPath() { return g_dataPath; }

bool registerJourneyStage(const char *mode, std::function<std::unique_ptr<QObject>()> factory)
{
    // The name is copied into the lambda, which runs long after registration. The stage object is
    // also made only then, not during static initialisation.
    return registerChildMode(mode, [name = QString::fromLatin1(mode), factory](const QStringList &args) {
        // Set before the factory runs, so that a stage's constructor can already call
        // journeyDataPath(). A missing argument gives an empty path.
        g_dataPath = args.value(0);
        std::unique_ptr<QObject> stage = factory();
        // Qt Test gets just the name, in the program's place, so the data path is not taken for a
        // test option. The result is the number of failed tests, 0 when all passed.
        return QTest::qExec(stage.get(), QStringList{name});
    });
}

} // namespace lectorio::test
