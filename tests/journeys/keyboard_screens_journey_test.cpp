#include "journey_boot.h"
#include "journey_hymns.h"
#include "journey_keys.h"

#include "features/auth/presentation/screens/sign_in_screen.h"
#include "features/auth/presentation/widgets/auth_text_field.h"
#include "features/auth/presentation/widgets/sign_in_footer.h"
#include "features/confessions/presentation/screens/confessions_screen.h"
#include "features/confessions/presentation/widgets/confessions_search_pill.h"
#include "features/devotional/presentation/widgets/devotional_stats_sheet.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/screens/journal_screen.h"
#include "features/journal/presentation/widgets/journal_entries_grid.h"
#include "features/journal/presentation/widgets/journal_entry_card.h"
#include "features/letters/presentation/widgets/letters_filters_sheet.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "features/settings/presentation/widgets/settings_rows.h"

#include "shared/app/app_services.h"
#include "shared/navigation/router_view.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/focus_ring.h"
#include "shared/widgets/pills/labeled_pill.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/status/install_required_empty_state.h"
#include "shared/widgets/status/loading_ring.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {
// Every widget shown as a window of its own besides the main window that is no menu, tip or
// dialog: a widget shown before it had a parent, which takes the window's activation, and the keys.
class StrayWindows final : public QObject {
public:
    explicit StrayWindows(QWidget &window) : _window(&window) { qApp->installEventFilter(this); }
    [[nodiscard]] QStringList shown() const { return _shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget != _window && widget->windowType() == Qt::Window)
            _shown << describeWidget(widget);
        return false;
    }

private:
    QPointer<QWidget> _window;
    QStringList _shown;
};

// The page the router shows now, the screen inside its wrappers.
QWidget *shownPage(QWidget &window)
{
    const RouterView *view = window.findChild<RouterView *>();
    return view ? view->currentPage() : nullptr;
}

// A control a user sees on the page and can press or type into.
bool isShownControl(const QWidget &widget)
{
    const bool control = qobject_cast<const QAbstractButton *>(&widget) || qobject_cast<const QLineEdit *>(&widget)
        || qobject_cast<const QComboBox *>(&widget) || qobject_cast<const QAbstractSlider *>(&widget)
        || qobject_cast<const QTextEdit *>(&widget) || qobject_cast<const QPlainTextEdit *>(&widget)
        || widget.metaObject()->indexOfSignal("clicked()") >= 0 || widget.metaObject()->indexOfSignal("tapped()") >= 0
        || (widget.testAttribute(Qt::WA_SetCursor) && widget.cursor().shape() == Qt::PointingHandCursor);
    // A scroll bar is worked by the wheel and the page keys, never a Tab stop.
    return control && !qobject_cast<const QScrollBar *>(&widget) && widget.isVisible() && widget.isEnabled() && !widget.visibleRegion().isEmpty()
        && !widget.testAttribute(Qt::WA_TransparentForMouseEvents);
}

bool loadingIn(QWidget &page)
{
    const QList<LoadingRing *> rings = page.findChildren<LoadingRing *>();
    return std::any_of(rings.cbegin(), rings.cend(), [](const LoadingRing *ring) { return ring->isVisible(); });
}

QList<QWidget *> shownControlsOf(QWidget &page)
{
    QList<QWidget *> controls;
    for (QWidget *widget : page.findChildren<QWidget *>())
        if (isShownControl(*widget))
            controls.append(widget);
    return controls;
}

QString focusText()
{
    QWidget *focused = QApplication::focusWidget();
    return focused ? describeWidget(focused) : QStringLiteral("nothing");
}

// How a row reaches its screen through the window, as a user does; why not, or empty.
using Opener = std::function<QString(Journey &)>;
// A widget of the page: the field that takes what is typed on arrival, or a control to work.
using Finder = std::function<QWidget *(QWidget &page)>;
// The sheet a control opened, shown in the window; none once it closed.
using SheetOf = std::function<QWidget *(QWidget &window)>;

// A control the row reaches by Tab and works with a key: it opens a page, or a sheet that
// Escape closes again.
struct KeyWork {
    Finder control;
    Qt::Key key = Qt::Key_Return;
    SheetOf sheet;
};

struct ScreenRow {
    Opener open;
    Finder field;
    KeyWork work;
};

Opener railEntry(const QString &label)
{
    return [label](Journey &journey) { return journey.clickRailEntry(label); };
}

Opener accountMenuEntry(const QString &entry)
{
    return [entry](Journey &journey) {
        DesktopUtilityMenuButton *account = journey.accountButton();
        if (!account)
            return QStringLiteral("no account button");
        if (const QString why = clickDrawn(journey.window(), account); !why.isEmpty())
            return why;
        return clickMenuEntry(journey.window(), account->menu(), entry);
    };
}

template <typename Control> Finder first(std::function<bool(const Control &)> wanted = {})
{
    return [wanted](QWidget &page) -> QWidget * {
        for (Control *control : page.findChildren<Control *>())
            if (control->isVisible() && control->isEnabled() && (!wanted || wanted(*control)))
                return control;
        return nullptr;
    };
}

Finder pillLabelled(const QString &label)
{
    return first<LabeledPill>([label](const LabeledPill &pill) { return pill.label() == label; });
}

template <typename Sheet> SheetOf shown()
{
    return [](QWidget &window) -> QWidget * { return shownWidgetOf<Sheet>(window); };
}

QHash<QString, ScreenRow> &screenRows()
{
    static QHash<QString, ScreenRow> rows{
        {QStringLiteral("Libraries"), {railEntry(QStringLiteral("Libraries")), {}, {first<InteractiveCard>(), Qt::Key_Return, {}}}},
        {QStringLiteral("Creeds"),
         {railEntry(QStringLiteral("Creeds")),
          [](QWidget &page) -> QWidget * {
              auto *screen = page.findChild<ConfessionsScreen *>();
              return screen ? screen->searchPill()->field() : nullptr;
          },
          {first<InteractiveCard>([](const InteractiveCard &card) {
               return card.objectName().startsWith(QStringLiteral("ConfessionFeaturedTile:"));
           }),
           Qt::Key_Space, {}}}},
        {QStringLiteral("Letters"),
         {railEntry(QStringLiteral("Letters")), {}, {first<LettersFilterButton>(), Qt::Key_Space, shown<LettersFiltersSheet>()}}},
        // With no hymnal installed, the empty state's button leads to the hymnals to get.
        {QStringLiteral("Hymns"),
         {railEntry(QStringLiteral("Hymns")), {},
          {[](QWidget &page) -> QWidget * {
               auto *empty = page.findChild<InstallRequiredEmptyState *>();
               return empty && empty->isVisible() ? empty->button() : nullptr;
           },
           Qt::Key_Return, {}}}},
        {QStringLiteral("Paths"),
         {railEntry(QStringLiteral("Paths")), {},
          {pillLabelled(QStringLiteral("Streak")), Qt::Key_Space, shown<DevotionalStatsSheetContent>()}}},
        {QStringLiteral("Devotional"), {railEntry(QStringLiteral("Devotional")), {}, {}}},
        {QStringLiteral("Lexicon"), {railEntry(QStringLiteral("Lexicon")), {}, {first<QuizTeaserCard>(), Qt::Key_Return, {}}}},
        {QStringLiteral("Settings"),
         {accountMenuEntry(QStringLiteral("Settings")), {},
          {first<SettingsRow>([](const SettingsRow &row) { return row.title() == QStringLiteral("Keyboard Shortcuts"); }),
           Qt::Key_Return, {}}}},
        {QStringLiteral("Sign In"),
         {accountMenuEntry(QStringLiteral("Sign In")),
          [](QWidget &page) -> QWidget * {
              auto *screen = page.findChild<SignInScreen *>();
              return screen ? screen->fields()->email()->edit() : nullptr;
          },
          {[](QWidget &page) -> QWidget * {
               auto *screen = page.findChild<SignInScreen *>();
               return screen ? screen->footer()->forgotPassword() : nullptr;
           },
           Qt::Key_Return, {}}}},
    };
    return rows;
}

// The screen's own search field, which Find opens.
QLineEdit *screenSearchOf(QWidget &page)
{
    for (QLineEdit *field : page.findChildren<QLineEdit *>())
        if (field->property("lectorioScreenSearch").toBool() && field->isVisible())
            return field;
    return nullptr;
}

QString shotName(const QString &screen)
{
    return QStringLiteral("keyboard-%1-1280x800.png").arg(screen.toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
}

} // namespace

// Every screen of the libraries, the practice, the account and the shell by keyboard alone: the
// keys land on the screen as it opens (on its first field when it has one), one round of Tab
// meets every control it shows, each drawn with the ring, and Return or Space works the one Tab
// reached: a page opens, or a sheet that Escape closes, the keys back on the screen.
class KeyboardScreensJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun())); }
    void cleanupTestCase() { _journey.reset(); }

    void everyScreenOnTheKeys_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *screen :
             {"Libraries", "Creeds", "Letters", "Hymns", "Paths", "Devotional", "Lexicon", "Settings", "Sign In"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }
    void everyScreenOnTheKeys()
    {
        QFETCH(QString, screen);
        const ScreenRow &row = screenRows()[screen];
        MainWindow &window = _journey->window();
        const StrayWindows strays(window);
        JOURNEY_CHECK(row.open(*_journey));
        QWidget *page = nullptr;
        // Settled, and done loading what it shows.
        QTRY_VERIFY_WITH_TIMEOUT((page = shownPage(window)) && layoutSettledIn(window) && !loadingIn(*page)
                                     && (!row.work.control || row.work.control(*page)),
                                 30000);
        QStringList faults;
        for (const QString &stray : strays.shown())
            faults << QStringLiteral("%1 showed as a window of its own").arg(stray);

        // The keys land on the screen: its field takes them, or the first Tab stays on it.
        if (row.field) {
            QWidget *field = row.field(*page);
            QVERIFY(field);
            if (!QTest::qWaitFor([&] { return field->hasFocus(); }, 5000))
                faults << QStringLiteral("on arrival %1 has the keys, not the field").arg(focusText());
        } else {
            pressKeyOnWindow(window, Qt::Key_Tab);
            QWidget *first = QApplication::focusWidget();
            if (!first || !page->isAncestorOf(first))
                faults << QStringLiteral("the first Tab went to %1, outside the screen").arg(focusText());
        }

        // One round of Tab meets every control shown, each with the ring.
        QList<QPointer<QWidget>> controls;
        for (QWidget *control : shownControlsOf(*page))
            controls.append(control);
        const FocusRing *ring = window.findChild<FocusRing *>();
        QList<QPointer<QWidget>> met;
        for (int press = 0; press < 300; ++press) {
            QWidget *focused = QApplication::focusWidget();
            if (!focused || met.contains(focused))
                break;
            // The field that took the keys on arrival is no Tab stop yet: the ring shows from the first Tab.
            const bool byTab = !row.field || press > 0;
            met.append(focused);
            if (const QString why = whyNoTabStop(window, focused); !why.isEmpty())
                faults << why;
            else if (byTab && page->isAncestorOf(focused) && ring->target() != focused)
                faults << QStringLiteral("%1 took the keys without the ring").arg(describeWidget(focused));
            // A button the style draws looks the same with the keys as without: the ring is the one mark.
            const QPointer<QWidget> button = qobject_cast<QPushButton *>(focused) ? focused : nullptr;
            const QImage withKeys = button ? button->grab().toImage() : QImage();
            pressKeyOnWindow(window, Qt::Key_Tab);
            if (button && !button->hasFocus() && button->grab().toImage() != withKeys)
                faults << QStringLiteral("%1 draws a focus frame of its own inside the ring").arg(describeWidget(button));
        }
        int takenAway = 0;
        for (const QPointer<QWidget> &control : controls)
            if (!control)
                ++takenAway;
            else if (!met.contains(control))
                faults << QStringLiteral("Tab never reaches %1").arg(describeWidget(control));
        QVERIFY2(faults.isEmpty(), qPrintable(screen + QStringLiteral(":\n") + faults.join(QLatin1Char('\n'))));
        // A list rebuilt under the keys loses the control they were on.
        QVERIFY2(takenAway == 0, qPrintable(QStringLiteral("%1: %2 controls were taken away as Tab went round").arg(screen).arg(takenAway)));
        if (!row.work.control) {
            QVERIFY(saveSettledShot(window, shotName(screen)));
            return;
        }

        // Tab reaches the row's control, drawn with the ring, and its key works it.
        QWidget *control = row.work.control(*page);
        QVERIFY2(control, qPrintable(screen + QStringLiteral(": its control is not shown")));
        JOURNEY_CHECK(tabTo(window, control));
        QTRY_COMPARE(ring->target(), control);
        QVERIFY(saveSettledShot(window, shotName(screen)));
        const QString arrivedAt = _journey->location();
        pressKeyOnWindow(window, row.work.key);
        if (!row.work.sheet) {
            QTRY_VERIFY2_WITH_TIMEOUT(_journey->location() != arrivedAt, qPrintable(screen + QStringLiteral(": ") + arrivedAt), 20000);
            return;
        }
        // Escape closes the sheet it opened, and the keys come back to the screen.
        QWidget *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = row.work.sheet(window)) && layoutSettledIn(window), 20000);
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!row.work.sheet(window) && layoutSettledIn(window), 20000);
        QTRY_VERIFY2(QApplication::focusWidget() && page->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(screen + QStringLiteral(": after Escape the keys are on ") + focusText()));
        QCOMPARE(_journey->location(), arrivedAt);
    }

    void theWalkEnds() { QVERIFY(_journey->saveScreen(QStringLiteral("keyboard-screens"))); }

private:
    std::unique_ptr<Journey> _journey;
};

// A library home is searched by typing as it arrives, as a desktop program's search page is.
class TypingOnArrivalJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The content server, which offers a hymnal to install.
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun(JourneyBackend::content))); }
    void cleanupTestCase() { _journey.reset(); }

    // What is typed on arrival stands in the screen's search field, which holds the keys from then on.
    void typingOnArrivalSearches_data()
    {
        QTest::addColumn<QString>("screen");
        // Installed first, so that the screen has something to search.
        QTest::addColumn<QString>("hymnal");
        QTest::newRow("Letters") << QStringLiteral("Letters") << QString();
        QTest::newRow("Hymns") << QStringLiteral("Hymns") << QStringLiteral("sample");
        QTest::newRow("Creeds") << QStringLiteral("Creeds") << QString();
    }
    void typingOnArrivalSearches()
    {
        QFETCH(QString, screen);
        QFETCH(QString, hymnal);
        MainWindow &window = _journey->window();
        if (!hymnal.isEmpty())
            JOURNEY_CHECK(installHymnalFromLibraries(*_journey, hymnal));
        // Arrived at from another screen, as a user comes to it.
        JOURNEY_CHECK(_journey->clickRailEntry(QStringLiteral("Paths")));
        JOURNEY_CHECK(_journey->clickRailEntry(screen));
        QWidget *page = nullptr;
        QLineEdit *field = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownPage(window)) && (field = screenSearchOf(*page)) && layoutSettledIn(window)
                                     && !loadingIn(*page),
                                 30000);
        const QPointer<QLineEdit> typedInto = field;
        typeOnWindow(window, QStringLiteral("father"));
        QTRY_VERIFY2(typedInto && typedInto->text() == QStringLiteral("father"),
                     qPrintable(screen + QStringLiteral(": the field reads \"") + (typedInto ? typedInto->text() : QString())
                                + QStringLiteral("\", the keys are on ") + focusText()));
        QVERIFY2(typedInto->hasFocus(), qPrintable(screen + QStringLiteral(": the keys are on ") + focusText()));
        // The search ran: what it found is shown.
        QTRY_VERIFY_WITH_TIMEOUT(!loadingIn(*page) && layoutSettledIn(window), 20000);
        QVERIFY(saveSettledShot(window, QStringLiteral("typed-on-arrival-%1-1280x800.png").arg(screen.toLower())));
    }

    void theWalkEnds() { QVERIFY(_journey->saveScreen(QStringLiteral("typing-on-arrival"))); }

private:
    std::unique_ptr<Journey> _journey;
};

// What a long press or a right click offers on a Journal card, the keys offer too: the card Tab
// reaches opens its actions on the Menu key and on Shift+F10, and Escape brings the keys back to it.
class JournalCardActionsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY((_journey = bootPastFirstRun()));
        JournalEntry note;
        note.id = QStringLiteral("journal-keys-1");
        note.kind = JournalEntryKind::note;
        note.title = QStringLiteral("Sermon on the Mount");
        note.createdAt = note.updatedAt = MicroDateTime::now();
        runWithin(_journey->window().services()->featureStore<JournalStore>().addEntry(note), 10s);
        JOURNEY_CHECK(_journey->clickRailEntry(QStringLiteral("Journal")));
        QTRY_VERIFY_WITH_TIMEOUT(card() && layoutSettledIn(_journey->window()), 30000);
    }
    void cleanupTestCase() { _journey.reset(); }

    void cardActionsOnTheKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void cardActionsOnTheKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        MainWindow &window = _journey->window();
        JOURNEY_CHECK(tabTo(window, card()));
        pressKeyOnWindow(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY2_WITH_TIMEOUT(actions() && layoutSettledIn(window), qPrintable(QStringLiteral("no actions; the keys are on ") + focusText()),
                                  20000);
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!actions() && layoutSettledIn(window), 20000);
        QTRY_VERIFY2(card()->hasFocus(), qPrintable(QStringLiteral("after Escape the keys are on ") + focusText()));
        QCOMPARE(_journey->location(), QStringLiteral("/journal"));
    }

    void theWalkEnds() { QVERIFY(_journey->saveScreen(QStringLiteral("journal-card-actions"))); }

private:
    [[nodiscard]] JournalEntryCard *card() const
    {
        JournalScreen *screen = shownWidgetOf<JournalScreen>(_journey->window());
        if (!screen || !screen->grid())
            return nullptr;
        const QList<JournalEntryCard *> cards = screen->grid()->cards();
        return cards.isEmpty() ? nullptr : cards.first();
    }
    [[nodiscard]] QWidget *actions() const
    {
        for (QWidget *sheet : _journey->window().findChildren<QWidget *>(QStringLiteral("journal-entry-actions")))
            if (sheet->isVisible())
                return sheet;
        return nullptr;
    }

    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("keyboard-screens", KeyboardScreensJourney)
LECTORIO_JOURNEY_STAGE("typing-on-arrival", TypingOnArrivalJourney)
LECTORIO_JOURNEY_STAGE("journal-card-actions", JournalCardActionsJourney)
namespace {
const bool kKeyboardScreensJourney = registerJourney("keyboard-screens", {QStringLiteral("keyboard-screens")});
const bool kTypingOnArrivalJourney = registerJourney("typing-on-arrival", {QStringLiteral("typing-on-arrival")});
const bool kJournalCardActionsJourney = registerJourney("journal-card-actions", {QStringLiteral("journal-card-actions")});
} // namespace

#include "keyboard_screens_journey_test.moc"
