#include "journey_boot.h"
#include "journey_reader.h"
#include "journey_settings.h"

#include "features/ai_chat/application/ai_chat_message.h"
#include "features/ai_chat/presentation/widgets/ai_chat_input.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_bubble.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_list.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"
#include "features/ai_chat/presentation/widgets/desktop_assistant_panel.h"
#include "features/auth/presentation/screens/account_screen.h"
#include "features/auth/presentation/screens/sign_in_screen.h"
#include "features/auth/presentation/widgets/account_danger_zone.h"
#include "features/auth/presentation/widgets/account_identity_card.h"
#include "features/auth/presentation/widgets/account_legal_section.h"
#include "features/auth/presentation/widgets/auth_buttons.h"
#include "features/auth/presentation/widgets/guest_account_view.h"
#include "features/auth/presentation/widgets/no_account_server_note.h"
#include "features/auth/presentation/widgets/sign_in_footer.h"
#include "features/bible/presentation/screens/bible_screen_coachmark.h"
#include "features/bible/presentation/widgets/coachmark/bible_word_verse_coachmark.h"
#include "features/confessions/presentation/screens/confessions_screen.h"
#include "features/confessions/presentation/widgets/confession_offline_download_button.h"
#include "features/settings/presentation/widgets/settings_account_card.h"
#include "services/http/http_client.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_edge_http.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Notes every request the program makes.
struct RecordingNetwork {
    RecordingNetwork()
    {
        QObject::connect(&SupabaseEdgeHttp::client(), &HttpClient::requestStarted, &_scope,
                         [this](const QByteArray &method, const QUrl &url) {
                             requests << QString::fromLatin1(method) + QLatin1Char(' ') + url.toString();
                         });
    }
    QStringList requests;

private:
    QObject _scope;
};

bool showsNoServerNote(QWidget *root)
{
    for (NoAccountServerNote *note : root->findChildren<NoAccountServerNote *>())
        if (note->isVisible())
            return true;
    return false;
}

// The rail's account menu, then its entry `entry`; why not, or empty.
QString openFromAccountMenu(Journey &journey, const QString &entry)
{
    DesktopUtilityMenuButton *account = nullptr;
    if (!QTest::qWaitFor([&] {
            return journey.scaffold() && journey.scaffold()->rail() &&
                   (account = journey.scaffold()->rail()->accountButton()) && account->isVisible();
        }, 10000))
        return QStringLiteral("the rail shows no account menu");
    if (const QString why = clickDrawn(journey.window(), account); !why.isEmpty())
        return why;
    return clickMenuEntry(journey.window(), account->menu(), entry);
}

} // namespace

// A build with no account server: a first start through the welcome, the account page, the
// sign-in page, Settings and the assistant each say so, and nothing is sent to any host.
class NoServerJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saysSoAndSendsNothing()
    {
        auto network = std::make_unique<RecordingNetwork>();
        Journey journey(journeyDataPath(), JourneyBackend::none);
        QVERIFY(!SupabaseConfig::isConfigured());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        JOURNEY_CHECK(skipTheWelcomeOnWindow(window));
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("genesis"), 1, 1)), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(reader->coachmark().isShown(), 20000);
        QWidget *overlay = reader->coachmark().overlay();
        JOURNEY_CHECK(clickWindowAt(window.windowHandle(),
                                    overlay->mapTo(&window, reader->coachmark().overlay()->hole().center().toPoint()),
                                    overlay));
        QTRY_VERIFY(!reader->coachmark().isShown());
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);

        // The account page: no account forms, the reason instead.
        JOURNEY_CHECK(openFromAccountMenu(journey, QStringLiteral("Account")));
        AccountScreen *page = nullptr;
        QTRY_VERIFY((page = shownWidgetOf<AccountScreen>(window)) && page->guestView());
        QCOMPARE(page->guestView()->signInButton(), nullptr);
        QTRY_VERIFY(showsNoServerNote(page));
        // It sends the user to what the package installs, its manual page; it ships no README.
        QVERIFY2(SupabaseConfig::noServerNotice().contains(QStringLiteral("man lectorio")) &&
                     !SupabaseConfig::noServerNotice().contains(QStringLiteral("README")),
                 qPrintable(SupabaseConfig::noServerNotice()));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("account-no-server-1280x800.png")));

        // Settings' account card.
        JOURNEY_CHECK(openFromAccountMenu(journey, QStringLiteral("Settings")));
        SettingsAccountCard *card = nullptr;
        QTRY_VERIFY((card = shownWidgetOf<SettingsAccountCard>(window)));
        QCOMPARE(card->titleText(), QStringLiteral("Sync is off"));
        QCOMPARE(card->secondLine(), QStringLiteral("This copy has no account server set up"));

        // A question to the assistant gets the reason, not a connection failure.
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Assistant")));
        DesktopAssistantPanel *docked = nullptr;
        QTRY_VERIFY((docked = shownWidgetOf<DesktopAssistantPanel>(window)));
        AiChatPanel *panel = docked->panel();
        JOURNEY_CLICK(window, panel->input()->field());
        typeOnWindow(window, QStringLiteral("What must I confess?"));
        QTRY_VERIFY(panel->input()->canSend());
        JOURNEY_CLICK(window, panel->input()->sendButton());
        QTRY_VERIFY_WITH_TIMEOUT(!panel->messageList()->bubbles().isEmpty() &&
                                     panel->messageList()->bubbles().constLast()->message().content ==
                                         SupabaseConfig::noServerNotice(),
                                 20000);

        // A creed whose text only a server could give is shown as not to be had, and a press says why.
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Creeds")));
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<ConfessionsScreen>(window) && pagesSettledIn(window), 30000);
        const auto belgic = [&window]() -> ConfessionOfflineDownloadButton * {
            for (auto *button : window.findChildren<ConfessionOfflineDownloadButton *>(
                     QStringLiteral("ConfessionOffline:text:belgic-confession")))
                if (button->isVisible())
                    return button;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(belgic(), 30000);
        QCOMPARE(belgic()->tip(), QStringLiteral("No account server set up"));
        QCOMPARE(belgic()->iconName(), QStringLiteral("cloud_off"));
        JOURNEY_CLICK_FOUND(window, belgic);
        SnackBar *bar = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((bar = SnackBar::shownOver(&window)), 10000);
        QCOMPARE(
            bar->message(),
            QStringLiteral("This copy of Lectorio has no account server set up, so this text can't be downloaded."));
        QVERIFY(saveSettledShot(window, QStringLiteral("creeds-no-server-1280x800.png")));

        // The menu's "Sign In" page says the same and offers no form to fill.
        JOURNEY_CHECK(openFromAccountMenu(journey, QStringLiteral("Sign In")));
        SignInScreen *signIn = nullptr;
        QTRY_VERIFY((signIn = shownWidgetOf<SignInScreen>(window)));
        QTRY_VERIFY(showsNoServerNote(signIn));
        QVERIFY(!signIn->signInButton()->isVisible());
        // No account can be made either: only the way on as a guest.
        QVERIFY(!signIn->footer()->signUp()->isVisible());
        QVERIFY(signIn->footer()->continueAsGuest()->isVisible());
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(journey.saveScreen(QStringLiteral("no-server")));

        QVERIFY2(network->requests.isEmpty(), qPrintable(network->requests.join(QLatin1Char('\n'))));
    }
};

LECTORIO_JOURNEY_STAGE("no-server", NoServerJourney)
namespace {
const bool kNoServerJourney = registerJourney("no-server", {QStringLiteral("no-server")});
} // namespace

#include "no_server_journey_test.moc"
