#include "constants/bible_translations.h"
#include "constants/edition_sources.h"
#include "constants/lexicon_attributions.h"
#include "features/settings/presentation/screens/drawer_about_screen.h"
#include "features/settings/presentation/widgets/about/about_source_lists.h"
#include "features/settings/presentation/widgets/about/about_source_rows.h"
#include "features/settings/presentation/widgets/about/about_translation_copyrights.h"
#include "features/reader_core/presentation/widgets/translation_notice_links.h"
#include "shared/navigation/router.h"
#include "services/library/library_citations_provider.h"
#include "services/links/external_link.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/settled_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

RouteEntry plainRoute(const QString &path, const QString &name)
{
    RouteEntry route;
    route.path = path;
    route.name = name;
    route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
    return route;
}

// Two routes are enough to have something to push and pop: "/" is the page underneath and "/about"
// the one that goes on top.
Router::Config twoPages()
{
    Router::Config config;
    config.routes = {plainRoute("/", "home"), plainRoute("/about", "about")};
    return config;
}

// Returned without a parent; the scaffold that receives it places it in its own widget tree. The
// known height lets the layout tests work out where the next widget must begin.
QWidget *fixedBlock(int height)
{
    auto *block = new QWidget;
    block->setFixedHeight(height);
    return block;
}

// Searches the whole subtree, and findChildren follows child order, so the index of a row matches
// its place in the list as long as rows are created in display order.
QList<AboutSourceRow *> rowsOf(QWidget *section)
{
    return section->findChildren<AboutSourceRow *>();
}

// Relies on sections carrying the object name "DrawerUtilitySection:" plus their title. Returns
// null when no section has that name.
QWidget *sectionTitled(QWidget *page, const QString &title)
{
    return page->findChild<QWidget *>(QStringLiteral("DrawerUtilitySection:") + title);
}

LibraryCitationsLoader recordLoader(LibraryCitations record)
{
    // The coroutine is the inner lambda, which captures nothing and takes the record as a
    // parameter. Parameters are copied into the coroutine frame, while captures stay in the
    // closure object, so the record remains valid even if the loader is replaced or destroyed
    // before the task finishes.
    return [record]() -> QCoro::Task<LibraryCitations> { return [](LibraryCitations r) -> QCoro::Task<LibraryCitations> { co_return r; }(record); };
}

// Each entry covers one case: "mhc" has a period and a web link, "jfb" carries the pending text
// with neither, "ign" has a link that is not a web address, and the "Hymnals" shelf is empty. The
// flag decides whether the offline notice is expected.
LibraryCitations sampleRecord(bool complete)
{
    const QString pending = QString::fromUtf8(kLibraryCitationPendingText);
    return LibraryCitations{
        .shelves = {LibraryShelf{.title = "Commentaries",
                                 .note = QStringLiteral("Verse-by-verse notes"),
                                 .citations = {LibraryCitation{.id = "mhc", .title = "Concise Commentary", .period = "1706",
                                                               .source = "Printed 1706 edition, public domain",
                                                               .sourceUrl = "https://archive.org/details/mhc"},
                                               LibraryCitation{.id = "jfb", .title = "Critical and Explanatory",
                                                               .source = pending}}},
                    LibraryShelf{.title = "Hymnals", .citations = {}},
                    LibraryShelf{.title = "Letters",
                                 .citations = {LibraryCitation{.id = "ign", .title = "Letters of Ignatius",
                                                               .period = "c. 110", .source = "Lightfoot, 1891",
                                                               .sourceUrl = "javascript:alert(1)"}}}},
        .complete = complete};
}

} // namespace

// QtTest runs each private slot as a separate test. QVERIFY and QCOMPARE return from the slot on
// failure, so later lines in it are skipped and anything global must be restored before a check
// that can fail.
class DrawerAboutScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bodyStartsBelowTheBarOrDirectlyUnderTheHeader()
    {
        DrawerUtilityScaffold plain({.title = "Plain", .child = fixedBlock(40)});
        plain.resize(600, 500);
        plain.show();
        QWidget *child = plain.content();
        // Without a header the body itself supplies the inset: 20 px from the left and 12 px from
        // the top of the viewport.
        QCOMPARE(child->mapTo(plain.scrollArea()->viewport(), QPoint(0, 0)), QPoint(20, 12));

        auto *header = fixedBlock(30);
        DrawerUtilityScaffold pinned({.title = "Pinned", .child = fixedBlock(40), .header = header});
        pinned.resize(600, 500);
        pinned.show();
        // With a header the 12 px gap moves above the header, and the scrolled content then starts
        // at 0 in its viewport. The scroll area begins exactly 30 px below the header's top, which
        // is the header's own height, so no second gap appears between them.
        QCOMPARE(header->mapTo(&pinned, QPoint(0, 0)), QPoint(20, DrawerUtilityScaffold::kTitleBarHeight + 12));
        QCOMPARE(pinned.content()->mapTo(pinned.scrollArea()->viewport(), QPoint(0, 0)), QPoint(20, 0));
        QCOMPARE(pinned.scrollArea()->mapTo(&pinned, QPoint(0, 0)).y(), header->mapTo(&pinned, QPoint(0, 0)).y() + 30);
    }

    void theOverlayCoversTheWholeBody()
    {
        auto *overlay = new QWidget;
        // The child is taller than the window, so the body really scrolls; the overlay must match
        // the visible body area and not the 2000 px of content.
        DrawerUtilityScaffold page({.title = "Letters", .child = fixedBlock(2000), .overlay = overlay, .header = fixedBlock(30)});
        page.resize(600, 500);
        page.show();
        QCOMPARE(overlay->geometry(), page.bodyArea()->rect());
        QCOMPARE(page.scrollArea()->geometry(), page.bodyArea()->rect());
        // The overlay has to follow later resizes as well, not just take its size at first layout.
        page.resize(700, 600);
        QCOMPARE(overlay->size(), page.bodyArea()->size());
    }

    void backControlOnlyWhenPushedWithoutLeading()
    {
        Router router(twoPages());
        DrawerUtilityScaffold first({.title = "About", .router = &router});
        // Checked before the push, while the router has nothing to go back to. The scaffold built
        // after the push does get a back button.
        QVERIFY(!first.backButton());
        router.push("/about");
        DrawerUtilityScaffold pushed({.title = "About", .router = &router});
        QVERIFY(pushed.backButton());
        auto *toggle = new QWidget;
        // The router can still pop here, so it is the leading widget alone that suppresses the
        // back button. The title bar becomes the parent of that widget.
        DrawerUtilityScaffold led({.title = "Settings", .leading = toggle, .router = &router});
        QVERIFY(!led.backButton());
        QCOMPARE(toggle->parentWidget(), led.titleBar());
        pushed.resize(400, 300);
        pushed.show();
        tap(pushed.backButton());
        QVERIFY(!router.canPop());
    }

    void dataSourcesListTheLexiconsInOrder()
    {
        // The section comes back without a parent, so the scoped pointer deletes it along with its
        // rows.
        QScopedPointer<QWidget> section(aboutDataSources());
        const QList<AboutSourceRow *> rows = rowsOf(section.get());
        // Eight lexicon rows, then cross-references at index 8 and the streak flame at index 9.
        QCOMPARE(rows.size(), 10);
        QCOMPARE(rows[0]->content().title, QStringLiteral("Tyndale Brief lexicons · STEPBible"));
        QStringList titles;
        for (const LexiconAttribution &attribution : lexiconAttributions())
            titles.append(attribution.lexicon);
        QCOMPARE(titles, (QStringList{"Tyndale Brief", "Strong's", "Thayer's Greek Lexicon", "LSJ (Liddell-Scott-Jones)",
                                      "BDB (Brown-Driver-Briggs)", "Tyndale Proper Names (TIPNR)", "Lewis & Short",
                                      "Whitaker's Words"}));
        // Ties each row to the table entry at the same index: row 0 must start with "Tyndale Brief
        // lexicons · " and carry that entry's link and license.
        for (int i = 0; i < 8; ++i) {
            QVERIFY(rows[i]->content().title.startsWith(titles[i] + " lexicons · "));
            QCOMPARE(rows[i]->content().link, lexiconAttributions()[i].sourceUrl);
            QCOMPARE(rows[i]->content().trailing, lexiconAttributions()[i].license);
        }
        QVERIFY(rows[8]->content().title.startsWith("Cross-references · "));
        QVERIFY(rows[9]->content().title.startsWith("Streak flame \"Dynamic Streak Fire\" · "));
        QCOMPARE(rows[9]->content().trailing, QStringLiteral("CC BY 4.0"));
        // The lookup by source id hands out the same records.
        QCOMPARE(lexiconAttributionForSourceId("greek-primary")->lexicon, QStringLiteral("Tyndale Brief"));
        QCOMPARE(lexiconAttributionForSourceId("hebrew-backup")->lexicon, QStringLiteral("Strong's"));
    }

    void editionsListEverySourceInTableOrder()
    {
        AboutTextualEditions editions;
        const QList<AboutSourceRow *> rows = rowsOf(&editions);
        QCOMPARE(rows.size(), 17);
        QCOMPARE(editionSources().size(), 17);
        QCOMPARE(rows.first()->content().title, QStringLiteral("SBL Greek New Testament — text and apparatus"));
        QCOMPARE(rows.last()->content().title, QStringLiteral("Targum Jonathan on the Prophets (Aramaic)"));
        for (int i = 0; i < 17; ++i) {
            const EditionSource &source = editionSources()[i];
            QCOMPARE(rows[i]->content().detail, source.credit + " · " + source.rows);
            QVERIFY2(rows[i]->isTappable(), qPrintable(source.title));
        }
    }

    void libraryEditionsFollowTheCitationRecord()
    {
        LibraryCitationsProvider provider;
        int loads = 0;
        // The lambda contains no co_ keyword, so it is an ordinary function and the exception
        // leaves the call itself instead of coming through an awaited task. The provider must end
        // up in the failed state for this kind of error too.
        provider.setLoader([&loads]() -> QCoro::Task<LibraryCitations> {
            ++loads;
            throw std::runtime_error("no catalogue");
        });
        {
            // Creating the widget is what starts the load; nothing else in this block asks the
            // provider for it.
            AboutLibrarySources failed(provider);
            QTRY_COMPARE(provider.state(), LibraryCitationsProvider::State::failed);
            const QList<KitText *> status = failed.findChildren<KitText *>("AboutStatus");
            QCOMPARE(status.size(), 1);
            QCOMPARE(status.first()->text(),
                     QStringLiteral("The citation record could not be loaded. Reopen About to try again."));
        }
        provider.setLoader(recordLoader(sampleRecord(false)));
        // A new widget on a failed provider triggers another attempt, which is how reopening About
        // retries.
        AboutLibrarySources loaded(provider);
        QTRY_COMPARE(provider.state(), LibraryCitationsProvider::State::loaded);
        // The second loader does not touch the counter, so 1 means the failing loader ran once and
        // was not retried on its own.
        QCOMPARE(loads, 1);
        const QList<KitText *> status = loaded.findChildren<KitText *>("AboutStatus");
        QCOMPARE(status.size(), 1);
        QCOMPARE(status.first()->text(), QStringLiteral("Offline — showing the editions installed on this device. Connect "
                                                        "to list every edition in the catalog."));
        // "Hymnals" has no citations and is left out, while the other shelves keep their record
        // order.
        QCOMPARE(loaded.shownShelves(), (QStringList{"Commentaries", "Letters"}));

        auto *linked = loaded.findChild<AboutSourceRow *>("AboutLibrarySourceRow:mhc");
        auto *pending = loaded.findChild<AboutSourceRow *>("AboutLibrarySourceRow:jfb");
        auto *unsafe = loaded.findChild<AboutSourceRow *>("AboutLibrarySourceRow:ign");
        QVERIFY(linked && pending && unsafe);
        QVERIFY(linked->isTappable());
        QCOMPARE(linked->titleText()->style().colour(), AppColors::primary());
        QCOMPARE(linked->content().trailing, QStringLiteral("1706"));
        QVERIFY(!linked->detailText()->style().font.italic());
        QVERIFY(!pending->isTappable());
        QCOMPARE(pending->titleText()->style().colour(), AppColors::text());
        QVERIFY(pending->detailText()->style().font.italic());
        QVERIFY(pending->content().trailing.isEmpty());

        QList<QUrl> opened;
        // Captures a local list by reference, so the opener is reset right after the taps and
        // before the comparison, which could return early and leave a dangling reference behind.
        setExternalLinkOpenerForTesting([&opened](const QUrl &url) { opened.append(url); return true; });
        loaded.resize(500, 800);
        loaded.show();
        tap(linked);
        tap(unsafe);
        setExternalLinkOpenerForTesting({});
        // Both rows were tapped, yet one URL arrives: the javascript: address of "ign" never
        // reaches the opener.
        QCOMPARE(opened, (QList<QUrl>{QUrl("https://archive.org/details/mhc")}));

        // A complete record has no offline notice.
        provider.reset();
        provider.setLoader(recordLoader(sampleRecord(true)));
        // No new widget is built this time, so the load is requested explicitly. The existing list
        // must refresh itself and drop its notice.
        provider.ensureLoaded();
        QTRY_COMPARE(provider.state(), LibraryCitationsProvider::State::loaded);
        QCOMPARE(loaded.findChildren<KitText *>("AboutStatus").size(), 0);
    }

    void copyrightsGroupTheNoticesByOrigin()
    {
        AboutTranslationCopyrights copyrights;
        QCOMPARE(copyrights.groupTitles(), (QStringList{"Licensed from The Lockman Foundation", "Streamed via API.Bible",
                                                        "Public domain & openly licensed"}));
        QSet<QString> listed;
        for (const QString &group : copyrights.groupTitles())
            for (const QString &id : copyrights.idsIn(group)) {
                const BibleTranslation *translation = translationById(id);
                // Together with the loop over the whole table below, this means a translation
                // either has no notice or has a non-empty one. A notice that is present but empty
                // fails here if listed and fails there if not.
                QVERIFY(translation->copyrightNotice && !translation->copyrightNotice->isEmpty());
                QVERIFY(!isEditionOnlyTranslation(id));
                listed.insert(id);
            }
        for (const BibleTranslation &translation : bibleTranslations())
            QCOMPARE(listed.contains(translation.id), translation.copyrightNotice.has_value());
        QCOMPARE(copyrights.idsIn("Licensed from The Lockman Foundation"), (QStringList{"nasb", "nbla"}));
        QVERIFY(copyrights.idsIn("Streamed via API.Bible").contains("nkjv"));
        QVERIFY(!copyrights.idsIn("Public domain & openly licensed").contains("nkjv"));
        QVERIFY(copyrights.idsIn("Public domain & openly licensed").contains("bsb"));
        QVERIFY(copyrights.apiCreditRow());

        // An entry with a publisher site shows the link under its notice.
        QWidget *nbla = copyrights.findChild<QWidget *>("TranslationCopyright:nbla");
        QVERIFY(nbla);
        auto *publisher = nbla->findChild<PublisherNoticeLink *>();
        QVERIFY(publisher);
        QCOMPARE(publisher->shownText(), QStringLiteral("www.nuevabiblia.com"));
        QVERIFY(!copyrights.findChild<QWidget *>("TranslationCopyright:bsb")->findChild<PublisherNoticeLink *>());
    }

    void thePageStacksItsSectionsInOrder()
    {
        LibraryCitationsProvider provider;
        Router router(twoPages());
        router.push("/about");
        DrawerAboutScreen screen(&router, provider);
        QWidget *column = screen.scaffold()->content();
        QStringList sections;
        // A section may sit directly in the column or one level down inside a wrapper, so both are
        // tried; anything else is skipped. The titles come out in child order.
        for (QWidget *child : column->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            auto *section = qobject_cast<DrawerUtilitySection *>(child);
            if (!section)
                section = child->findChild<DrawerUtilitySection *>(QString(), Qt::FindDirectChildrenOnly);
            if (section)
                sections.append(section->title());
        }
        QCOMPARE(sections, (QStringList{"Lectorio", "Current Runtime", "Data Sources", "Word Study Sources",
                                        "Textual Editions & Readings", "Library Editions", "Translation Copyrights"}));
        QVERIFY(screen.scaffold()->backButton());
        // No loader was set, so the load ends in failure, and the Library Editions section must
        // still be on the page.
        QTRY_COMPARE(provider.state(), LibraryCitationsProvider::State::failed);
        QVERIFY(sectionTitled(&screen, "Library Editions"));
    }

    void theScreenShowsTheTopAndTheNotices()
    {
        LibraryCitationsProvider provider;
        provider.setLoader(recordLoader(sampleRecord(false)));
        Router router(twoPages());
        router.push("/about");
        DrawerAboutScreen screen(&router, provider);
        screen.resize(1280, 800);
        screen.show();
        QTRY_COMPARE(provider.state(), LibraryCitationsProvider::State::loaded);
        QVERIFY(waitUntilSettled(screen));
        QVERIFY(saveSettledShot(screen, "about-1280x800.png"));

        auto *copyrights = screen.findChild<AboutTranslationCopyrights *>();
        QVERIFY(copyrights);
        QScrollArea *scroll = screen.scaffold()->scrollArea();
        // Mapping to the scrolled widget gives a position within the content, independent of the
        // current scroll offset. Scrolling to 8 px less leaves a small margin above the notices in
        // the second shot.
        const int top = copyrights->mapTo(scroll->widget(), QPoint(0, 0)).y();
        scroll->verticalScrollBar()->setValue(top - 8);
        QVERIFY(waitUntilSettled(screen));
        QVERIFY(saveSettledShot(screen, "about-copyrights-1280x800.png"));
    }
};

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included at
// the end, after the full declaration.
LECTORIO_TEST(DrawerAboutScreenTest)
#include "drawer_about_screen_test.moc"
