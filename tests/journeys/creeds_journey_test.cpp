#include "journey_boot.h"

#include "features/confessions/presentation/screens/confession_reader_screen.h"
#include "features/confessions/presentation/screens/confessions_screen.h"
#include "features/confessions/presentation/widgets/confession_emblem_card.h"
#include "features/confessions/presentation/widgets/confession_reader_hero.h"
#include "features/confessions/presentation/widgets/confession_section_card.h"
#include "features/confessions/presentation/widgets/confession_view_toggles.h"
#include "features/confessions/presentation/widgets/confessions_search_pill.h"
#include "features/confessions/presentation/widgets/confessions_search_view.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/buttons/search_clear_button.h"
#include "shared/widgets/cards/interactive_card.h"
#include "support/test_registry.h"

#include <QLineEdit>

using namespace lectorio;
using namespace lectorio::test;

namespace {

ConfessionsScreen *shownCreedsTab(QWidget &window) { return shownWidgetOf<ConfessionsScreen>(window); }

// The shown result card of that document in the tab's search, or none.
QWidget *searchCardOf(QWidget &window, const QString &documentId)
{
    ConfessionsScreen *tab = shownCreedsTab(window);
    if (!tab || !tab->searchView())
        return nullptr;
    for (ConfessionEmblemCard *card : tab->searchView()->cards())
        if (card->isVisible() && card->document().meta.id == documentId)
            return card->findChild<InteractiveCard *>();
    return nullptr;
}

ConfessionReaderScreen *readerOf(QWidget &window, const QString &documentId)
{
    auto *reader = shownWidgetOf<ConfessionReaderScreen>(window);
    return reader && reader->isLoaded() && reader->route().documentId == documentId ? reader : nullptr;
}

ConfessionReaderSectionSummary *summaryOf(ConfessionReaderScreen &reader)
{
    return shownWidgetOf<ConfessionReaderSectionSummary>(*reader.content());
}

// The terms the shown section cards mark.
QStringList markedTerms(ConfessionReaderScreen &reader)
{
    QStringList terms;
    for (ConfessionSectionCard *card : reader.content()->findChildren<ConfessionSectionCard *>())
        if (card->isVisible() && !card->options().markTerm.isEmpty())
            terms.append(card->options().markTerm);
    return terms;
}

// Clicks the segment of that label of the reader's layout switch, where it is drawn.
QString clickViewSegment(QWidget &window, ConfessionReaderScreen &reader, const QString &label)
{
    auto *toggle = shownWidgetOf<ConfessionViewToggle>(*reader.content());
    if (!toggle)
        return QStringLiteral("no layout switch is shown");
    ConfessionToggleSegments *segments = toggle->segments();
    const int index = int(segments->labels().indexOf(label));
    if (index < 0)
        return QStringLiteral("the layout switch has no \"%1\"").arg(label);
    return clickDrawnAt(window, segments, segments->segmentRect(index).center().toPoint());
}

} // namespace

// The Creeds tab and a creed's reader as a user meets them: a document found
// by its name, a word searched in its text and cleared again, its sections.
class CreedsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun())); }

    void cleanupTestCase() { _journey.reset(); }

    void aCreedFoundByItsNameThenSearched()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString toCreeds = journey.clickRailEntry(QStringLiteral("Creeds"));
        QVERIFY2(toCreeds.isEmpty(), qPrintable(toCreeds));
        ConfessionsScreen *tab = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tab = shownCreedsTab(window)) && tab->discoverView(), 30000);

        // A document the tab lists is found by its name, whether its text is on the device or not.
        JOURNEY_CLICK(window, tab->searchPill()->field());
        typeOnWindow(window, QStringLiteral("nicene"));
        QTRY_VERIFY_WITH_TIMEOUT(searchCardOf(window, QStringLiteral("nicene-creed")), 30000);
        QCOMPARE(tab->searchPill()->field()->text(), QStringLiteral("nicene"));
        QVERIFY2(!tab->searchView()->countText().startsWith(QStringLiteral("0 ")), qPrintable(tab->searchView()->countText()));
        JOURNEY_CLICK(window, tab->searchPill()->clearButton());
        QTRY_VERIFY(tab->discoverView());

        JOURNEY_CLICK(window, tab->searchPill()->field());
        typeOnWindow(window, QStringLiteral("apostles"));
        JOURNEY_CLICK_FOUND(window, [&] { return searchCardOf(window, QStringLiteral("apostles-creed")); });
        ConfessionReaderScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerOf(window, QStringLiteral("apostles-creed"))), 30000);
        QTRY_VERIFY(pagesSettledIn(window));

        // Typing in the reader's search keeps the field and shows its matches.
        QVERIFY(scrollIntoViewOnWindow(window, reader->searchField()));
        JOURNEY_CLICK(window, reader->searchField());
        typeOnWindow(window, QStringLiteral("pilate"));
        QCOMPARE(reader->searchField()->text(), QStringLiteral("pilate"));
        QVERIFY(reader->searchField()->hasFocus());
        QCOMPARE(reader->summary().kicker, QStringLiteral("Search Results"));
        QCOMPARE(reader->summary().title, QStringLiteral("1 match"));
        QTRY_COMPARE(markedTerms(*reader), QStringList{QStringLiteral("pilate")});
        QVERIFY(saveSettledWindow(window, QStringLiteral("confession-search-pilate-1280x800.png")));

        // The clear button takes the results and the marks away with the text.
        SearchClearButton *clear = nullptr;
        QTRY_VERIFY((clear = shownWidgetOf<SearchClearButton>(*reader->content())));
        JOURNEY_CLICK(window, clear);
        QTRY_VERIFY(reader->searchField()->text().isEmpty());
        QTRY_COMPARE(reader->summary().kicker, QStringLiteral("Full Text"));
        QVERIFY(markedTerms(*reader).isEmpty());
        QVERIFY(reader->fullText());

        // Section cards are not called the full text.
        QTRY_VERIFY(summaryOf(*reader));
        const QString toSections = clickViewSegment(window, *reader, QStringLiteral("Sections"));
        QVERIFY2(toSections.isEmpty(), qPrintable(toSections));
        QTRY_COMPARE(reader->viewMode(), ConfessionViewMode::sections);
        QCOMPARE(reader->summary().kicker, QStringLiteral("Sections"));
        QCOMPARE(reader->summary().title, QStringLiteral("1 section"));
        QTRY_COMPARE(summaryOf(*reader)->kicker(), QStringLiteral("Sections"));
        QVERIFY(journey.saveScreen(QStringLiteral("creeds")));
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("creeds", CreedsJourney)
namespace {
const bool kCreedsJourney = registerJourney("creeds", {QStringLiteral("creeds")});
}
#include "creeds_journey_test.moc"
