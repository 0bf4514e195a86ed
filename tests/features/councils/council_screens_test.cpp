// The councils tab and a council's dossier over the built-in index, and
// the pieces they are built from.

#include "features/councils/application/council_index.h"
#include "features/councils/presentation/screens/council_screen.h"
#include "features/councils/presentation/screens/councils_screen.h"
#include "features/councils/presentation/widgets/council_card.h"
#include "features/councils/presentation/widgets/council_documents.h"
#include "features/councils/presentation/widgets/council_download_button.h"
#include "features/councils/presentation/widgets/council_panels.h"
#include "features/councils/presentation/widgets/council_terms.h"
#include "features/councils/presentation/widgets/councils_hero.h"
#include "platform/motion_preference.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/page_header.h"
#include "services/connectivity/connectivity_service.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/gate.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/settled_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Holds the one index that the scripted loader reads. It is a static inside a function, so
// whatever one test assigns stays there until the next assignment. A test that loads through the
// scripted cell must assign first, before it builds its screen.
CouncilIndex &scriptedCouncilIndex()
{
    static CouncilIndex index;
    return index;
}

QCoro::Task<CouncilIndex> builtInCouncilIndex() { co_return CouncilIndex::load(); }
// Copies the shared index at the moment the coroutine runs, so assigning to it later does not
// change a value that was already loaded.
QCoro::Task<CouncilIndex> scriptedCouncilIndexTask() { co_return scriptedCouncilIndex(); }

// Builds a router whose pages are empty widgets, because these tests compare location() and never
// look at the page a route builds. A link that a test taps needs its pattern in this list. The
// figures test reads a /theologian/ route off a tile without tapping it, so that pattern is
// absent.
std::unique_ptr<Router> councilsRouter()
{
    Router::Config config;
    for (const char *path : {"/councils", "/councils/:councilId", "/lexicon/:strong", "/topics/:id", "/letters/:id",
                             "/confessions/:id", "/letters/author/:slug"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    // Several tests rely on this start: a tap that must do nothing is checked by the location
    // still being /councils, and Back from a pushed dossier returns here.
    config.initialLocation = QStringLiteral("/councils");
    return std::make_unique<Router>(std::move(config));
}

// Everything one test needs around a screen. Members are destroyed in reverse order, so window
// must stay last: it deletes the screens placed in it while the router, the connectivity store and
// the cells they were given by reference still exist.
struct CouncilsRig {
    CouncilsRig()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        // The source goes in before the store is made, so the store's first check gets the
        // scripted wifi answer and not the state of the machine's own network.
        ConnectivityService::instance().setSourceForTesting(
            std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::wifi}));
        connectivity = std::make_unique<ConnectivityStore>();
        // Its first check has answered.
        drainQueuedWork();
    }
    // Both singletons outlive the rig, so their settings are put back here for the tests that
    // follow. The body runs before the members are destroyed, so the store still exists at this
    // point.
    ~CouncilsRig()
    {
        MotionPreference::instance().setAnimationsDisabled(false);
        ConnectivityService::instance().setSourceForTesting(nullptr);
    }
    // Puts the screen in the window through a layout, which makes the window its parent and owner;
    // that is why tests create screens with a bare new. Call it once for each rig, since a widget
    // accepts only one top-level layout.
    void show(QWidget *screen, QSize size)
    {
        // A plain QWidget window would show the system palette behind the screen. Filling it with
        // the scaffold colour gives the saved shots the app's own background.
        window.setAutoFillBackground(true);
        QPalette shades = window.palette();
        shades.setColor(QPalette::Window, AppColors::scaffold());
        window.setPalette(shades);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(screen);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Takes no shot if the window does not settle. Either failure comes back as false, so callers
    // wrap the call in a verify macro.
    bool save(const QString &name) { return waitUntilSettled(window) && saveSettledShot(window, name); }

    std::unique_ptr<Router> router = councilsRouter();
    std::unique_ptr<ConnectivityStore> connectivity;
    // The cells belong to the rig, so what one rig has loaded is not seen by another.
    // emptyIndexesSayWhy uses two rigs to load two different scripted indexes in one test.
    MemoCell<CouncilIndex> builtIn{&builtInCouncilIndex};
    MemoCell<CouncilIndex> scripted{&scriptedCouncilIndexTask};
    QWidget window;
};

// Looks through the descendants of every top-level window and returns the message of the first
// visible bar. With no visible bar it returns a null string, so a caller can poll it with
// QTRY_COMPARE until the bar appears.
QString shownCouncilSnack()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        for (SnackBar *bar : top->findChildren<SnackBar *>())
            if (bar->isVisible())
                return bar->message();
    return {};
}

// The id must exist in the built-in index, because the lookup is dereferenced unchecked. The
// council is copied out before the temporary index dies at the end of the statement.
Council councilOf(const QString &id) { return *CouncilIndex::load().byId(id); }

// Sets only an id and a name, so a test can add the single field it is about and every other part
// stays at its default.
Council bareCouncil()
{
    Council council;
    council.id = QStringLiteral("bare");
    council.name = QStringLiteral("Bare council");
    return council;
}

} // namespace

class CouncilsScreenTest final : public QObject {
    Q_OBJECT
private slots:
    void theTabListsTheSevenCouncils()
    {
        // Checks a wide and a narrow window, with a fresh rig for each pass because a window is
        // laid out only once.
        for (const QSize size : {QSize(1280, 800), QSize(420, 860)}) {
            CouncilsRig rig;
            auto *screen = new CouncilsScreen(*rig.router, rig.builtIn);
            rig.show(screen, size);
            QTRY_VERIFY(!screen->isLoading());
            QCOMPARE(screen->cards().size(), 7);
            QVERIFY(screen->hero()->hasPicture());
            QStringList pills;
            for (CouncilPill *pill : screen->pills()->pills())
                pills.append(pill->text());
            QCOMPARE(pills, (QStringList{"All seven", "Received", "In part", "Not received"}));
            QCOMPARE(screen->cards().first()->chipTexts(),
                     (QStringList{"vs. Arius", "Received", "3 documents"}));
            // The content must be taller than the viewport at both sizes, which shows that the
            // list really scrolls and is not squeezed to fit.
            QVERIFY(screen->body()->widget()->height() > screen->body()->viewport()->height());
            QVERIFY(rig.save(QStringLiteral("councils-%1x%2.png").arg(size.width()).arg(size.height())));
        }
    }

    void aPillKeepsItsStance()
    {
        CouncilsRig rig;
        auto *screen = new CouncilsScreen(*rig.router, rig.builtIn);
        rig.show(screen, {1280, 800});
        QTRY_VERIFY(!screen->isLoading());
        // Counting from zero, pill 2 is "In part", after "All seven" and "Received". Changing the
        // order of the pills breaks this index.
        tap(screen->pills()->pills()[2]);
        QTRY_VERIFY(screen->filter() == CouncilStanceFilter::partial);
        QCOMPARE(screen->cards().size(), 2);
        for (CouncilCard *card : screen->cards())
            QVERIFY(card->council().receptionStance == CouncilReceptionStance::partial);
        QVERIFY(screen->pills()->pills()[2]->isSelected());
    }

    // Covers two different causes of an empty list, each with its own message: an index that could
    // not be read, and an index whose councils are all hidden.
    void emptyIndexesSayWhy()
    {
        CouncilsRig rig;
        scriptedCouncilIndex() = CouncilIndex::fallback();
        auto *screen = new CouncilsScreen(*rig.router, rig.scripted);
        rig.show(screen, {420, 860});
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->emptyText(), QStringLiteral("The council index could not be read."));
        QVERIFY(screen->pills()->pills().isEmpty());

        CouncilsRig hidden;
        Council shy = bareCouncil();
        shy.hidden = true;
        // This index was read properly and holds one council, but that council is hidden, so the
        // message must not blame the reading.
        scriptedCouncilIndex() = CouncilIndex{QStringLiteral("T"), {}, {}, {shy}};
        auto *hiddenScreen = new CouncilsScreen(*hidden.router, hidden.scripted);
        hidden.show(hiddenScreen, {420, 860});
        QTRY_VERIFY(!hiddenScreen->isLoading());
        QCOMPARE(hiddenScreen->emptyText(), QStringLiteral("No councils are currently shown."));
    }

    void aCardOpensTheDossier()
    {
        CouncilsRig rig;
        auto *screen = new CouncilsScreen(*rig.router, rig.builtIn);
        rig.show(screen, {1280, 800});
        QTRY_VERIFY(!screen->isLoading());
        // Calls the card's own tap() with no mouse event, and the comparison below does not retry,
        // so the location must change within the call.
        screen->cards()[3]->tap();
        QCOMPARE(rig.router->location(), QStringLiteral("/councils/chalcedon"));
    }
};

class CouncilDossierTest final : public QObject {
    Q_OBJECT
private slots:
    void aFullCouncilShowsEveryPanel()
    {
        CouncilsRig rig;
        auto *screen = new CouncilScreen(QStringLiteral("constantinople-i"), *rig.router, rig.builtIn, *rig.connectivity);
        rig.show(screen, {1280, 800});
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->title(), QStringLiteral("First Council of Constantinople"));
        QStringList panels;
        for (CouncilPanel *panel : screen->findChildren<CouncilPanel *>())
            panels.append(panel->label());
        // Compares the order as well as the labels. findChildren walks the widget tree, so the
        // list follows the order in which the panels were added.
        QCOMPARE(panels, (QStringList{"The question", "The ruling", "Condemned", "The words it turned on", "After the council",
                                      "The dossier", "Canons"}));
        // This section is not among the CouncilPanel labels compared above, so it is found by the
        // object name of its label.
        QVERIFY(screen->findChild<QWidget *>(QStringLiteral("CouncilPanelLabel:Who was there")));
        QVERIFY(screen->findChild<QWidget *>(QStringLiteral("CouncilReceptionNote")));
        QVERIFY(screen->findChild<QWidget *>(QStringLiteral("CouncilTopicChips")));
        QCOMPARE(screen->summary(), QStringLiteral("2 documents \u00b7 1 not yet ingested"));
        // A header-only built-in creed counts as not offline.
        QCOMPARE(screen->downloadButton()->label(), QStringLiteral("Save 1 document for offline"));
        QVERIFY(rig.save(QStringLiteral("council-dossier-1280x800.png")));
        screen->body()->verticalScrollBar()->setValue(screen->body()->verticalScrollBar()->maximum());
        QVERIFY(rig.save(QStringLiteral("council-dossier-end-1280x800.png")));
    }

    // The title arrives with the index; a Back pressed before it still goes back.
    void backPressedAsTheIndexArrivesGoesBack()
    {
        CouncilsRig rig;
        // Static, so the lambda can use it without a capture. A coroutine reads its captures
        // through the lambda object, which would have to be alive still when the gate lets it
        // resume.
        static Gate gate;
        MemoCell<CouncilIndex> slow{[]() -> QCoro::Task<CouncilIndex> {
            co_await gate.passed();
            co_return CouncilIndex::load();
        }};
        // Puts the dossier on top of /councils, so that Back has a page to return to.
        rig.router->push(QStringLiteral("/councils/chalcedon"));
        auto *screen = new CouncilScreen(QStringLiteral("chalcedon"), *rig.router, slow, *rig.connectivity);
        rig.show(screen, {1280, 800});
        QVERIFY(screen->isLoading());
        QWidget *back = screen->findChild<PageHeader *>()->backButton();
        QVERIFY(back);
        // The point is taken once, in window coordinates, and used for press and release alike. If
        // the arriving title moved the button away from it, the release would miss and the test
        // would fail.
        const QPoint at = back->mapTo(&rig.window, back->rect().center());
        // The events go to the native window, so Qt finds the widget under the pointer as it does
        // for real input. A header that replaced its Back button between press and release would
        // lose the click.
        QTest::mouseMove(rig.window.windowHandle(), at);
        QTest::mousePress(rig.window.windowHandle(), Qt::LeftButton, {}, at);
        gate.open();
        QTRY_VERIFY(!screen->isLoading());
        // Proves that the header has already changed while the mouse button is still down, before
        // the release is sent.
        QCOMPARE(screen->findChild<PageHeader *>()->findChild<KitText *>(QStringLiteral("PageHeaderTitle"))->text(),
                 QStringLiteral("Council of Chalcedon"));
        QTest::mouseRelease(rig.window.windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(rig.router->location(), QStringLiteral("/councils"));
    }

    void anUnknownIdIsMissing()
    {
        CouncilsRig rig;
        auto *screen = new CouncilScreen(QStringLiteral("x"), *rig.router, rig.builtIn, *rig.connectivity);
        rig.show(screen, {420, 860});
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->title(), QStringLiteral("Council"));
        QCOMPARE(screen->missingText(), QStringLiteral("No council with the id \"x\" is in the index."));
        // No scrolling body exists for a missing council, so body() is null in this state.
        QVERIFY(!screen->body());
    }

    void panelsShowWhatTheCouncilHas()
    {
        Council council = bareCouncil();
        // The builder returns null when a council has nothing to say about canons. When it returns
        // a panel, that panel has no parent, so the test owns it.
        QVERIFY(!councilCanonsPanel(council));
        council.canonsSuppliedNote = QStringLiteral("Supplied later.");
        council.canonsNote = QStringLiteral("note");
        std::unique_ptr<QWidget> canons(councilCanonsPanel(council));
        QVERIFY(canons);
        QStringList texts;
        for (KitText *text : canons->findChildren<KitText *>())
            texts.append(text->text());
        // mid(1) skips the first text on the panel. The note must come before the supplied note,
        // although they were set in the opposite order.
        QCOMPARE(texts.mid(1), (QStringList{"note", "Supplied later."}));

        CouncilAftermath after;
        // The flag decides the look: East is true and stays plain, while West is false and must be
        // struck through in the warning colour.
        after.communions = {{QStringLiteral("East"), true}, {QStringLiteral("West"), false}};
        std::unique_ptr<QWidget> aftermath(councilAftermathPanel(after));
        const auto *west = aftermath->findChild<CouncilChip *>(QStringLiteral("CouncilChip:West"));
        QVERIFY(west->look().struck);
        QCOMPARE(west->colour(), AppColors::warning());
        QVERIFY(!aftermath->findChild<CouncilChip *>(QStringLiteral("CouncilChip:East"))->look().struck);
        QVERIFY(!aftermath->findChild<QWidget *>(QStringLiteral("CouncilAftermathLanguage")));
        QVERIFY(!councilTopicChips({}, nullptr));
    }

    void figuresLinkWhereTheyCan()
    {
        CouncilsRig rig;
        const QList<CouncilFigure> figures{
            {QStringLiteral("known"), QStringLiteral("Known One"), QStringLiteral("Bishop"), std::nullopt},
            {QStringLiteral("writer"), QStringLiteral("A Writer"), QStringLiteral("Deacon"), QStringLiteral("a-writer")},
            {QStringLiteral("nobody"), QStringLiteral("St. Alpha of Beta"), QStringLiteral("Monk"), std::nullopt}};
        // The predicate accepts only "known", which gives one tile for each case: a theologian
        // page, a letters page through the author slug, and no link at all.
        CouncilFiguresStrip strip(figures, rig.router.get(), [](const QString &id) { return id == QLatin1String("known"); });
        QCOMPARE(strip.tiles()[0]->route(), std::optional<QString>(QStringLiteral("/theologian/known")));
        QCOMPARE(strip.tiles()[1]->route(), std::optional<QString>(QStringLiteral("/letters/author/a-writer")));
        CouncilFigureTile *muted = strip.tiles()[2];
        QCOMPARE(muted->route(), std::nullopt);
        QCOMPARE(muted->toolTip(), QStringLiteral("Monk \u00b7 nothing of theirs in the library"));
        // S comes from "St." and B from "Beta"; the words between them are passed over.
        QCOMPARE(figures[2].monogram(), QStringLiteral("SB"));
        // The muted tile is tapped first, while the location is still the starting one, so any
        // navigation would show.
        muted->tap();
        QCOMPARE(rig.router->location(), QStringLiteral("/councils"));
        strip.tiles()[1]->tap();
        QCOMPARE(rig.router->location(), QStringLiteral("/letters/author/a-writer"));
    }

    void documentRowsOpenOrExplain()
    {
        CouncilsRig rig;
        // The three rows differ in what they can open: one is pending although it has a document
        // id, one has both a document and a letter id, and one has neither.
        const QList<CouncilDocument> documents{
            {.kind = CouncilDocumentKind::canons, .title = QStringLiteral("Canons"), .source = QStringLiteral("NPNF 14"),
             .documentId = QStringLiteral("x-canons"), .pending = true},
            {.kind = CouncilDocumentKind::letter, .title = QStringLiteral("Both"), .documentId = QStringLiteral("doc"),
             .letterId = QStringLiteral("a-letter")},
            {.kind = CouncilDocumentKind::definition, .title = QStringLiteral("Loose")}};
        auto *list = new CouncilDocumentList(documents, rig.router.get());
        rig.show(list, {420, 400});
        QCOMPARE(list->rows()[0]->badgeText(), QStringLiteral("NOT YET"));
        QCOMPARE(list->rows()[1]->badgeText(), QStringLiteral("LETTER"));
        // This row is not marked pending, but with no id to open it gets the same badge as a
        // pending one.
        QCOMPARE(list->rows()[2]->badgeText(), QStringLiteral("NOT YET"));
        tap(list->rows()[0]);
        QTRY_COMPARE(shownCouncilSnack(), QStringLiteral("Not ingested yet \u2014 NPNF 14"));
        tap(list->rows()[1]);
        // With both ids present, the letter route wins over the document.
        QCOMPARE(rig.router->location(), QStringLiteral("/letters/a-letter"));
    }

    void aCouncilWithNothingToSaveSaysSo()
    {
        CouncilsRig rig;
        Council council = bareCouncil();
        // Each document has a letter id but is pending, so none counts as something to save and
        // the text speaks of all 3.
        for (int i = 0; i < 3; ++i)
            council.documents.append(CouncilDocument{.title = QStringLiteral("P%1").arg(i), .letterId = QStringLiteral("l"), .pending = true});
        CouncilDownloadButton button(council, *rig.connectivity, {});
        QVERIFY(!button.button());
        QVERIFY(button.nothingToSave()->text().startsWith(QStringLiteral("These 3 documents are")));
        // With no documents at all, the button uses a separate sentence and does not report a
        // count of zero.
        CouncilDownloadButton none(bareCouncil(), *rig.connectivity, {});
        QCOMPARE(none.nothingToSave()->text(), QStringLiteral("No documents listed for this council yet."));
    }
};

class CouncilTermSheetTest final : public QObject {
    Q_OBJECT
private slots:
    void aNumberedTermOpensItsLexeme()
    {
        CouncilsRig rig;
        const Council council = councilOf(QStringLiteral("chalcedon"));
        auto *chips = councilTermChips(council.terms, rig.router.get());
        rig.show(chips, {420, 860});
        auto *chip = chips->findChild<CouncilTermChip *>(QStringLiteral("CouncilTermChip:physis"));
        QCOMPARE(chip->tag(), QStringLiteral("G5449"));
        tap(chip);
        CouncilTermSheet *sheet = nullptr;
        // The inner parentheses make the assignment itself the condition, so the macro polls until
        // the sheet exists and leaves the pointer set for the checks below.
        QTRY_VERIFY((sheet = rig.window.findChild<CouncilTermSheet *>()));
        QVERIFY(sheet->texts().contains(QStringLiteral("physis \u00b7 G5449")));
        QVERIFY(sheet->openButton());
        tap(sheet->openButton());
        QCOMPARE(rig.router->location(), QStringLiteral("/lexicon/G5449"));
        // A closed sheet may be hidden or already deleted, and both count. The search is repeated
        // on every poll because the earlier pointer may no longer be valid.
        QTRY_VERIFY(!rig.window.findChild<CouncilTermSheet *>() || !rig.window.findChild<CouncilTermSheet *>()->isVisible());
    }

    void aCoinedTermHasNoLexemePage()
    {
        CouncilsRig rig;
        const Council council = councilOf(QStringLiteral("nicaea-i"));
        auto *screen = new CouncilScreen(council.id, *rig.router, rig.builtIn, *rig.connectivity);
        rig.show(screen, {420, 860});
        QTRY_VERIFY(!screen->isLoading());
        auto *chip = screen->findChild<CouncilTermChip *>(QStringLiteral("CouncilTermChip:homoousios"));
        QCOMPARE(chip->tag(), QStringLiteral("not in NT"));
        // In this narrow window the chip can lie below the visible part, so it is scrolled into
        // view before the tap.
        screen->body()->ensureWidgetVisible(chip);
        tap(chip);
        CouncilTermSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = rig.window.findChild<CouncilTermSheet *>()));
        QVERIFY(!sheet->openButton());
        QVERIFY(sheet->texts().contains(QStringLiteral("homoousios \u00b7 no Strong\u2019s number")));
        QVERIFY(sheet->texts().contains(QStringLiteral(
            "No lexeme page \u2014 this word is not in the New Testament. It was made for the council, to fence a claim "
            "Scripture does make.")));
        QTRY_VERIFY(rig.save(QStringLiteral("council-term-sheet-420x860.png")));
    }
};

// Each test class needs its own registration line. The moc file is included at the end because
// classes with Q_OBJECT are declared in this source file and not in a header.
LECTORIO_TEST(CouncilsScreenTest)
LECTORIO_TEST(CouncilDossierTest)
LECTORIO_TEST(CouncilTermSheetTest)

#include "council_screens_test.moc"
