// Content a change builds again inside a page already shown (a sheet's
// cards after a search or a narrower sheet, a quiz card's options for
// another teaser, a settings sheet's page, segments and swatch): the new controls can be pressed the turn they arrive, and
// the keys stay where the user had them.

#include "constants/reading_fonts.h"
#include "features/hymns/presentation/widgets/tab/hymn_topics_sheet.h"
#include "features/letters/presentation/widgets/letters_topics_views.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "features/review/presentation/widgets/quiz_teaser_parts.h"
#include "features/settings/presentation/widgets/reading_selectors.h"
#include "features/settings/presentation/widgets/settings_interface_section.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "features/settings/presentation/widgets/theme_picker_sheet.h"
#include "features/settings/presentation/widgets/theme_swatch.h"
#include "platform/motion_preference.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/navigation/router.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/navigation/pager_nav_footer.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/bible_theme_palette.h"
#include "utils/async.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// One owner shown on a window of its own: the control given the keys before
// the change, the change, whether it has been made, the controls a user
// presses after it, and the control that should then hold the keys.
struct ReplacedRig {
    // Owns the widgets that the functions below point to, so those may be called only while it
    // lives.
    std::shared_ptr<QWidget> window;
    std::function<QWidget *()> keysBefore;
    std::function<void()> change;
    // Asked before the first turn of the event loop and again after each, so it must be cheap and
    // change nothing.
    std::function<bool()> arrived;
    // A function and not a list, because the controls it names may not exist until the change is
    // made.
    std::function<QList<QWidget *>()> controls;
    // Asked after the change, and may name a widget built by it.
    std::function<QWidget *()> keysAfter;
};

using RigFactory = std::function<ReplacedRig()>;

// A QList of a derived widget does not convert to a QList of QWidget, so the pointers are copied
// one by one. Nested children are found too.
template <typename Widget> QList<QWidget *> widgetsOf(const QWidget *owner)
{
    QList<QWidget *> found;
    for (Widget *widget : owner->findChildren<Widget *>())
        found.append(widget);
    return found;
}

// Four distinct topics over three ids, with grace shared by two of them. Only messiah contains
// "mess", the text the search rigs type.
QHash<QString, QStringList> topicsOfThree()
{
    return {{QStringLiteral("a"), {QStringLiteral("grace"), QStringLiteral("messiah")}},
            {QStringLiteral("b"), {QStringLiteral("grace"), QStringLiteral("prayer")}},
            {QStringLiteral("c"), {QStringLiteral("trinity")}}};
}

// A sheet standing in a wide window, its cards in several columns.
template <typename Sheet> std::pair<std::shared_ptr<QWidget>, Sheet *> sheetInAWindow()
{
    // The sheet is a child of this window, so the two are returned together: the plain pointer is
    // good only as long as the window is held.
    auto window = std::make_shared<QWidget>();
    auto *sheet = new Sheet(topicsOfThree(), {}, window.get());
    // Placed by hand with no layout around it, so a later resize of the sheet alone is not undone.
    sheet->setGeometry(0, 0, 960, 700);
    window->resize(1000, 760);
    return {window, sheet};
}

// Typing "mess" leaves one card. The count reaches one only when the old cards are no longer
// children of the sheet, so cards merely hidden would keep the change from arriving.
template <typename Sheet> ReplacedRig topicsSearch()
{
    auto [window, sheet] = sheetInAWindow<Sheet>();
    return {.window = window,
            .keysBefore = [sheet] { return sheet->searchField(); },
            .change = [sheet] { sheet->searchField()->setText(QStringLiteral("mess")); },
            .arrived = [sheet] { return widgetsOf<InteractiveCard>(sheet).size() == 1; },
            .controls = [sheet] { return widgetsOf<InteractiveCard>(sheet); },
            .keysAfter = [sheet] { return sheet->searchField(); }};
}

ReplacedRig hymnTopicsNarrower()
{
    auto [window, sheet] = sheetInAWindow<HymnTopicsSheet>();
    // Narrowing need not change the number of cards, so a flag tells that it was done. It is
    // shared because two functions, each copied into the rig, must see the same value.
    auto narrowed = std::make_shared<bool>(false);
    return {.window = window,
            .keysBefore = [sheet] { return sheet->searchField(); },
            .change = [sheet, narrowed] {
                // From 960 down to 330. The flag is set as soon as this returns, so no turn of the
                // event loop runs before the checks: the cards must be shown by then.
                sheet->resize(330, 700);
                *narrowed = true;
            },
            .arrived = [narrowed] { return *narrowed; },
            .controls = [sheet] { return widgetsOf<InteractiveCard>(sheet); },
            .keysAfter = [sheet] { return sheet->searchField(); }};
}

// The answer is the middle option and the other two never change, so two teasers differ in the
// chip at index 1, which is also the one given the keys.
QuizTeaser teaser(const QString &id, const QString &answer)
{
    return {.id = id,
            .exercise = {.before = QStringLiteral("Man's chief end is to glorify God, and to "),
                         .after = QStringLiteral(" him for ever."),
                         .answer = answer,
                         .options = {QStringLiteral("serve"), answer, QStringLiteral("fear")}},
            .kicker = QStringLiteral("TODAY'S SENTENCE")};
}

ReplacedRig quizTeaserAnother(bool compact)
{
    auto window = std::make_shared<QWidget>();
    auto *card = new QuizTeaserCard({.title = QStringLiteral("Test your knowledge"),
                                     .teaser = teaser(QStringLiteral("one"), QStringLiteral("enjoy")),
                                     .compact = compact},
                                    window.get());
    card->setGeometry(0, 0, 420, 360);
    window->resize(440, 380);
    // Reads the card anew at each call, as another teaser may bring other chips.
    const auto chips = [card] {
        QList<QWidget *> chips;
        for (QuizTeaserOptionChip *chip : card->chips())
            chips.append(chip);
        return chips;
    };
    // Arrival is the middle chip going from "enjoy" to "love"; the size is tested first because
    // at(1) needs an element there. The keys are expected at the same place, not on the same
    // object.
    return {.window = window,
            .keysBefore = [card] { return card->chips().value(1); },
            .change = [card] { card->setTeaser(teaser(QStringLiteral("two"), QStringLiteral("love"))); },
            .arrived = [card] { return card->chips().size() == 3 && card->chips().at(1)->option() == QStringLiteral("love"); },
            .controls = chips,
            .keysAfter = [card] { return card->chips().value(1); }};
}

// A row of three buttons, named by their place.
QWidget *rowOfButtons(const QString &name)
{
    // Made without a parent: the layout it is put into gives it one, and until then it belongs to
    // the caller.
    auto *row = new QWidget;
    auto *buttons = new QHBoxLayout(row);
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(name + QString::number(i));
        // The place in the name, as in NewButton0, lets the rig tell the new row from the old and
        // a failure name its button.
        button->setObjectName(name + QString::number(i));
        buttons->addWidget(button);
    }
    return row;
}

// A row replaced in its layout inside a column already shown.
ReplacedRig replacedInItsLayout()
{
    auto window = std::make_shared<QWidget>();
    auto *column = new QVBoxLayout(window.get());
    // The inner pointer turns null if the row is deleted. The outer one is shared, so that when
    // the change points it at the new row, the other functions follow.
    auto row = std::make_shared<QPointer<QWidget>>(rowOfButtons(QStringLiteral("OldButton")));
    column->addWidget(*row);
    window->resize(480, 200);
    // Gives the old row's buttons before the change and the new row's after it, so the same
    // function serves for the keys before and after: index 1, the middle button.
    const auto buttons = [row] {
        QList<QWidget *> found;
        if (*row)
            for (QPushButton *button : (*row)->findChildren<QPushButton *>())
                found.append(button);
        return found;
    };
    return {.window = window,
            .keysBefore = [buttons] { return buttons().value(1); },
            .change = [column, row] {
                QWidget *next = rowOfButtons(QStringLiteral("NewButton"));
                // Needs the old row, so the shared pointer moves on to the new one only
                // afterwards.
                replaceLayoutWidget(*column, *row, next);
                *row = next;
            },
            .arrived = [row] { return *row && (*row)->findChild<QPushButton *>(QStringLiteral("NewButton0")); },
            .controls = buttons,
            .keysAfter = [buttons] { return buttons().value(1); }};
}


// The stores a settings part follows, on the window it stands in.
struct SettingsWindow : QWidget {
    // Members are initialised in the order they are declared, and navigation is built from this
    // one's store, so this must stay above it.
    TempPreferences prefs;
    ReadingPreferencesStore reading;
    NavigationPreferencesStore navigation{prefs.store()};
};

std::shared_ptr<SettingsWindow> settingsWindow()
{
    auto window = std::make_shared<SettingsWindow>();
    // Waited for here, because the rigs read the current font and theme from the store as soon as
    // they have the window.
    runWithin(window->reading.initialize(), std::chrono::seconds(5));
    window->resize(440, 660);
    return window;
}

ReplacedRig themePickerNextPage()
{
    auto window = settingsWindow();
    auto *sheet = new ThemePickerSheet(window->reading, {}, window.get());
    sheet->setGeometry(0, 0, 420, 640);
    // Looks the chevron up at each call. It takes the key press that turns the page, and must
    // still hold the keys afterwards.
    const auto next = [sheet]() -> QWidget * { return sheet->footer()->nextChevron(); };
    return {.window = window,
            .keysBefore = next,
            .change = [next] { QTest::keyClick(next(), Qt::Key_Space); },
            .arrived = [sheet] { return sheet->currentPage() == 1; },
            .controls = [sheet] {
                return QList<QWidget *>{sheet->footer()->previousChevron(), sheet->footer()->nextChevron(), sheet->dots()};
            },
            .keysAfter = next};
}

// A font whose weights are not the family's.
QString otherWeightsThan(const QString &family)
{
    // The first font with a different list of weights. One with the same list would not call for
    // other segments, and the rig waits for a new one.
    for (const ReadingFont &font : readingFonts())
        if (font.weights != readingFontFor(family).weights)
            return font.family;
    return {};
}

ReplacedRig weightsOfAnotherFont()
{
    auto window = settingsWindow();
    auto *selector = new ReadingWeightSelector(window->reading, window.get());
    selector->setGeometry(0, 0, 420, 120);
    const auto first = [selector] { return selector->row()->segmentWidget(0); };
    // Kept as a guarded pointer: if the old segment is deleted it reads null, so a new segment
    // that happens to get the same address still counts as new.
    const QPointer<QWidget> before = first();
    const QString family = otherWeightsThan(window->reading.fontFamily());
    // The font is set by a detached task, so the change may return before the new weights are in;
    // the segment's identity tells when they are.
    return {.window = window,
            .keysBefore = first,
            .change = [store = &window->reading, family] { startDetached(store->setFontFamily(family)); },
            .arrived = [first, before] { return first() != before.data(); },
            .controls = [selector] {
                QList<QWidget *> cells;
                for (int i = 0; i < selector->row()->segments().size(); ++i)
                    cells.append(selector->row()->segmentWidget(i));
                return cells;
            },
            .keysAfter = first};
}

// A theme other than the one chosen.
QString anotherTheme(const QString &themeId)
{
    // The first palette with another id is enough: choosing the current theme again would be no
    // change to follow.
    for (const BibleThemePalette &palette : BibleThemePalette::all())
        if (palette.id != themeId)
            return palette.id;
    return {};
}

ReplacedRig interfaceAnotherTheme()
{
    auto window = settingsWindow();
    auto *section = new SettingsInterfaceSection(window->reading, window->navigation, nullptr, window.get());
    section->setGeometry(0, 0, 420, 640);
    const QString theme = anotherTheme(window->reading.themeId());
    // The swatch is the control that must be shown in the new theme, while the keys belong to the
    // row around the setting, before and after.
    return {.window = window,
            .keysBefore = [section] { return section->themeRow(); },
            .change = [store = &window->reading, theme] { startDetached(store->setThemeId(theme)); },
            .arrived = [section, theme] { return section->themeSwatch()->palette().id == theme; },
            .controls = [section] { return QList<QWidget *>{section->themeSwatch()}; },
            .keysAfter = [section] { return section->themeRow(); }};
}

} // namespace

class ReplacedContentShownTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A page turned comes in a turn, not at the end of a slide.
    void initTestCase() { MotionPreference::instance().setAnimationsDisabled(true); }

    void theNewControlsAreShownTheTurnTheyArrive_data()
    {
        // Holds factories and not rigs, so a row's windows are built when that row runs. Each
        // entry is wrapped in RigFactory because the data must have exactly the column's type,
        // which a bare lambda or function does not.
        QTest::addColumn<RigFactory>("factory");
        QTest::newRow("hymn topics: a search") << RigFactory(topicsSearch<HymnTopicsSheet>);
        QTest::newRow("hymn topics: a narrower sheet") << RigFactory(hymnTopicsNarrower);
        QTest::newRow("letter topics: a search") << RigFactory(topicsSearch<LettersTopicsSheet>);
        QTest::newRow("quiz teaser: another teaser") << RigFactory([] { return quizTeaserAnother(false); });
        QTest::newRow("quiz teaser, compact: another teaser") << RigFactory([] { return quizTeaserAnother(true); });
        QTest::newRow("a widget replaced in its layout") << RigFactory(replacedInItsLayout);
        QTest::newRow("theme picker: the next page") << RigFactory(themePickerNextPage);
        QTest::newRow("reading settings: another font's weights") << RigFactory(weightsOfAnotherFont);
        QTest::newRow("interface settings: another theme") << RigFactory(interfaceAnotherTheme);
    }

    void theNewControlsAreShownTheTurnTheyArrive()
    {
        QFETCH(RigFactory, factory);
        ReplacedRig rig = factory();
        rig.window->show();
        rig.window->activateWindow();
        // QApplication has a focus widget only while one of its windows is active, so without this
        // wait the focus checks would fail.
        QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
        QWidget *keys = rig.keysBefore();
        QVERIFY(isShown(keys));
        keys->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), keys);
        rig.change();
        // Stepped one turn at a time: the turn the change is seen, what it built is shown.
        for (int turn = 0; turn < 1000 && !rig.arrived(); ++turn)
            QCoreApplication::processEvents();
        // The loop gives up after 1000 turns, so a change that never arrives fails here instead of
        // hanging.
        QVERIFY(rig.arrived());
        // Asked only now that the change has arrived. The list must not be empty, or the loop over
        // it would pass without checking a control.
        const QList<QWidget *> controls = rig.controls();
        QVERIFY(!controls.isEmpty());
        for (QWidget *control : controls)
            QVERIFY2(isShown(control), qPrintable(control->objectName() + QStringLiteral(" arrived hidden")));
        // No event is handled between the arrival and this line, so focus handed over in a later
        // turn would come too late.
        QCOMPARE(QApplication::focusWidget(), rig.keysAfter());
    }
};

LECTORIO_TEST(ReplacedContentShownTest)

#include "replaced_content_shown_test.moc"
