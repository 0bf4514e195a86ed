#include "journey_boot.h"
#include "journey_reader.h"

#include "shared/widgets/sheets/action_tile.h"
#include "features/ai_chat/presentation/widgets/ai_chat_input.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"
#include "features/ai_chat/presentation/widgets/desktop_assistant_panel.h"
#include "shared/widgets/pills/verse_chip.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "features/bible/presentation/widgets/verse_landing_flash.h"
#include "screen_chat_kind.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_bubble.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_list.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sheet_header.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/ai_chat_turn.h"
#include "shared/app/app_services.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

VerseChip *shownVerseChip(QWidget &window, const QString &label)
{
    if (auto *panel = shownWidgetOf<DesktopAssistantPanel>(window))
        for (VerseChip *chip : panel->findChildren<VerseChip *>())
            if (chip->isVisible() && chip->label() == label)
                return chip;
    return nullptr;
}

ActionTile *shownActionTile(QWidget &window, const QString &label)
{
    for (ActionTile *tile : window.findChildren<ActionTile *>())
        if (tile->isVisible() && tile->label() == label)
            return tile;
    return nullptr;
}

// Past the first run, the assistant answering a question holding `match` with `reply`.
bool bootAnswering(Journey &journey, const QString &match, const QString &reply)
{
    local::registerScreenChatKind(journey.backend().server())->registerScreenChatReply(match, reply);
    return journey.boot()
           && QTest::qWaitFor([&journey] { return journey.scaffold() && journey.scaffold()->rail(); }, 30000);
}

// The panel the rail's Assistant entry docks, once it has slid all the way in; null when it does not.
DesktopAssistantPanel *dockedAssistant(Journey &journey)
{
    if (!journey.clickRailEntry(QStringLiteral("Assistant")).isEmpty())
        return nullptr;
    MainWindow &window = journey.window();
    DesktopAssistantPanel *docked = nullptr;
    const bool slidIn = QTest::qWaitFor([&] {
        return (docked = shownWidgetOf<DesktopAssistantPanel>(window))
               && docked->mapTo(&window, QPoint(docked->width(), 0)).x() == window.width();
    });
    return slidIn ? docked : nullptr;
}

} // namespace

// The docked assistant names a verse; its chip's "Open in Bible" opens the
// reader at that verse, marked by the landing flash, with the panel still docked.
class AssistantJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void citationOpensTheVerse()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(bootAnswering(journey, QStringLiteral("confess"),
                              QStringLiteral("Paul ties confession to belief of the heart in Romans 10:9.")));
        MainWindow &window = journey.window();
        // Away from the reader first, so that the verse opens it.
        const QString toStudies = journey.clickRailEntry(QStringLiteral("Studies"));
        QVERIFY2(toStudies.isEmpty(), qPrintable(toStudies));
        QTRY_VERIFY(journey.location().startsWith(QStringLiteral("/studies")));

        DesktopAssistantPanel *const docked = dockedAssistant(journey);
        QVERIFY(docked);
        AiChatPanel *panel = docked->panel();
        JOURNEY_CLICK(window, panel->input()->field());
        typeOnWindow(window, QStringLiteral("What must I confess?"));
        QTRY_VERIFY(panel->input()->canSend());
        JOURNEY_CLICK(window, panel->input()->sendButton());

        const QString verse = QStringLiteral("Romans 10:9");
        QTRY_VERIFY_WITH_TIMEOUT(shownVerseChip(window, verse), 20000);
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return shownVerseChip(window, verse); });
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return shownActionTile(window, QStringLiteral("Open in Bible")); });

        QTRY_VERIFY2_WITH_TIMEOUT(readerShowing(window, QStringLiteral("romans"), 10, 9), qPrintable(journey.location()),
                                  20000);
        QVERIFY2(journey.location().contains(QStringLiteral("verse=9")), qPrintable(journey.location()));
        BibleScreen *reader = readerShowing(window, QStringLiteral("romans"), 10, 9);
        // The cited verse carries the landing flash, and it plays.
        const VerseLandingFlashController *flash = reader->landingFlash().controller();
        QVERIFY(flash);
        QVERIFY2(flash->isFor(QStringLiteral("romans:10:9")), qPrintable(flash->target().value_or(QStringLiteral("none"))));
        QTRY_VERIFY(flash->opacity().value() > 0.0);
        // The docked panel is no sheet: it stays, with the conversation.
        QVERIFY(journey.scaffold()->desktopAssistantPanelVisible());
        QVERIFY(shownVerseChip(window, verse));
        QVERIFY(!shownActionTile(window, QStringLiteral("Open in Bible")));
        QVERIFY(saveSettledShot(window, QStringLiteral("assistant-citation-open-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("assistant")));
    }
};

// The assistant on the keyboard: opened, its question field holds the keys;
// Return asks, Escape puts the panel away, and its past chats close on Escape.
class AssistantKeysJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theAssistantAnswersTheKeyboard()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(bootAnswering(journey, QStringLiteral("grace"), QStringLiteral("Grace is God's favour freely given.")));
        MainWindow &window = journey.window();
        DesktopAssistantPanel *const docked = dockedAssistant(journey);
        QVERIFY(docked);
        AiChatPanel *panel = docked->panel();
        QTRY_VERIFY2(panel->input()->field()->hasFocus(),
                     qPrintable(window.focusWidget() ? window.focusWidget()->objectName() : QStringLiteral("nothing")));
        typeOnWindow(window, QStringLiteral("What is grace?"));
        QTRY_VERIFY(panel->input()->canSend());
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY(!panel->messageList()->bubbles().isEmpty());
        QCOMPARE(panel->messageList()->bubbles().first()->message().content, QStringLiteral("What is grace?"));
        QTRY_VERIFY_WITH_TIMEOUT(!panel->turn().busy(), 20000);
        QVERIFY(saveSettledShot(window, QStringLiteral("assistant-asked-by-keys-1280x800.png")));

        // With the server gone the next question says so, once: it was not reached.
        journey.backend().server().stop();
        typeOnWindow(window, QStringLiteral("Is grace free?"));
        pressKeyOnWindow(window, Qt::Key_Return);
        const AiChatConversationsStore &chats = window.services()->featureStore<AiChatConversationsStore>();
        QTRY_VERIFY_WITH_TIMEOUT(!panel->turn().busy() && chats.currentMessages().size() == 4, 20000);
        QCOMPARE(chats.currentMessages().last().content,
                 QStringLiteral("Couldn't reach the account server for the study assistant. Check your connection and try "
                                "again."));
        QVERIFY(saveSettledShot(window, QStringLiteral("assistant-server-not-reached-1280x800.png")));

        // Past chats: a dialog over the panel that Escape closes, leaving the panel.
        JOURNEY_CLICK(window, panel->header()->historyButton());
        QTRY_VERIFY(shownWidgetOf<BarrierDialog>(window));
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<BarrierDialog>(window));
        QVERIFY(journey.scaffold()->desktopAssistantPanelVisible());
        // The keys go back to the panel they came from.
        QTRY_VERIFY2(docked->isAncestorOf(window.focusWidget()),
                     window.focusWidget() ? window.focusWidget()->metaObject()->className() : "nothing has the keys");

        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY2(!journey.scaffold()->desktopAssistantPanelVisible(),
                     window.focusWidget() ? window.focusWidget()->metaObject()->className() : "nothing has the keys");
        QVERIFY(journey.saveScreen(QStringLiteral("assistant-keys")));
    }
};

LECTORIO_JOURNEY_STAGE("assistant", AssistantJourney)
LECTORIO_JOURNEY_STAGE("assistant-keys", AssistantKeysJourney)
namespace {
const bool kAssistantJourney = registerJourney("assistant", {QStringLiteral("assistant")});
const bool kAssistantKeysJourney = registerJourney("assistant-keys", {QStringLiteral("assistant-keys")});
}
#include "assistant_journey_test.moc"
