// The commentary catalogue: the century of a period, the chips' order, the
// filters, the correction note, the card of each install state, and the
// screen's downloads, updates, removals and failures against a local backend.

#include "features/commentaries/application/catalog_period.h"
#include "features/commentaries/presentation/screens/commentary_catalog_screen.h"
#include "features/commentaries/presentation/widgets/catalog_card.h"
#include "features/commentaries/presentation/widgets/catalog_filter_bar.h"
#include "features/commentaries/presentation/widgets/catalog_updated_note.h"
#include "shared/widgets/catalog/catalog_browse_header.h"
#include "shared/widgets/catalog/catalog_installed_badge.h"
#include "shared/widgets/catalog/library_download_all_button.h"
#include "services/library/starter_kit/library_bulk_install_controller.h"
#include "library_content_rig.h"
#include "library_test_support.h"
#include "shared/navigation/router.h"
#include "services/commentators/commentator_lookup.h"
#include "services/library/commentary_catalog_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/installed_content_env.h"
#include "services/library/mhcc_fixture.h"
#include "shared/widgets/buttons/search_clear_button.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QTest>
#include <QTimeZone>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Builds an entry in memory for the tests of the filters and the card. Period and description may
// be missing, and whatever is not set here keeps the default of CatalogEntry.
CatalogEntry commentaryCatalogRow(const QString &id, const QString &author, const QString &category,
                        std::optional<QString> period, std::optional<QString> description = std::nullopt)
{
    CatalogEntry entry;
    entry.id = id;
    entry.author = author;
    entry.category = category;
    entry.period = std::move(period);
    entry.description = std::move(description);
    // The address is derived from the id only to fill the field: the tests that use these entries
    // never start a download.
    entry.dataUrl = QStringLiteral("https://example.org/") + id;
    return entry;
}

// Reduces entries to their authors in the order given, so one comparison checks both which entries
// passed a filter and that their order held.
QStringList catalogAuthorsOf(const QList<CatalogEntry> &entries)
{
    QStringList authors;
    for (const CatalogEntry &entry : entries)
        authors.push_back(entry.author);
    return authors;
}

// Labels in the order of the list, so a comparison also checks how the chips were sorted.
QStringList catalogChipLabelsOf(const QList<SelectableChip *> &chips)
{
    QStringList labels;
    for (const SelectableChip *chip : chips)
        labels.push_back(chip->label());
    return labels;
}

// A catalogue row as the local backend serves it. The fixed size of 1,200,000 bytes is what the
// "Download all" label shows as 1 MB when this row alone is left to download.
Json commentaryCatalogJsonRow(const char *id, const char *author, const char *category, const char *period, const QString &url)
{
    return Json{{"id", id}, {"author", author}, {"category", category}, {"period", period},
                {"description", "Verse by verse notes."}, {"data_url", url.toStdString()}, {"file_size_bytes", 1'200'000}};
}

// The screen over the program's services, counting the study store's reloads.
struct CommentaryCatalogRig {
    // The screen is given references to this controller and to the router, so both stand above it:
    // members are destroyed in reverse order, and the screen goes first.
    LibraryBulkInstallController bulk;
    std::unique_ptr<Router> router = libraryRouter();
    // Counts the calls of reloadInstalled. The tests expect one for a finished install, one for a
    // removal and none for a failed download.
    int reloads = 0;
    // Progress values of the downloads started from the screen. An install run directly through
    // the service leaves nothing here.
    QList<double> fractions;
    std::unique_ptr<CommentaryCatalogScreen> screen;

    // Builds and shows the screen. The rig owns it, so the returned reference holds until the
    // screen is reset or open() is called again. Rows are seeded before the call, since the screen
    // loads its catalogue from the backend.
    CommentaryCatalogScreen &open(QSize size = {1280, 800})
    {
        // Fetching and installing go to the real services. The wrappers only record what passes
        // through, so the tests see the same results a user would.
        CommentaryCatalogScreen::Sources sources{
            .fetchCatalog = [] { return CommentaryCatalogService::instance().fetchCatalog(); },
            .downloadAndInstall =
                [this](CatalogEntry entry, std::function<void(double)> onProgress) {
                    // The inner callback keeps its own copy of onProgress, because this lambda
                    // returns a task and can be gone before the download reports its last
                    // fraction. It also holds the rig, which therefore has to outlive the
                    // download.
                    return CommentaryCatalogService::instance().downloadAndInstall(
                        std::move(entry), [this, onProgress](double fraction) {
                            fractions.push_back(fraction);
                            onProgress(fraction);
                        });
                },
            .reloadInstalled = [this]() -> QCoro::Task<> {
                // Nothing is awaited here, so the reload is complete as soon as it has been
                // counted.
                ++reloads;
                co_return;
            }};
        screen = std::make_unique<CommentaryCatalogScreen>(bulk, *router, std::move(sources));
        screen->resize(size);
        screen->show();
        (void)QTest::qWaitForWindowExposed(screen.get());
        return *screen;
    }
};

} // namespace

// Checks the period, sorting, filter and note functions, then the card and the filter bar as
// single widgets. None of these tests sets up a backend or storage.
class CommentaryCatalogPartsTest final : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a period with the expected century. An empty century stands for "no result",
    // because the test turns a missing value into an empty string before comparing.
    void centuryOfAPeriod_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("century");
        QTest::newRow("named") << "4th century" << "4th century";
        // The year 1600 closes the 16th century: (1600 - 1) / 100 + 1 = 16. Dividing without the
        // subtraction would give 17.
        QTest::newRow("circa year") << "c. 1600" << "16th century";
        QTest::newRow("year") << "1662" << "17th century";
        // The end of the range decides: 430 gives (430 - 1) / 100 + 1 = 5, while 354 would have
        // given the 4th century.
        QTest::newRow("last year of a range") << "AD 354–430" << "5th century";
        QTest::newRow("no digits") << "Reformation" << "";
        // A number with an ordinal ending is already the century. Read as the year 11 it would
        // come out as the 1st.
        QTest::newRow("abbreviated") << "11th c." << "11th century";
        QTest::newRow("twenty-first") << "21st century" << "21st century";
        // There is a digit, but no century contains a year 0, so the result is empty as it is for
        // text without digits.
        QTest::newRow("year zero") << "0" << "";
        QTest::newRow("blank") << "   " << "";
        // The result is spelled in lower case whatever the input, so both spellings end up under
        // the same chip and filter value.
        QTest::newRow("twelfth, capital") << "12th Century" << "12th century";
    }
    void centuryOfAPeriod()
    {
        QFETCH(QString, period);
        QFETCH(QString, century);
        QCOMPARE(catalogPeriodCentury(period).value_or(QString()), century);
        // This check and the ordinals below do not depend on the row, so they simply run again
        // with each one.
        QVERIFY(!catalogPeriodCentury(std::nullopt));
        QCOMPARE(_ordinal(2), QStringLiteral("2nd"));
        // 13 and 111 take "th" although they end in 3 and 1, while 23 takes "rd". The suffix
        // depends on the last two digits, not just the last one.
        QCOMPARE(_ordinal(13), QStringLiteral("13th"));
        QCOMPARE(_ordinal(23), QStringLiteral("23rd"));
        QCOMPARE(_ordinal(111), QStringLiteral("111th"));
    }

    void chipsSortByTheirLeadingNumber()
    {
        // The numbers are compared as numbers. Sorted as plain text, "10th" and "16th" would both
        // come before "2nd".
        QCOMPARE(sortedCatalogChipLabels({"16th century", "2nd century", "10th century"}),
                 (QStringList{"2nd century", "10th century", "16th century"}));
        // Labels without a leading number fall back to alphabetical order.
        QCOMPARE(sortedCatalogChipLabels({"Puritans", "Early Fathers", "Baptists"}),
                 (QStringList{"Baptists", "Early Fathers", "Puritans"}));
        // With equal numbers the rest of the label decides, so different labels do not compare as
        // equal.
        QVERIFY(compareCatalogChipLabels("4th a", "4th b") < 0);
        QVERIFY(compareCatalogChipLabels("4th century", "Puritans") < 0);
    }

    void filtersCombineAndTheQueryIsUsedAsTyped()
    {
        // The entries overlap on purpose: two share a category, two share a first name, and
        // "Matthew" is an author in one and part of a description in another. Owen has no
        // description, so the search also meets a missing one.
        const QList<CatalogEntry> entries{
            commentaryCatalogRow("mhcc", "Matthew Henry", "Puritans", "1662-1714", "Devotional notes"),
            commentaryCatalogRow("chrysostom", "John Chrysostom", "Early Fathers", "AD 349–407", "Homilies on Matthew"),
            commentaryCatalogRow("owen", "John Owen", "Puritans", "1616-1683", std::nullopt)};
        // An empty filter keeps each entry, in catalogue order.
        QCOMPARE(catalogAuthorsOf(applyCatalogFilters(entries, {})), (QStringList{"Matthew Henry", "John Chrysostom", "John Owen"}));
        QCOMPARE(catalogAuthorsOf(applyCatalogFilters(entries, {.category = QStringLiteral("Puritans")})),
                 (QStringList{"Matthew Henry", "John Owen"}));
        // "Homilies" is only in an Early Fathers description.
        QVERIFY(applyCatalogFilters(entries, {.query = "homilies", .category = QStringLiteral("Puritans")}).isEmpty());
        // The search ignores case and reads descriptions too: "homilies" finds "Homilies on
        // Matthew", though the author's name does not contain it.
        QCOMPARE(catalogAuthorsOf(applyCatalogFilters(entries, {.query = "homilies"})), QStringList{"John Chrysostom"});
        // One matching word is not enough. Chrysostom's description contains "Matthew" but not
        // "Henry", so he stays out.
        QCOMPARE(catalogAuthorsOf(applyCatalogFilters(entries, {.query = "matthew henry"})), QStringList{"Matthew Henry"});
        // The trailing space counts. "john " matches where a space follows the name, as in both
        // Johns, but "owen " finds nothing because "John Owen" ends there. Trimming the query
        // would break the second check.
        QCOMPARE(catalogAuthorsOf(applyCatalogFilters(entries, {.query = "john "})), (QStringList{"John Chrysostom", "John Owen"}));
        QVERIFY(applyCatalogFilters(entries, {.query = "owen "}).isEmpty());
        // The century is worked out from the period: "AD 349–407" ends in 407, which is in the 5th
        // century.
        QCOMPARE(catalogAuthorsOf(applyCatalogFilters(entries, {.century = QStringLiteral("5th century")})),
                 QStringList{"John Chrysostom"});
        // Both filters have to hold. Henry is a Puritan too, but 1662-1714 ends in the 18th
        // century, while Owen's 1616-1683 ends in the 17th.
        QCOMPARE(catalogAuthorsOf(applyCatalogFilters(entries, {.category = QStringLiteral("Puritans"),
                                                         .century = QStringLiteral("17th century")})),
                 QStringList{"John Owen"});
    }

    void correctionNote()
    {
        const QTimeZone zone(3600);
        // Half past midnight, one hour ahead of UTC, is 23:30 on 9 March in UTC. If days were
        // counted in UTC, the time of 23:50 on the 9th used below would read as today, so the
        // label has to use the zone of now.
        const QDateTime now(QDate(2026, 3, 10), QTime(0, 30), zone);
        auto at = [&](QDate date, QTime time) { return QDateTime(date, time, zone).toMSecsSinceEpoch(); };
        QCOMPARE(CatalogUpdatedNote::label(at({2026, 3, 10}, {0, 5}), 1, now),
                 std::optional<QString>("Updated today · 1 correction"));
        // Forty minutes back, but across midnight.
        QCOMPARE(CatalogUpdatedNote::label(at({2026, 3, 9}, {23, 50}), 3, now),
                 std::optional<QString>("Updated yesterday · 3 corrections"));
        // Exactly seven days is the oldest age that still gets a note. A count of zero is shown as
        // well, in the plural.
        QCOMPARE(CatalogUpdatedNote::label(now.addDays(-7).toMSecsSinceEpoch(), 0, now),
                 std::optional<QString>("Updated 7 days ago · 0 corrections"));
        // One millisecond older gives no note, although it is still the same calendar day. The
        // limit is elapsed time, while the wording goes by the date.
        QVERIFY(!CatalogUpdatedNote::label(now.addDays(-7).addMSecs(-1).toMSecsSinceEpoch(), 1, now));
        // A correction time ahead of now gives no note either, not even "today".
        QVERIFY(!CatalogUpdatedNote::label(now.addSecs(60).toMSecsSinceEpoch(), 1, now));
    }

    void cardShowsTheControlOfItsState()
    {
        const CatalogEntry entry = commentaryCatalogRow("mhcc", "Matthew Henry", "Puritans", "1662-1714");
        // The callbacks do nothing: the test looks only at which controls a card shows for the
        // state and callbacks it is given.
        auto noop = [] {};
        CatalogCard fresh({.entry = entry, .onDownload = noop});
        QCOMPARE(fresh.actionLabel(), QStringLiteral("Download"));
        QVERIFY(!fresh.deleteButton() && !fresh.installedBadge() && !fresh.openSurface());
        QVERIFY(fresh.portrait()->showsFallback());

        // A waiting update replaces the installed badge with an "Update" action, and removal stays
        // possible through a button of its own.
        CatalogCard update({.entry = entry, .installed = true, .updateAvailable = true, .onDownload = noop, .onRemove = noop});
        QCOMPARE(update.actionLabel(), QStringLiteral("Update"));
        QVERIFY(update.deleteButton());
        QVERIFY(!update.installedBadge());

        // No correction count is given, so the note reads 0. The surface that opens the commentary
        // is there because onOpen is set; the first card has none.
        CatalogCard installed({.entry = entry, .installed = true, .onRemove = noop,
                               .correctedAt = QDateTime::currentMSecsSinceEpoch(), .onOpen = noop});
        QVERIFY(installed.installedBadge());
        QVERIFY(installed.actionLabel().isEmpty());
        QCOMPARE(installed.noteText(), QStringLiteral("Updated today · 0 corrections"));
        QVERIFY(installed.openSurface());

        // While a removal runs, progress takes the place of both badge and action, so it cannot be
        // started a second time from the card.
        CatalogCard removing({.entry = entry, .installed = true, .onRemove = noop, .removing = true});
        QVERIFY(removing.showsProgress());
        QVERIFY(!removing.installedBadge() && removing.actionLabel().isEmpty());

        // A portrait address that is not on the web is never read.
        CatalogEntry local = entry;
        local.portraitUrl = QStringLiteral("file:///etc/passwd");
        CatalogCard unsafe({.entry = local, .onDownload = noop});
        QVERIFY(unsafe.portrait()->showsFallback());
    }

    void filterBarChipsAndClear()
    {
        QStringList queries;
        // A marker that no chip carries. Without it, the later check for no century would pass
        // even if the callback had never run.
        std::optional<QString> century = QStringLiteral("unset");
        // The bar starts with one category and no centuries, which is not enough to show the chip
        // row.
        CatalogFilterBar bar([&](const QString &q) { queries.push_back(q); }, {"Puritans"}, std::nullopt, {}, {},
                             std::nullopt, [&](std::optional<QString> c) { century = c; });
        bar.resize(600, 120);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QVERIFY(!bar.chipRowShown());
        // The centuries are handed over unsorted; the bar puts them in order itself.
        bar.setChips({"Puritans"}, std::nullopt, {"16th century", "2nd century", "10th century"},
                     QStringLiteral("10th century"));
        QVERIFY(bar.chipRowShown());
        QCOMPARE(catalogChipLabelsOf(bar.centuryChips()), (QStringList{"2nd century", "10th century", "16th century"}));
        // After sorting, index 1 is "10th century", the one already selected. Tapping the selected
        // chip takes the filter off, so the callback gets no value.
        tap(bar.centuryChips().at(1));
        QCOMPARE(century, std::nullopt);
        tap(bar.centuryChips().at(0));
        QCOMPARE(century, std::optional<QString>("2nd century"));

        QTest::keyClicks(bar.field(), "Ow");
        // Each key reports the whole text at once, and the check does not wait for it.
        QCOMPARE(queries, (QStringList{"O", "Ow"}));
        QTRY_VERIFY(bar.clearButton()->isVisible());
        tap(bar.clearButton());
        // Clearing also reports an empty query. If only the field were emptied, the list would
        // stay filtered by the old text.
        QCOMPARE(queries.last(), QString());
        QVERIFY(bar.field()->text().isEmpty());
        QTRY_VERIFY(!bar.clearButton()->isVisible());
    }
};

// Runs the whole screen against the local backend and real storage. Each test creates the
// environment first, then seeds rows, then opens the rig. As the environment is declared first, it
// also outlives the screen.
class CommentaryCatalogScreenTest final : public QObject {
    Q_OBJECT
private slots:
    // The commentator directory is shared by the whole process, so it is emptied after each test
    // to keep one test's names out of the next.
    void cleanup() { CommentatorLookup::setDirectory({}); }

    void updatesDownloadsAndRemoves()
    {
        InstalledContentEnv env;
        const QString url = env.publish("commentaries", "mhcc/index.compact.json", mhccIndexBytes());
        // Version 1 is installed before the screen opens and the catalogue below offers version 2,
        // which is what makes the card say "Update". The second row points at a file that was
        // never published, so its download has to fail.
        runToEnd(CommentaryCatalogService::instance().downloadAndInstall(mhccEntry(url, 1)));
        env.server().seedRows("commentary_catalog",
                              Json::array({mhccCatalogRow(url, 2),
                                           commentaryCatalogJsonRow("scofield", "C. I. Scofield", "Dispensational", "1909",
                                                          env.publicUrl("commentaries", "scofield/missing.json"))}));
        // Only mhcc is in the directory, so only its card can be opened; the scofield card has no
        // open surface.
        CommentatorLookup::setDirectory({{QStringLiteral("mhcc"), QStringLiteral("Matthew Henry")}});
        CommentaryCatalogRig rig;
        CommentaryCatalogScreen &screen = rig.open();
        QCOMPARE(screen.header()->title(), QStringLiteral("Browse Catalog"));
        QCOMPARE(screen.header()->subtitle(), QStringLiteral("Available commentaries"));
        QTRY_VERIFY(!screen.loading());
        QCOMPARE(screen.cards().size(), 2);

        CatalogCard *henry = screen.card("mhcc");
        QCOMPARE(henry->actionLabel(), QStringLiteral("Update"));
        QVERIFY(henry->deleteButton());
        QVERIFY(henry->openSurface());
        QVERIFY(!screen.card("scofield")->openSurface());
        QVERIFY(screen.downloadAll()->isShown());
        // Only scofield is counted. A commentary that is installed but has an update waiting is
        // not part of "Download all".
        QCOMPARE(screen.downloadAll()->label(), QStringLiteral("Download all (1 · 1 MB)"));

        QTRY_VERIFY_WITH_TIMEOUT(isShown(henry->downloadButton()), 15000);
        tap(henry->downloadButton());
        // The card is looked up again after each action instead of reusing henry, because a change
        // of state may put a new card in its place.
        QTRY_VERIFY(screen.card("mhcc")->showsProgress());
        QTRY_VERIFY(screen.card("mhcc") && screen.card("mhcc")->installedBadge());
        QVERIFY(!rig.fractions.isEmpty());
        // A finished update makes the study store reload exactly once.
        QCOMPARE(rig.reloads, 1);
        QCOMPARE(CommentaryStorageService::instance().getEntry("mhcc")->version, 2);

        tap(screen.card("scofield")->downloadButton());
        QTRY_COMPARE(librarySnackText(&screen), QStringLiteral("The account server doesn't offer this commentary."));
        QCOMPARE(screen.card("scofield")->actionLabel(), QStringLiteral("Download"));
        // A failed download leaves the installed commentaries as they were, so no further reload
        // is counted.
        QCOMPARE(rig.reloads, 1);

        tap(screen.card("mhcc")->installedBadge()->findChild<QWidget *>(QStringLiteral("CatalogRemoveButton")));
        AlertDialogPanel *panel = nullptr;
        // The assignment inside the condition keeps the dialog that was found, so the wait and the
        // tap on "Remove" use the same one.
        QTRY_VERIFY((panel = shownLibraryAlert(&screen)));
        tap(panel->action(QStringLiteral("Remove")));
        QTRY_COMPARE(librarySnackText(&screen), QStringLiteral("Matthew Henry removed from this device"));
        QTRY_COMPARE(screen.card("mhcc")->actionLabel(), QStringLiteral("Download"));
        QCOMPARE(rig.reloads, 2);
        QVERIFY(!CommentaryStorageService::instance().getEntry("mhcc"));
        // The removed commentary is counted again, so the number goes from 1 to 2.
        QCOMPARE(screen.downloadAll()->label(), QStringLiteral("Download all (2 · 1 MB)"));
    }

    // A change of one commentary (installed elsewhere, a progress tick, the commentator directory read)
    // leaves the other cards where the user is pressing, and the changed one is shown the turn it changes.
    void aChangeOfOneCommentaryKeepsTheOtherCards()
    {
        InstalledContentEnv env;
        const QString url = env.publish("commentaries", "mhcc/index.compact.json", mhccIndexBytes());
        env.server().seedRows("commentary_catalog",
                              Json::array({mhccCatalogRow(url, 1),
                                           commentaryCatalogJsonRow("scofield", "C. I. Scofield", "Dispensational", "1909",
                                                                    env.publicUrl("commentaries", "scofield/missing.json"))}));
        CommentaryCatalogRig rig;
        CommentaryCatalogScreen &screen = rig.open();
        QTRY_VERIFY(!screen.loading() && screen.cards().size() == 2);
        QTRY_VERIFY_WITH_TIMEOUT(isShown(screen.card("scofield")->downloadButton()), 15000);
        // A QPointer becomes null when its widget is deleted. If the card or button were replaced,
        // the checks below would fail instead of reading a dead object.
        const QPointer<CatalogCard> scofield = screen.card("scofield");
        const QPointer<QWidget> pressed = scofield->downloadButton();
        // This install goes straight to the service, not through the screen, so the screen has to
        // notice the change by itself.
        runToEnd(CommentaryCatalogService::instance().downloadAndInstall(mhccEntry(url, 1)));
        QVERIFY2(screen.card("mhcc")->installedBadge(), "the installed commentary's card did not change");
        QVERIFY2(isShown(screen.card("mhcc")), "the changed card is hidden the turn it comes");
        QCOMPARE(screen.card("scofield"), scofield.data());
        QVERIFY2(isShown(pressed), "the other card's Download was replaced under the pointer");
    }

    // A search that matches no commentary says so; clearing it brings the cards back.
    void aSearchWithNoMatchSaysSo()
    {
        InstalledContentEnv env;
        env.server().seedRows("commentary_catalog",
                              Json::array({commentaryCatalogJsonRow("scofield", "C. I. Scofield", "Dispensational", "1909",
                                                                    env.publicUrl("commentaries", "scofield/index.json"))}));
        CommentaryCatalogRig rig;
        CommentaryCatalogScreen &screen = rig.open();
        QTRY_VERIFY(!screen.loading());
        QTest::keyClicks(screen.filterBar()->field(), "zzz");
        QTRY_VERIFY(screen.cards().isEmpty());
        QCOMPARE(screen.messageText(), QStringLiteral("No commentaries match the current filter."));
        // Earlier bodies wait for their deletion: the shown line is the one that counts. A body put
        // into a shown layout is shown on the next turn of the event loop.
        const auto shown = [&screen] {
            // The search by object name also finds lines from earlier bodies that are not deleted
            // yet, so only visible ones are collected.
            QStringList lines;
            for (KitText *line : screen.findChildren<KitText *>(QStringLiteral("CommentaryCatalogNoMatch")))
                if (line->isVisible())
                    lines.append(line->text());
            return lines;
        };
        QTRY_COMPARE(shown(), QStringList{screen.messageText()});
        // Cleared as a user clears it: the whole text chosen and deleted.
        QTest::keyClick(screen.filterBar()->field(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(screen.filterBar()->field(), Qt::Key_Backspace);
        QTRY_COMPARE(screen.cards().size(), 1);
        QVERIFY(screen.messageText().isEmpty());
    }

    void everythingInstalledHidesDownloadAll()
    {
        InstalledContentEnv env;
        const QString url = env.publish("commentaries", "mhcc/index.compact.json", mhccIndexBytes());
        runToEnd(CommentaryCatalogService::instance().downloadAndInstall(mhccEntry(url)));
        env.server().seedRows("commentary_catalog", Json::array({mhccCatalogRow(url)}));
        CommentaryCatalogRig rig;
        CommentaryCatalogScreen &screen = rig.open();
        QTRY_VERIFY(!screen.loading());
        QVERIFY(screen.card("mhcc")->installedBadge());
        // The button reports that it is not shown, and isHidden() confirms that the widget itself
        // was hidden and not merely a parent.
        QVERIFY(!screen.downloadAll()->isShown());
        QVERIFY(screen.downloadAll()->isHidden());
    }

    // The built-in Concise Commentary, listed by the catalogue too: installed, and not removable.
    void builtInCommentaryShowsInstalledWithoutRemove()
    {
        InstalledContentEnv env;
        // Initializing the storage is what installs the built-in commentary; nothing is
        // downloaded. The row below can therefore name a file that was never published.
        runToEnd(CommentaryStorageService::instance().initialize());
        QVERIFY(CommentaryStorageService::instance().getEntry("mhcc")->isBundled);
        env.server().seedRows("commentary_catalog",
                              Json::array({mhccCatalogRow(env.publicUrl("commentaries", "mhcc/index.compact.json"))}));
        CommentaryCatalogRig rig;
        CommentaryCatalogScreen &screen = rig.open();
        QTRY_VERIFY(!screen.loading());
        CatalogCard *henry = screen.card("mhcc");
        QVERIFY(henry->installedBadge());
        QVERIFY(henry->actionLabel().isEmpty());
        // The badge is there but holds no remove button, unlike the badge of a downloaded
        // commentary.
        QVERIFY(!henry->installedBadge()->findChild<QWidget *>(QStringLiteral("CatalogRemoveButton")));
        QVERIFY(!screen.downloadAll()->isShown());
    }

    void failedFetchShowsTheError()
    {
        InstalledContentEnv env;
        // The backend is cut off before the screen opens, so its very first fetch fails. Loading
        // still has to end, or the wait below would time out.
        env.setReachable(false);
        CommentaryCatalogRig rig;
        CommentaryCatalogScreen &screen = rig.open();
        QTRY_VERIFY(!screen.loading());
        QCOMPARE(screen.messageText(), QStringLiteral("Couldn't reach the account server for the commentary catalogue. "
                                                      "Check your connection and try again."));
        QVERIFY(screen.cards().isEmpty());
        QVERIFY(!screen.filterBar()->chipRowShown());
        QVERIFY(!screen.downloadAll()->isShown());
    }

    void closingDuringADownloadLetsItFinish()
    {
        InstalledContentEnv env;
        const QString url = env.publish("commentaries", "mhcc/index.compact.json", mhccIndexBytes());
        env.server().seedRows("commentary_catalog", Json::array({mhccCatalogRow(url)}));
        CommentaryCatalogRig rig;
        CommentaryCatalogScreen &screen = rig.open();
        QTRY_VERIFY(!screen.loading());
        QTRY_VERIFY_WITH_TIMEOUT(isShown(screen.card("mhcc")->downloadButton()), 15000);
        tap(screen.card("mhcc")->downloadButton());
        // Visible progress proves that the download has begun, so the reset below really destroys
        // the screen in the middle of it.
        QTRY_VERIFY(screen.card("mhcc")->showsProgress());
        rig.screen.reset();
        QTRY_VERIFY(CommentaryStorageService::instance().getEntry("mhcc"));
        // The reload happens even without a screen. Waiting for it also keeps the rig alive until
        // the download's callbacks, which point into it, are finished.
        QTRY_COMPARE(rig.reloads, 1);
    }
};

LECTORIO_TEST(CommentaryCatalogPartsTest)
LECTORIO_TEST(CommentaryCatalogScreenTest)

#include "commentary_catalog_test.moc"
