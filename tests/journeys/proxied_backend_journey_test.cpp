#include "journey_boot.h"
#include "journey_reader.h"
#include "journey_tagged_text.h"

#include "features/auth/presentation/screens/sign_in_screen.h"
#include "features/auth/presentation/widgets/auth_text_field.h"
#include "features/auth/presentation/widgets/email_password_section.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_buttons.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_panel.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/verse_mark_picker.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "services/study/bible_study_store.h"
#include "services/http/forwarding_proxy.h"
#include "shared/app/app_services.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/fixture_assets.h"
#include "support/scoped_env.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kEmail = QStringLiteral("proxied@example.org");

QString requestsOf(const ForwardingProxy &proxy) { return proxy.requests().join(QLatin1Char('\n')); }

// How many uploads to the server's table the proxy forwarded.
qsizetype uploadsTo(const ForwardingProxy &proxy, const QString &table)
{
    const QString path = QStringLiteral("/rest/v1/") + table;
    return std::ranges::count_if(proxy.requests(), [&](const QString &line) {
        return line.startsWith(QStringLiteral("POST ")) && line.contains(path);
    });
}

// The ids of the user's live reader marks the server holds for the chapter.
QStringList serverMarkIds(local::LocalBackend &server, const QString &userId, const QString &book, int chapter)
{
    QStringList ids;
    for (const local::SqlRow &row : server.database().query(
             QStringLiteral("SELECT id FROM user_markups WHERE user_id = ? AND book_id = ? AND chapter = ? "
                            "AND deleted_at IS NULL"),
             {userId, book, qint64(chapter)}))
        ids.append(std::get<QString>(row.front()));
    return ids;
}

} // namespace

// A network that reaches the server only through a proxy, as the environment
// names it: the tagged text's download, the sign-in typed on its page and the
// sync it starts each go through the proxy, and so does a mark's upload.
class ProxiedBackendJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void downloadSignInAndSyncGoThroughTheProxy()
    {
        // A build that does not ship the tagged text: the Interlinear offers it from the server.
        const FixtureAssets withoutTaggedText({QStringLiteral("tagged_text")});
        ForwardingProxy proxy;
        const ScopedEnv http("http_proxy", proxy.address().toLatin1());
        const ScopedEnv https("https_proxy", proxy.address().toLatin1());
        const ScopedEnv none("no_proxy", {});
        const ScopedEnv noneUpper("NO_PROXY", {});
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath(), JourneyBackend::content);
        const auto made = journey.backend().signedUpClient(kEmail);
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        AuthStore &auth = window.services()->authStore();

        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        // The tagged text, downloaded from a verse's Interlinear tab before any sign-in.
        OriginalTextPanel *panel = nullptr;
        JOURNEY_DOWNLOAD_TAGGED_TEXT(journey, panel);
        QCOMPARE(panel->alignment()->original.size(), 7);
        QVERIFY2(proxy.requestsContaining(QStringLiteral("tagged")) >= 1, qPrintable(requestsOf(proxy)));
        QVERIFY(saveSettledShot(window, QStringLiteral("proxied-interlinear-genesis-1-1-1280x800.png")));

        // The rail's account menu, "Sign In", the address and password typed.
        DesktopUtilityMenuButton *account = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((account = journey.scaffold()->rail()->accountButton()), 30000);
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Sign In"));
        SignInScreen *signIn = nullptr;
        QTRY_VERIFY((signIn = shownWidgetOf<SignInScreen>(window)));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(scrollIntoViewOnWindow(window, signIn->fields()->email()->edit()));
        JOURNEY_CLICK(window, signIn->fields()->email()->edit());
        QTRY_VERIFY(signIn->fields()->email()->edit()->hasFocus());
        typeOnWindow(window, kEmail);
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY(signIn->fields()->password()->edit()->hasFocus());
        typeOnWindow(window, LocalBackendEnv::kPassword);
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(auth.session(), 20000);
        QVERIFY(journey.signInWorkDone());
        QVERIFY(journey.saveScreen(QStringLiteral("proxied-backend")));
        QVERIFY2(proxy.requestsContaining(QStringLiteral("/auth/v1/token")) >= 1, qPrintable(requestsOf(proxy)));
        // The pull of the user's studies the sign-in starts.
        QVERIFY2(proxy.requestsContaining(QStringLiteral("/rest/v1/")) >= 1, qPrintable(requestsOf(proxy)));

        // Genesis 1:1 marked from its sheet's "Mark", in the style the picker starts on.
        const QString userId = made->auth().currentUserId();
        QVERIFY(!userId.isEmpty());
        QCOMPARE(serverMarkIds(journey.backend().server(), userId, QStringLiteral("genesis"), 1), QStringList());
        const qsizetype uploadsBefore = uploadsTo(proxy, QStringLiteral("user_markups"));
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Bible")));
        JOURNEY_CHECK(markVerseFromItsSheet(window, QStringLiteral("genesis"), 1, 1, QStringLiteral("beginning")));
        BibleStudyStore &study = window.services()->bibleStudyStore();
        QTRY_COMPARE_WITH_TIMEOUT(study.getReaderMarksForChapter(QStringLiteral("genesis"), 1).size(), 1, 10000);
        const QString markId = study.getReaderMarksForChapter(QStringLiteral("genesis"), 1).constFirst().id;
        // The sync uploads it through the proxy, and the server keeps its row.
        QTRY_COMPARE_WITH_TIMEOUT(serverMarkIds(journey.backend().server(), userId, QStringLiteral("genesis"), 1),
                                  QStringList{markId}, 30000);
        QVERIFY2(uploadsTo(proxy, QStringLiteral("user_markups")) > uploadsBefore,
                 qPrintable(proxy.requests().filter(QStringLiteral("user_markups")).join(QLatin1Char('\n'))));
        QVERIFY(journey.saveScreen(QStringLiteral("proxied-backend-mark")));
    }
};

LECTORIO_JOURNEY_STAGE("proxied-backend", ProxiedBackendJourney)
namespace {
const bool kProxiedBackendJourney = registerJourney("proxied-backend", {QStringLiteral("proxied-backend")});
}

#include "proxied_backend_journey_test.moc"
