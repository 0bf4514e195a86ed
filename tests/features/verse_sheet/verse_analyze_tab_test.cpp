/*
 * Opens the verse sheet on its analysis tab in a shown window, over an empty study store, and
 * checks the tab while the verse text loads and afterwards. Each test builds an AnalyzeTabRig,
 * opens a VerseSheetBody and reaches the view and its panel through two casts. Text and panel
 * arrive through the event loop, so a test checks the loading state first and then waits with
 * QTRY_VERIFY. The panel hooks are set for the whole process and not for one rig.
 */
#include "bootstrap/verse_analyze_hooks.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_analytics_view.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_interpretive_panel_hooks.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_panel.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_section.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "support/analytics_study_fixture.h"
#include "support/kit_fixtures.h"
#include "support/kit_pointer.h"
#include "support/reading_translation_rows.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A loaded store and a window, without the program's container: the panel runs without its voices.
struct AnalyzeTabRig {
    // Members are destroyed in reverse order, so the window and the body it owns go first, while
    // the store and router that the body was given still exist. Keep the window last.
    EmptyAnalyticsStudy study;
    std::unique_ptr<Router> router = makeKitRouter();
    QWidget window;

    AnalyzeTabRig()
    {
        // Done for every rig and before any body is opened, because another test clears these
        // hooks.
        attachVerseAnalyzeHooks();
        runWithin(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")), std::chrono::seconds(60));
        window.resize(420, 860);
    }

    VerseSheetInputs verse(const QString &bookId, const QString &bookName, int chapter, int verse)
    {
        // The sheet starts on the analysis tab, so its content is the analytics view at once and
        // no test has to switch tabs.
        return {.surface = VerseSheetSurface::desktopPanel, .bookId = bookId, .bookName = bookName, .chapter = chapter,
                .verse = verse, .translationId = QStringLiteral("kjv"), .initialTab = VerseSheetTab::interpretiveWeight};
    }

    VerseSheetBody *open(VerseSheetInputs inputs)
    {
        VerseSheetServices services;
        services.text = &BibleJsonService::instance();
        services.study = &study.store;
        services.router = router.get();
        // The window is the parent and deletes the body, so callers must not. No layout holds it,
        // hence the resize by hand.
        auto *body = new VerseSheetBody(std::move(inputs), services, &window);
        body->resize(window.size());
        window.show();
        body->show();
        return body;
    }
};

// Gives null when the sheet shows other content, so tests check the result before using it.
VerseAnalyticsView *analyticsOf(VerseSheetBody *body) { return qobject_cast<VerseAnalyticsView *>(body->content()); }

// Needs a view that isn't null, but gives null itself while the view has no panel.
InterpretiveWeightPanel *panelOf(VerseAnalyticsView *view) { return qobject_cast<InterpretiveWeightPanel *>(view->panel()); }

} // namespace

class VerseAnalyzeTabTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Whatever the reader reads, the tab reads the verse from a text that is here.
    void theTabReadsTheVerseFromATextThatIsHere_data() { addReadingTranslationRows(); }
    void theTabReadsTheVerseFromATextThatIsHere()
    {
        QFETCH(QString, reading);
        QFETCH(bool, downloaded);
        QFETCH(QString, analysed);
        // Made before the rig, so it is destroyed after it and covers the sheet's whole life.
        ReadingTranslationData data(reading, downloaded);
        AnalyzeTabRig rig;
        VerseSheetInputs inputs = rig.verse("john", "John", 3, 16);
        // Replaces the rig's KJV with the reader's translation; the one analysed may be another,
        // as the row says.
        inputs.translationId = reading;
        VerseAnalyticsView *view = analyticsOf(rig.open(inputs));
        QVERIFY(view);
        QCOMPARE(view->analysisTranslation(), analysed);
        QTRY_VERIFY(view->panel());
        QVERIFY2(view->verseText().startsWith(QStringLiteral("For God so loved the world")),
                 qPrintable(view->verseText()));
    }

    void theVersePanelKeptForItsVerse()
    {
        AnalyzeTabRig rig;
        VerseSheetBody *body = rig.open(rig.verse("john", "John", 3, 16));
        VerseAnalyticsView *view = analyticsOf(body);
        QVERIFY(view);
        QCOMPARE(view->key(), QStringLiteral("analytics:john:3:16"));
        QCOMPARE(view->analysisTranslation(), QStringLiteral("kjv"));
        // The ring until the text is there.
        QVERIFY(view->isLoading());
        QVERIFY(view->findChild<LoadingRing *>());
        QTRY_VERIFY(view->panel());
        // The ring may still exist for a moment after loading, so a hidden one is accepted as well
        // as none.
        QVERIFY(!view->findChild<LoadingRing *>() || !view->findChild<LoadingRing *>()->isVisible());
        QVERIFY(view->verseText().startsWith(QStringLiteral("For God so loved the world")));
        QVERIFY(panelOf(view));
        QCOMPARE(panelOf(view)->header()->findChild<QWidget *>(QStringLiteral("InterpretiveExpandToggle")) != nullptr, true);
        // The reader's text and the analysed text are both the KJV, so no label names a different
        // one.
        QVERIFY(!panelOf(view)->analyzedOn());

        // Expanding and a change of the store keep the view and its panel.
        InterpretiveWeightPanel *panel = panelOf(view);
        // Kept only to compare addresses after the toggle; the old header may be gone by then and
        // must not be read through it.
        const InterpretiveHeader *collapsedHeader = panel->header();
        body->toggleExpanded();
        // Runs queued work first, so that a view replaced a little later would be caught by the
        // checks below.
        QCoreApplication::processEvents();
        QCOMPARE(analyticsOf(body), view);
        QCOMPARE(view->panel(), panel);
        QVERIFY(body->state().expanded());
        // The panel heard of it: its toggle's icon was redrawn.
        QVERIFY(panel->header() != collapsedHeader);
        // The new passage is the open verse itself, a change of the store that concerns this very
        // view.
        rig.study.put([](BibleStudySnapshot &snapshot) {
            BiblePassage passage;
            passage.id = QStringLiteral("john_3_16");
            passage.reference = {.book = QStringLiteral("John"), .chapter = 3, .verseStart = 16};
            snapshot.passages << passage;
        });
        QCOMPARE(rig.study.store.passages().size(), 1);
        QCOMPARE(analyticsOf(body), view);

        // Another verse starts afresh.
        QPointer<VerseAnalyticsView> old(view);
        body->setInputs(rig.verse("john", "John", 3, 17));
        VerseAnalyticsView *next = analyticsOf(body);
        QVERIFY(next && next != view);
        QCOMPARE(next->key(), QStringLiteral("analytics:john:3:17"));
        QVERIFY(next->isLoading());
        QTRY_VERIFY(next->panel());
        QVERIFY(next->verseText().startsWith(QStringLiteral("For God sent not his Son")));
        QTRY_VERIFY(!old);
    }

    void withoutThePanelTheTabEndsItsRingOnNothing()
    {
        AnalyzeTabRig rig;
        // Must come after the rig, whose constructor attaches the hooks, and before the body is
        // opened.
        setVerseInterpretivePanelHooks({});
        VerseSheetBody *body = rig.open(rig.verse("john", "John", 3, 16));
        VerseAnalyticsView *view = analyticsOf(body);
        QVERIFY(view && view->isLoading());
        QTRY_VERIFY(!view->isLoading());
        QVERIFY(!view->panel());
        QVERIFY(!view->findChild<LoadingRing *>());
        // Expanding must not bring a new view, which would start the loading again.
        body->toggleExpanded();
        QCOMPARE(analyticsOf(body), view);
        // The empty hooks would outlast this test, so they are put back.
        attachVerseAnalyzeHooks();
    }

    void aFailedTextStillOpensThePanel()
    {
        AnalyzeTabRig rig;
        // A reader's translation the analyses read in another one, whose book is not there.
        VerseSheetInputs inputs = rig.verse("no-such-book", "Nowhere", 1, 1);
        // The book id matches no book, so loading gives no verse text, and the reader's
        // translation differs from the one analysed.
        inputs.translationId = QStringLiteral("nkjv");
        VerseSheetBody *body = rig.open(inputs);
        VerseAnalyticsView *view = analyticsOf(body);
        QVERIFY(view);
        QCOMPARE(view->analysisTranslation(), QStringLiteral("kjv"));
        // The panel must come even though the text stays empty; otherwise the tab would keep its
        // ring.
        QTRY_VERIFY(view->panel());
        QVERIFY(view->verseText().isEmpty());
        // The label appears here because the analysis reads the KJV while the reader has another
        // translation; with the KJV open it was null.
        QVERIFY(panelOf(view) && panelOf(view)->analyzedOn());
        QCOMPARE(panelOf(view)->analyzedOn()->text(), QStringLiteral("Analyzed on KJV"));
    }
};

LECTORIO_TEST(VerseAnalyzeTabTest)
#include "verse_analyze_tab_test.moc"
