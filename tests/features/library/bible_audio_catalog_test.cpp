// The Bible-audio catalogue over the real KJV index: the whole-recording
// confirmation, the bulk run's outcomes against a scripted library, the
// screen's counts, rings, gate and snacks, and a run seen again from a
// reopened screen.

#include "services/bible/downloads/bible_audio_download_store.h"
#include "features/library/application/bible_audio_bulk_download.h"
#include "features/library/presentation/screens/bible_audio_catalog_screen.h"
#include "features/library/presentation/widgets/bible_audio_book_row.h"
#include "features/library/presentation/widgets/bible_audio_catalog_list.h"
#include "features/library/presentation/widgets/bible_audio_download_gate.h"
#include "shared/widgets/catalog/catalog_browse_header.h"
#include "library_content_rig.h"
#include "library_test_support.h"
#include "scripted_audio_library.h"
#include "services/bible/bible_json_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/library/installed_content_env.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The index can only be read once loadBibleData() has ended, so the load is run to its end first.
// The result is ordered by the order field because the tests pick books by position, such as
// books.at(0).
QList<BibleBookMeta> kjvBooks()
{
    runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")));
    QList<BibleBookMeta> books = BibleJsonService::instance().getBibleIndex(QStringLiteral("kjv")).books;
    std::stable_sort(books.begin(), books.end(),
                     [](const BibleBookMeta &a, const BibleBookMeta &b) { return a.order < b.order; });
    return books;
}

BibleAudioCatalogEntry kjvRecording()
{
    return {.id = QStringLiteral("kjv-read"),
            .translation = QStringLiteral("kjv"),
            .name = QStringLiteral("King James read aloud"),
            .reader = QStringLiteral("A. Reader")};
}

// A scripted library knowing the KJV's chapter counts, with a bulk
// downloader reading its chapters on disk.
struct AudioRig {
    // Declared before bulk because bulk is built from it and its callback reads it. Members are
    // built in this order and destroyed in reverse, so library outlives bulk.
    ScriptedAudioLibrary library;
    // The callback captures this, so a rig must stay where it was built: a copy or a move would
    // leave it reading the old object.
    BibleAudioBulkDownload bulk{library,
                                [this](const QString &t, const QString &b) { return library.chaptersOnDisk(t, b); }};
    QList<BibleBookMeta> books = kjvBooks();

    // By now books is filled, as member initialisers run before this body. The counts tell the
    // library how many chapters a whole book has; a script's chapters value then makes a book fall
    // short of that.
    AudioRig()
    {
        for (const BibleBookMeta &book : books)
            library.chapterCounts.insert(book.id, book.chapterCount);
    }
    // Stores the first count books with all their chapters. It starts from the first book on each
    // call, so installFirst(3) followed by installFirst(66) stores the first three again. count
    // must not exceed books.size(), as at() does not accept an index past the end.
    void installFirst(int count)
    {
        for (int i = 0; i < count; ++i)
            library.storeBook(QStringLiteral("kjv"), books.at(i).id, books.at(i).chapterCount);
    }
    [[nodiscard]] QList<BibleBookMeta> first(int count) const { return books.mid(0, count); }
};

// The catalogue screen over the scripted library and a one-row catalogue.
struct CatalogScreenRig {
    AudioRig audio;
    std::unique_ptr<Router> router = libraryRouter();
    BibleAudioDownloadStore reader{BibleJsonService::instance(), audio.library};
    // Declared last so that it is destroyed first, while the downloader, router and reader store
    // it was given still exist.
    std::unique_ptr<BibleAudioCatalogScreen> screen;

    // Builds and shows a new screen over the same audio rig. A test can reset the screen and call
    // this again, and a run still going in audio.bulk is then met by the second screen.
    BibleAudioCatalogScreen &open(QSize size = {420, 860})
    {
        screen = std::make_unique<BibleAudioCatalogScreen>(
            audio.bulk, *router,
            BibleAudioCatalogScreen::Sources{.fetchCatalog = []() -> QCoro::Task<QList<BibleAudioCatalogEntry>> {
                                                 co_return QList<BibleAudioCatalogEntry>{kjvRecording()};
                                             },
                                             .library = &audio.library,
                                             .reader = &reader,
                                             .text = &BibleJsonService::instance()});
        screen->resize(size);
        screen->show();
        // header() and expand() go through list(), which is null until the catalogue has loaded,
        // so the wait makes them usable. QVERIFY cannot be used in a function that returns a
        // value, so a failure here ends the process.
        if (!QTest::qWaitForWindowExposed(screen.get()) || !QTest::qWaitFor([this] { return screen->list(); }, 5000))
            qFatal("the catalogue did not load");
        return *screen;
    }
    [[nodiscard]] BibleAudioTranslationHeader *header() const { return screen->list()->header(QStringLiteral("kjv")); }
    // Pending events are run after the tap, so a test can ask for the group's rows on its next
    // line.
    void expand()
    {
        tap(header());
        QCoreApplication::processEvents();
    }
};

// The books are taken by value so that the coroutine's frame owns them; a reference to the
// caller's temporary list would dangle once the run suspends. bulk is only referred to, so a test
// has to let the run end before its rig goes out of scope.
QCoro::Task<> runInBackground(BibleAudioBulkDownload &bulk, QList<BibleBookMeta> books)
{
    (void)co_await bulk.run(std::move(books), kjvRecording());
}

// Looks for the alert for up to five seconds, since it need not be there as soon as the control is
// pressed. The lambda keeps the pointer of its last look, and a missing dialog ends the process
// before the null pointer could be used.
void answerAlert(QWidget *context, const QString &label)
{
    AlertDialogPanel *dialog = nullptr;
    if (!QTest::qWaitFor([&] { return (dialog = shownLibraryAlert(context)) != nullptr; }, 5000))
        qFatal("no dialog");
    tap(dialog->action(label));
}

} // namespace

class BibleAudioCatalogTest final : public QObject {
    Q_OBJECT
private slots:
    // The connectivity service is shared by the whole process, so each test gets a new scripted
    // source and cleanup() takes it out again. Otherwise a source set within one test, such as the
    // offline one, would reach the next.
    void init() { ConnectivityService::instance().setSourceForTesting(std::make_shared<ScriptedConnectivitySource>()); }
    void cleanup() { ConnectivityService::instance().setSourceForTesting(nullptr); }

    // Sizes use decimal units. 2'400'000'000 bytes divided by 10^9 gives 2.4 GB, while 999'999'999
    // is still below 10^9 and so stays in megabytes, rounding to 1000 MB and not to 1 GB. A
    // missing size and a size of zero both drop the size from the sentence.
    void wholeRecordingConfirmationStatesBooksAndSize_data()
    {
        QTest::addColumn<std::optional<qint64>>("bytes");
        QTest::addColumn<QString>("first");
        QTest::newRow("gigabytes") << std::optional<qint64>(2'400'000'000)
                                   << QStringLiteral("This downloads 66 books — about 2.4 GB of audio.");
        QTest::newRow("just under a gigabyte") << std::optional<qint64>(999'999'999)
                                               << QStringLiteral("This downloads 66 books — about 1000 MB of audio.");
        QTest::newRow("no size") << std::optional<qint64>() << QStringLiteral("This downloads 66 books of audio.");
        QTest::newRow("zero") << std::optional<qint64>(0) << QStringLiteral("This downloads 66 books of audio.");
    }
    void wholeRecordingConfirmationStatesBooksAndSize()
    {
        QFETCH(std::optional<qint64>, bytes);
        QFETCH(QString, first);
        QCOMPARE(downloadAllAudioBody(bytes, 66),
                 first + QStringLiteral(" You can stop at any time, and books already downloaded are skipped."));
        QCOMPARE(downloadAllAudioTitle(kjvRecording()), QStringLiteral("Download all of King James read aloud?"));
    }

    void bulkRunCountsWhatArrived()
    {
        AudioRig rig;
        // The second of three books fails. The run carries on to the third, so it reports 3 books,
        // 2 downloaded and an error.
        rig.library.script.insert(rig.books.at(1).id, {.fail = true});
        const BibleAudioBulkResult thrown = runToEnd(rig.bulk.run(rig.first(3), kjvRecording()));
        QCOMPARE(thrown.books, 3);
        QCOMPARE(thrown.downloaded, 2);
        QVERIFY(thrown.error.has_value());
        QCOMPARE(BibleAudioBulkDownload::outcomeMessage(thrown),
                 QStringLiteral("Downloaded 2 books; some audio was unavailable."));
        QVERIFY(!rig.bulk.isRunning(QStringLiteral("kjv")));

        // A book that stored fewer chapters than it has is a shortfall, and stays missing.
        AudioRig partial;
        // Ten chapters are fewer than the first book has. The book still counts as downloaded, so
        // the message says 2 books, but the shortfall adds the note about unavailable audio.
        partial.library.script.insert(partial.books.at(0).id, {.chapters = 10});
        const BibleAudioBulkResult shortRun = runToEnd(partial.bulk.run(partial.first(2), kjvRecording()));
        QCOMPARE(BibleAudioBulkDownload::outcomeMessage(shortRun),
                 QStringLiteral("Downloaded 2 books; some audio was unavailable."));
        // missing() goes by the chapters on disk against the book's full count, which is why the
        // half-stored book is listed and the complete one is not.
        QCOMPARE(partial.bulk.missing(QStringLiteral("kjv"), partial.first(2)).size(), 1);
        // Without the script the book now arrives whole. The list of requests is emptied too, so
        // that the check below sees the second run alone: it asks for the incomplete book, skips
        // the complete one and reports 1 book.
        partial.library.script.clear();
        partial.library.asked.clear();
        const BibleAudioBulkResult again = runToEnd(partial.bulk.run(partial.first(2), kjvRecording()));
        QCOMPARE(partial.library.asked, QStringList{partial.books.at(0).id});
        QCOMPARE(BibleAudioBulkDownload::outcomeMessage(again), QStringLiteral("Downloaded 1 book."));

        // A book that stored nothing.
        AudioRig empty;
        // Unlike the ten-chapter book, a book that stored no chapter at all is not counted as
        // downloaded.
        empty.library.script.insert(empty.books.at(0).id, {.chapters = 0});
        const BibleAudioBulkResult none = runToEnd(empty.bulk.run(empty.first(1), kjvRecording()));
        QCOMPARE(BibleAudioBulkDownload::outcomeMessage(none),
                 QStringLiteral("Downloaded 0 books; some audio was unavailable."));
    }

    void stopDuringTheFirstBookEndsAfterIt()
    {
        AudioRig rig;
        // hold keeps this book's download open until release.fire(), and heldAt is the fraction it
        // reports meanwhile, which gives the test a steady moment to look at.
        rig.library.script.insert(rig.books.at(0).id, {.hold = true, .heldAt = 0.5});
        std::optional<BibleAudioBulkResult> result;
        // The lambda captures nothing and takes the rig and the result as parameters. Parameters
        // live in the coroutine's frame, whereas captures would be gone with the temporary lambda
        // once the coroutine suspends. Both are references to locals, so the test waits for the
        // result before it returns.
        startDetached([](AudioRig &r, std::optional<BibleAudioBulkResult> &out) -> QCoro::Task<> {
            out = co_await r.bulk.run(r.first(3), kjvRecording());
        }(rig, result));
        QTRY_VERIFY(rig.bulk.isRunning(QStringLiteral("kjv")));
        // The run's progress counts books: none finished plus half of the first, out of three, is
        // 0.5 / 3, or about 0.17.
        QCOMPARE(*rig.bulk.progress(QStringLiteral("kjv")), 0.5 / 3);
        // A single book is looked up by the translation id and the book id joined with a colon,
        // and its fraction is its own, not the run's.
        QCOMPARE(*rig.bulk.bookProgress(QStringLiteral("kjv:") + rig.books.at(0).id), 0.5);
        // Cancelling does not cut off the book under way. That book ends after the release and is
        // counted, hence "Stopped after 1 book." and a single request.
        rig.bulk.cancel(QStringLiteral("kjv"));
        rig.library.release.fire();
        QTRY_VERIFY(result.has_value());
        QVERIFY(result->cancelled);
        QCOMPARE(BibleAudioBulkDownload::outcomeMessage(*result), QStringLiteral("Stopped after 1 book."));
        QCOMPARE(rig.library.asked.size(), 1);
        QVERIFY(!rig.bulk.isRunning(QStringLiteral("kjv")));
    }

    void nothingMissingChangesNothing()
    {
        AudioRig rig;
        rig.installFirst(3);
        int changes = 0;
        // One counter serves both the changed signal and the callback handed to run(), so a total
        // of zero shows that neither fired.
        connect(&rig.bulk, &BibleAudioBulkDownload::changed, this, [&] { ++changes; });
        const BibleAudioBulkResult result =
            runToEnd(rig.bulk.run(rig.first(3), kjvRecording(), {}, [&] { ++changes; }));
        // With all three books on disk the result equals a default one: no books, no error and not
        // cancelled.
        QCOMPARE(result, BibleAudioBulkResult{});
        QCOMPARE(changes, 0);
        QVERIFY(rig.library.asked.isEmpty());
    }

    void theReaderAndTheCatalogueNeverRunOneTranslationTwice()
    {
        AudioRig rig;
        BibleAudioDownloadStore reader(BibleJsonService::instance(), rig.library);
        // Each side learns through a callback whether the other is busy with a translation.
        // Without them both could download the same recording at once.
        reader.setBusyElsewhere([&](const QString &t) { return rig.bulk.isRunning(t); });
        rig.bulk.setBusyElsewhere([&](const QString &t) { return reader.progressFor(t).has_value(); });
        rig.library.script.insert(rig.books.at(0).id, {.hold = true});
        startDetached(runInBackground(rig.bulk, rig.first(2)));
        QTRY_VERIFY(rig.bulk.isRunning(QStringLiteral("kjv")));
        // This returns while the bulk run is still held, so the reader refuses the download
        // instead of queuing behind it. The one request counted below is the bulk run's own.
        runToEnd(reader.downloadTranslation(kjvRecording()));
        QVERIFY(!reader.progressFor(QStringLiteral("kjv")));
        QCOMPARE(rig.library.asked.size(), 1);
        rig.library.release.fire();
        QTRY_VERIFY(!rig.bulk.isRunning(QStringLiteral("kjv")));

        // And the other way round.
        AudioRig other;
        BibleAudioDownloadStore otherReader(BibleJsonService::instance(), other.library);
        // Only the bulk side is given a callback here, as it is the one that has to refuse this
        // time.
        other.bulk.setBusyElsewhere([&](const QString &t) { return otherReader.progressFor(t).has_value(); });
        other.library.script.insert(other.books.at(0).id, {.hold = true});
        startDetached(otherReader.downloadTranslation(kjvRecording()));
        QTRY_VERIFY(otherReader.progressFor(QStringLiteral("kjv")).has_value());
        // Progress alone does not show that the library was asked, so the request is waited for as
        // well before the bulk run is tried.
        QTRY_COMPARE(other.library.asked.size(), 1);
        const BibleAudioBulkResult refused = runToEnd(other.bulk.run(other.first(2), kjvRecording()));
        QCOMPARE(refused, BibleAudioBulkResult{});
        // Cancelled before the release, so that the reader ends with the held book and does not go
        // on through the rest of the recording.
        otherReader.cancel(QStringLiteral("kjv"));
        other.library.release.fire();
        QTRY_VERIFY(!otherReader.progressFor(QStringLiteral("kjv")).has_value());
    }

    void headerCountsFollowTheRealIndex()
    {
        CatalogScreenRig rig;
        BibleAudioCatalogScreen &screen = rig.open();
        QVERIFY(screen.noteShown());
        QCOMPARE(screen.header()->title(), QStringLiteral("Bible Audio"));
        QCOMPARE(rig.header()->countText(), QStringLiteral("66 books"));
        QVERIFY(!rig.header()->countIsAccent());
        QCOMPARE(rig.header()->control(), BibleAudioTranslationHeader::Control::downloadAll);
        // Books are put on disk directly, with no download, and the header is read on the next
        // line without a wait. It therefore has to reflect the library's change within the call.
        rig.audio.installFirst(3);
        QCOMPARE(rig.header()->countText(), QStringLiteral("3 of 66 downloaded"));
        QVERIFY(rig.header()->countIsAccent());
        // A complete recording has nothing left to fetch, so the header drops its control while
        // the count stays.
        rig.audio.installFirst(66);
        QCOMPARE(rig.header()->countText(), QStringLiteral("66 of 66 downloaded"));
        QCOMPARE(rig.header()->control(), BibleAudioTranslationHeader::Control::none);
        // A book with chapters missing on disk offers the control again.
        rig.audio.library.storeBook(QStringLiteral("kjv"), rig.audio.books.at(5).id, 1);
        QCOMPARE(rig.header()->control(), BibleAudioTranslationHeader::Control::downloadAll);
    }

    void oneBookDownloadsBehindTheGate()
    {
        CatalogScreenRig rig;
        rig.open();
        rig.expand();
        // These pointers are used through downloads and a removal, so the list has to change its
        // rows in place; rebuilding them would leave the test with dangling pointers.
        const QList<BibleAudioBookRow *> rows = rig.screen->list()->rows(QStringLiteral("kjv"));
        QCOMPARE(rows.size(), 66);
        QCOMPARE(rows.first()->chaptersText(), QStringLiteral("50 chapters"));
        BibleAudioBookRow *genesis = rows.first();
        QCOMPARE(genesis->trailing(), BibleAudioBookRow::Trailing::download);

        rig.audio.library.script.insert(QStringLiteral("genesis"), {.hold = true});
        tap(genesis->button());
        QTRY_COMPARE(genesis->trailing(), BibleAudioBookRow::Trailing::progress);
        // The script gives no heldAt, so there is no fraction to draw and the ring spins. With a
        // fraction it stands still, as the test of the reopened screen checks.
        QVERIFY(genesis->ring()->spinning());
        rig.audio.library.release.fire();
        QTRY_COMPARE(genesis->trailing(), BibleAudioBookRow::Trailing::installed);
        // Once the book is installed the same button removes it. No dialog is answered here: the
        // tap alone empties the library.
        tap(genesis->button());
        QTRY_COMPARE(genesis->trailing(), BibleAudioBookRow::Trailing::download);
        QVERIFY(rig.audio.library.entries.isEmpty());

        // A book with no audio on the server.
        rig.audio.library.script.insert(QStringLiteral("exodus"), {.chapters = 0});
        tap(rows.at(1)->button());
        QTRY_COMPARE(librarySnackText(rig.screen.get()),
                     QStringLiteral("The account server doesn't offer this book's audio."));
        QCOMPARE(rows.at(1)->trailing(), BibleAudioBookRow::Trailing::download);

        // Offline: the snack, no dialog, nothing asked of the library.
        auto offline = std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::none});
        ConnectivityService::instance().setSourceForTesting(offline);
        rig.audio.library.asked.clear();
        tap(rows.at(2)->button());
        QTRY_COMPARE(librarySnackText(rig.screen.get()), QString::fromUtf8(kBibleAudioOfflineMessage));
        // The row's tap may already have caused a check, so the count is taken after it. A higher
        // count then proves that the header's press made its own check, and only after that does
        // the absence of a dialog mean anything.
        const int checks = offline->checks;
        rig.header()->pressControl();
        QTRY_VERIFY(offline->checks > checks);
        // Gives a dialog that was about to open the chance to do so before its absence is checked.
        QCoreApplication::processEvents();
        QVERIFY(!shownLibraryAlert(rig.screen.get()));
        QVERIFY(rig.audio.library.asked.isEmpty());
    }

    void aReopenedScreenShowsTheRunningRecording()
    {
        CatalogScreenRig rig;
        rig.open();
        rig.audio.library.script.insert(QStringLiteral("genesis"), {.hold = true, .heldAt = 0.25});
        rig.header()->pressControl();
        answerAlert(rig.screen.get(), QStringLiteral("Download"));
        QTRY_VERIFY(rig.audio.bulk.isRunning(QStringLiteral("kjv")));
        QTRY_COMPARE(rig.header()->control(), BibleAudioTranslationHeader::Control::stop);
        QCOMPARE(rig.header()->controlTip(), QStringLiteral("Stop downloading"));
        // The run belongs to the audio rig and not to the screen, so it goes on while no screen
        // exists.
        rig.screen.reset();

        rig.open();
        // Compared without a wait: a new screen must show the run from the start, not only once
        // the next progress change arrives.
        QCOMPARE(rig.header()->control(), BibleAudioTranslationHeader::Control::stop);
        QVERIFY(!rig.header()->ring()->spinning());
        rig.expand();
        BibleAudioBookRow *genesis = rig.screen->list()->row(QStringLiteral("kjv"), QStringLiteral("genesis"));
        QCOMPARE(genesis->trailing(), BibleAudioBookRow::Trailing::progress);
        // This is the book's own fraction. The run's would be 0.25 / 66, far smaller.
        QCOMPARE(genesis->ring()->fraction(), 0.25);
        // The reopened screen's control stops the run after the book under way.
        rig.header()->pressControl();
        // The book is still held, so the run is stopping but not over. After the release it ends
        // without asking for a second book.
        QVERIFY(rig.audio.bulk.isStopping(QStringLiteral("kjv")));
        rig.audio.library.release.fire();
        QTRY_VERIFY(!rig.audio.bulk.isRunning(QStringLiteral("kjv")));
        QCOMPARE(rig.audio.library.asked, QStringList{QStringLiteral("genesis")});
        QCOMPARE(rig.header()->control(), BibleAudioTranslationHeader::Control::downloadAll);
    }

    void screens_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("name");
        QTest::newRow("desktop") << QSize(1280, 800) << QStringLiteral("bible-audio-catalog-1280x800.png");
        QTest::newRow("phone") << QSize(420, 860) << QStringLiteral("bible-audio-catalog-420x860.png");
    }
    void screens()
    {
        QFETCH(QSize, size);
        QFETCH(QString, name);
        CatalogScreenRig rig;
        // Stored whole, so the picture holds a finished book as well as the one that is held at
        // 0.4.
        rig.audio.library.storeBook(QStringLiteral("kjv"), QStringLiteral("psalms"), 150);
        rig.open(size);
        rig.audio.library.script.insert(QStringLiteral("genesis"), {.hold = true, .heldAt = 0.4});
        rig.header()->pressControl();
        answerAlert(rig.screen.get(), QStringLiteral("Download"));
        QTRY_COMPARE(rig.header()->control(), BibleAudioTranslationHeader::Control::stop);
        // The test never taps the group open, so starting the download has to expand it. The
        // chevron reaches 1.0 when its turn is complete, which keeps a half-open group out of the
        // picture.
        QTRY_COMPARE(rig.header()->chevronTurn(), 1.0);
        QCoreApplication::processEvents();
        QPixmap shot(rig.screen->size());
        shot.fill(AppColors::background());
        // DrawChildren without DrawWindowBackground leaves out the screen's own background, so the
        // pixmap is filled with the theme's colour beforehand.
        rig.screen->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        QVERIFY(shot.save(screenShotPath(name)));
        // Stopping before the release limits the run to the held book; otherwise it would go on to
        // the other missing books.
        rig.audio.bulk.cancel(QStringLiteral("kjv"));
        rig.audio.library.release.fire();
        QTRY_VERIFY(!rig.audio.bulk.isRunning(QStringLiteral("kjv")));
    }
};

LECTORIO_TEST(BibleAudioCatalogTest)

#include "bible_audio_catalog_test.moc"
