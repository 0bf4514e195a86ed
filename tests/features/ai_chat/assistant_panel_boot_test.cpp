// The study assistant from the real boot over the local backend: the rail's
// "Assistant" docks the panel on the desktop, a question streams into its
// reply, a failure ends as an error card, local matches show while typing,
// and the launcher orb opens the sheet in a narrow window. Screenshots of each.

#include "assistant_rig.h"

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/ai_chat/application/ai_chat_sheet_open_flag.h"
#include "features/ai_chat/application/ai_chat_turn.h"
#include "features/ai_chat/presentation/widgets/ai_chat_empty_state.h"
#include "features/ai_chat/presentation/widgets/ai_chat_error_card.h"
#include "features/ai_chat/presentation/widgets/ai_chat_input.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_bubble.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_list.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sheet.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sheet_header.h"
#include "features/ai_chat/presentation/widgets/ai_chat_streaming_bubble.h"
#include "features/ai_chat/presentation/widgets/ai_chat_suggestions.h"
#include "features/ai_chat/presentation/widgets/ai_chat_tool_status_line.h"
#include "features/ai_chat/presentation/widgets/ai_chat_verse_chips.h"
#include "features/ai_chat/presentation/widgets/assistant_launcher_orb.h"
#include "features/ai_chat/presentation/widgets/assistant_orb_layer.h"
#include "features/ai_chat/presentation/widgets/desktop_assistant_panel.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/verse_sheet/application/verse_assistant_request.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_assistant_sheet.h"
#include "screen_chat_kind.h"
#include "services/bible/bible_json_service.h"
#include "services/session/supabase_service.h"
#include "shared/navigation/page_stack.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/sheets/ai_chat_sheet_hook.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/scoped_env.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// One reply that exercises a heading, bold, italics, bullets and two verse references, followed
// directly by a resources block with no line break before the tag.
const QString kGraceReply = QStringLiteral(
    "## Grace in Scripture\n\nGrace is God\u2019s **unmerited favour** toward sinners. Paul says we are saved *by grace "
    "through faith* (Ephesians 2:8), and John 3:16 shows its source in the Father\u2019s love.\n\n- It is free\n- It is "
    "sovereign\n- It is effectual[[RESOURCES]][{\"label\":\"Sermons\",\"url\":\"https://www.ccel.org/x\"}][[/RESOURCES]]");

// Each reply is registered under a word that the questions further down contain: "What is grace?"
// gets the full reply, "Explain Psalm 23" the 503 failure and "Trace the covenant" the stalled
// stream. Changing a question's wording can therefore change which reply it gets.
void prepareAssistantReplies(local::ScreenChatReplies &replies)
{
    replies.registerScreenChatReply(QStringLiteral("grace"), kGraceReply);
    local::ScreenChatReplyOptions failing;
    failing.status = 503;
    replies.registerScreenChatReply(QStringLiteral("psalm"), QStringLiteral("Model overloaded"), failing);
    local::ScreenChatReplyOptions stalling;
    // The stall keeps the reply unfinished, so the checks on the live row have a steady state to
    // look at. Its text ends in an opening CONFESSIONS tag without a closing one, which is what
    // makes the bubble show its loading sections.
    stalling.stall = true;
    stalling.tools = Json::array({Json{{"label", "Searching confessions"}, {"phase", "start"}}});
    replies.registerScreenChatReply(QStringLiteral("covenant"),
                                    QStringLiteral("The covenant of grace runs from Genesis 3:15 to the new covenant "
                                                   "of Jeremiah 31, fulfilled in Christ.[[CONFESSIONS]]"),
                                    stalling);
}

// The prepared replies, a data folder past onboarding and the reader's coachmark.
void prepareAssistantBoot(BootedBackend &backend, const QTemporaryDir &data)
{
    // The replies are registered on the backend's server before the window boots, so the first
    // question asked already finds them.
    prepareAssistantReplies(*local::registerScreenChatKind(backend.server()));
    prepareBootedWindow(data, ConnectionKind::wifi);
    PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")))->setBool(BibleCoachmarkFlag::kKey, true);
}

// Returns the panel only when its right edge is flush with its parent's, and null otherwise, so a
// QTRY_VERIFY on it waits for the panel to reach its place. In a parent 1280 wide, a panel 380
// wide counts as docked at x = 900 and not at 901.
DesktopAssistantPanel *dockedPanel(QWidget &window)
{
    DesktopAssistantPanel *panel = shownWidgetOf<DesktopAssistantPanel>(window);
    return panel && panel->geometry().right() <= panel->parentWidget()->width() && panel->x() + panel->width()
                                                                                       == panel->parentWidget()->width()
               ? panel
               : nullptr;
}

// Goes through the input field and the send button, as a user would, so the send control has to be
// active for the question: blank text would send nothing.
void ask(AiChatPanel &panel, const QString &question)
{
    panel.input()->setText(question);
    tap(panel.input()->sendButton());
}

// Collects the texts at any depth below the root, hidden ones included, since findChildren does
// not look at visibility.
QStringList kitTextsOf(QWidget &root)
{
    QStringList texts;
    for (const KitText *text : root.findChildren<KitText *>())
        texts.push_back(text->text());
    return texts;
}

} // namespace

// Each of the two boot tests makes its own backend and data folder, prepares them and then boots a
// window over them. Everything that follows is driven through the widgets. Waits use QTRY macros
// because streaming, animation and navigation finish in the event loop; a plain QVERIFY marks a
// state that must hold as soon as the call before it returns.
class AssistantPanelBootTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { loadKjvIndex(); }

    // Qt Test calls this before each test and each data row, so what one boot left in the
    // singleton does not reach the next.
    void init() { SupabaseService::instance().resetForTesting(); }

    void theRailDocksThePanelAndAReplyStreams()
    {
        BootedBackend backend;
        QTemporaryDir data;
        prepareAssistantBoot(backend, data);
        {
            // The inner block destroys the window before releaseBootedWindow() is called, while
            // the backend and the data folder declared outside it still exist.
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            TabScaffold *scaffold = shownWidgetOf<TabScaffold>(window);
            tap(scaffold->rail()->assistantItem());
            QTRY_VERIFY(dockedPanel(window));
            // This pointer belongs to the panel docked now. Closing the panel ends its use, which
            // is why it is fetched again after the rail reopens it.
            AiChatPanel *panel = dockedPanel(window)->panel();
            QCOMPARE(dockedPanel(window)->width(), DesktopAssistantPanel::kWidth);
            // Whether the panel floats depends on the palette in force, so the expected value is
            // taken from the theme and not fixed.
            QCOMPARE(dockedPanel(window)->floating(), AppColors::gradient().has_value());

            // Empty: the starters and the hint.
            QTRY_VERIFY(panel->messageList()->emptyState());
            QCOMPARE(panel->title(), QStringLiteral("Study Assistant"));
            QVERIFY(kitTextsOf(*panel).contains(QStringLiteral("Ask the study assistant anything \u2014 or start with:")));
            QStringList starters;
            for (const AiChatStarterChip *chip : panel->messageList()->emptyState()->chips())
                starters.push_back(chip->label());
            QCOMPARE(starters, (QStringList{"Trace a theme", "Explain a hard verse", "Word study"}));
            QCOMPARE(panel->input()->field()->placeholderText(), QStringLiteral("Ask the study assistant\u2026"));
            QVERIFY(!panel->input()->canSend());
            // Blanks alone do not count as a question, so the send control has to stay off just as
            // it does for an empty field.
            panel->input()->setText(QStringLiteral("   "));
            QVERIFY(!panel->input()->canSend());
            panel->input()->setText(QString());
            QVERIFY(saveSettledShot(window, QStringLiteral("assistant-docked-empty-1280x800.png")));

            // A reply with Markdown and its verses.
            ask(*panel, QStringLiteral("What is grace?"));
            // The turn has to be busy as soon as the tap returns. Without this check, the wait
            // below could pass at once on a turn that had not started.
            QVERIFY(panel->turn().busy());
            QTRY_VERIFY_WITH_TIMEOUT(!panel->turn().busy(), 20000);
            // One bubble for the question and one for the reply, so last() is the reply.
            QCOMPARE(panel->messageList()->bubbles().size(), 2);
            AiChatMessageBubble *reply = panel->messageList()->bubbles().last();
            QVERIFY(reply->sections());
            QStringList verses;
            for (const DetectedVerse &verse : reply->sections()->verseChips()->references())
                verses.push_back(verse.label);
            QVERIFY2(verses.contains(QStringLiteral("John 3:16")), qPrintable(verses.join(", ")));
            // The title was "Study Assistant" while the conversation was empty; now it is the
            // first question.
            QCOMPARE(panel->title(), QStringLiteral("What is grace?"));
            QVERIFY(saveSettledShot(window, QStringLiteral("assistant-docked-reply-1280x800.png")));

            // A failure: the error card with "Try again", which asks once more.
            tap(panel->header()->newButton());
            QTRY_VERIFY(panel->messageList()->emptyState());
            ask(*panel, QStringLiteral("Explain Psalm 23"));
            // A failed turn also ends by clearing busy, so this waits for the 503 reply just as it
            // would for a good one.
            QTRY_VERIFY_WITH_TIMEOUT(!panel->turn().busy(), 20000);
            AiChatErrorCard *error = panel->messageList()->bubbles().last()->errorCard();
            QVERIFY(error);
            QVERIFY(error->retryButton());
            QVERIFY(saveSettledShot(window, QStringLiteral("assistant-error-card-1280x800.png")));
            // The serial is read before the retry, because the retry puts a new message in place
            // of the failed one: the count stays at 2, and a different serial proves that it is
            // not the old message.
            const quint64 failed = panel->messageList()->bubbles().last()->message().serial;
            tap(error->retryButton());
            QVERIFY(panel->turn().busy());
            QTRY_VERIFY_WITH_TIMEOUT(!panel->turn().busy(), 20000);
            QCOMPARE(panel->messageList()->bubbles().size(), 2);
            QVERIFY(panel->messageList()->bubbles().last()->message().serial != failed);

            // Local matches while typing a reference.
            tap(panel->header()->newButton());
            panel->input()->setText(QStringLiteral("john 3:16"));
            QTRY_VERIFY_WITH_TIMEOUT(panel->suggestions()->showsResults(), 10000);
            QCOMPARE(panel->suggestions()->boxes().first()->title(), QStringLiteral("Bible"));
            QVERIFY(saveSettledShot(window, QStringLiteral("assistant-suggestions-1280x800.png")));
            // Clearing the field has to hide the results at once, with no wait for a new search.
            panel->input()->setText(QString());
            QVERIFY(!panel->suggestions()->showsResults());
            // Choosing the passage closes the docked panel, then the reader flashes the verse.
            panel->input()->setText(QStringLiteral("john 3:16"));
            QTRY_VERIFY_WITH_TIMEOUT(panel->suggestions()->showsResults(), 10000);
            // The passage is dereferenced without a check, so the wait for shown results above has
            // to come first.
            panel->suggestions()->_select(*panel->suggestions()->query().results().bibleItem);
            // The scaffold's flag drops at once, while the panel widget may stay shown a little
            // longer; the QTRY_VERIFY below waits for that to go.
            QVERIFY(!scaffold->desktopAssistantPanelVisible());
            QTRY_VERIFY(app->router().location().contains(QLatin1String("flash=")));
            QVERIFY(app->router().location().startsWith(QLatin1String("/bible")));
            QTRY_VERIFY(!shownWidgetOf<DesktopAssistantPanel>(window));
            tap(scaffold->rail()->assistantItem());
            QTRY_VERIFY(dockedPanel(window));
            panel = dockedPanel(window)->panel();

            // Mid-stream: the text typed out with its caret and the running tool.
            ask(*panel, QStringLiteral("Trace the covenant"));
            QTRY_VERIFY_WITH_TIMEOUT(panel->messageList()->streamingBubble(), 20000);
            AiChatStreamingBubble *streaming = panel->messageList()->streamingBubble();
            // Being caught up is not enough, since that also holds when the few characters that
            // have arrived are all shown. Asking for more than 20 makes sure a real part of the
            // reply is in.
            QTRY_VERIFY_WITH_TIMEOUT(streaming->reveal().caughtUp() && streaming->reveal().total() > 20, 10000);
            QVERIFY(streaming->toolLine());
            QCOMPARE(streaming->toolLine()->label(), QStringLiteral("Searching confessions"));
            // The reply's text ends in "[[CONFESSIONS]]", so this proves that the tag is held back
            // while the stream is still open.
            QVERIFY(!streaming->textView()->markdown().contains(QLatin1String("[[")));
            QTRY_VERIFY(streaming->sectionsLoading());
            QVERIFY(!panel->suggestions()->isVisible());
            QVERIFY(saveSettledShot(window, QStringLiteral("assistant-docked-streaming-1280x800.png")));
            // Read while the turn is still running, before "New chat" moves the panel to another
            // conversation.
            const QString asking = panel->turn().askingConversationId();

            // "New chat" mid-stream hides the live row; the rail closes the panel.
            tap(panel->header()->newButton());
            // The stalled reply has not ended by itself, so the live row goes because the panel
            // now shows a different conversation.
            QTRY_VERIFY(!panel->messageList()->streamingBubble());
            QVERIFY(panel->messageList()->emptyState());
            tap(panel->header()->closeButton());
            QVERIFY(!scaffold->desktopAssistantPanelVisible());
            QTRY_VERIFY(!shownWidgetOf<DesktopAssistantPanel>(window));
            QVERIFY(!asking.isEmpty());
        }
        releaseBootedWindow();
    }

    void theOrbOpensTheSheetInANarrowWindow()
    {
        BootedBackend backend;
        QTemporaryDir data;
        prepareAssistantBoot(backend, data);
        {
            MainWindow window;
            // At 420 wide the window gets the orb and the sheet in place of the rail and the
            // docked panel.
            LectorioApp *app = bootIntoWindow(window, {420, 860});
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<AssistantLauncherOrb>(window));
            AssistantLauncherOrb *orb = shownWidgetOf<AssistantLauncherOrb>(window);
            // Both sides are mapped to window coordinates: the orb's right edge has to lie kEdge
            // pixels inside its parent's right edge.
            QCOMPARE(orb->mapTo(&window, QPoint(0, 0)).x() + orb->width(),
                     orb->parentWidget()->mapTo(&window, QPoint(0, 0)).x() + orb->parentWidget()->width()
                         - AssistantOrbLayer::kEdge);
            tap(orb);
            QTRY_VERIFY(shownWidgetOf<AiChatSheet>(window));
            QVERIFY(AiChatSheetOpenFlag::instance().isOpen());
            AiChatSheet *sheet = shownWidgetOf<AiChatSheet>(window);
            // The cast drops the fraction of the allowed height, so one pixel is added for a sheet
            // that rounds up.
            QVERIFY(sheet->height() <= int(860 * AiChatSheet::kMaxHeightShare) + 1);
            // The orb is faded out and not destroyed, so the pointer stays valid and is tapped
            // again later. It must also let the mouse through, or an invisible orb would still
            // take clicks.
            QTRY_COMPARE(orb->opacity(), 0.0);
            QVERIFY(orb->testAttribute(Qt::WA_TransparentForMouseEvents));
            // The question field takes the keys as the sheet opens.
            QTRY_VERIFY(sheet->panel()->input()->field()->hasFocus());
            ask(*sheet->panel(), QStringLiteral("What is grace?"));
            QTRY_VERIFY_WITH_TIMEOUT(!sheet->panel()->turn().busy(), 20000);
            QVERIFY(saveSettledShot(window, QStringLiteral("assistant-sheet-420x860.png")));
            // A verse action inside the sheet closes it as it navigates.
            closeAiChatSheetIfOpen(sheet->panel()->messageList()->bubbles().last());
            // The call above was given a bubble inside the sheet, not the sheet itself: any widget
            // within it is enough to close it.
            QTRY_VERIFY(!AiChatSheetOpenFlag::instance().isOpen());
            QTRY_COMPARE(orb->opacity(), 1.0);
            QTRY_VERIFY(!orb->testAttribute(Qt::WA_TransparentForMouseEvents));
            // And the header's close.
            tap(orb);
            QTRY_VERIFY(shownWidgetOf<AiChatSheet>(window));
            tap(shownWidgetOf<AiChatSheet>(window)->panel()->header()->closeButton());
            QTRY_VERIFY(!AiChatSheetOpenFlag::instance().isOpen());

            // The verse sheet's "Exegete this passage" opens it with the verse's context and question.
            QTRY_VERIFY(!shownWidgetOf<AiChatSheet>(window));
            // Builds the context and the prompt for John 3:16 the way the verse sheet would,
            // without opening that sheet.
            const VerseAssistantRequest request =
                verseAssistantRequestFor(BibleJsonService::instance(), QStringLiteral("John"), QStringLiteral("john"),
                                         3, 16, QStringLiteral("kjv"));
            verseAssistantSheetOpener(&window)(request);
            // The earlier sheet was waited out above, so the one found here is the sheet opened by
            // the request and not one still closing.
            QTRY_VERIFY(shownWidgetOf<AiChatSheet>(window));
            AiChatPanel *asked = shownWidgetOf<AiChatSheet>(window)->panel();
            QCOMPARE(asked->input()->field()->placeholderText(), QStringLiteral("Ask about John 3:16\u2026"));
            QTRY_VERIFY(!asked->messageList()->bubbles().isEmpty());
            // Nothing was typed or tapped: the request's prompt is sent by itself and appears as
            // the first message.
            QCOMPARE(asked->messageList()->bubbles().first()->message().content, request.prompt);
            QTRY_VERIFY_WITH_TIMEOUT(!asked->turn().busy(), 20000);
            tap(asked->header()->closeButton());
            QTRY_VERIFY(!AiChatSheetOpenFlag::instance().isOpen());
        }
        releaseBootedWindow();
    }

    // The line on what answers draw on is shown whole however wide the panel is (with a
    // server to ask: without one the empty state says the assistant is off instead).
    void theGroundingLineIsShownWhole_data()
    {
        QTest::addColumn<int>("width");
        for (int width : {320, 420, 600, 760, 1024})
            QTest::newRow(qPrintable(QString::number(width))) << width;
    }

    void theGroundingLineIsShownWhole()
    {
        QFETCH(int, width);
        // Set before the empty state is built, because that decides which line it shows. No
        // question is sent, so nothing has to listen at this address.
        const ScopedEnv server("SUPABASE_URL", "http://127.0.0.1:9");
        AiChatEmptyState empty({});
        empty.resize(width, 800);
        empty.show();
        QVERIFY(QTest::qWaitForWindowExposed(&empty));
        KitText *grounding = nullptr;
        for (KitText *text : empty.findChildren<KitText *>())
            if (text->text().startsWith(QStringLiteral("Answers draw on")))
                grounding = text;
        QVERIFY(grounding);
        // Before the layout has run the width may still be 0, and a height needed at that width
        // would say nothing.
        QTRY_VERIFY(grounding->width() > 0);
        // The label may be taller than its wrapped text but not shorter, since a shorter one would
        // cut off the last line.
        QVERIFY2(grounding->height() >= grounding->heightForWidth(grounding->width()),
                 qPrintable(QStringLiteral("%1 px tall at %2 wide, needs %3")
                                .arg(grounding->height())
                                .arg(grounding->width())
                                .arg(grounding->heightForWidth(grounding->width()))));
        QVERIFY(saveSettledShot(empty, QStringLiteral("assistant-empty-grounding-%1x800.png").arg(width)));
    }

    void theOrbFollowsRouteAndDrawer()
    {
        QWidget host;
        host.resize(60, 400);
        AssistantOrbLayer layer(&host, nullptr);
        QVERIFY(layer.orb());
        // The host is only 60 wide. Placed from the right edge, the orb would start at 60 - 46 -
        // 12 = 2, so the left margin of 12 wins. At 420 there is room, and it starts at 362.
        QCOMPARE(layer.orb()->x(), 12);
        QCOMPARE(AssistantOrbLayer::orbLeft(420), 420 - 46 - 12);
        QVERIFY(AssistantOrbLayer::hiddenOn(QStringLiteral("/sign-in")));
        QVERIFY(!AssistantOrbLayer::hiddenOn(QStringLiteral("/bible")));
        // Half open, the drawer leaves the orb in place but without taps; fully open, it removes
        // the orb, so orb() is null. Closing the drawer has to bring back both the orb and its
        // taps.
        layer.setDrawerValue(0.5);
        QVERIFY(layer.orb());
        QVERIFY(!layer.orbTakesTaps());
        layer.setDrawerValue(1.0);
        QVERIFY(!layer.orb());
        layer.setDrawerValue(0);
        QVERIFY(layer.orbTakesTaps());
    }
};

LECTORIO_TEST(AssistantPanelBootTest)

#include "assistant_panel_boot_test.moc"
