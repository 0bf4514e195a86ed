// The hymnal catalogue over local-backend hymnal_catalog rows: the cards'
// sizes and meta lines, the download-all count, an install and a removal
// (cancelled, then confirmed), the progress ring and a failed fetch.

#include "features/commentaries/presentation/widgets/catalog_card.h"
#include "features/hymns/presentation/screens/hymnal_catalog_screen.h"
#include "features/library/library_test_support.h"
#include "shared/widgets/catalog/catalog_installed_badge.h"
#include "services/library/starter_kit/library_bulk_install_controller.h"
#include "hymn_score_catalog_env.h"
#include "shared/navigation/router.h"
#include "services/hymns/hymn_test_support.h"
#include "services/library/hymn_storage_service.h"
#include "services/session/supabase_service.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Runs the hymnal catalogue screen against rows seeded into a local test server and checks what
// its cards show and do. The page tests build a HymnalCatalogPage, put their rows, installed
// hymnal or missing backend in place, call open() and then wait on loaded() before they look at
// the screen. That order matters: open() creates the screen, and the helpers after it dereference
// it without a check. What is installed is read from two sides, the action widget on a card and
// the HymnStorageService singleton. The router made here has a single placeholder route, just
// enough to construct the screen with.
std::unique_ptr<Router> hymnalCatalogRouter()
{
    Router::Config config;
    RouteEntry route;
    route.path = QStringLiteral("/hymns/catalog");
    route.name = route.path;
    route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
    config.routes.append(route);
    config.initialLocation = route.path;
    return std::make_unique<Router>(std::move(config));
}

// The psalter in storage and three rows more: sizes of 512, 2048 and 5 MiB bytes, one without a year.
void seedHymnalRows(InstalledContentEnv &env)
{
    // The psalter is the one row whose document is published here, so it is the one the install
    // test carries through to the end. Its size below is taken from the same bytes, so the row and
    // the file cannot disagree.
    const QByteArray document = InstalledContentEnv::fixtureFile("hymns/psalter.json");
    const QString psalter = env.publish("hymnals", "psalter/index.json", document);
    // The "missing" row points into the same bucket at a name that is never published, which is
    // what makes its install fail. The sort orders run from 4 down to 1, against the order of
    // listing, but the tests look cards up by id and depend on neither.
    env.server().seedRows(
        "hymnal_catalog",
        Json::array({Json{{"id", "psalter"}, {"name", "Psalms of the Church"}, {"short_code", "PSA"}, {"tradition", "Reformed"},
                          {"year_published", 1912}, {"data_url", psalter.toStdString()}, {"file_size_bytes", document.size()},
                          {"hymn_count", 3}, {"sort_order", 4}, {"description", "Metrical psalms (test hymnal)."}},
                     Json{{"id", "small"}, {"name", "A Small Hymnal"}, {"short_code", "SML"}, {"tradition", "Methodist"},
                          {"year_published", 1910}, {"data_url", "https://example.org/small.json"},
                          {"file_size_bytes", 512}, {"hymn_count", 2}, {"sort_order", 3}},
                     Json{{"id", "missing"}, {"name", "A Missing Hymnal"}, {"short_code", "MIS"}, {"tradition", "Lutheran"},
                          {"data_url", env.publicUrl("hymnals", "missing.json").toStdString()}, {"file_size_bytes", 2048},
                          {"hymn_count", 40}, {"sort_order", 2}, {"cover_url", "file:///etc/hostname"}},
                     Json{{"id", "large"}, {"name", "A Large Hymnal"}, {"short_code", "LRG"}, {"tradition", "Anglican"},
                          {"year_published", 1906}, {"data_url", "https://example.org/large.json"},
                          {"file_size_bytes", 5242880}, {"hymn_count", 600}, {"sort_order", 1}}}));
}

// Member order matters: the screen is built from the router and the bulk controller, so it is
// declared last and destroyed first, while both still exist. The environment is declared first and
// outlives them all.
struct HymnalCatalogPage {
    HymnScoreCatalogEnv env;
    LibraryBulkInstallController bulk;
    std::unique_ptr<Router> router = hymnalCatalogRouter();
    std::unique_ptr<HymnalCatalogScreen> screen;

    // Kept apart from construction so that a test can seed rows, install a hymnal or take the
    // backend away before the screen exists.
    void open()
    {
        screen = std::make_unique<HymnalCatalogScreen>(*router, bulk);
        screen->resize(1000, 900);
        screen->show();
    }
    // Waits up to 10 seconds for loading to end, however it ends: a failed fetch also returns true
    // here, so callers check error() for themselves.
    bool loaded() { return QTest::qWaitFor([this] { return !screen->isLoading(); }, 10000); }
    // Gives an empty string when the card has no text of that name, so a missing label fails the
    // comparison instead of crashing. The card itself must exist.
    QString textOf(const QString &id, const QString &name) const
    {
        const auto *text = screen->card(id)->findChild<KitText *>(name);
        return text ? text->text() : QString();
    }
};

// Waits for the removal dialog, hands back its body text and taps the button labelled with the
// answer. It returns false if no dialog appears or if it does not go away in time. The body is
// copied before the tap, because the panel may be gone afterwards.
bool answerHymnalRemoval(QWidget *context, const QString &answer, QString *body)
{
    AlertDialogPanel *panel = nullptr;
    // The predicate assigns as it tests, so the panel that ended the wait is the one used below.
    if (!QTest::qWaitFor([&] { return (panel = shownLibraryAlert(context)) != nullptr; }))
        return false;
    *body = panel->body();
    // A QPointer turns null when the panel is deleted, so the last wait accepts either a deleted
    // or a hidden dialog without touching freed memory.
    QPointer<AlertDialogPanel> shown = panel;
    tap(panel->action(answer));
    return QTest::qWaitFor([&] { return !shown || !shown->isVisible(); });
}

} // namespace

class HymnalCatalogTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A part the row lacks leaves no separator behind.
    void theMetaLineJoinsOnlyWhatTheRowHas_data()
    {
        QTest::addColumn<QString>("tradition");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("line");
        QTest::newRow("all") << "Reformed" << 1912 << "Reformed · 1912 · 3 hymns";
        QTest::newRow("no year") << "Lutheran" << 0 << "Lutheran · 3 hymns";
        QTest::newRow("no tradition") << "" << 1912 << "1912 · 3 hymns";
        QTest::newRow("blank tradition") << "  " << 0 << "3 hymns";
    }
    void theMetaLineJoinsOnlyWhatTheRowHas()
    {
        QFETCH(QString, tradition);
        QFETCH(int, year);
        QFETCH(QString, line);
        // A year of 0 in the table means no year at all: the field is then left as the entry's
        // default, not set to zero.
        HymnalCatalogEntry entry{.id = "sample", .name = "Sample Hymns", .tradition = tradition, .hymnCount = 3};
        if (year)
            entry.yearPublished = year;
        QCOMPARE(HymnalCard::metaLine(entry), line);
    }

    // The steps build on one another within one page: the download-all count of 4 drops to 3 only
    // because the psalter was installed in between, and the removal needs that install.
    void cardsInstallAndRemoval()
    {
        HymnalCatalogPage page;
        seedHymnalRows(page.env.content());
        page.open();
        QVERIFY(page.loaded());
        QVERIFY(!page.screen->error());
        // Nothing is installed yet, so all four seeded rows count.
        QCOMPARE(page.screen->downloadAllCount(), 4);
        // Sizes step by 1024: 512 stays in bytes, 2048 / 1024 gives 2.0 KB, and 5242880 / 1048576
        // gives 5.0 MB.
        QCOMPARE(page.textOf("small", "HymnalCardSize"), QStringLiteral("512 B"));
        QCOMPARE(page.textOf("missing", "HymnalCardSize"), QStringLiteral("2.0 KB"));
        QCOMPARE(page.textOf("large", "HymnalCardSize"), QStringLiteral("5.0 MB"));
        QCOMPARE(page.textOf("psalter", "HymnalCardMeta"), QStringLiteral("Reformed · 1912 · 3 hymns"));
        QCOMPARE(page.textOf("missing", "HymnalCardMeta"), QStringLiteral("Lutheran · 40 hymns"));
        // A file address is never read: the music tile shows.
        QVERIFY(page.screen->card("missing")->findChild<CatalogCardPortrait *>()->showsFallback());

        // Progress 0 spins; 0.3 fills the ring to 30 %.
        page.screen->_setDownloadProgress("large", 0);
        // The action widget is asked for again after each change of state, because its type is
        // what tells the states apart.
        QVERIFY(qobject_cast<LoadingRing *>(page.screen->card("large")->action()));
        page.screen->_setDownloadProgress("large", 0.3);
        auto *ring = qobject_cast<CatalogProgressRing *>(page.screen->card("large")->action());
        QVERIFY(ring);
        QCOMPARE(ring->progress(), 0.3);

        // A failed install returns the card to its button.
        tap(page.screen->card("missing")->action());
        QTRY_COMPARE_WITH_TIMEOUT(librarySnackText(page.screen.get()),
                                  QStringLiteral("The account server doesn't offer this download."), 15000);
        QTRY_VERIFY(qobject_cast<CatalogDownloadButton *>(page.screen->card("missing")->action()));

        tap(page.screen->card("psalter")->action());
        // Storage is waited for first and the card second: the entry shows that the install was
        // written, the badge that the card followed it.
        QTRY_VERIFY_WITH_TIMEOUT(HymnStorageService::instance().getEntry("psalter"), 20000);
        QTRY_VERIFY(qobject_cast<CatalogInstalledBadge *>(page.screen->card("psalter")->action()));
        // Four rows less the psalter. The failed "missing" row still counts, and so does "large",
        // whose progress was only set by hand.
        QCOMPARE(page.screen->downloadAllCount(), 3);

        // "Cancel" removes nothing; "Remove" does.
        QString body;
        auto *badge = qobject_cast<CatalogInstalledBadge *>(page.screen->card("psalter")->action());
        tap(badge->removeButton());
        QVERIFY(answerHymnalRemoval(page.screen.get(), QStringLiteral("Cancel"), &body));
        QCOMPARE(body, QStringLiteral("Psalms of the Church will no longer be available offline. You can download it again "
                                      "from the catalog anytime."));
        QVERIFY(HymnStorageService::instance().getEntry("psalter"));
        QVERIFY(qobject_cast<CatalogInstalledBadge *>(page.screen->card("psalter")->action()));
        // The badge is looked up afresh, so the second tap does not rely on a pointer taken before
        // the first dialog.
        badge = qobject_cast<CatalogInstalledBadge *>(page.screen->card("psalter")->action());
        tap(badge->removeButton());
        QVERIFY(answerHymnalRemoval(page.screen.get(), QStringLiteral("Remove"), &body));
        QTRY_VERIFY(!HymnStorageService::instance().getEntry("psalter"));
        QTRY_COMPARE(librarySnackText(page.screen.get()), QStringLiteral("Psalms of the Church removed from this device"));
        QTRY_VERIFY(qobject_cast<CatalogDownloadButton *>(page.screen->card("psalter")->action()));
    }

    void everyHymnalInstalledLeavesNothingToDownload()
    {
        HymnalCatalogPage page;
        page.env.content().server().seedRows(
            "hymnal_catalog", Json::array({Json{{"id", "psalter"}, {"name", "Psalms"}, {"short_code", "PSA"},
                                                {"tradition", "Reformed"}, {"data_url", "https://example.org/p.json"},
                                                {"hymn_count", 3}, {"sort_order", 1}}}));
        // Installed under the same id as the seeded row and before the screen opens. That match
        // takes the single row out of the count, so its download address is never needed.
        installHymnalFixture(page.env.content(), "psalter", "Psalms", "psalter.json");
        page.open();
        QVERIFY(page.loaded());
        QCOMPARE(page.screen->downloadAllCount(), 0);
    }

    void aFailedFetchShowsItsError()
    {
        HymnalCatalogPage page;
        // The session service is reset and the unconfigured backend put in place before open(), so
        // the screen's first fetch already finds no server.
        SupabaseService::instance().resetForTesting();
        UnconfiguredBackend unconfigured;
        page.open();
        QVERIFY(page.loaded());
        QVERIFY(page.screen->error());
        QCOMPARE(page.screen->bodyMessage(),
                 QStringLiteral(
                     "This copy of Lectorio has no account server set up, so the catalogue can't be downloaded."));
        // The screen shows the error's own text, not a wording of its own.
        QCOMPARE(page.screen->bodyMessage(), *page.screen->error());
        QCOMPARE(page.screen->downloadAllCount(), 0);
    }
};

LECTORIO_TEST(HymnalCatalogTest)

#include "hymnal_catalog_test.moc"
