// The translation and lexicon catalogue screens: groups and rows that follow
// the stores, the header counts, the offline notes and their buttons, and
// screenshots.

#include "services/bible/downloads/bible_download_store.h"
#include "services/bible/downloads/translation_groups.h"
#include "services/bible/translation_availability.h"
#include "features/library/presentation/screens/bible_translation_catalog_screen.h"
#include "features/library/presentation/screens/illustrations_catalog_screen.h"
#include "features/library/presentation/screens/lexicon_data_catalog_screen.h"
#include "features/library/presentation/widgets/asset_pack_row.h"
#include "features/library/presentation/widgets/bible_translation_row.h"
#include "shared/widgets/catalog/catalog_browse_header.h"
#include "shared/widgets/catalog/catalog_row_parts.h"
#include "library_content_rig.h"
#include "library_test_support.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/status/pack_download_parts.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/scoped_env.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QApplication>
#include <QPixmap>
#include <QScrollArea>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// What the account server said of each text, for the life of a test.
class HostedAnswers final {
public:
    // Puts the answers into the process-wide HostedTranslations, and the destructor empties them
    // again, so a test that returns early on a failed check leaves none behind.
    explicit HostedAnswers(QHash<QString, bool> answers) { HostedTranslations::instance().setForTesting(std::move(answers)); }
    ~HostedAnswers() { HostedTranslations::instance().setForTesting({}); }
    // Not copyable, since the first copy to be destroyed would clear the answers while the other
    // still needs them.
    HostedAnswers(const HostedAnswers &) = delete;
    HostedAnswers &operator=(const HostedAnswers &) = delete;
};

// Gives the same answer for each downloadable translation. An id that is not in the hash has no
// answer yet, which is a different state from false.
QHash<QString, bool> everyDownloadable(bool serves)
{
    QHash<QString, bool> answers;
    for (const BibleTranslation &translation : downloadableBibleTranslations())
        answers.insert(translation.id, serves);
    return answers;
}

} // namespace

namespace {

// Finds the row afresh on each call, so tests need not keep a pointer while the screen changes.
// The result is null for an unknown id and the tests use it unchecked, so the id has to be one the
// catalogue lists.
BibleTranslationRow *translationRow(BibleTranslationCatalogScreen &screen, const QString &id)
{
    for (BibleTranslationRow *row : screen.rows())
        if (row->translation().id == id)
            return row;
    return nullptr;
}

// The same lookup for the data packs, with the same rule: null when no row has that id.
AssetPackRow *packRow(LexiconDataCatalogScreen &screen, const QString &id)
{
    for (AssetPackRow *row : screen.rows())
        if (row->pack().id == id)
            return row;
    return nullptr;
}

// Picks a text other than the one the tests treat as already downloaded, so one can be on the
// device while the other downloads. Edition-only translations are passed over. qFatal() does not
// return, so the end of the function needs no value.
QString secondDownloadable()
{
    const QString first = downloadedTranslationId();
    for (const BibleTranslation &translation : downloadableBibleTranslations())
        if (translation.id != first && !isEditionOnlyTranslation(translation.id))
            return translation.id;
    qFatal("no second downloadable translation");
}

} // namespace

class CatalogScreensTest final : public QObject {
    Q_OBJECT
private slots:
    // A row's control changes as its state is heard: a button that stays a button is the same
    // button (a press or the keys on it are not lost), and a new control is shown the turn it comes.
    void aRowsButtonChangesInPlace_data()
    {
        QTest::addColumn<bool>("throughAMark");
        QTest::newRow("the same button again") << false;
        QTest::newRow("a mark, then a button") << true;
    }

    void aRowsButtonChangesInPlace()
    {
        QFETCH(bool, throughAMark);
        // The using declaration makes setControl() public in this local type, so the test can
        // change the control directly without a store behind the row.
        struct Row : CatalogRowCard {
            using CatalogRowCard::CatalogRowCard;
            using CatalogRowCard::setControl;
        } row(QStringLiteral("WLC"), QStringLiteral("Westminster Leningrad Codex"));
        int downloads = 0;
        const auto download = [&downloads] { ++downloads; };
        row.setControl({.icon = QStringLiteral("download_for_offline"), .colour = &AppColors::accent,
                        .tip = QStringLiteral("Download"), .action = download});
        row.resize(400, 80);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        row.activateWindow();
        // QApplication::focusWidget() only reports a widget of the active window, so the focus
        // check below depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&row));
        // A QPointer becomes null if the button is deleted, which may happen when a mark takes its
        // place; a plain pointer would dangle.
        QPointer<PaintedIconButton> first = row.controlButton();
        QVERIFY(isShown(first));
        first->setFocus(Qt::TabFocusReason);
        // A mark has no button, so the next setControl() has to bring one in and show it within
        // the same call. The check that follows does not wait for a later turn.
        if (throughAMark)
            row.setControl({.kind = CatalogControlLook::Kind::mark, .icon = QStringLiteral("cloud_off"),
                            .colour = &AppColors::textMuted, .tip = QStringLiteral("Not on this server")});
        row.setControl({.icon = QStringLiteral("download_for_offline"), .colour = &AppColors::accent,
                        .tip = QStringLiteral("Download again"), .action = download});
        QVERIFY2(isShown(row.controlButton()), "the row's new button is hidden the turn it comes");
        // Going from button to button must keep the object and its keyboard focus, even though the
        // tip has changed.
        if (!throughAMark) {
            QCOMPARE(row.controlButton(), first.data());
            QCOMPARE(QApplication::focusWidget(), first.data());
        }
        // Counts one download in both cases, so the button in place at the end carries the action
        // exactly once.
        tap(row.controlButton());
        QCOMPARE(downloads, 1);
    }

    void translationsByGroupWithLiveRows()
    {
        // With an address set, an account server counts as set up. What it offers comes from
        // HostedAnswers on the next line.
        const ScopedEnv address("SUPABASE_URL", "http://127.0.0.1:9");
        const HostedAnswers hosted(everyDownloadable(true));
        LibraryTextFiles texts;
        const QString downloaded = downloadedTranslationId();
        const QString running = secondDownloadable();
        texts.present = {downloaded};
        // The download of this text stays open until releaseDownload(), so the row can be examined
        // while it shows 40%.
        texts.heldDownload = running;
        BibleDownloadStore store(texts);
        runToEnd(store.initialize());
        auto router = libraryRouter();
        router->push(QStringLiteral("/bible-translations/catalog"));
        BibleTranslationCatalogScreen screen(store, *router);
        screen.resize(1280, 800);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QCOMPARE(screen.header()->title(), QStringLiteral("Bible Translations"));
        QCOMPARE(screen.header()->subtitle(), QStringLiteral("1 downloaded to this device"));
        // The expected labels come from the same list and grouping functions as the catalogue
        // uses, so a translation added to the list does not break the test.
        QStringList expected;
        for (const TranslationGroup &group : groupTranslations(downloadableBibleTranslations()))
            expected.push_back(group.title.toUpper());
        QCOMPARE(screen.groupLabels(), expected);
        QCOMPARE(screen.rows().size(), downloadableBibleTranslations().size());
        QCOMPARE(translationRow(screen, downloaded)->statusText(), QStringLiteral("Available offline"));
        QCOMPARE(translationRow(screen, downloaded)->controlButton()->spokenLabel(), QStringLiteral("Remove offline copy"));

        // From here on the rows are looked up again for each check, as the store's changes reach
        // the screen while the test waits.
        tap(translationRow(screen, running)->controlButton());
        QTRY_COMPARE(translationRow(screen, running)->statusText(), QStringLiteral("Downloading… 40%"));
        QCOMPARE(translationRow(screen, running)->control().kind, CatalogControlLook::Kind::spinner);
        QTRY_VERIFY(translationRow(screen, running)->findChild<LoadingRing *>()
                    && translationRow(screen, running)->findChild<LoadingRing *>()->isVisible());
        QCOMPARE(translationRow(screen, running)->findChild<LoadingRing *>()->size(),
                 QSize(CatalogRowCard::kSpinnerSize, CatalogRowCard::kSpinnerSize));
        // The list sits on the screen's ground, not on a filled page.
        QVERIFY(!screen.findChild<QScrollArea *>()->widget()->autoFillBackground());
        QVERIFY(saveLibraryShotOf(screen, "bible-translations-catalog-1280x800.png"));

        texts.releaseDownload();
        // The subtitle counts texts on the device: the first one and the one just released make 2.
        // Removing the first brings it back to 1.
        QTRY_COMPARE(screen.header()->subtitle(), QStringLiteral("2 downloaded to this device"));
        QCOMPARE(translationRow(screen, running)->statusText(), QStringLiteral("Available offline"));
        // A tap needs a button that is on screen, so this waits for it, with more time than the
        // five seconds QTRY_VERIFY allows.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(translationRow(screen, downloaded)->controlButton()), 15000);
        tap(translationRow(screen, downloaded)->controlButton());
        QTRY_COMPARE(screen.header()->subtitle(), QStringLiteral("1 downloaded to this device"));
        QVERIFY(translationRow(screen, downloaded)->statusText().startsWith(QStringLiteral("Streams online")));

        tap(screen.header()->backButton());
        QTRY_COMPARE(router->location(), QStringLiteral("/library"));
    }

    // Every row of the catalogue is drawn from what the device holds and what the server said:
    // without a server none offers a download, a server that has three offers those three and
    // says "Not on this server" of the rest, and one not reached yet offers them all.
    void translationsOfferOnlyWhatCanBeHad_data()
    {
        // A hostedCount of -1 means that no answer has come, while 0 or more is the number of
        // texts the server has. In the first row the count makes no difference, because no server
        // is set up.
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<int>("hostedCount");
        QTest::newRow("no account server") << QByteArray("https://YOUR_PROJECT.supabase.co") << 0;
        QTest::newRow("a server with three") << QByteArray("http://127.0.0.1:9") << 3;
        QTest::newRow("a server not reached") << QByteArray("http://127.0.0.1:9") << -1;
    }
    void translationsOfferOnlyWhatCanBeHad()
    {
        QFETCH(QByteArray, server);
        QFETCH(int, hostedCount);
        const ScopedEnv address("SUPABASE_URL", server);
        const bool configured = !server.contains("YOUR_PROJECT");
        QHash<QString, bool> answers;
        QStringList hosted;
        if (hostedCount >= 0)
            for (const BibleTranslation &translation : downloadableBibleTranslations()) {
                // hosted grows as texts are accepted, so with a count of 3 the first three
                // translations get true and the rest false.
                const bool serves = hosted.size() < hostedCount;
                if (serves)
                    hosted.append(translation.id);
                answers.insert(translation.id, serves);
            }
        // Not reached: the server's questions are still out, as when no answer came.
        const HostedAnswers held(hostedCount >= 0 ? answers : QHash<QString, bool>{{QStringLiteral("none"), false}});
        LibraryTextFiles texts;
        const QString downloaded = downloadedTranslationId();
        texts.present = {downloaded};
        BibleDownloadStore store(texts);
        runToEnd(store.initialize());
        auto router = libraryRouter();
        BibleTranslationCatalogScreen screen(store, *router);
        QCOMPARE(screen.rows().size(), downloadableBibleTranslations().size());
        for (BibleTranslationRow *row : screen.rows()) {
            const QString id = row->translation().id;
            const QString status = row->statusText();
            // A text on the device is offered offline whatever the server says, so it is checked
            // first and left out of the rules below.
            if (id == downloaded) {
                QVERIFY2(status.startsWith(QStringLiteral("Available offline")), qPrintable(id + ": " + status));
                continue;
            }
            // With a server that has three, a fourth text fails both alternatives: the count is
            // not below 0 and its id is not in hosted. It therefore gets the mark and "Not on this
            // server". With no answer, hostedCount < 0 alone is enough to offer it.
            const bool offered = configured && (hostedCount < 0 || hosted.contains(id));
            if (offered) {
                QVERIFY2(row->controlButton() && row->control().action, qPrintable(id + ": no download"));
                QCOMPARE(row->control().icon, QStringLiteral("download_for_offline"));
                continue;
            }
            const QString reason = configured ? QStringLiteral("Not on this server") : QStringLiteral("No account server set up");
            QCOMPARE(status, reason);
            QCOMPARE(row->control().kind, CatalogControlLook::Kind::mark);
            QCOMPARE(row->control().icon, QStringLiteral("cloud_off"));
            QCOMPARE(row->control().tip, reason);
            // A mark is not a disabled button: there is no button at all, so nothing can be
            // pressed or reached with the keys.
            QCOMPARE(row->controlButton(), nullptr);
        }
    }

    // With an account server set up, its answer lands after the catalogue
    // shows (held back here). No row shown before it moves or changes size
    // when it lands, at a narrow width where a status wraps and at a wide one,
    // and every row shows once it is in.
    void noShownRowMovesWhenTheServersAnswerLands_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("serves");
        for (const int width : {360, 1280}) {
            // Holds the first part of the row's name, which is "narrow" for 360, so the four rows
            // have different names.
            const QByteArray wide = width > 600 ? "wide" : "narrow";
            QTest::newRow(wide + ", the server has none of them") << width << false;
            QTest::newRow(wide + ", the server has them all") << width << true;
        }
    }
    void noShownRowMovesWhenTheServersAnswerLands()
    {
        QFETCH(int, width);
        QFETCH(bool, serves);
        const ScopedEnv address("SUPABASE_URL", "http://127.0.0.1:9");
        // Starts from no answers and clears them again at the end. The answers are then held back,
        // so the screen is built while the question is still open.
        const HostedAnswers forgotten({});
        HostedTranslations::instance().holdAnswersForTesting();
        LibraryTextFiles texts;
        texts.present = {downloadedTranslationId()};
        BibleDownloadStore store(texts);
        runToEnd(store.initialize());
        auto router = libraryRouter();
        BibleTranslationCatalogScreen screen(store, *router);
        screen.resize(width, 800);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QCoreApplication::processEvents();
        // Positions are taken relative to the screen and kept by translation id, so a shift caused
        // by any widget above a row shows up. Hidden rows are left out, since those may still
        // appear when the answer lands.
        QHash<QString, QRect> before;
        for (BibleTranslationRow *row : screen.rows())
            if (row->isVisible())
                before.insert(row->translation().id, QRect(row->mapTo(&screen, QPoint()), row->size()));
        // Only noted here and checked at the end: a failed QVERIFY returns at once and would keep
        // the row comparisons from running.
        const bool checkingWhileHeld = isShown(screen.checkingNote());
        // Saved from one of the two narrow cases only, as both look the same until the answer
        // lands.
        if (width < 600 && !serves)
            QVERIFY(saveLibraryShotOf(screen, "bible-translations-catalog-checking-360x800.png"));

        // This is the moment the server's answer lands, with the screen already showing. The
        // events after it let the screen lay itself out before positions are compared.
        HostedTranslations::instance().setForTesting(everyDownloadable(serves));
        QCoreApplication::processEvents();
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            BibleTranslationRow *row = translationRow(screen, it.key());
            QVERIFY2(QRect(row->mapTo(&screen, QPoint()), row->size()) == it.value(), qPrintable(it.key()));
        }
        for (BibleTranslationRow *row : screen.rows())
            QVERIFY2(row->isVisible(), qPrintable(row->translation().id));
        QVERIFY(checkingWhileHeld);
        QVERIFY(!screen.checkingNote()->isVisible());
    }

    void noDownloadableTranslations()
    {
        LibraryTextFiles texts;
        BibleDownloadStore store(texts);
        auto router = libraryRouter();
        // The third argument is the list of translations to show, here empty. The store has not
        // been initialised, and the header then counts 0.
        BibleTranslationCatalogScreen screen(store, *router, {});
        QCOMPARE(screen.emptyText(), QStringLiteral("No downloadable translations are available yet."));
        QCOMPARE(screen.header()->subtitle(), QStringLiteral("0 downloaded to this device"));
    }

    // Before the store has read the device, no row of either pack catalogue offers
    // a download of a pack that may be here, nor says it streams: each checks.
    void noRowOffersADownloadBeforeThePacksAreRead()
    {
        const ScopedEnv address("SUPABASE_URL", "http://127.0.0.1:9");
        LibraryPackRig packs;
        // One pack from each catalogue is on the device but not yet read, so these are the rows
        // that would wrongly offer a download.
        packs.service->installed = {"lexicon-definitions", "plates"};
        auto router = libraryRouter();
        LexiconDataCatalogScreen lexicon(packs.store, *router);
        IllustrationsCatalogScreen illustrations(packs.store, *router);
        QList<AssetPackRow *> rows = lexicon.rows();
        // The lexicon catalogue gives four rows and the illustrations catalogue one, which makes
        // the five checked next.
        rows.append(illustrations.findChild<AssetPackRow *>());
        QCOMPARE(rows.size(), 5);
        for (AssetPackRow *row : std::as_const(rows)) {
            QVERIFY2(row->control().kind == CatalogControlLook::Kind::spinner,
                     qPrintable(row->pack().id + QStringLiteral(" offers ") + row->control().tip));
            QCOMPARE(row->statusText(), QStringLiteral("Checking this device…"));
        }
        packs.load();
        // The same row pointers are used after the load, so both screens have to update their rows
        // in place. Each tip now follows from whether the pack is installed.
        for (AssetPackRow *row : std::as_const(rows)) {
            const bool here = packs.service->installed.contains(row->pack().id);
            QCOMPARE(row->control().tip,
                     here ? QStringLiteral("Remove offline copy") : QStringLiteral("Download for offline"));
        }
    }

    void lexiconPacksTwoOfflineTwoStreaming()
    {
        const ScopedEnv address("SUPABASE_URL", "http://127.0.0.1:9");
        LibraryPackRig packs;
        // A bundled pack counts as on the device, just as an installed one does, which gives 2 of
        // 4. It is part of the app and cannot be removed, so its control is a mark.
        packs.service->bundled = {"tagged-corpus"};
        packs.service->installed = {"lexicon-definitions"};
        auto router = libraryRouter();
        LexiconDataCatalogScreen screen(packs.store, *router);
        QCOMPARE(screen.header()->subtitle(), QStringLiteral("Checking this device…"));
        screen.resize(1280, 800);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // This test does not call packs.load() itself; it reads the subtitle for the unread state
        // above and then waits for the store to finish loading.
        QTRY_VERIFY(packs.store.loaded());
        QCOMPARE(screen.header()->subtitle(), QStringLiteral("2 of 4 data sets on this device"));
        QVERIFY(screen.downloadAllButton());
        // Counts only the packs still to fetch. All four come to 104 MB, as the next test shows;
        // without the bundled pack and the 25 MB of lexicon-definitions, 53 MB are left.
        QCOMPARE(screen.downloadAllButton()->label(), QStringLiteral("Download all · 53 MB"));
        QCOMPARE(packRow(screen, "tagged-corpus")->statusText(), QStringLiteral("Built into this version of the app"));
        QCOMPARE(packRow(screen, "tagged-corpus")->control().kind, CatalogControlLook::Kind::mark);
        QCOMPARE(packRow(screen, "lexicon-definitions")->statusText(), QStringLiteral("Available offline · 25 MB"));
        // The size is the server's answer, which comes after the store has loaded.
        QTRY_COMPARE(packRow(screen, "lexicon-indexes")->statusText(),
                     QStringLiteral("Streams online · download 6 MB to use offline"));
        QVERIFY(saveLibraryShotOf(screen, "library-lexicon-1280x800.png"));

        // One pack downloading: the bar and its line replace the button, and
        // no other row can start a download.
        auto running = packs.startDownload("lexicon-indexes", 0.25);
        QTRY_VERIFY(screen.progressBar());
        QCOMPARE(screen.progressLine(), QStringLiteral("25% — you can keep reading while this finishes."));
        QVERIFY(!screen.downloadAllButton());
        QCOMPARE(packRow(screen, "lexicon-indexes")->control().kind, CatalogControlLook::Kind::spinner);
        // The button stays in its row but has no action, so the row keeps its look while a second
        // download cannot be started.
        QVERIFY(!packRow(screen, "word-study-sources")->controlButton()->hasAction());
        // Ends the download by handing back what startDownload() returned; it is moved, so running
        // is not to be used afterwards. The pack then counts as installed and the header goes from
        // 2 to 3.
        packs.finish(std::move(running));
        QTRY_COMPARE(screen.header()->subtitle(), QStringLiteral("3 of 4 data sets on this device"));
    }

    void nothingOnTheDeviceOffersEverything()
    {
        LibraryPackRig packs;
        // Loaded before the screen is built, so the counts are final from the start and the checks
        // need no waits.
        packs.load();
        auto router = libraryRouter();
        LexiconDataCatalogScreen screen(packs.store, *router);
        QCOMPARE(screen.header()->subtitle(), QStringLiteral("0 of 4 data sets on this device"));
        QCOMPARE(screen.downloadAllButton()->label(), QStringLiteral("Download all · 104 MB"));
        QCOMPARE(screen.noteText(), QStringLiteral("Only dictionary entries stream while you are online. Download the data "
                                                   "below to use word study and the Lexicon without a connection."));
    }

    // Without an account server nothing is offered to download: no "Download all", and the note says why.
    void withoutAServerNothingIsOffered()
    {
        LibraryPackRig packs;
        // Set before load(), so the store never sees the packs as downloadable.
        packs.service->downloadable = false;
        packs.load();
        auto router = libraryRouter();
        LexiconDataCatalogScreen screen(packs.store, *router);
        QVERIFY(!screen.downloadAllButton());
        QCOMPARE(screen.noteText(), QStringLiteral("This copy of Lectorio has no account server set up, so these data "
                                                   "sets can't be downloaded."));
    }

    void failedPackRemovalClearsTheSpinner()
    {
        const ScopedEnv address("SUPABASE_URL", "http://127.0.0.1:9");
        LibraryPackRig packs;
        packs.service->installed = {"lexicon-indexes"};
        // Makes the next removal fail with this text, which the snack then shows after "Remove
        // failed: ".
        packs.service->removalError = QStringLiteral("folder is busy");
        packs.load();
        auto router = libraryRouter();
        LexiconDataCatalogScreen screen(packs.store, *router);
        screen.resize(900, 700);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(packRow(screen, "lexicon-indexes")->controlButton()), 15000);
        tap(packRow(screen, "lexicon-indexes")->controlButton());
        AlertDialogPanel *panel = nullptr;
        // The alert opens some time after the tap, so the pointer is fetched again on each try.
        // The inner parentheses mark the assignment as intended.
        QTRY_VERIFY((panel = shownLibraryAlert(&screen)));
        QCOMPARE(panel->body(), QStringLiteral("Lexicon indexes will no longer be available offline. You can download it "
                                               "again from the catalog anytime."));
        tap(panel->action("Remove"));
        QTRY_COMPARE(librarySnackText(&screen), QStringLiteral("Remove failed: folder is busy"));
        // A pack's id left in removing() after a failure would keep its row on the spinner. Once
        // the set is empty the row gets its button back and still says the pack is offline.
        QTRY_VERIFY(screen.removing().isEmpty());
        QCOMPARE(packRow(screen, "lexicon-indexes")->control().kind, CatalogControlLook::Kind::button);
        QCOMPARE(packRow(screen, "lexicon-indexes")->statusText(), QStringLiteral("Available offline · 6 MB"));

        // With the error gone the same removal is tried again, which shows that the failure left
        // neither the row nor the screen stuck.
        packs.service->removalError.clear();
        QTRY_VERIFY_WITH_TIMEOUT(isShown(packRow(screen, "lexicon-indexes")->controlButton()), 15000);
        tap(packRow(screen, "lexicon-indexes")->controlButton());
        // The panel has to be fetched anew, as the pointer from the first round belongs to a
        // dialog that has been answered.
        QTRY_VERIFY((panel = shownLibraryAlert(&screen)));
        tap(panel->action("Remove"));
        QTRY_COMPARE(librarySnackText(&screen), QStringLiteral("Lexicon indexes removed from this device"));
        QTRY_VERIFY(packRow(screen, "lexicon-indexes")->statusText().startsWith(QStringLiteral("Streams online")));
    }

private:
    // Kept outside the private slots, since Qt Test would otherwise take it for a test. It runs
    // pending events first so that the layout is settled, then draws the children over a filled
    // pixmap, because the screen's own background is not drawn. It returns false if the file
    // cannot be written, which callers check.
    static bool saveLibraryShotOf(QWidget &screen, const char *name)
    {
        QCoreApplication::processEvents();
        QPixmap shot(screen.size());
        shot.fill(AppColors::background());
        screen.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        return shot.save(screenShotPath(QString::fromLatin1(name)));
    }
};

LECTORIO_TEST(CatalogScreensTest)

#include "catalog_screens_test.moc"
