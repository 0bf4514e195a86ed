/*
 * Shows the menu of past chats in a real window, as a dialog on a wide one and as a sheet on a
 * narrow one, and picks a chat from it by mouse. The menu reads its rows from the conversations
 * store and follows it while open, so the tests change the store and then look at the rows. The
 * store must live until the menu has closed, because the coroutine that shows it works on a plain
 * pointer to the store.
 */
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/presentation/widgets/ai_chat_history_menu.h"
#include "platform/motion_preference.h"
#include "services/session/user_session.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Three chats with messages (one of twelve) and a fresh empty one.
void addFixtureChats(AiChatConversationsStore &store)
{
    const QList<QPair<QString, int>> chats{{QStringLiteral("What does grace mean in Ephesians 2?"), 12},
                                           {QStringLiteral("Who wrote the letter to the Hebrews, and why does it matter?"), 4},
                                           {QStringLiteral("Psalm 73 and envy"), 2}};
    for (const auto &[question, count] : chats) {
        store.startConversation();
        store.appendMessage(AiChatMessage::user(question));
        // The question is the first of the count, so the loop starts at 1 and adds 11 more for a
        // count of 12. Odd turns are the assistant's.
        for (int i = 1; i < count; ++i)
            store.appendMessage(i % 2 ? AiChatMessage::assistant(QStringLiteral("An answer."))
                                      : AiChatMessage::user(QStringLiteral("And then?")));
    }
    // This chat stays empty. It is listed first in the store's conversations but gets no row in
    // the menu: four chats, three rows.
    store.startConversation();
}

class ScaffoldHost final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::scaffold()); }
};

// Collects the texts of all descendants, hidden ones included.
QStringList historyTextsOf(QWidget &menu)
{
    QStringList texts;
    for (const KitText *text : menu.findChildren<KitText *>())
        texts.push_back(text->text());
    return texts;
}

} // namespace

class AiChatHistoryMenuTest final : public QObject {
    Q_OBJECT

    void showAndCapture(QSize size, const QString &screen, bool dialog)
    {
        TempPreferences prefs;
        AiChatConversationsStore store(prefs.store());
        runToEnd(store.initialize());
        addFixtureChats(store);
        ScaffoldHost window;
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Shared between the test and the coroutine, so the flag stays valid whichever of them
        // ends first.
        auto closed = std::make_shared<bool>(false);
        // The lambda captures nothing and takes what it needs as arguments. Arguments are copied
        // into the coroutine's frame, while captures would be gone with the temporary lambda at
        // the first suspension.
        startDetached([](QPointer<QWidget> host, AiChatConversationsStore *chats, std::shared_ptr<bool> done) -> QCoro::Task<> {
            co_await showAiChatHistory(host, *chats);
            *done = true;
        }(&window, &store, closed));
        AiChatHistoryMenu *menu = nullptr;
        // The menu appears some time after the call, so the search is repeated until it is found
        // and visible. The pointer found last is the one used below.
        QVERIFY(QTest::qWaitFor([&] { return (menu = window.findChild<AiChatHistoryMenu *>()) && menu->isVisible(); }));
        QCOMPARE(bool(window.findChild<BarrierDialog *>()), dialog);
        QCOMPARE(bool(window.findChild<ModalSheet *>()), !dialog);
        QCOMPARE(menu->rowCount(), 3);
        const QStringList texts = historyTextsOf(*menu);
        QVERIFY(texts.contains(QStringLiteral("Past chats")));
        QVERIFY(texts.contains(QStringLiteral("12 messages")));
        // "New chat" is the title of the empty chat, so its absence shows that the chat was left
        // out.
        QVERIFY(!texts.contains(QStringLiteral("New chat")));
        if (dialog)
            QCOMPARE(menu->width(), AiChatHistoryMenu::kDialogMaxWidth);
        else
            QCOMPARE(menu->width(), size.width());
        QVERIFY(menu->height() <= int(size.height() * AiChatHistoryMenu::kMaxHeightShare));
        QCoreApplication::processEvents();
        QVERIFY(saveSettledShot(window, screen));

        // Deleting leaves the menu open without the row.
        const QString newest = store.conversations().at(1).id;
        store.deleteConversation(newest);
        QTRY_COMPARE(menu->rowCount(), 2);
        QVERIFY(!*closed);
        // Only one of the two was shown, and the other search finds nothing.
        if (auto *shownDialog = window.findChild<BarrierDialog *>())
            shownDialog->close();
        if (auto *shownSheet = window.findChild<ModalSheet *>())
            shownSheet->close();
        // Waits for the coroutine to end, since the window and the store it uses are destroyed
        // when this function returns.
        QVERIFY(QTest::qWaitFor([&closed] { return *closed; }));
    }

private Q_SLOTS:
    void init()
    {
        UserSession::setFromSupabaseUserId(std::nullopt);
        // With animations off, the menu and its closing do not depend on timing. The setting is
        // shared by the process, so cleanup puts it back.
        MotionPreference::instance().setAnimationsDisabled(true);
    }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void theDesktopShowsADialog() { showAndCapture({1280, 800}, QStringLiteral("assistant-past-chats-1280x800.png"), true); }
    void aNarrowWindowShowsASheet() { showAndCapture({420, 860}, QStringLiteral("assistant-past-chats-420x860.png"), false); }

    void pickingAChatMakesItCurrent()
    {
        TempPreferences prefs;
        AiChatConversationsStore store(prefs.store());
        runToEnd(store.initialize());
        AiChatHistoryMenu empty(store, false, [] {});
        QVERIFY(historyTextsOf(empty).contains(QStringLiteral("No saved chats yet.")));
        addFixtureChats(store);
        // This menu was built while the store was empty and now has its rows without being made
        // anew.
        QCOMPARE(empty.rowCount(), 3);
        const QString picked = store.conversations().at(2).id;
        int closes = 0;
        AiChatHistoryMenu menu(store, false, [&closes] { ++closes; });
        menu.resize(440, 400);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QList<TapSurface *> rows;
        for (TapSurface *child : menu.findChildren<TapSurface *>())
            if (child->accessibleName() == store.conversations().at(2).title)
                rows.push_back(child);
        // Rows are found by their accessible name, which is the chat's title. Exactly one match is
        // needed for the click to be meaningful.
        QCOMPARE(rows.size(), 1);
        QTest::mouseClick(rows.first(), Qt::LeftButton, {}, QPoint(20, rows.first()->height() / 2));
        QCOMPARE(closes, 1);
        QCOMPARE(store.currentId(), std::optional<QString>(picked));
    }
};

LECTORIO_TEST(AiChatHistoryMenuTest)
#include "ai_chat_history_menu_test.moc"
