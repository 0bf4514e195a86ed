// The letters library from the real boot: the rail's "Letters" opens the
// landing over the catalogue the local backend serves.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/bible/application/bible_coachmark_flag.h"
#include "features/letters/letters_env.h"
#include "features/letters/presentation/screens/drawer_letters_screen.h"
#include "features/letters/presentation/screens/letter_reader_screen.h"
#include "shared/widgets/navigation/contents/letter_index_rail.h"
#include "shared/widgets/text/kit_text.h"
#include "routes/page_stack.h"
#include "routes/router.h"
#include "services/letters/letter_data_service.h"
#include "services/session/supabase_service.h"
#include "shared/state/nav_location_memory.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Marked test text of another tradition, with dated letters.
QByteArray reformedLettersDocument()
{
    Json letters = Json::array();
    const std::tuple<const char *, const char *, const char *, int> rows[] = {
        {"ref-1520", "A Letter on Grace (marked test text)", "Reformed", 1520},
        {"ref-1540", "A Letter on Prayer (marked test text)", "Reformed", 1540},
        {"ref-1601", "A Letter on Patience (marked test text)", "Reformed", 1601},
        {"rc-1600", "A Pastoral Letter (marked test text)", "Roman Catholic", 1600}};
    for (const auto &[id, title, tradition, year] : rows)
        letters.push_back(Json{{"id", id}, {"title", title}, {"author", "A Test Writer"}, {"tradition", tradition},
                               {"year_written", year}, {"is_public_domain", true}});
    const Json document{{"meta", {{"id", "reformed-test"}, {"author", "A Test Writer"}}}, {"letters", letters}};
    return QByteArray::fromStdString(document.dump());
}

void publishLetterCollections(BootedBackend &backend)
{
    local::LocalBackend &server = backend.server();
    Json rows = Json::array();
    int order = 1;
    for (const auto &[id, document] : {std::pair{QStringLiteral("apostolic"), LettersEnv::apostolicDocument()},
                                       std::pair{QStringLiteral("reformed-test"), reformedLettersDocument()}}) {
        const QString name = id + QStringLiteral(".json");
        server.putObject(QStringLiteral("letters"), name, document);
        rows.push_back(Json{{"id", id.toStdString()},
                            {"author", id.toStdString()},
                            {"tradition", "Apostolic"},
                            {"data_url", (server.url().toString() + QStringLiteral("/storage/v1/object/public/letters/")
                                          + name)
                                             .toStdString()},
                            {"sort_order", order++}});
    }
    server.seedRows(QStringLiteral("letter_collection_catalog"), rows);
}

bool lettersPagesSettled(QWidget &window)
{
    const QList<PageStack *> stacks = window.findChildren<PageStack *>();
    return std::none_of(stacks.cbegin(), stacks.cend(), [](PageStack *stack) { return stack->isAnimating(); });
}

// The first shown card or row of the landing whose texts name the letter.
QWidget *landingCardNaming(QWidget &screen, const QString &word)
{
    const QStringList names{QStringLiteral("LetterOfTheDayCard"), QStringLiteral("LettersTraditionCard"),
                            QStringLiteral("LettersRecentCard"), QStringLiteral("LetterArticleRow"),
                            QStringLiteral("LettersRecentRow")};
    for (QWidget *widget : screen.findChildren<QWidget *>()) {
        if (!names.contains(widget->objectName()) || !widget->isVisible())
            continue;
        for (KitText *text : widget->findChildren<KitText *>())
            if (text->text().contains(word))
                return widget;
    }
    return nullptr;
}

} // namespace

class LettersBootTest final : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        SupabaseService::instance().resetForTesting();
        LetterDataService::instance().resetForTesting();
        // Earlier tests may have left a letter as the tab's last place.
        NavLocationMemory::instance().clear();
    }
    void cleanup() { LetterDataService::instance().resetForTesting(); }

    void theRailOpensTheLettersLanding()
    {
        BootedBackend backend;
        publishLetterCollections(backend);
        QTemporaryDir data;
        prepareBootedWindow(data, ConnectionKind::wifi);
        PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")))->setBool(BibleCoachmarkFlag::kKey, true);
        {
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            DesktopRailItem *entry = nullptr;
            for (DesktopRailItem *item : shownWidgetOf<TabScaffold>(window)->rail()->items())
                if (item->item().label == QStringLiteral("Letters"))
                    entry = item;
            QVERIFY(entry);
            tap(entry);
            QTRY_COMPARE(app->router().location(), QStringLiteral("/letters"));
            QTRY_VERIFY(shownWidgetOf<DrawerLettersScreen>(window));
            DrawerLettersScreen *screen = shownWidgetOf<DrawerLettersScreen>(window);
            QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 15000);
            QVERIFY(screen->landingShown());
            QVERIFY(screen->library().letters.size() > 4);
            QVERIFY(QTest::qWaitFor([&window] { return lettersPagesSettled(window); }, 10000));
            QCoreApplication::processEvents();
            QCOMPARE(app->router().location(), QStringLiteral("/letters"));
            QVERIFY(window.grab().save(screenShotPath(QStringLiteral("letters-from-rail-1280x800.png"))));

            // The Titus card opens the reader on its route.
            QWidget *titus = landingCardNaming(*screen, QStringLiteral("Titus"));
            QVERIFY(titus);
            tap(titus);
            QTRY_COMPARE(app->router().location(), QStringLiteral("/letters/kjv-titus"));
            QTRY_VERIFY(shownWidgetOf<LetterReaderScreen>(window));
            LetterReaderScreen *reader = shownWidgetOf<LetterReaderScreen>(window);
            QTRY_VERIFY_WITH_TIMEOUT(reader->isDone(), 15000);
            QVERIFY(reader->data() && reader->data()->body);
            QCOMPARE(reader->anchors().size(), 3);
            QVERIFY(reader->rail());
            QTRY_VERIFY(reader->rail()->card() && reader->rail()->card()->isVisible());
            QVERIFY(QTest::qWaitFor([&window] { return lettersPagesSettled(window); }, 10000));
            QCoreApplication::processEvents();
            QVERIFY(window.grab().save(screenShotPath(QStringLiteral("letter-reader-from-letters-1280x800.png"))));
        }
        releaseBootedWindow();
    }
};

LECTORIO_TEST(LettersBootTest)

#include "letters_boot_test.moc"
