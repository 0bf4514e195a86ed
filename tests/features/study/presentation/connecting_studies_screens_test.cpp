/*
 * Checks the cross-reference list, the connect sheet for new studies and its connection type
 * picker, first as single widgets and then through a full boot of the app. The widget tests build
 * their objects over a store harness, and some add a local backend or a router whose location
 * shows where a tap led. The Bible service and the type suggestion service are process-wide
 * singletons, so loaded text and cached answers outlive a test unless they are cleared. The boot
 * test starts this same executable again with a child mode, and the child's exit code decides the
 * result.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "services/bible/reader/translation_store.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/screens/connect_type_picker.h"
#include "features/study/presentation/screens/new_note_passage_picker_grids.h"
#include "features/study/presentation/screens/new_note_passage_picker_sheet.h"
#include "features/study/presentation/screens/new_study_connect_card.h"
#include "features/study/presentation/screens/new_study_connect_sheet.h"
#include "features/study/presentation/screens/read_screen.h"
#include "features/study/presentation/widgets/cross_reference_list.h"
#include "features/study/presentation/widgets/cross_reference_row.h"
#include "features/study/study_store_harness.h"
#include "features/study/xref_seed.h"
#include "services/analysis/reference_type_suggestion_service.h"
#include "services/bible/bible_json_service.h"
#include "shared/app/app_services.h"
#include "shared/widgets/effects/press_bounce.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "studies_rig.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Every route builds a blank widget, because the tests using this router read only its location
// and never look at the page behind it.
RouteEntry connectRoute(const QString &path, const QString &name)
{
    RouteEntry route;
    route.path = path;
    route.name = name;
    route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
    return route;
}

// Knows just the start page and the page a tapped reference leads to, so a tap on a row can be
// judged by comparing one location string.
std::unique_ptr<Router> connectRouter()
{
    Router::Config config;
    config.routes = {connectRoute(QStringLiteral("/"), QStringLiteral("home")),
                     connectRoute(QStringLiteral("/add-reference"), QStringLiteral("add-reference"))};
    return std::make_unique<Router>(config);
}

// A store, the translation choice and a router around a list in a shown window.
struct XrefListRig {
    // The members are built before this body runs, so the backend already exists while the KJV
    // loads. The text has to be there before a list asks for its verses.
    XrefListRig() { runWithin(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")), 30s); }
    // The list was given raw pointers to the store, the translations and the router. Deleting it
    // here, before any member is destroyed, means it can't outlive what it points to. Only direct
    // children are collected: each takes its own descendants with it, so a recursive search would
    // leave deleted widgets in the loop.
    ~XrefListRig()
    {
        for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            delete child;
    }

    // Returns null if the window isn't exposed or the rows don't finish loading within 20 seconds,
    // so callers verify the pointer first. Call it once per rig, since a second call would try to
    // put another layout on a window that already has one. To change the verse later, use
    // setTarget on the returned list.
    CrossReferenceList *show(CrossReferenceListTarget target, QSize size = {1280, 800})
    {
        // The store is filled before the list is built on it, so passages and links are in place
        // when the rows are first worked out.
        h.load();
        auto *list = new CrossReferenceList(std::move(target), &h.store, BibleJsonService::instance(), &translations,
                                            router.get());
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(24, 24, 24, 24);
        layout->addWidget(list);
        // The stretch takes the spare height, which keeps the list at the top at its own height
        // instead of being pulled down the window.
        layout->addStretch(1);
        // A plain widget wouldn't paint the app's background, so the palette and the auto fill
        // give the saved screenshots the right colour behind the list.
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.resize(size);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return nullptr;
        // The wait keeps the event loop running, which lets loading that depends on queued events
        // finish.
        if (!QTest::qWaitFor([list] { return !list->isLoading(); }, 20000))
            return nullptr;
        return list;
    }

    // Members are destroyed in reverse order: the window goes first, then the router, the
    // translations and the store, and the backend last. Keep the backend on top and the window at
    // the bottom when adding members.
    XrefBackend backend;
    StudyStoreHarness h;
    TranslationStore translations;
    std::unique_ptr<Router> router = connectRouter();
    QWidget window;
};

// Only the label and the suggestions vary. The book and the reference are fixed to Genesis 1:3, so
// a caller passing another label would get data that doesn't agree with itself.
NewStudyConnectData connectDataOf(const QString &sourceLabel, QList<CrossReference> xrefs)
{
    NewStudyConnectData data;
    data.sourceLabel = sourceLabel;
    data.bookId = QStringLiteral("genesis");
    data.reference = BibleReference{QStringLiteral("Genesis"), 1, 3, std::nullopt};
    for (const CrossReference &xref : xrefs)
        data.suggestions.push_back(resolveCrossRefLabel(BibleJsonService::instance(), xref));
    return data;
}

// The source verse is fixed at 3 to match Genesis 1:3. A single verse repeats its number as first
// and last, as in 6 and 6, while John 1:4-5 passes 4 and 5.
CrossReference xrefTarget(const char *book, int chapter, int first, int last, int votes)
{
    return CrossReference{3, QString::fromLatin1(book), chapter, first, last, votes};
}

// A sheet of three Genesis 1:3 suggestions in a shown window.
NewStudyConnectSheet *showThreeCardSheet(QWidget &window, BibleStudyStore &store, const QString &source, bool &closed)
{
    // The tests rely on this card order: 0 is 2 Corinthians 4:6, 1 is Psalms 33:9 and 2 is John
    // 1:4-5. The callback writes through a reference to the caller's flag, so that flag must live
    // for as long as the sheet can close.
    auto *sheet = new NewStudyConnectSheet(
        &store, BibleJsonService::instance(), source,
        connectDataOf(QStringLiteral("Genesis 1:3"),
                      {xrefTarget("2-corinthians", 4, 6, 6, 15), xrefTarget("psalms", 33, 9, 9, 14),
                       xrefTarget("john", 1, 4, 5, 9)}),
        [&closed] { closed = true; }, &window);
    window.resize(900, 800);
    sheet->resize(900, 800);
    window.show();
    return sheet;
}

// Returns the path written, or an empty string when saving fails, so a caller can verify the shot
// by checking that the result isn't empty.
QString saveConnectShot(QWidget &window, const QString &name)
{
    const QString path = screenShotPath(name);
    return window.grab().save(path) ? path : QString();
}

// Every open sheet has come all the way in.
bool connectSheetSettled(QWidget &window)
{
    // The emptiness check matters because all_of is true for an empty list, which would call a
    // window without sheets settled. QRect::bottom() is top plus height minus one, hence the extra
    // 1: in a sheet 800 high with a gap of 0, the panel has arrived when its bottom is 799.
    const QList<ModalSheet *> sheets = window.findChildren<ModalSheet *>();
    return !sheets.isEmpty() && std::all_of(sheets.cbegin(), sheets.cend(), [](ModalSheet *sheet) {
        return sheet->panel()->geometry().bottom() == sheet->height() - 1 - sheet->bottomGap();
    });
}

// Genesis, chapter 1, verse 3 in the picker.
void pickGenesisOneThree(PassagePickerSheet *sheet)
{
    // The sheet swaps its body at each step, so the body is fetched again after every tap and
    // pointers from the step before aren't reused. A failed check returns only from this helper,
    // so callers must test currentTestFailed() before they go on.
    NewNotePickerBookList *books = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((books = qobject_cast<NewNotePickerBookList *>(sheet->body())), 10000);
    PickerChip *genesis = chipLabelled(books->oldTestament()->bookCells(), QStringLiteral("Gen"));
    QTRY_VERIFY(tappable(genesis));
    tap(genesis);
    // The chapter grid must be there as soon as the book is tapped, so this is checked without
    // waiting. The verse step further down gets up to 10 seconds, because its grid may appear
    // later than the step itself.
    auto *chapters = qobject_cast<NewNotePickerChapterGrid *>(sheet->body());
    QVERIFY(chapters);
    PickerChip *first = chipLabelled(chapters->cells(), QStringLiteral("1"));
    QTRY_VERIFY(tappable(first));
    tap(first);
    NewNotePickerVerseStep *step = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((step = qobject_cast<NewNotePickerVerseStep *>(sheet->body())) && step->grid(), 10000);
    // Cells count from zero, so index 2 is verse 3.
    PickerChip *cell = step->grid()->cells().at(2);
    QTRY_VERIFY(tappable(cell));
    tap(cell);
}

} // namespace

// Widget-level tests that run in the main test process. Each one builds its own store and window,
// so links and topics written by one test aren't seen by the next.
class ConnectingStudiesScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function and every data row. Without it, a suggestion answered in one
    // test could be served from memory in another, and the backend there would never be asked.
    void cleanup() { ReferenceTypeSuggestionService::instance().clearMemoryCache(); }

    void listShowsSixThenAll()
    {
        XrefListRig rig;
        CrossReferenceList *list = rig.show({.book = QStringLiteral("john"), .chapter = 3, .verse = 16});
        QVERIFY(list);
        // visibleRows() holds every reference left to offer, here 9, while shownRowWidgets() holds
        // only those on screen, 6 until the list is unfolded.
        QCOMPARE(list->visibleRows().size(), 9);
        QCOMPARE(list->headerText(), QStringLiteral("CROSS-REFERENCES \u00B7 9"));
        QCOMPARE(list->visibleRows().first().label(), QStringLiteral("Romans 5:8"));
        QVERIFY(list->visibleRows().first().text.startsWith(QStringLiteral("But God commendeth")));
        QCOMPARE(list->visibleRows().at(1).label(), QStringLiteral("1 John 4:9-10"));
        // A range keeps the verse numbers in its text, so 1 John 4:9-10 begins with "9 ". The
        // single verse Romans 5:8 above begins with its words.
        QVERIFY(list->visibleRows().at(1).text.startsWith(QStringLiteral("9 In this was manifested")));
        QCOMPARE(list->shownRowWidgets().size(), 6);
        QCOMPARE(list->toggleText(), QStringLiteral("Show all 9"));
        QVERIFY(list->creditText().contains(QStringLiteral("CC BY 4.0")));
        QTRY_VERIFY(tappable(list->shownRowWidgets().last()));
        QVERIFY(!saveConnectShot(rig.window, QStringLiteral("cross-reference-list-1280x800.png")).isEmpty());

        QTRY_VERIFY(tappable(list->toggleButton()));
        tap(list->toggleButton());
        QCOMPARE(list->shownRowWidgets().size(), 9);
        QCOMPARE(list->toggleText(), QStringLiteral("Show less"));
        // The header counts all the references, so folding and unfolding must not change it.
        QCOMPARE(list->headerText(), QStringLiteral("CROSS-REFERENCES \u00B7 9"));
        tap(list->toggleButton());
        QCOMPARE(list->shownRowWidgets().size(), 6);
    }

    // Where two columns would push a reference's Connect badge down to its
    // icon, the list keeps fewer columns: every badge says "Connect".
    void everyBadgeKeepsItsWord_data()
    {
        // Each row gives a list width and the number of columns expected at that width. 1232 is
        // the 1280 window less the 24 pixel margin on both sides.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("beside the docked assistant") << 175 << 1;
        QTest::newRow("a study's right column") << 500 << 1;
        QTest::newRow("the whole page") << 1232 << 3;
    }

    void everyBadgeKeepsItsWord()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        XrefListRig rig;
        CrossReferenceList *list = rig.show({.book = QStringLiteral("john"), .chapter = 3, .verse = 16});
        QVERIFY(list);
        // The fixed width overrides what the layout would give, so one window size serves every
        // row. The new column count may come with a later layout pass, so it is polled.
        list->setFixedWidth(width);
        QTRY_COMPARE(list->placedColumns(), columns);
        // Narrower than a reference and its whole badge, only the one column may give way.
        const auto iconOnlyBadges = [list] {
            // A row without any badge counts as a failure too, so a missing badge can't pass for
            // one that kept its word.
            int count = 0;
            for (PressBounce *row : list->shownRowWidgets())
                if (auto *badge = row->findChild<CrossRefConnectBadge *>(); !badge || badge->isIconOnly())
                    ++count;
            return count;
        };
        // The 175 row skips this check, as even a single column is too narrow there for the word.
        // The 500 and 1232 rows must end with no icon-only badge.
        if (width >= 250)
            QTRY_COMPARE(iconOnlyBadges(), 0);
    }

    void sixRowsHaveNoToggle()
    {
        XrefListRig rig;
        // Six references are exactly the folded limit, so there is nothing more to unfold. The
        // button still exists but is hidden, and its text is empty.
        CrossReferenceList *list = rig.show({.book = QStringLiteral("John"), .chapter = 3, .verse = 17});
        QVERIFY(list);
        QCOMPARE(list->shownRowWidgets().size(), 6);
        QCOMPARE(list->toggleText(), QString());
        QVERIFY(list->toggleButton()->isHidden());
    }

    void linkingTheStudyHidesTheRow()
    {
        XrefListRig rig;
        CrossReferenceList *list = rig.show({.book = QStringLiteral("john"), .chapter = 3, .verse = 16});
        QVERIFY(list);
        const QString study = *runWithin(rig.h.store.ensurePassageForRange(QStringLiteral("john"), 3, 16, 16), 20s);
        const QString romans = *runWithin(rig.h.store.ensurePassageForRange(QStringLiteral("romans"), 5, 8, 8), 20s);
        // The link runs from Romans to the study, not the other way round, so an incoming link
        // must hide the row as well.
        runWithin(rig.h.store.addReference(romans, study, ReferenceType::related), 5s);
        // Nothing reloads the list here: it has to follow the store by itself. Romans 5:8 was the
        // first of 9 rows, so 8 remain and 1 John 4:9-10 moves up.
        QCOMPARE(list->visibleRows().size(), 8);
        QCOMPARE(list->headerText(), QStringLiteral("CROSS-REFERENCES \u00B7 8"));
        QCOMPARE(list->visibleRows().first().label(), QStringLiteral("1 John 4:9-10"));
        QCOMPARE(list->toggleText(), QStringLiteral("Show all 8"));
    }

    void connectCarriesBothEnds()
    {
        XrefListRig rig;
        // The verse and the range do different jobs. The rows are those of verse 17, while the
        // link's own end covers verses 16 to 18, which is what the fromVerse and fromVerseEnd
        // values below check. The book name also has to come out in lower case.
        CrossReferenceList *list = rig.show(
                {.book = QStringLiteral("John"), .chapter = 3, .verse = 17, .rangeStart = 16, .rangeEnd = 18});
        QVERIFY(list);
        QCOMPARE(list->visibleRows().first().label(), QStringLiteral("Luke 19:10"));
        PressBounce *row = list->shownRowWidgets().first();
        QTRY_VERIFY(tappable(row));
        tap(row);
        QCOMPARE(rig.router->location(),
                 QStringLiteral("/add-reference?toBook=luke&toChapter=19&toVerseStart=10&toVerseEnd=10&fromBook=john"
                                "&fromChapter=3&fromVerse=16&fromVerseEnd=18"));

        // With a saved passage as target, its id alone names the near end, and the from values
        // must be gone from the location. The verse is the same as before, so the list must not be
        // loading after the change.
        list->setTarget({.book = QStringLiteral("John"), .chapter = 3, .verse = 17,
                         .passageId = QStringLiteral("john_3_16-18")});
        QVERIFY(!list->isLoading());
        const QString location = list->connectLocation(list->visibleRows().first().xref);
        QCOMPARE(location, QStringLiteral("/add-reference?toBook=luke&toChapter=19&toVerseStart=10&toVerseEnd=10"
                                          "&passageId=john_3_16-18"));
        QVERIFY(!location.contains(QStringLiteral("from")));
    }

    void anUnknownBookTakesNoSpace()
    {
        XrefListRig rig;
        CrossReferenceList *list = rig.show({.book = QStringLiteral("Hezekiah"), .chapter = 1, .verse = 1});
        QVERIFY(list);
        QVERIFY(list->visibleRows().isEmpty());
        // A size hint of zero shows that the header and credit go along with the rows, so a page
        // gets no empty block for a book that can't be found.
        QCOMPARE(list->sizeHint(), QSize(0, 0));
    }

    void sheetCountsTicksAndAddsByHand()
    {
        loadKjvForConnect();
        StudyStoreHarness h;
        h.load();
        const QString source = *runWithin(h.store.ensurePassageForRange(QStringLiteral("genesis"), 1, 3, 3), 20s);
        QWidget window;
        bool closed = false;
        {
            // A single suggestion must give the singular "verse". This sheet lives on the stack
            // without a parent, and the block ends its life before the three-card sheet is built.
            NewStudyConnectSheet one(&h.store, BibleJsonService::instance(), source,
                                     connectDataOf(QStringLiteral("Genesis 1:3"), {xrefTarget("john", 1, 5, 5, 4)}),
                                     [&closed] { closed = true; });
            QCOMPARE(one.subtitle(), QStringLiteral("We found 1 related verse for Genesis 1:3."));
        }
        NewStudyConnectSheet *sheet = showThreeCardSheet(window, h.store, source, closed);
        QCOMPARE(sheet->subtitle(), QStringLiteral("We found 3 related verses for Genesis 1:3."));
        // With nothing ticked, the main button offers to go on without connecting. Its label then
        // follows the number of ticks.
        QCOMPARE(sheet->primaryButton()->label(), QStringLiteral("Not now"));
        QTRY_VERIFY(sheet->cards().at(2)->shownText().startsWith(QStringLiteral("4 In him was life")));

        tap(sheet->cards().at(1));
        QCOMPARE(sheet->primaryButton()->label(), QStringLiteral("Add 1 connection & open study"));
        QVERIFY(sheet->cards().at(1)->typeChip()->isVisibleTo(sheet));
        // A freshly ticked card starts as related, and its type chip shows only from then on.
        QCOMPARE(sheet->cards().at(1)->type(), std::optional(ReferenceType::related));
        tap(sheet->cards().at(0));
        QCOMPARE(sheet->primaryButton()->label(), QStringLiteral("Add 2 connections & open study"));
        sheet->_setType(0, ReferenceType::quotation);

        // The same passage picked by hand ticks its card.
        tap(sheet->cards().at(0));
        // The tap above unticked the card. The hand-picked passage has 0 votes against the card's
        // 15 but is still recognised as the same one, so the sheet keeps 3 cards. The new tick
        // goes to the end of the selection as related, and the earlier quotation is forgotten.
        sheet->_addCard(resolveCrossRefLabel(BibleJsonService::instance(), xrefTarget("2-corinthians", 4, 6, 6, 0)));
        QCOMPARE(sheet->items().size(), 3);
        QCOMPARE(sheet->selection().last(), (std::pair{0, ReferenceType::related}));

        // A new one goes first, ticked, and every earlier tick stays on its card.
        sheet->_setType(1, ReferenceType::echo);
        sheet->_addCard(resolveCrossRefLabel(BibleJsonService::instance(), xrefTarget("isaiah", 60, 19, 20, 0)));
        QCOMPARE(sheet->items().first().label(), QStringLiteral("Isaiah 60:19-20"));
        // Before the insert the selection was card 1 as echo, then card 0 as related. The new card
        // takes index 0, so those become 2 and 1 in the same order, and its own tick comes last.
        // Selection indices must shift with the cards, or types would land on the wrong passages.
        QCOMPARE(sheet->selection(), (NewStudyConnectSheet::Selection{{2, ReferenceType::echo},
                                                                      {1, ReferenceType::related},
                                                                      {0, ReferenceType::related}}));
        QCOMPARE(sheet->cards().at(2)->type(), std::optional(ReferenceType::echo));
        // There are now 4 cards, but the sentence still counts only the suggestions it was opened
        // with.
        QCOMPARE(sheet->subtitle(), QStringLiteral("We found 3 related verses for Genesis 1:3."));

        // A passage the study already links to is not linked twice.
        const QString linked = *runWithin(h.store.ensurePassageForRange(QStringLiteral("job"), 38, 19, 19), 20s);
        runWithin(h.store.addReference(source, linked, ReferenceType::related), 5s);
        sheet->_addCard(resolveCrossRefLabel(BibleJsonService::instance(), xrefTarget("job", 38, 19, 19, 0)));
        QCOMPARE(sheet->items().size(), 4);
        QCOMPARE(sheet->selection().size(), 3);

        // Unticked all: "Not now" closes and writes nothing.
        for (int i = 0; i < 3; ++i)
            tap(sheet->cards().at(i));
        // Cards 0, 1 and 2 were the ticked ones. Card 3, John 1:4-5, never was, so three taps
        // clear the selection.
        QCOMPARE(sheet->primaryButton()->label(), QStringLiteral("Not now"));
        // The job link made above is already in the store, so the count is compared with this
        // value and not with zero.
        const int links = int(h.store.references().size());
        tap(sheet->primaryButton());
        QTRY_VERIFY(closed);
        QCOMPARE(h.store.references().size(), links);
    }

    void committingLinksEveryTickedCard()
    {
        loadKjvForConnect();
        StudyStoreHarness h;
        h.load();
        const QString source = *runWithin(h.store.ensurePassageForRange(QStringLiteral("genesis"), 1, 3, 3), 20s);
        const Topic light = runWithin(h.store.addTopic(QStringLiteral("Light"), QStringLiteral("#F1C40F")), 5s);
        const Topic creation = runWithin(h.store.addTopic(QStringLiteral("Creation"), QStringLiteral("#3498DB")), 5s);
        runWithin(h.store.assignTopicToPassage(source, light.id), 5s);
        runWithin(h.store.assignTopicToPassage(source, creation.id), 5s);
        QWidget window;
        bool closed = false;
        NewStudyConnectSheet *sheet = showThreeCardSheet(window, h.store, source, closed);
        QCOMPARE(sheet->topicsText(), QStringLiteral("Topics carried over: Light, Creation"));
        // John is ticked before 2 Corinthians on purpose, against the card order, so that the
        // links checked below show which order is kept.
        tap(sheet->cards().at(2));
        tap(sheet->cards().at(0));
        sheet->_setType(2, ReferenceType::explanation);
        tap(sheet->primaryButton());
        QTRY_VERIFY_WITH_TIMEOUT(closed, 20000);

        const QList<ReferenceLink> links = h.store.getReferencesForPassage(source);
        QCOMPARE(links.size(), 2);
        // Links come back in the order of ticking: John first with the type set by hand, then 2
        // Corinthians with the default.
        QCOMPARE(links.at(0).toPassageId, QStringLiteral("john_1_4-5"));
        QCOMPARE(links.at(0).type, ReferenceType::explanation);
        QCOMPARE(links.at(1).toPassageId, QStringLiteral("2-corinthians_4_6"));
        QCOMPARE(links.at(1).type, ReferenceType::related);
        // Passages created by the commit take over the translation and both topics, in the order
        // in which the source got them.
        for (const QString &id : {QStringLiteral("john_1_4-5"), QStringLiteral("2-corinthians_4_6")}) {
            QCOMPARE(h.store.getPassageById(id)->translationId, QStringLiteral("kjv"));
            QCOMPARE(h.store.passageTopics().value(id), (QStringList{light.id, creation.id}));
        }
        // The Psalms card was never ticked, so no passage may be created for it.
        QVERIFY(!h.store.getPassageById(QStringLiteral("psalms_33_9")));
    }

    void typePickerSuggestsAndStaysChoosable()
    {
        loadKjvForConnect();
        XrefBackend backend;
        backend.signIn();
        // The handler reads this variable by reference at each request, so assigning to it changes
        // the next reply. Null stands for a server error with status 500.
        Json answer = Json{{"reference_type", "unrelated"}};
        backend.server().setFunctionHandler(QStringLiteral("ai-generate"), [&answer](const Json &) {
            if (answer.is_null())
                return Json{{"status", 500}, {"body", {{"error", "overloaded"}}}};
            return Json{{"status", 200}, {"body", {{"output", answer}}}};
        });
        // The outer optional tells whether the callback ran at all, and the inner one holds the
        // type it was given. This keeps "not called" apart from "called without a type".
        std::optional<std::optional<ReferenceType>> chosen;
        QWidget window;
        auto *sheet = new ConnectTypeSheet(
            {.current = ReferenceType::related,
             .sourceLabel = QStringLiteral("John 3:14"),
             .sourceText = QStringLiteral("As Moses lifted up the serpent"),
             .translationId = QStringLiteral("kjv"),
             .item = resolveCrossRefLabel(BibleJsonService::instance(),
                                          CrossReference{14, QStringLiteral("numbers"), 21, 9, 9, 5}),
             .text = &BibleJsonService::instance()},
            [&chosen](std::optional<ReferenceType> type) { chosen = type; }, &window);
        window.resize(640, 800);
        sheet->resize(640, 800);
        window.show();
        QCOMPARE(sheet->subtitle(), QStringLiteral("John 3:14 \u2192 Numbers 21:9"));
        QCOMPARE(sheet->rows().size(), kReferenceTypeCount);
        QVERIFY(sheet->rowOf(ReferenceType::related)->isCurrent());
        QVERIFY(!sheet->rowOf(ReferenceType::typology)->isCurrent());
        ConnectAiSuggestionCard *card = sheet->suggestionCard();
        QCOMPARE(card->headline(), QStringLiteral("Suggest the best type with AI"));

        tap(card);
        QVERIFY(sheet->isLoading());
        QCOMPARE(card->headline(), QStringLiteral("Reading both passages\u2026"));
        QTRY_VERIFY_WITH_TIMEOUT(!sheet->isLoading(), 20000);
        QCOMPARE(card->headline(), QStringLiteral("AI found no clear connection"));
        QCOMPARE(card->message(),
                 QStringLiteral("These passages don't look related \u2014 you may not want this connection at all."));
        // "unrelated" doesn't name a type to apply, so the card gives its advice without offering
        // a use action.
        QVERIFY(!card->showsUse());

        answer = nullptr;
        // The passages are the same as before, so without clearing the memory the earlier answer
        // could come back and the error would never be reached.
        ReferenceTypeSuggestionService::instance().clearMemoryCache();
        tap(card);
        QTRY_VERIFY_WITH_TIMEOUT(!sheet->isLoading(), 20000);
        QCOMPARE(sheet->tone(), ConnectAiTone::error);
        QCOMPARE(card->headline(), QStringLiteral("Suggestion unavailable"));
        QVERIFY(!card->message().isEmpty());

        // The cache isn't cleared this time: a failed request must not be remembered, and the next
        // tap has to ask the server again.
        answer = Json{{"reference_type", "typology"}, {"reason", "Both are lifted up to give life."}};
        tap(card);
        QTRY_VERIFY_WITH_TIMEOUT(!sheet->isLoading(), 20000);
        QCOMPARE(card->headline(), QStringLiteral("AI suggests ") + connectTypeLabel(ReferenceType::typology));
        QCOMPARE(card->message(), QStringLiteral("Both are lifted up to give life."));
        QVERIFY(card->showsUse());
        QVERIFY(sheet->rowOf(ReferenceType::typology)->isAiPick());
        QVERIFY(!sheet->rowOf(ReferenceType::related)->isAiPick());
        // The same card now does something else. With a usable suggestion on show, a tap chooses
        // that type instead of asking again.
        tap(card);
        QCOMPARE(chosen, std::optional(std::optional(ReferenceType::typology)));
    }

    void typeRowsAnswerWhileLoading()
    {
        loadKjvForConnect();
        XrefBackend backend;
        backend.signIn();
        std::optional<std::optional<ReferenceType>> chosen;
        QWidget window;
        auto *sheet = new ConnectTypeSheet(
            {.item = resolveCrossRefLabel(BibleJsonService::instance(),
                                          CrossReference{3, QStringLiteral("john"), 1, 5, 5, 0}),
             .text = &BibleJsonService::instance()},
            [&chosen](std::optional<ReferenceType> type) { chosen = type; }, &window);
        window.resize(640, 800);
        sheet->resize(640, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tap(sheet->suggestionCard());
        QVERIFY(sheet->isLoading());
        // A second tap during the request must not choose anything, because there is no suggestion
        // to use yet.
        tap(sheet->suggestionCard());
        QVERIFY(!chosen);
        ConnectTypeRow *contrast = sheet->rowOf(ReferenceType::contrast);
        QVERIFY(contrast);
        // The rows don't wait for the suggestion: a tap reports its type at once, even with the
        // request still running.
        tap(contrast);
        QCOMPARE(chosen, std::optional(std::optional(ReferenceType::contrast)));
        // Waits for the request to end while the backend and the sheet still exist. Its outcome
        // doesn't matter here, so only the loading state is checked.
        QTRY_VERIFY_WITH_TIMEOUT(!sheet->isLoading(), 20000);
    }

    void colourOfTypes()
    {
        QCOMPARE(connectTypeColor(ReferenceType::related), QColor(referenceTypeLabel(ReferenceType::related).color));
        QVERIFY(!connectTypeLabel(ReferenceType::otBackground).isEmpty());
    }

    void flowShowsTheSheetBeforeTheStudy()
    {
        XrefBackend backend;
        StudiesRig rig({1280, 800}, false);
        rig.openTab();
        tap(rig.screen->newStudyButton());
        PassagePickerSheet *picker = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((picker = shownIn<PassagePickerSheet>(rig.window)), 5000);
        pickGenesisOneThree(picker);
        // A failed check inside the helper leaves only the helper, so without this test the code
        // would carry on with a picker in an unknown state.
        if (QTest::currentTestFailed())
            return;
        tap(picker->primaryButton());
        NewStudyConnectSheet *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = shownIn<NewStudyConnectSheet>(rig.window)), 20000);
        // The sheet opens over the studies page, and the route changes only once the sheet is
        // answered.
        QCOMPARE(rig.router->location(), QStringLiteral("/studies"));
        QCOMPARE(sheet->items().size(), 12);
        QCOMPARE(sheet->subtitle(), QStringLiteral("We found 12 related verses for Genesis 1:3."));
        QTRY_VERIFY(tappable(sheet->primaryButton()));
        // No card was ticked, so this goes on without connecting: the study for Genesis 1:3 opens
        // and the store holds no links.
        tap(sheet->primaryButton());
        QTRY_COMPARE_WITH_TIMEOUT(rig.router->location(), QStringLiteral("/diagram/genesis_1_3"), 10000);
        QVERIFY(rig.store().references().isEmpty());
    }

private:
    // The text stays loaded in the singleton, but each test that builds a sheet directly still
    // calls this, so it can run alone or in any order.
    static void loadKjvForConnect() { runWithin(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")), 30s); }
};

// The real boot with the local backend seeded: "Studies" → "New Study" →
// Genesis 1:3 → the connect sheet, then a card's type picker.
class ConnectingStudiesBooted : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once after the last test function, when the window and the backend, both local to that
    // function, are already gone.
    void cleanupTestCase() { releaseBootedWindow(); }

    void connectSheetFromTheRail()
    {
        BootedBackend backend;
        // The rows must be on the server before the app boots and asks for them.
        backend.server().seedRows(QStringLiteral("cross_references"), seededCrossReferences());
        QTemporaryDir data;
        QVERIFY(data.isValid());
        prepareBootedWindow(data, ConnectionKind::wifi);
        MainWindow window;
        LectorioApp *app = bootIntoWindow(window, {1280, 800});
        QVERIFY(app);
        QTRY_COMPARE(app->router().location(), QStringLiteral("/bible"));
        ReadScreen *tab = openStudiesFromRail(window);
        QVERIFY(tab);
        QTRY_VERIFY(tappable(tab->newStudyButton()));
        tap(tab->newStudyButton());
        PassagePickerSheet *picker = nullptr;
        QTRY_VERIFY((picker = shownWidgetOf<PassagePickerSheet>(window)));
        pickGenesisOneThree(picker);
        if (QTest::currentTestFailed())
            return;
        tap(picker->primaryButton());

        NewStudyConnectSheet *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = shownWidgetOf<NewStudyConnectSheet>(window)), 20000);
        QCOMPARE(sheet->subtitle(), QStringLiteral("We found 12 related verses for Genesis 1:3."));
        QTRY_VERIFY(tappable(sheet->cards().at(0)));
        tap(sheet->cards().at(0));
        tap(sheet->cards().at(2));
        QCOMPARE(sheet->primaryButton()->label(), QStringLiteral("Add 2 connections & open study"));
        QTRY_VERIFY(!sheet->cards().at(0)->shownText().isEmpty());
        // The sheet slides in, so a shot taken earlier could catch it halfway.
        QTRY_VERIFY(connectSheetSettled(window));
        QVERIFY(!saveConnectShot(window, QStringLiteral("connect-sheet-1280x800.png")).isEmpty());

        ConnectTypeChip *chip = sheet->cards().at(0)->typeChip();
        QTRY_VERIFY(tappable(chip));
        tap(chip);
        ConnectTypeSheet *picking = nullptr;
        QTRY_VERIFY((picking = shownWidgetOf<ConnectTypeSheet>(window)));
        QVERIFY(picking->rowOf(ReferenceType::related)->isCurrent());
        // The picker opens on top of the connect sheet, so two sheets must exist and both must be
        // at rest. The count comes first, as the connect sheet alone would already pass as
        // settled.
        QTRY_VERIFY(window.findChildren<ModalSheet *>().size() == 2 && connectSheetSettled(window));
        // The current type, tenth in the list, is scrolled into view.
        QTRY_VERIFY(tappable(picking->rowOf(ReferenceType::related)));
        QVERIFY(!saveConnectShot(window, QStringLiteral("connection-type-picker-1280x800.png")).isEmpty());
        ConnectTypeRow *echo = picking->rowOf(ReferenceType::echo);
        QTRY_VERIFY(tappable(echo));
        tap(echo);
        QTRY_COMPARE(sheet->cards().at(0)->type(), std::optional(ReferenceType::echo));

        // "Connect another passage" opens the passage picker over the sheet; closed, it adds nothing.
        QTRY_VERIFY(tappable(sheet->addPassageButton()));
        tap(sheet->addPassageButton());
        PassagePickerSheet *another = nullptr;
        QTRY_VERIFY((another = shownWidgetOf<PassagePickerSheet>(window)));
        QTRY_VERIFY(tappable(another->closeButton()));
        tap(another->closeButton());
        QTRY_VERIFY(!shownWidgetOf<PassagePickerSheet>(window));
        // Still the 12 suggestions, and the two ticks survive as well, as the two links at the end
        // show.
        QCOMPARE(sheet->items().size(), 12);

        tap(sheet->primaryButton());
        QTRY_COMPARE_WITH_TIMEOUT(app->router().location(), QStringLiteral("/diagram/genesis_1_3"), 20000);
        BibleStudyStore &store = window.services()->bibleStudyStore();
        const QList<ReferenceLink> links = store.getReferencesForPassage(QStringLiteral("genesis_1_3"));
        QCOMPARE(links.size(), 2);
        // Card 0 was ticked first, so its link comes first and carries the type chosen in the
        // picker.
        QCOMPARE(links.first().type, ReferenceType::echo);
    }
};

namespace {

// The initialiser registers the mode as the program starts. qExec gets a list with just a program
// name, so the child's own command line never reaches Qt Test as options. It returns the number of
// failed tests, so 0 means that all passed.
const bool kConnectingChild = registerChildMode("connecting-studies-screens", [](const QStringList &) {
    ConnectingStudiesBooted screens;
    return QTest::qExec(&screens, QStringList{QStringLiteral("connecting-studies-screens")});
});

} // namespace

// The boot opens the preferences once per process: it runs in a child.
class ConnectingStudiesBootTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bootedConnectSheet()
    {
        QProcess child;
        // Merging the channels puts messages from stderr into the same output, in the order they
        // arrive, so one read gets everything.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("connecting-studies-screens")});
        // False if the child can't be started or is still running after 240 seconds.
        QVERIFY(child.waitForFinished(240000));
        const QByteArray output = child.readAll();
        // The child's output is passed on only when it failed, which keeps passing runs quiet.
        if (child.exitCode() != 0)
            qWarning().noquote() << QString::fromUtf8(output);
        QCOMPARE(child.exitCode(), 0);
    }
};

// ConnectingStudiesBooted isn't registered here, since it must run only through the child mode.
// The moc include that follows is needed because these Q_OBJECT classes are defined in a source
// file and not in a header.
LECTORIO_TEST(ConnectingStudiesScreensTest)
LECTORIO_TEST(ConnectingStudiesBootTest)
#include "connecting_studies_screens_test.moc"
