/*
 * Opens the sheet that explains a quiz answer in a real window and checks its texts, its rows and
 * where a tap leads. SheetRig owns the window and a router with blank pages; its open() starts the
 * sheet and returns once the evidence is loaded and laid out, and tapAndClose() clicks and waits
 * for the sheet to end. The catechism and verse cards use the app's loader with an imported
 * commentary, and the verse card also needs CatalogueBackend. The other cases use a FakeQuizWhy,
 * so that a failure or an empty result can be set up at will.
 */
#include "features/review/presentation/widgets/quiz_sentence_parts.h"
#include "features/review/presentation/widgets/quiz_why_sections.h"
#include "features/review/presentation/widgets/quiz_why_sheet.h"
#include "models/commentary/commentary.h"
#include "quiz_question_rig.h"
#include "quiz_why_fakes.h"
#include "services/backend/session_vault.h"
#include "services/bible/bible_json_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/library/commentary_catalog_service.h"
#include "services/session/supabase_service.h"
#include "shared/navigation/router.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/local_backend_env.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/test_registry.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The page is an empty widget, since the tests judge navigation by the router's location and not
// by what is displayed.
RouteEntry quizWhyBlankRoute(const QString &path, const QString &name)
{
    RouteEntry route;
    route.path = path;
    route.name = name;
    route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
    return route;
}

// The Concise Commentary the build imports, read as an installed commentary is.
QuizWhyInstalledCommentaries conciseCommentary()
{
    // The path comes from the environment. Without a readable file qFatal ends the whole test
    // program, not just the current case.
    QFile file(qEnvironmentVariable("LECTORIO_TEST_COMMENTARY"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the imported commentary is missing: set LECTORIO_TEST_COMMENTARY");
    // The returned function holds the index through a shared pointer, so the parsed data lives as
    // long as any copy of that function, well after this one returns.
    auto index = std::make_shared<CommentaryCompactIndex>(CommentaryCompactIndex::fromJson(json::parseObject(file.readAll())));
    return [index](const QString &book, int chapter, int verse) { return index->entriesAt(book, chapter, verse); };
}

// Walks the whole widget tree without asking whether a widget is visible. For a QLabel the
// accessible name wins over the text when there is one, so a label with such a name has to be
// looked up by it.
QStringList shownTexts(QWidget &root)
{
    QStringList texts;
    for (KitText *text : root.findChildren<KitText *>())
        texts.append(text->text());
    for (QLabel *label : root.findChildren<QLabel *>())
        texts.append(label->accessibleName().isEmpty() ? label->text() : label->accessibleName());
    return texts;
}

// Needs an exact match on the accessible name, which may differ from the text on the row, and
// gives null when no row has it.
PressableRow *rowNamed(QWidget &root, const QString &name)
{
    for (PressableRow *row : root.findChildren<PressableRow *>())
        if (row->accessibleName() == name)
            return row;
    return nullptr;
}

// The commentary catalogue on a local backend with one hand-made work that
// has a remark on Romans 8:28, online, for as long as it lives.
struct CatalogueBackend {
    CatalogueBackend() : previousUrl(qgetenv("SUPABASE_URL"))
    {
        // The services are singletons that may still hold state from an earlier case, so they are
        // reset before the new address is set and Supabase is initialized with it. The rows are
        // seeded last, once the client is ready.
        resetCatalogues();
        qputenv("SUPABASE_URL", env.server().url().toString().toUtf8());
        ConnectivityService::instance().setSourceForTesting(std::make_shared<ScriptedConnectivitySource>());
        runToEnd(SupabaseService::instance().initialize(env.config(), std::make_shared<MemorySessionVault>()));
        env.server().seedRows("commentary_catalog",
                              Json::array({Json{{"id", "gill"}, {"author", "John Gill"}, {"category", "Puritans"},
                                                {"period", "1697-1771"}, {"source", "Exposition of the Bible"},
                                                {"portrait_url", nullptr}, {"data_url", "https://example.org/gill.json"},
                                                {"version", 1}}}));
        // The commentary_id has to equal the id of the catalogue row above, because that is what
        // ties the remark to John Gill.
        env.server().seedRows("commentary_verse_index",
                              Json::array({Json{{"commentary_id", "gill"}, {"book_id", "romans"}, {"chapter", 8},
                                                {"verse", 28}, {"segment_index", 0}, {"work", "Exposition of the Bible"},
                                                {"text", "All things, prosperity and adversity, work together for good."}}}));
    }
    // The body runs before the members are destroyed, so the singletons let go of the local
    // backend while its server still exists.
    ~CatalogueBackend()
    {
        resetCatalogues();
        qputenv("SUPABASE_URL", previousUrl);
        ConnectivityService::instance().setSourceForTesting(nullptr);
    }
    static void resetCatalogues()
    {
        SupabaseService::instance().resetForTesting();
        CommentaryCatalogService::instance().resetForTesting();
        ConfessionLibraryService::instance().resetForTesting();
    }

    // Declared before env and so initialized before it: the address is read before the local
    // backend is set up.
    QByteArray previousUrl;
    LocalBackendEnv env;
};

struct SheetRig {
    // The palette is fixed to light before the window is built, so the screenshots do not depend
    // on a theme left by another test.
    explicit SheetRig(QSize size)
    {
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")), false);
        Router::Config config;
        config.routes = {quizWhyBlankRoute("/", "home"), quizWhyBlankRoute("/bible", "bible"),
                         quizWhyBlankRoute("/confessions/:id", "confession"), quizWhyBlankRoute("/lexicon/:id", "lexicon")};
        router = std::make_unique<Router>(config);
        // Connected after the router is built, so just later navigation is recorded. The slot
        // looks for the sheet at the very moment the location changes, which shows whether the
        // sheet was gone by then; checking after the tap could not tell the order.
        QObject::connect(router.get(), &Router::changed, &window, [this] {
            sheetOpenAtNavigation = window.findChild<QuizWhySheet *>() != nullptr;
        });
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Gives back the sheet once it is stable enough to read and click, or null when one of the
    // waits runs out. The order matters: the sheet settles, the spinners go, the added rows become
    // visible, and then the layout catches up.
    QuizWhySheet *open(QuizWhySource source, QuizWhyLoader loader, std::function<QWidget *()> detail = {},
                       QString answer = QStringLiteral("enjoy"))
    {
        // A fresh flag per opening. The coroutine of an earlier sheet keeps its own pointer and
        // cannot mark this one as closed.
        closed = std::make_shared<bool>(false);
        // Started detached because the coroutine finishes when the sheet closes; awaiting it here
        // would keep open() from returning while the sheet is up.
        startDetached(showUntilClosed(&window, closed, QuizWhyHost{router.get(), nullptr, std::move(loader)}, std::move(answer),
                                      std::move(source), std::move(detail)));
        QuizWhySheet *sheet = nullptr;
        if (!QTest::qWaitFor([&] { return (sheet = window.findChild<QuizWhySheet *>()) && sheet->isSettled(); }, 20000))
            return nullptr;
        // The verses of every passage have come.
        if (!QTest::qWaitFor([&] { return window.findChildren<QuizWhySpinner *>().isEmpty(); }, 20000))
            return nullptr;
        // Rows added as the evidence came are shown on a later turn of the loop.
        const auto shown = [&](auto *kind) {
            // The argument is a null pointer used for its type alone and is not dereferenced.
            // all_of is true for an empty list, so a sheet without notes or without rows passes at
            // once.
            const QList<std::remove_pointer_t<decltype(kind)> *> parts = sheet->findChildren<std::remove_pointer_t<decltype(kind)> *>();
            return std::all_of(parts.cbegin(), parts.cend(), [](QWidget *part) { return part->isVisible(); });
        };
        if (!QTest::qWaitFor([&] { return shown((PressableRow *)nullptr) && shown((QuizWhyNote *)nullptr); }, 5000))
            return nullptr;
        // The sheet takes its new height from the layout requests those shows posted.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        return sheet;
    }

    // The flag outlives the rig: a sheet left open closes when its window goes.
    static QCoro::Task<> showUntilClosed(QPointer<QWidget> window, std::shared_ptr<bool> closed, QuizWhyHost host,
                                         QString answer, QuizWhySource source, std::function<QWidget *()> detail)
    {
        // Resumes after the sheet has closed, which is what gives the flag its meaning. The
        // parameters are taken by value because they must live in the coroutine frame across this
        // suspension, after open() has returned.
        co_await showQuizWhySheet(window, std::move(host), std::move(answer), std::move(detail), std::move(source));
        *closed = true;
    }

    // Clicks 20 pixels in from the left edge at mid-height, then runs the event loop for up to
    // five seconds until the flag is set. The row belongs to the sheet, so callers read the router
    // afterwards and not the row.
    bool tapAndClose(QWidget *row)
    {
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, row->height() / 2));
        return QTest::qWaitFor([&] { return *closed; }, 5000);
    }

    // Declared first and therefore destroyed last, after the router whose signal is connected with
    // this window as its context.
    QuizThemedWindow window;
    std::unique_ptr<Router> router;
    std::shared_ptr<bool> closed = std::make_shared<bool>(false);
    // Empty until the router changes. Comparing it with optional(false) thus proves two things at
    // once: a navigation took place, and the sheet was no longer in the window then.
    std::optional<bool> sheetOpenAtNavigation;
};

} // namespace

class QuizWhySheetTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theFirstCatechismQuestionShowsItsProofTexts()
    {
        SheetRig rig({1280, 800});
        // The card asks the first question of the Shorter Catechism, and the pick "grace" differs
        // from the answer "enjoy", so the panel has to explain the wrong pick as well.
        const SentenceExercise exercise = wscFirstExercise();
        QuizWhySheet *sheet =
            rig.open(QuizWhySource::fromCard(wscFirstCard(), exercise),
                     QuizWhyLoader::app(&BibleJsonService::instance(), conciseCommentary(), QStringLiteral("kjv")),
                     [exercise] { return new QuizWhyPanel(exercise, QStringLiteral("grace")); });
        QVERIFY(sheet);
        const QStringList texts = shownTexts(*sheet);
        QVERIFY(texts.contains(QStringLiteral("Answer: enjoy")));
        // The heading over the verses depends on the source: PROOF TEXTS for a confession section,
        // SCRIPTURE for a verse card, as the next test expects.
        QVERIFY(texts.contains(QStringLiteral("PROOF TEXTS")));
        QVERIFY(!texts.contains(QStringLiteral("SCRIPTURE")));
        QVERIFY(texts.contains(QStringLiteral("CREEDS & CONFESSIONS")));
        const QStringList titles{QStringLiteral("1 Corinthians 10:31 · KJV"), QStringLiteral("Romans 11:36 · KJV"),
                                 QStringLiteral("Psalms 73:25–28 · KJV")};
        for (const QString &title : titles)
            QVERIFY2(texts.contains(title), qPrintable(title));
        // findChild returns the first label with this object name, expected to hold the verses of
        // 1 Corinthians 10:31.
        auto *verses = sheet->findChild<QLabel *>(QStringLiteral("quizWhyVerses"));
        QVERIFY(verses);
        QVERIFY(verses->text().contains(QStringLiteral("do all to the glory of God")));
        QVERIFY(texts.contains(QStringLiteral("Your pick: “grace” — God's free, unmerited favor toward undeserving sinners.")));
        const QString wscRow = QStringLiteral("Q. 1 · What is the chief end of man?");
        // The card's own section can also turn up among the confessions that cite its proof texts,
        // so an exact count of one shows that it is not listed twice.
        QCOMPARE(texts.count(wscRow), 1);
        QuizWhyConfessions *confessions = sheet->findChild<QuizWhyConfessions *>();
        const QList<KitText *> lines = confessions->findChildren<KitText *>();
        // The size is checked before indexing. The first line is the heading of the document and
        // the second its first row, so together they show that the card's own confession leads the
        // list.
        QVERIFY(lines.size() >= 2);
        QVERIFY2(lines[0]->text().startsWith(QStringLiteral("WSC · ")), qPrintable(lines[0]->text()));
        QCOMPARE(lines[1]->text(), wscRow);
        const QImage shot = rig.window.grab().toImage();
        QVERIFY(shot.save(screenShotPath(QStringLiteral("quiz-why-sheet-wsc-1-1280x800.png"))));

        // The row is found by its short accessible name, while the text on it is the full question
        // checked above.
        QVERIFY(rig.tapAndClose(rowNamed(*sheet, QStringLiteral("WSC Q. 1"))));
        QCOMPARE(rig.router->location(), QStringLiteral("/confessions/westminster-shorter-catechism?section=wsc-1"));
        QCOMPARE(rig.sheetOpenAtNavigation, std::optional<bool>(false));
    }

    void aVerseCardListsItsCommentators()
    {
        // Must come before the rig: locals are destroyed in reverse order, so the window and its
        // sheet go while the backend is still there.
        CatalogueBackend catalogue;
        SheetRig rig({820, 1000});
        ReviewCard card{.id = QStringLiteral("verse:romans-8-28"),
                        .prompt = QStringLiteral("Complete the verse"),
                        .answer = QStringLiteral("All things work together for good to them that love God."),
                        .route = QStringLiteral("/bible?book=romans&chapter=8&verse=28")};
        SentenceExercise exercise{.before = QStringLiteral("All things work together for "),
                                  .after = QStringLiteral(" to them that love God."),
                                  .answer = QStringLiteral("good"),
                                  .options = {QStringLiteral("good"), QStringLiteral("grace")}};
        // Two sources feed the theologians here: Matthew Henry comes from the imported commentary
        // and John Gill from the catalogue row on the local backend. Both rows must appear.
        QuizWhySheet *sheet = rig.open(
            QuizWhySource::fromCard(card, exercise),
            QuizWhyLoader::app(&BibleJsonService::instance(), conciseCommentary(), QStringLiteral("kjv")),
            [exercise] { return new QuizWhyPanel(exercise, QStringLiteral("good")); }, QStringLiteral("good"));
        QVERIFY(sheet);
        const QStringList texts = shownTexts(*sheet);
        QVERIFY(texts.contains(QStringLiteral("SCRIPTURE")));
        QVERIFY(texts.contains(QStringLiteral("THEOLOGIANS")));
        QVERIFY(texts.contains(QStringLiteral("Romans 8:28 · KJV")));
        PressableRow *henry = nullptr;
        // Matched by prefix, so the rest of the name is free. The loop does not stop at a hit, so
        // the last matching row would be the one tapped.
        for (PressableRow *row : sheet->findChildren<PressableRow *>())
            if (row->accessibleName().startsWith(QStringLiteral("Read Matthew Henry")))
                henry = row;
        QVERIFY(henry);
        QVERIFY(rowNamed(*sheet, QStringLiteral("Read John Gill on this passage")));
        QuizWhyTheologians *theologians = sheet->findChild<QuizWhyTheologians *>();
        const QList<KitText *> lines = theologians->findChildren<KitText *>();
        QVERIFY(!lines.isEmpty());
        QVERIFY(!lines.last()->text().isEmpty());
        QVERIFY(lines.last()->text().size() <= 221);
        const QImage shot = rig.window.grab().toImage();
        QVERIFY(shot.save(screenShotPath(QStringLiteral("quiz-why-sheet-romans-8-28-820x1000.png"))));

        QVERIFY(rig.tapAndClose(henry));
        const QString location = rig.router->location();
        // A commentator's row leads to the passage with the commentaries tab open in the drawer,
        // not just to the verse. The parts are checked separately because the value after flash=
        // is left open.
        QVERIFY2(location.startsWith(QStringLiteral("/bible?book=romans&chapter=8&verse=28&")), qPrintable(location));
        QVERIFY2(location.contains(QStringLiteral("&drawer=open&tab=commentaries")), qPrintable(location));
        QVERIFY2(location.contains(QStringLiteral("&flash=")), qPrintable(location));
        QCOMPARE(rig.sheetOpenAtNavigation, std::optional<bool>(false));
    }

    void eachFailureShowsItsOwnNote()
    {
        SheetRig rig({820, 900});
        FakeQuizWhy fake;
        // Two failures are set up: this flag makes the confession search fail, and the absent
        // chapter "romans 8" makes the verses fail. The remark still loads, so the test shows that
        // one failing part does not take the others down.
        fake.confessionsFail = true;
        fake.remarks.insert(QStringLiteral("romans 8:28"), {quizWhyRemark("Matthew Henry", "All things work for good.")});
        QuizWhySource source;
        source.refs = {{QStringLiteral("romans"), 8, 28, 28}};
        QuizWhySheet *sheet = rig.open(source, fake.loader());
        QVERIFY(sheet);
        const QStringList texts = shownTexts(*sheet);
        QVERIFY(texts.contains(QStringLiteral("The verses could not be loaded.")));
        QVERIFY(texts.contains(QStringLiteral("The library could not be searched.")));
        QVERIFY(rowNamed(*sheet, QStringLiteral("Read Matthew Henry on this passage")));
        // Takes the first button in the sheet, whichever that is; the text check that follows
        // makes sure it is the one for the Bible.
        QAbstractButton *open = sheet->findChild<QAbstractButton *>();
        QVERIFY(open);
        QCOMPARE(open->text(), QStringLiteral("Open in the Bible"));
        QVERIFY(rig.tapAndClose(open));
        QVERIFY2(rig.router->location().startsWith(QStringLiteral("/bible?book=romans&chapter=8&verse=28&flash=")),
                 qPrintable(rig.router->location()));
        // Unlike a commentator's row, the plain Bible button must leave the drawer out of the
        // location.
        QVERIFY(!rig.router->location().contains(QStringLiteral("drawer")));
    }

    void noVoicesAndNoCitationsSaySo()
    {
        SheetRig rig({820, 900});
        FakeQuizWhy fake;
        // The chapter loads, but there are no remarks and no citing sections. Empty results get
        // notes of their own, worded differently from the failure notes in the test above.
        fake.chapters.insert(QStringLiteral("romans 8"), {{28, QStringLiteral("And we know that all things work together.")}});
        QuizWhySource source;
        source.refs = {{QStringLiteral("romans"), 8, 28, 28}};
        QuizWhySheet *sheet = rig.open(source, fake.loader());
        QVERIFY(sheet);
        const QStringList texts = shownTexts(*sheet);
        QVERIFY(texts.contains(QStringLiteral("No commentary on this passage in your library yet.")));
        QVERIFY(texts.contains(QStringLiteral("No creed or confession cites this passage.")));
    }

    void aLexiconCardOffersOnlyItsLink()
    {
        SheetRig rig({820, 700});
        FakeQuizWhy fake;
        // With neither references nor a section in the source, no evidence headings may appear.
        // The hint supplies the name in the link, and the tap must lead to the card's route
        // unchanged.
        const ReviewCard card{.id = QStringLiteral("lexicon:G0026"), .hint = QStringLiteral("agapē"),
                              .route = QStringLiteral("/lexicon/G0026")};
        QuizWhySheet *sheet = rig.open(QuizWhySource::fromCard(card, SentenceExercise{}), fake.loader());
        QVERIFY(sheet);
        const QStringList texts = shownTexts(*sheet);
        QVERIFY(!texts.contains(QStringLiteral("CREEDS & CONFESSIONS")));
        QVERIFY(!texts.contains(QStringLiteral("SCRIPTURE")));
        QVERIFY(rig.tapAndClose(rowNamed(*sheet, QStringLiteral("Open agapē in the Lexicon"))));
        QCOMPARE(rig.router->location(), QStringLiteral("/lexicon/G0026"));
    }

    void aSectionWithoutProofTextsListsOnlyItsConfession()
    {
        SheetRig rig({820, 700});
        FakeQuizWhy fake;
        const ConfessionDocument wsc = quizWhyDocument("wsc", "WSC", {"wsc-9"});
        fake.section = QuizWhySectionMatch{wsc, *wsc.sectionById("wsc-9")};
        // The source names the section by the same ids that the fake answers with. As no proof
        // texts are attached, there are no references to look up, and so no verses and no
        // theologians, just the confession itself.
        QuizWhySource source;
        source.documentId = QStringLiteral("wsc");
        source.sectionId = QStringLiteral("wsc-9");
        QuizWhySheet *sheet = rig.open(source, fake.loader());
        QVERIFY(sheet);
        const QStringList texts = shownTexts(*sheet);
        QVERIFY(texts.contains(QStringLiteral("CREEDS & CONFESSIONS")));
        QVERIFY(!texts.contains(QStringLiteral("PROOF TEXTS")));
        QVERIFY(!texts.contains(QStringLiteral("THEOLOGIANS")));
        // A row joins the section's number and its heading with a middle dot.
        QVERIFY(texts.contains(QStringLiteral("wsc-9 · wsc-9 heading")));
    }
};

LECTORIO_TEST(QuizWhySheetTest)
#include "quiz_why_sheet_test.moc"
