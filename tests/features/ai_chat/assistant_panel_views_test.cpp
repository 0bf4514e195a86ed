// The assistant panel's views on their own: the live row's three forms, the
// error card's retry, the input's send control, the streaming bubble's
// reveal, the ghost pills under reduced motion and the connection overlay.

#include "features/ai_chat/application/ai_chat_error_notice.h"
#include "features/ai_chat/presentation/widgets/ai_chat_connection_animation.h"
#include "features/ai_chat/presentation/widgets/ai_chat_error_card.h"
#include "features/ai_chat/presentation/widgets/ai_chat_input.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_bubble.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_list.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sections_loading.h"
#include "features/ai_chat/presentation/widgets/ai_chat_streaming_bubble.h"
#include "features/ai_chat/presentation/widgets/ai_chat_tool_status_line.h"
#include "features/ai_chat/presentation/widgets/assistant_connection_ghost.h"
#include "features/ai_chat/presentation/widgets/assistant_voice_visualizer.h"
#include "features/ai_chat/presentation/widgets/desktop_assistant_panel.h"
#include "platform/motion_preference.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "support/manual_animation_clock.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "theme/bible_theme_palette.h"
#include "utils/animation_controller.h"

#include <QElapsedTimer>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace std::chrono_literals;

// Builds each view directly, without a backend or a booted window, and sets its state through its
// own methods. Time is supplied by hand where a test checks values partway through an animation:
// the streaming bubble gets its tick times as arguments, and the height and label animations run
// on a manual clock. The connection overlay runs in real time.
class AssistantPanelViewsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theLiveRowTakesOneOfThreeForms()
    {
        AiChatMessageList list({}, {});
        QVERIFY(list.emptyState());
        list.setMessages({AiChatMessage::user(QStringLiteral("Why?"))});
        QVERIFY(!list.emptyState());
        // Kept to compare by address later: the list has to reuse this very widget and not build
        // an equal one.
        const AiChatMessageBubble *question = list.bubbles().first();
        // Before text: the typing indicator, or the tool as its own bubble.
        list.setLive(AiChatLiveRow{});
        QVERIFY(list.typingIndicator());
        // A tool status without text replaces the typing indicator, so the row shows one or the
        // other.
        list.setLive(AiChatLiveRow{.streaming = {.toolStatus = QStringLiteral("Searching confessions")}});
        QVERIFY(!list.typingIndicator());
        QVERIFY(list.toolBubble() && list.toolBubble()->standalone());
        // After text: the tool line inside the streaming bubble.
        list.setLive(AiChatLiveRow{.streaming = {.text = QStringLiteral("Because"),
                                                 .toolStatus = QStringLiteral("Searching confessions")}});
        QVERIFY(!list.toolBubble());
        QVERIFY(list.streamingBubble());
        // The same status now sits inside the bubble, because there is text for it to accompany;
        // the standalone bubble has to be gone.
        QVERIFY(list.streamingBubble()->toolLine() && !list.streamingBubble()->toolLine()->standalone());
        // The finished reply keeps the question's bubble as it was.
        list.setLive(std::nullopt);
        // The question's own message is handed back, so the list can recognise it and keep its
        // bubble while adding the reply after it.
        list.setMessages({question->message(), AiChatMessage::assistant(QStringLiteral("Because."))});
        QCOMPARE(list.bubbles().size(), 2);
        QCOMPARE(list.bubbles().first(), question);
        QVERIFY(!list.streamingBubble());
    }

    void aLongConversationBuildsItsNewestRowsFirst()
    {
        QList<AiChatMessage> messages;
        // Even numbers are questions and odd ones replies, so the last of the 200 messages is
        // "Reply 199".
        for (int i = 0; i < 200; ++i)
            messages.push_back(i % 2 ? AiChatMessage::assistant(QStringLiteral("Reply %1").arg(i))
                                     : AiChatMessage::user(QStringLiteral("Question %1?").arg(i)));
        AiChatMessageList list({}, {});
        list.resize(380, 600);
        list.show();
        list.setMessages(messages);
        // A single batch of rows is built at first, counted from the end of the conversation, so
        // opening a long one does not lay out all 200.
        QCOMPARE(list.bubbles().size(), AiChatMessageList::kRowsBuiltAtOnce);
        QVERIFY(list.bubbles().last()->message().isSame(messages.last()));
        AiChatMessageBubble *newest = list.bubbles().last();
        // A reply added keeps every built row; scrolling up builds the older ones.
        messages.push_back(AiChatMessage::assistant(QStringLiteral("One more")));
        list.setMessages(messages);
        // The added reply is now last, so the bubble that was newest has to stand just before it,
        // as the same widget.
        QCOMPARE(list.bubbles().at(list.bubbles().size() - 2), newest);
        list.buildOlderRows();
        // One batch from the start, the added reply and a second batch of older rows make twice
        // the batch plus one.
        QCOMPARE(list.bubbles().size(), 2 * AiChatMessageList::kRowsBuiltAtOnce + 1);
        // firstBuilt() is an index into the whole conversation, so the first bubble and the
        // message at that index have to agree.
        QVERIFY(list.bubbles().first()->message().isSame(messages.at(list.firstBuilt())));
        QCOMPARE(list.bubbles().at(list.bubbles().size() - 2), newest);
        // Another conversation starts over.
        list.setMessages({AiChatMessage::user(QStringLiteral("New"))});
        // None of the earlier messages is in the new list, so no old row may survive and the index
        // of the first built row returns to 0.
        QCOMPARE(list.bubbles().size(), 1);
        QCOMPARE(list.firstBuilt(), 0);
    }

    void onlyRetryableErrorsOfferTryAgain()
    {
        int retries = 0;
        AiChatErrorCard retryable(QStringLiteral("The study assistant is having trouble right now."), [&retries] { ++retries; });
        QVERIFY(retryable.retryButton());
        QTest::mouseClick(retryable.retryButton(), Qt::LeftButton);
        QCOMPARE(retries, 1);
        // A callback is passed here too, yet no button appears: the notice's text decides whether
        // a retry is offered, not the presence of a callback.
        AiChatErrorCard expired(aiChatSessionExpiredNotice(), [&retries] { ++retries; });
        QVERIFY(!expired.retryButton());
        // An error message shows only its card.
        AiChatMessageBubble bubble(AiChatMessage::error(QStringLiteral("Oops")), {}, {});
        QVERIFY(bubble.errorCard());
        QVERIFY(!bubble.sections());
    }

    void blankInputDimsTheSendButton()
    {
        int sent = 0;
        AiChatInput input(QStringLiteral("Ask the study assistant\u2026"), [&sent] { ++sent; });
        // One line high at first, four at most.
        const int oneLine = input.field()->height();
        QVERIFY2(oneLine <= 36, qPrintable(QString::number(oneLine)));
        input.setText(QStringLiteral("1\n2\n3\n4\n5\n6"));
        QVERIFY(input.field()->height() > oneLine);
        QCOMPARE(input.field()->height(), input.field()->wantedHeight());
        input.setText(QStringLiteral("1\n2\n3\n4"));
        // Six lines have to give the same height as four: past that limit the field stops growing.
        const int four = input.field()->height();
        input.setText(QStringLiteral("1\n2\n3\n4\n5\n6"));
        QCOMPARE(input.field()->height(), four);
        input.setText(QStringLiteral("  \n "));
        QVERIFY(!input.canSend());
        QVERIFY(!input.sendButton()->hasAction());
        input.setText(QStringLiteral("Grace?"));
        QVERIFY(input.sendButton()->hasAction());
        input.setEnabledForSending(false);
        QVERIFY(!input.sendButton()->hasAction());
        // The field still holds "Grace?", so only the disabled sending stops this Return. The text
        // stays in place, and the second Return sends it once.
        QTest::keyClick(input.field(), Qt::Key_Return);
        QCOMPARE(sent, 0);
        input.setEnabledForSending(true);
        QTest::keyClick(input.field(), Qt::Key_Return);
        QCOMPARE(sent, 1);
    }

    // The text grows delta by delta at the narrow width its first word was
    // laid out at: what it asks for is the width of the whole line.
    void aStreamingTextAsksForItsWholeLineAsItGrows()
    {
        AiChatStreamingText text;
        text.setMarkdown(QStringLiteral("Mos"));
        // Takes the size it asks for, as a layout would, which leaves the widget only as wide as
        // "Mos".
        text.resize(text.sizeHint());
        const int firstWidth = text.width();
        const QString line = QStringLiteral("Moses lifted up the serpent in the wilderness, and");
        text.setMarkdown(line);
        // The new text has 50 characters against 3, so a hint of no more than four times the first
        // width would mean that the text was measured wrapped at its current narrow width.
        QVERIFY2(text.sizeHint().width() > 4 * firstWidth,
                 qPrintable(QStringLiteral("%1 then %2").arg(firstWidth).arg(text.sizeHint().width())));
        text.resize(text.sizeHint());
        QCOMPARE(text.heightForWidth(text.width()), text.sizeHint().height());
        // The counterpart: kept at the first width, the same line would wrap to more than three
        // times its height.
        QVERIFY(text.heightForWidth(firstWidth) > 3 * text.sizeHint().height());
    }

    void theStreamingBubbleRevealsThenGathers()
    {
        AiChatStreamingBubble bubble({.text = QString(100, QLatin1Char('a')), .hasDirectives = true});
        // The tick times are made up, so the result does not depend on the machine's speed. With a
        // first tick at 1 ms and a second at 17 ms, 11 of the 100 characters have to be shown.
        bubble._onTick(1000us);
        bubble._onTick(17000us);
        QCOMPARE(bubble.reveal().revealed(), 11);
        QCOMPARE(bubble.textView()->markdown(), QString(11, QLatin1Char('a')));
        // The directives are already known, but their placeholder has to wait until the text has
        // been typed out.
        QVERIFY(!bubble.sectionsLoading());
        std::chrono::microseconds at = 17000us;
        // Steps on by 16 ms, about one frame at 60 Hz, until no text is left to reveal.
        while (!bubble.reveal().caughtUp())
            bubble._onTick(at += 16000us);
        QVERIFY(bubble.sectionsLoading());
        // With everything shown the bubble has to stop its ticks, or it would keep repainting with
        // nothing to change.
        QVERIFY(!bubble.ticking());
        QCOMPARE(bubble.sectionsLoading()->ghosts().size(), 3);
    }

    void theStreamingBubbleGrowsAndTheToolLabelCrossFades()
    {
        // Declared first, so it is in force before any animation is created and outlives the
        // widgets that use it.
        lectorio::test::ManualAnimationClock clock;
        QWidget host;
        host.resize(360, 600);
        auto *column = new QVBoxLayout(&host);
        auto *bubble = new AiChatStreamingBubble({.text = QStringLiteral("Grace"), .toolStatus = QStringLiteral("Searching hymns")});
        column->addWidget(bubble, 0, Qt::AlignLeft | Qt::AlignTop);
        column->addStretch(1);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The lambda is mutable and holds its own time, so the second call goes on from where the
        // first one stopped and the bubble never sees time run backwards.
        auto catchUp = [bubble, at = std::chrono::microseconds(1000)]() mutable {
            bubble->_onTick(at);
            while (!bubble->reveal().caughtUp())
                bubble->_onTick(at += 16000us);
        };
        catchUp();
        // Lets the height animation come to rest, so the height read next is that of one settled
        // line.
        clock.advance(200ms);
        AnimatedHeightBox *box = bubble->resizeBox();
        const int oneLine = box->height();

        // Four more lines arrive at once: the bubble eases down to them instead of jumping.
        bubble->setInputs({.text = QStringLiteral("Grace is the free favour of God, given to those who have not "
                                                  "earned it, and it reaches the whole of a life, its past, its "
                                                  "present and what is still to come, without end."),
                           .toolStatus = QStringLiteral("Searching hymns")});
        catchUp();
        // Runs the clock without moving it, so the height read next is the one at the very start
        // of the easing.
        clock.advance(0ms);
        const int start = box->heightForWidth(box->width());
        clock.advance(70ms);
        // Taken at 70 ms, between the start and the end at 70 + 80 = 150 ms, and so it has to lie
        // strictly between the two heights. A jump would make it equal to one of them.
        const int half = box->heightForWidth(box->width());
        clock.advance(80ms);
        const int full = box->heightForWidth(box->width());
        QVERIFY(!box->isAnimating());
        QVERIFY(full > oneLine + 40);
        QVERIFY(start < oneLine + 5);
        QVERIFY(half > start && half < full);

        // A new tool label fades in over the old one, which then goes.
        AiChatToolStatusLine *tool = bubble->toolLine();
        tool->setLabel(QStringLiteral("Searching letters"));
        // Until the fade ends both labels exist: the new one starts at 0 while the old one is kept
        // as the leaving label.
        QCOMPARE(tool->leavingLabel(), QStringLiteral("Searching hymns"));
        QCOMPARE(tool->labelFade(), 0.0);
        clock.advance(90ms);
        // The bounds are wide because the value depends on the easing curve; at 90 ms the fade
        // just has to be clearly under way. By 190 ms it has to be over.
        QVERIFY(tool->labelFade() > 0.3 && tool->labelFade() < 0.7);
        clock.advance(100ms);
        QCOMPARE(tool->labelFade(), 1.0);
        QVERIFY(tool->leavingLabel().isEmpty());
        QCOMPARE(tool->label(), QStringLiteral("Searching letters"));
        // The same label again changes nothing.
        tool->setLabel(QStringLiteral("Searching letters"));
        QVERIFY(tool->leavingLabel().isEmpty());
    }

    void ghostsStandStillWithoutMotion()
    {
        // This preference is shared by the whole process, so it is switched back below. That is
        // also part of the test: the visualizer already on screen has to start ticking without
        // being rebuilt.
        MotionPreference::instance().setAnimationsDisabled(true);
        // The phases set the ghosts apart while they pulse. Without motion each one has to rest at
        // the same opacity of 0.5.
        for (double phase : {0.0, 1.0 / 3, 2.0 / 3}) {
            AssistantConnectionGhost ghost(96, phase);
            QCOMPARE(ghost.opacity(), 0.5);
            QVERIFY(!ghost.pulsing());
        }
        AssistantVoiceVisualizer aura(0.6, 20);
        aura.show();
        QVERIFY(!aura.ticking());
        MotionPreference::instance().setAnimationsDisabled(false);
        QVERIFY(aura.ticking());
    }

    void theDockedPanelFloatsOnAGradientTheme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("floating");
        QTest::addColumn<QRect>("card");
        // Floating, the card keeps 16 pixels free on every side, which gives 348 by 768 in a panel
        // of 380 by 800.
        QTest::newRow("cathedral") << "cathedral" << true << QRect(16, 16, 380 - 32, 800 - 32);
        // Not floating, the card leaves a strip of 12 pixels on its left and touches the other
        // three edges, which gives 368 by 800.
        QTest::newRow("peach") << "peach" << false << QRect(12, 0, 380 - 12, 800);
    }
    void theDockedPanelFloatsOnAGradientTheme()
    {
        QFETCH(QString, theme);
        QFETCH(bool, floating);
        QFETCH(QRect, card);
        // The palette is global, so the one in force is remembered and put back at the end for the
        // tests that follow.
        const QString before = AppColors::paletteId();
        applyReaderPalette(BibleThemePalette::byId(theme));
        lectorio::test::TempPreferences prefs;
        AiChatConversationsStore store(prefs.store());
        // The store's start-up task is run to its end here, so the panel is built over a store
        // that is ready.
        lectorio::test::runToEnd(store.initialize());
        int closes = 0;
        DesktopAssistantPanel docked({.store = &store}, [&closes] { ++closes; });
        docked.resize(DesktopAssistantPanel::kWidth, 800);
        docked.show();
        QCOMPARE(docked.floating(), floating);
        QCOMPARE(docked.cardRect(), card);
        QVERIFY(card.contains(docked.panel()->geometry()));
        // Following a link into the app has to ask the owner to close the panel, and to do so
        // exactly once.
        docked.panel()->_leaveForInAppLink();
        QCOMPARE(closes, 1);
        applyReaderPalette(BibleThemePalette::byId(before));
    }

    void theConnectionCallbackRunsOnceAfterItsRest()
    {
        int done = 0;
        int goneDone = 0;
        QElapsedTimer clock;
        // Started before the overlay is built, so the elapsed time covers its whole run, and the
        // lower bound of 1750 ms includes the rest after the animation.
        clock.start();
        AiChatConnectionAnimation overlay(QStringLiteral("John 3:16"), QStringLiteral("Romans 5:8"), [&done] { ++done; });
        auto *gone = new AiChatConnectionAnimation(QStringLiteral("a"), QStringLiteral("b"), [&goneDone] { ++goneDone; });
        // Waits until the second overlay is really moving, so that deleting it below interrupts a
        // running animation and not one that has yet to begin.
        QVERIFY(QTest::qWaitFor([&gone] { return gone->controller().value() > 0.1; }, 5000));
        delete gone;
        QVERIFY(QTest::qWaitFor([&done] { return done > 0; }, 10000));
        QVERIFY2(clock.elapsed() >= 1750, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(done, 1);
        // The deleted overlay must not call back: its lambda would otherwise run for a view that
        // no longer exists.
        QCOMPARE(goneDone, 0);
        QCOMPARE(overlay.badgeReveal(), 1.0);
        QCOMPARE(overlay.connectorProgress(), 1.0);
    }
};

LECTORIO_TEST(AssistantPanelViewsTest)

#include "assistant_panel_views_test.moc"
