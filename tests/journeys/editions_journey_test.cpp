#include "journey_boot.h"
#include "journey_insights.h"

#include "features/insights/presentation/widgets/edition_verse_map_card.h"
#include "features/insights/presentation/widgets/editions_card.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/insights_header.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

QString noteOf(InsightsCard *card)
{
    auto *note = card ? qobject_cast<InsightsCardNote *>(card->body()) : nullptr;
    return note ? note->text() : QString();
}

QString editionsNote(InsightsScreen *screen) { return noteOf(screen->editionsCard()->card()); }
QString witnessMapNote(InsightsScreen *screen) { return noteOf(screen->witnessMapCard()->card()); }

} // namespace

// From the reader at John 1, the insights button opens the chapter's
// dashboard, which ends with the Editions and Witness map cards; without
// tagged text they have no verse list, and the whole book asks for a chapter.
class EditionsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theEditionsCardEndsTheChapterDashboard()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        QString failure;
        InsightsScreen *screen = openChapterInsightsOnWindow(window, QStringLiteral("john"), 1, failure);
        QVERIFY2(screen, qPrintable(failure));
        QCOMPARE(journey->location(), QStringLiteral("/insights/john?chapter=1"));
        EditionsCard *editions = screen->editionsCard();
        QVERIFY(editions);
        QCOMPARE(screen->sectionCard(QStringLiteral("editions")), editions);
        QVERIFY(scrollIntoViewOnWindow(window, editions));
        QTRY_COMPARE_WITH_TIMEOUT(editionsNote(screen), QStringLiteral("No verse list for this chapter."), 15000);
        QCOMPARE(editions->card()->title(), QStringLiteral("Editions"));
        QCOMPARE(editions->card()->scopeLabel(), QStringLiteral("John 1"));
        QCOMPARE(editions->card()->hint(), QStringLiteral("Tap an edition"));
        // The Witness map follows, with the same empty verse list.
        EditionVerseMapCard *witnessMap = screen->witnessMapCard();
        QVERIFY(witnessMap);
        QCOMPARE(screen->sectionCard(QStringLiteral("witness_map")), witnessMap);
        QVERIFY(scrollIntoViewOnWindow(window, witnessMap));
        QTRY_COMPARE_WITH_TIMEOUT(witnessMapNote(screen), QStringLiteral("No verse list for this chapter."), 15000);
        QCOMPARE(witnessMap->card()->hint(), QStringLiteral("Tap a reading"));
        QVERIFY(saveSettledShot(window, QStringLiteral("editions-none-installed-john-1-1280x800.png")));

        // "Whole book", where the scope bar draws it.
        InsightsToggle *toggle = screen->scopeBar()->toggle();
        const int book = int(toggle->labels().indexOf(QStringLiteral("Whole book")));
        QVERIFY(book >= 0);
        const QString wholeBook = clickDrawnAt(window, toggle, toggle->optionRect(book).center());
        QVERIFY2(wholeBook.isEmpty(), qPrintable(wholeBook));
        QTRY_VERIFY(screen->scope().isWholeBook());
        QTRY_COMPARE(editionsNote(screen),
                     QStringLiteral("Switch to a chapter to compare how the Greek and Hebrew editions read its verses."));
        QCOMPARE(editions->card()->scopeLabel(), QStringLiteral("chapter scope"));
        QCOMPARE(editions->card()->caption(), QStringLiteral("TR · Byzantine · SBLGNT · SR — from the Library"));
        QTRY_COMPARE(witnessMapNote(screen), QStringLiteral("Switch to a chapter to map a verse's readings and the "
                                                            "editions that carry each one."));
        QCOMPARE(witnessMap->card()->caption(), QStringLiteral("SBLGNT apparatus · STEPBible TAHOT"));
        QVERIFY(journey->saveScreen(QStringLiteral("editions")));
    }
};

LECTORIO_JOURNEY_STAGE("editions", EditionsJourney)
namespace {
const bool kEditionsJourney = registerJourney("editions", {QStringLiteral("editions")});
}
#include "editions_journey_test.moc"
