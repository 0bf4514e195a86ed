// The journal's forms on the keyboard, with the keys sent to the window: the
// first field holds the keys on arrival, Return saves from the field or after
// a tap elsewhere on the form, and Escape leaves without saving.

#include "features/journal/application/journal_new_entries.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/widgets/journal_label_dialog.h"
#include "features/journal/presentation/widgets/journal_youtube_dialog.h"
#include "journal_test_host.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The keys go to the window rather than to a widget, so the text lands wherever the focus is. Each
// character passes through toLatin1, so the text has to be Latin-1. An empty text sends nothing,
// which the suggestion row of the label test relies on.
void typeOn(QWidget &window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window.windowHandle(), c.toLatin1());
}

void clickOn(QWidget &window, QWidget *control)
{
    // The control's centre is mapped into the window's coordinates, so the control has to be a
    // descendant of the window.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, control->mapTo(&window, control->rect().center()));
}

// On the form's title, where nothing takes the keys.
void clickOnTitle(QWidget &window, QWidget *form)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, form->mapTo(&window, QPoint(40, 32)));
}

// A dialog a failed check left open is closed before its window goes.
void closeDialogOf(QWidget &window, const std::function<bool()> &closed)
{
    // The wait runs the event loop for up to five seconds, so the awaiting coroutine can finish
    // while the locals it writes to still exist.
    if (auto *dialog = window.findChild<BarrierDialog *>(); dialog && !closed())
        dialog->close();
    (void)QTest::qWaitFor(closed, 5000);
}

} // namespace

class JournalFormKeysTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theYoutubeLinkDialog_data()
    {
        QTest::addColumn<bool>("tapElsewhere");
        QTest::addColumn<int>("key");
        QTest::newRow("Return in the link") << false << int(Qt::Key_Return);
        QTest::newRow("Return after a tap on its text") << true << int(Qt::Key_Return);
        QTest::newRow("Escape") << false << int(Qt::Key_Escape);
    }
    void theYoutubeLinkDialog()
    {
        QFETCH(bool, tapElsewhere);
        QFETCH(int, key);
        const std::unique_ptr<QWidget> window = journalHostWindow({1280, 800});
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The outer optional is empty while the dialog is open. The inner one is empty when the
        // dialog closed without a link, so leaving by Escape differs from not having left yet.
        std::optional<std::optional<QString>> result;
        // The coroutine reaches its captures through this closure, so the lambda is kept in a
        // named local that outlives the suspended task.
        auto awaiting = [&]() -> QCoro::Task<> { result = co_await showJournalYoutubeDialog(window.get()); };
        QCoro::Task<> running = awaiting();
        // A failed check returns from the slot early. Declared last among these locals, the guard
        // runs first on the way out, while the task, the result and the window are still alive.
        const auto closeLeftOpen = qScopeGuard([&] { closeDialogOf(*window, [&] { return result.has_value(); }); });
        auto *field = window->findChild<QLineEdit *>(QStringLiteral("journal-youtube-field"));
        QVERIFY(field);
        QTRY_VERIFY(field->hasFocus());
        // Keys and taps are sent only once the dialog's shown() has reached 1.0.
        QTRY_COMPARE(window->findChild<BarrierDialog *>()->shown(), 1.0);
        typeOn(*window, QStringLiteral("https://youtu.be/abc"));
        QCOMPARE(field->text(), QStringLiteral("https://youtu.be/abc"));
        if (tapElsewhere)
            clickOnTitle(*window, window->findChild<QWidget *>(QStringLiteral("journal-youtube-dialog")));
        QTest::keyClick(window->windowHandle(), Qt::Key(key));
        QTRY_VERIFY2(result, "the key left the dialog open");
        // Escape expects a result that is present but holds no link, even though a full link had
        // been typed.
        QCOMPARE(*result, key == Qt::Key_Escape ? std::optional<QString>() : std::optional<QString>("https://youtu.be/abc"));
    }

    void theLabelDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pickSuggestion");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("saved");
        QTest::newRow("Return in the field") << "Advent" << false << int(Qt::Key_Return) << "Advent";
        QTest::newRow("Return after a suggestion") << "" << true << int(Qt::Key_Return) << "Lent series";
        QTest::newRow("Escape") << "Advent" << false << int(Qt::Key_Escape) << "";
    }
    void theLabelDialog()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pickSuggestion);
        QFETCH(int, key);
        QFETCH(QString, saved);
        TempPreferences prefs;
        JournalStore store;
        // This entry is there to supply the suggestion: its label is the one offered when the
        // second, unlabelled entry is edited.
        const JournalEntry labelled =
            newJournalNoteEntry(MicroDateTime::now()).copyWith({.label = QStringLiteral("Lent series")});
        const JournalEntry entry = newJournalNoteEntry(MicroDateTime::now());
        runWithin(store.addEntry(labelled), 10s);
        runWithin(store.addEntry(entry), 10s);
        const std::unique_ptr<QWidget> window = journalHostWindow({1280, 800});
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        bool closed = false;
        auto awaiting = [&]() -> QCoro::Task<> {
            co_await showJournalLabelDialog(window.get(), entry, &store);
            // The label dialog hands back no value, so this flag is the sign that it has closed.
            closed = true;
        };
        QCoro::Task<> running = awaiting();
        const auto closeLeftOpen = qScopeGuard([&] { closeDialogOf(*window, [&] { return closed; }); });
        auto *field = window->findChild<QLineEdit *>(QStringLiteral("journal-label-field"));
        QVERIFY(field);
        QTRY_VERIFY(field->hasFocus());
        QTRY_COMPARE(window->findChild<BarrierDialog *>()->shown(), 1.0);
        typeOn(*window, typed);
        // The tap puts the label in the field, and Return is then sent with no further click on
        // the field.
        if (pickSuggestion) {
            QWidget *pill = window->findChild<QWidget *>(QStringLiteral("journal-label-suggestion"));
            QVERIFY(pill);
            clickOn(*window, pill);
            QCOMPARE(field->text(), QStringLiteral("Lent series"));
        }
        QTest::keyClick(window->windowHandle(), Qt::Key(key));
        QTRY_VERIFY2(closed, "the key left the dialog open");
        // The outcome is read from the store. In the Escape row "Advent" was typed, yet the label
        // has to stay empty.
        QCOMPARE(store.byId(entry.id)->label, saved);
    }
};

LECTORIO_TEST(JournalFormKeysTest)
#include "journal_form_keys_test.moc"
