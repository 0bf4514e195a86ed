/*
 * Downloads a dictionary pack, then checks that a word's two dictionaries can be switched in the
 * reader's study and on its lexicon page without disturbing what lies above the choice. One
 * routine, switchSourcesIn, serves both places; it is told where to find the row and which area
 * must hold still. It reports in words: an empty string is success, anything else says what went
 * wrong. The download has to come first, because the routine expects both sources to be on offer.
 */
#include "journey_boot.h"
#include "journey_keys.h"
#include "journey_library.h"
#include "journey_reader.h"

#include "features/library/presentation/screens/lexicon_data_catalog_screen.h"
#include "features/library/presentation/widgets/asset_pack_row.h"
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexicon/presentation/widgets/lexeme_page_sections.h"
#include "features/lexicon_text/presentation/widgets/lexicon_definition.h"
#include "features/lexicon_text/presentation/widgets/lexicon_rich_text.h"
#include "features/lexicon_text/presentation/widgets/lexicon_source_pills.h"
#include "features/word_study/presentation/widgets/word_study_result_view.h"
#include "shared/app/app_services.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "support/stray_windows.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QRegularExpression>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Compared exactly with the pills' labels, and expected in this order at the head of the row.
const QString kStrongs = QStringLiteral("Strong's Hebrew");
const QString kBdb = QStringLiteral("BDB (Brown-Driver-Briggs)");
// The start of each source's definition of חֶסֶד: the program's own Strong's
// dictionary, and the server's dictionary pack's BDB.
const QString kStrongsDefinition = QStringLiteral("kindness; by implication (towards God) piety");
// Definitions are matched by how they start. The two openings differ from the first word, so a
// match also tells which dictionary is shown.
const QString kBdbDefinition = QStringLiteral("goodness, kindness");

// The text of the definitions shown under root.
QString definitionShown(QWidget *root)
{
    // Within a definition the rich text is gathered before the plain labels, whatever their order
    // on screen, and hidden definitions are skipped. Matching by the start of the result therefore
    // depends on this order.
    QStringList parts;
    for (LexiconDefinition *definition : root->findChildren<LexiconDefinition *>()) {
        if (!definition->isVisible())
            continue;
        for (const LexiconRichText *text : definition->findChildren<LexiconRichText *>())
            parts << text->plainText();
        for (const KitText *text : definition->findChildren<KitText *>())
            parts << text->text();
    }
    return parts.join(QLatin1Char(' '));
}

// Accepts a null root, since the study or card it is searched in may not exist yet.
LexiconSourcePills *shownPills(QWidget *root)
{
    if (!root)
        return nullptr;
    for (LexiconSourcePills *pills : root->findChildren<LexiconSourcePills *>())
        if (pills->isVisible())
            return pills;
    return nullptr;
}

// Needs an exact label and a visible pill; null covers a missing row as well as a missing pill.
SelectableChip *pillOf(LexiconSourcePills *pills, const QString &label)
{
    if (!pills)
        return nullptr;
    for (SelectableChip *pill : pills->pills())
        if (pill->label() == label && pill->isVisible())
            return pill;
    return nullptr;
}

// Where each shown widget of root above the row, the row and its pills are drawn.
class Placement {
public:
    Placement(QWidget *root, QWidget *row)
    {
        // The row's top edge is the dividing line. With the row at y 300, a widget whose bottom is
        // 299 is recorded and one ending at 300 is not. Containers that reach past the line are
        // left out, as is the definition below it, which may change height when the source
        // changes.
        const int top = drawnRectOf(row).top();
        for (QWidget *widget : root->findChildren<QWidget *>())
            if (widget->isVisible() && (widget == row || row->isAncestorOf(widget) || drawnRectOf(widget).bottom() < top))
                _places.append({widget, drawnRectOf(widget), describeWidget(widget)});
    }

    // "A from x,y WxH to …" for every one still there that is drawn elsewhere now; empty when none moved.
    [[nodiscard]] QString moved() const
    {
        // Widgets destroyed or hidden since the snapshot are passed over, so this reports movement
        // and not disappearance.
        QStringList moves;
        for (const Place &place : _places)
            if (place.widget && place.widget->isVisible() && drawnRectOf(place.widget) != place.rect)
                moves << QStringLiteral("%1 from %2 to %3")
                             .arg(place.name, rectText(place.rect), rectText(drawnRectOf(place.widget)));
        // Six entries at most, as one shift near the top can move a great many widgets.
        return moves.mid(0, 6).join(QStringLiteral("; "));
    }

private:
    // The guarded pointer turns null if the widget is deleted. The name is taken at the start, so
    // it is at hand whatever becomes of the widget.
    struct Place {
        QPointer<QWidget> widget;
        QRect rect;
        QString name;
    };
    QList<Place> _places;
};

// The lexicon sources' row under root, pressed on each source in turn by the
// pointer and then chosen by Tab and Space: each choice shows that source's
// definition, and nothing of the area above the row, nor the row, moves.
QString switchSourcesIn(QWidget &window, const std::function<QWidget *()> &area, const std::function<QWidget *()> &root,
                        const QString &shot)
{
    // The area and the root come as functions so that each use finds the widgets present at that
    // moment; a definition may be rebuilt when the source changes.
    LexiconSourcePills *pills = nullptr;
    if (!QTest::qWaitFor([&] { return root() && (pills = shownPills(root())) && pagesSettledIn(window); }, kFindWaitMs))
        return QStringLiteral("no row of lexicon sources is shown");
    // Takes the first two labels, so further sources after them would be accepted.
    if (pills->labels().mid(0, 2) != QStringList{kStrongs, kBdb})
        return QStringLiteral("the sources offered are ") + pills->labels().join(QStringLiteral(", "));
    if (!scrollIntoViewOnWindow(window, pills) || !drawnAtRest(pills))
        return QStringLiteral("the sources' row is not shown at rest: ") + whyNotAtRest(pills);
    // The starting point is fixed: Strong's selected and shown. Without it, the first choice below
    // might not be a change at all.
    if (!pillOf(pills, kStrongs)->isSelected() || !definitionShown(root()).startsWith(kStrongsDefinition))
        return QStringLiteral("before a choice the definition shown is \"%1\"").arg(definitionShown(root()));
    if (!saveSettledShot(window, shot + QStringLiteral("-strongs-1280x800.png")))
        return QStringLiteral("no screenshot of Strong's");

    // One choice from start to finish, by pointer or keys, giving an empty string on success. The
    // checks run in order: selection and text, settling, keyboard focus, stray windows, then
    // movement.
    const auto choose = [&](const QString &label, const QString &definition, bool byKeys) -> QString {
        // Guarded pointers to the row and pill as they are before the choice. If choosing replaces
        // them, they turn null, and the wait below fails and says the row was thrown away.
        const QPointer<LexiconSourcePills> row(pills);
        QPointer<SelectableChip> pill(pillOf(pills, label));
        if (!pill)
            return QStringLiteral("no pill of ") + label;
        // Tab brings the pill into view; what it shows then must hold still under the Space.
        if (byKeys) {
            // Key presses need an active window; checking first gives a clear message instead of a
            // puzzling failure to reach the pill.
            if (!window.isActiveWindow())
                return QStringLiteral("the window has lost the keys before Tab");
            if (QString why = tabTo(window, pill); !why.isEmpty())
                return why;
            if (!QTest::qWaitFor([&] { return pagesSettledIn(window) && drawnAtRest(pill); }, kFindWaitMs))
                return QStringLiteral("the page did not settle after Tab");
        }
        // The snapshot comes after any scrolling caused by Tab, so the movement measured is that
        // of the choice alone.
        const Placement before(area(), pills);
        // Started just before the press, with the main window named as expected, so that a widget
        // briefly shown as a window of its own is noticed.
        const StrayWindowWatch strays({&window});
        if (byKeys)
            pressKeyOnWindow(window, Qt::Key_Space);
        else if (QString why = clickDrawn(window, pill); !why.isEmpty())
            return why;
        // Three things must hold together: the same row and pill survive, the pill is selected,
        // and the new definition is shown.
        if (!QTest::qWaitFor([&] { return row && pill && pill->isSelected() && definitionShown(root()).startsWith(definition); },
                             kFindWaitMs))
            return QStringLiteral("choosing %1 left the row %2 and the definition \"%3\"")
                .arg(label, row && pill ? QStringLiteral("there") : QStringLiteral("thrown away"), definitionShown(root()));
        // Positions are compared once pages and layout are at rest, since a widget still on its
        // way would give a false reading.
        if (!QTest::qWaitFor([&] { return pagesSettledIn(window) && layoutSettledIn(window); }, kFindWaitMs))
            return QStringLiteral("the page did not settle after choosing ") + label;
        // Focus must stay on the chosen pill, or someone using the keys would lose their place
        // after each choice.
        if (byKeys && QApplication::focusWidget() != pill)
            return QStringLiteral("the keys went to %1 (the window %2 active)")
                .arg(describeWidget(QApplication::focusWidget()), window.isActiveWindow() ? QStringLiteral("is") : QStringLiteral("is not"));
        if (!strays.seen().isEmpty())
            return QStringLiteral("choosing %1 showed %2 as a window of its own").arg(label, strays.seen().join(QStringLiteral(", ")));
        if (const QString moved = before.moved(); !moved.isEmpty())
            return QStringLiteral("choosing %1 moved %2").arg(label, moved);
        return {};
    };
    // The sequence is BDB by pointer, then Strong's and BDB by keys. As Strong's is selected at
    // the start, each step changes the source, and none can pass just because its pill was already
    // selected.
    if (QString why = choose(kBdb, kBdbDefinition, false); !why.isEmpty())
        return why;
    if (!saveSettledShot(window, shot + QStringLiteral("-bdb-1280x800.png")))
        return QStringLiteral("no screenshot of BDB");
    if (QString why = choose(kStrongs, kStrongsDefinition, true); !why.isEmpty())
        return QStringLiteral("by the keys: ") + why;
    if (QString why = choose(kBdb, kBdbDefinition, true); !why.isEmpty())
        return QStringLiteral("by the keys: ") + why;
    return {};
}

} // namespace

// חֶסֶד, "mercy" in Psalm 136, has two dictionaries once the server's
// dictionary pack is downloaded from the Library: the program's own Strong's
// and the pack's BDB. Its study beside the reader and its Lexicon page each
// switch between them by a press and by the keys.
class WordSourcesJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mercyInTwoDictionaries()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);

        // The Library's Lexicon shelf, and the dictionaries' download.
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Libraries")));
        // Found by title on each call, so the wait, the scroll and the click each use the tile as
        // it is then.
        const auto shelf = [&]() -> QWidget * { return shelfTileTitled(window, QStringLiteral("Lexicon")); };
        QTRY_VERIFY_WITH_TIMEOUT(shelf() && pagesSettledIn(window), 20000);
        QVERIFY(scrollIntoViewOnWindow(window, shelf()));
        JOURNEY_CLICK_FOUND(window, shelf);
        // The pack's identifier is part of the row's object name, which picks this pack among
        // others on the screen.
        const auto row = [&]() -> AssetPackRow * {
            auto *screen = shownWidgetOf<LexiconDataCatalogScreen>(window);
            return screen ? screen->findChild<AssetPackRow *>(QStringLiteral("AssetPackRow:lexicon-definitions")) : nullptr;
        };
        // The state before the download is checked first, so "Available offline" below is proved
        // to be the result of the click.
        QTRY_VERIFY_WITH_TIMEOUT(row() && row()->statusText().startsWith(QStringLiteral("Streams online"))
                                     && pagesSettledIn(window),
                                 20000);
        QVERIFY(scrollIntoViewOnWindow(window, row()->controlButton()));
        JOURNEY_CLICK(window, row()->controlButton());
        QTRY_VERIFY_WITH_TIMEOUT(row() && row()->statusText().startsWith(QStringLiteral("Available offline"))
                                     && pagesSettledIn(window),
                                 30000);
        // The store must agree with the text in the row, as the reader's study depends on the pack
        // really being installed.
        QVERIFY(window.services()->assetPackStore().isInstalled(QStringLiteral("lexicon-definitions")));

        // "mercy" held in Psalm 136:1: its study beside the text offers both dictionaries.
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Bible")));
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 30000);
        JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("psalms"), 136, 1));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("psalms"), 136, 1)), 20000);
        // Until the word is tied to its Hebrew, holding it might not open a word study.
        QTRY_VERIFY_WITH_TIMEOUT(reader->wordLayer().isLexicalWord(reader->translationId(), QStringLiteral("psalms"), 136, 1,
                                                                   QStringLiteral("mercy"), 0),
                                 30000);
        JOURNEY_CHECK(holdWordOnWindow(window, *reader, QStringLiteral("psalms:136:1"), QStringLiteral("mercy")));
        // The pane must be showing a word study and have stopped resizing before positions inside
        // it mean anything.
        QTRY_VERIFY_WITH_TIMEOUT(reader->inspectorScope() == DesktopInspectorScope::wordStudy
                                     && !reader->inspectorPanel()->isResizing(),
                                 20000);
        // The number is checked besides visibility, so a view left from another word, or one not
        // yet built, is not taken for this study.
        const auto study = [&]() -> QWidget * {
            for (WordStudyResultView *view : reader->inspectorPanel()->findChildren<WordStudyResultView *>())
                if (view->isVisible() && view->isBuilt() && view->fast().strong == QStringLiteral("H2617"))
                    return view;
            return nullptr;
        };
        // The area is the whole pane while the row is sought in the study, so anything in the pane
        // above the row must hold still too.
        JOURNEY_CHECK(switchSourcesIn(window, [reader]() -> QWidget * { return reader->inspectorPanel(); }, study,
                                      QStringLiteral("reader-word-study-h2617")));

        // Its Lexicon page, from the study's button: the Definition card offers both too.
        const auto pageButton = [reader] { return lexiconPageButton(*reader); };
        QTRY_VERIFY_WITH_TIMEOUT(pageButton() && scrollIntoViewOnWindow(window, pageButton()), 20000);
        JOURNEY_CLICK_FOUND(window, pageButton);
        // The address confirms that the button led to this same word before its page is examined.
        QTRY_COMPARE_WITH_TIMEOUT(journey.location(), QStringLiteral("/lexicon/H2617"), 20000);
        // Null until the page is published, which keeps the routine waiting instead of reading a
        // page half filled.
        const auto definitionCard = [&]() -> QWidget * {
            auto *page = shownWidgetOf<LexemeScreen>(window);
            return page && page->published() ? page->findChild<LexemeDefinitionSection *>() : nullptr;
        };
        // The routine again demands Strong's as the starting source, although the reader's row was
        // left on BDB: the choice made there must not carry over to this page.
        JOURNEY_CHECK(switchSourcesIn(window, [&]() -> QWidget * { return shownWidgetOf<LexemeScreen>(window); },
                                      definitionCard, QStringLiteral("lexicon-h2617-definition")));
        QVERIFY(journey.saveScreen(QStringLiteral("word-sources")));
    }
};

LECTORIO_JOURNEY_STAGE("word-sources", WordSourcesJourney)
namespace {
// Registers the journey while the constant is initialised; the listed name is that of the screen
// saved at the end.
const bool kWordSourcesJourney = registerJourney("word-sources", {QStringLiteral("word-sources")});
} // namespace

#include "word_sources_journey_test.moc"
