#include "journey_boot.h"
#include "journey_reader.h"
#include "journey_settings.h"

#include "features/ai_chat/application/ai_chat_message.h"
#include "features/ai_chat/presentation/widgets/ai_chat_empty_state.h"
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
#include "features/confessions/presentation/widgets/confession_emblem_card.h"
#include "features/confessions/presentation/widgets/confession_offline_download_button.h"
#include "features/confessions/presentation/widgets/confessions_search_pill.h"
#include "features/confessions/presentation/widgets/confessions_search_view.h"
#include "shared/widgets/buttons/search_clear_button.h"
#include "features/onboarding/presentation/screens/welcome_screen.h"
#include "features/onboarding/presentation/widgets/library_setup_views.h"
#include "features/onboarding/presentation/widgets/welcome_button.h"
#include "features/onboarding/presentation/widgets/welcome_library_slide.h"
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

// The text of the no-server note shown under `root`, or empty.
QString noteTextIn(QWidget *root)
{
    for (NoAccountServerNote *note : root->findChildren<NoAccountServerNote *>())
        if (note->isVisible())
            return note->text();
    return {};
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
        // The welcome's library step says at once that nothing can be downloaded, and offers no kit.
        JOURNEY_CHECK(skipToTheLibraryOfferOnWindow(window));
        LibrarySetupOfferView *offer = shownWidgetOf<WelcomeScreen>(window)->librarySlide()->offer();
        QCOMPARE(offer->heading(), QStringLiteral("Nothing to download"));
        for (WelcomeButton *tier : offer->tierButtons())
            QVERIFY2(!tier->isVisible(), qPrintable(tier->text()));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("welcome-no-server-library-step-1280x800.png")));
        JOURNEY_CLICK(window, offer->skipButton());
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
        // It tells a reader what is off and what still works, in a reader's words: no build
        // variables, no manual page to go and read.
        const QString notice = noteTextIn(page);
        QVERIFY2(notice.contains(QStringLiteral("no account server set up")), qPrintable(notice));
        for (const QString &builderWord : {QStringLiteral("SUPABASE"), QStringLiteral("man lectorio"),
                                           QStringLiteral("manual"), QStringLiteral("README")})
            QVERIFY2(!notice.contains(builderWord, Qt::CaseInsensitive), qPrintable(notice));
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
        // It says it is off before any question, and offers no starter and no way to send one.
        QTRY_VERIFY(panel->messageList()->emptyState() && panel->messageList()->emptyState()->isVisible());
        QCOMPARE(panel->messageList()->emptyState()->notice(), SupabaseConfig::noServerNotice());
        QVERIFY(panel->messageList()->emptyState()->chips().isEmpty());
        JOURNEY_CLICK(window, panel->input()->field());
        typeOnWindow(window, QStringLiteral("What must I confess?"));
        QVERIFY(!panel->input()->canSend());
        QVERIFY(panel->messageList()->bubbles().isEmpty());
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("assistant-no-server-1280x800.png")));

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
        // A search says why the texts it could not search cannot be had, not to open one for them.
        ConfessionsScreen *creeds = shownWidgetOf<ConfessionsScreen>(window);
        QTRY_VERIFY_WITH_TIMEOUT(!SnackBar::shownOver(&window), 10000);
        QVERIFY(scrollIntoViewOnWindow(window, creeds->searchPill()->field()));
        JOURNEY_CLICK(window, creeds->searchPill()->field());
        typeOnWindow(window, QStringLiteral("creed"));
        QTRY_VERIFY_WITH_TIMEOUT(creeds->searchView() && !creeds->searchView()->unsearchedText().isEmpty()
                                     && pagesSettledIn(window),
                                 30000);
        const QString unsearched = creeds->searchView()->unsearchedText();
        QVERIFY2(unsearched.endsWith(QStringLiteral("This copy of Lectorio has no account server set up, so their texts "
                                                    "can't be downloaded.")),
                 qPrintable(unsearched));
        // No card offers a download that cannot be had.
        for (ConfessionEmblemCard *card : creeds->searchView()->cards())
            QVERIFY2(!card->offersDownload(), qPrintable(card->document().meta.id));
        JOURNEY_CLICK(window, creeds->searchPill()->clearButton());
        QTRY_VERIFY(creeds->discoverView());

        // The menu's "Sign In" page says the same and offers no form to fill.
        JOURNEY_CHECK(openFromAccountMenu(journey, QStringLiteral("Sign In")));
        SignInScreen *signIn = nullptr;
        QTRY_VERIFY((signIn = shownWidgetOf<SignInScreen>(window)));
        QTRY_VERIFY(showsNoServerNote(signIn));
        QCOMPARE(noteTextIn(signIn), notice);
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
