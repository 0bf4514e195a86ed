// The plate views: the inline block's motion (reduced, reversed mid-way,
// carried over a rebuild), its cards and "Hide artwork", the thumbnail's
// lookups and refused paths, the passage chip's target and the viewer's
// title, licence and source links.

#include "bootstrap/plate_viewer_hooks.h"
#include "features/paths/application/trivia_plate_source.h"
#include "features/plates/presentation/widgets/inline_plate_block.h"
#include "features/plates/presentation/widgets/plate_card.h"
#include "features/plates/presentation/widgets/plate_passage_chip.h"
#include "features/plates/presentation/widgets/plate_text_button.h"
#include "features/plates/presentation/widgets/plate_thumb.h"
#include "features/plates/presentation/widgets/plate_viewer_sheet.h"
#include "platform/motion_preference.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/links/external_link.h"
#include "support/kit_pointer.h"
#include "support/odd_data_file.h"
#include "support/program_idle.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/temp_data_dir.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Source and id make up the thumbnail's file name: "met" and the default "1" give met-1.jpg.
// Licence, page address and image stay empty unless a test sets them.
PlateEntry platePicture(const QString &ref, const QString &title, std::optional<int> verse, QString sourceId = QStringLiteral("1"))
{
    PlateEntry plate;
    plate.ref = ref;
    plate.bookId = QStringLiteral("genesis");
    plate.chapter = 1;
    plate.verse = verse;
    plate.title = title;
    plate.artist = QStringLiteral("Anna Vos");
    plate.source = QStringLiteral("met");
    plate.sourceId = std::move(sourceId);
    return plate;
}

// JPEG doesn't keep exact colours, so tests ask for a channel above 200 instead of comparing with
// the colour painted.
QByteArray paintedJpeg(QColor colour)
{
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// The block's callbacks hold a reference to this, so it must be declared before the block and
// outlive it.
struct BlockCalls {
    int hides = 0;
    int closes = 0;
    QList<int> viewerPages;
};

// Stands in for one build of the reader. Calling it again with the same plates, after resetting
// the old block, acts as a rebuild; a changed expanded flag acts as the reader opening or closing
// the block.
std::unique_ptr<InlinePlateBlock> blockOver(const QList<PlateEntry> &plates, bool expanded, BlockCalls &calls)
{
    auto block = std::make_unique<InlinePlateBlock>(
        plates, expanded, 260,
        InlinePlateBlock::Actions{.hide = [&calls] { ++calls.hides; },
                                  .closed = [&calls] { ++calls.closes; },
                                  .openViewer = [&calls](const QList<PlateEntry> &, int index) { calls.viewerPages << index; }});
    // The height is computed for the same width the block gets; two different widths would upset
    // the layout checks.
    block->resize(480, InlinePlateBlock::heightFor(plates, 480));
    block->show();
    return block;
}

// Host and plates are held by value because the coroutine outlives the call that starts it, and
// the QPointer turns null if the host is destroyed. The finished flag is a bare pointer and must
// outlive the viewer.
QCoro::Task<> viewerUntilClosed(QPointer<QWidget> host, QList<PlateEntry> plates, bool *finished)
{
    // Resumes once the viewer has closed, so the flag set next marks the end of the whole visit.
    // The 1 is the page to start on.
    co_await PlateViewerSheet::open(host, std::move(plates), 1);
    *finished = true;
}

// Runs detached, since waiting for the viewer here would keep the test from pressing the keys that
// close it.
void startViewer(QWidget *host, QList<PlateEntry> plates, bool *finished)
{
    startDetached(viewerUntilClosed(host, std::move(plates), finished));
}

} // namespace

// Widgets are built directly, without a reader or a booted program. The tests therefore play the
// reader's part: they rebuild blocks, count callbacks and write the installed files themselves.
class PlateViewsTest : public QObject {
    Q_OBJECT

private slots:
    // Some tests switch animations off; this puts them back even when a check fails half-way.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void reducedMotionOpensAndClosesAtOnce()
    {
        // Set before the block is built, because a block built expanded starts its motion straight
        // away.
        MotionPreference::instance().setAnimationsDisabled(true);
        const QList<PlateEntry> plates{platePicture(QStringLiteral("Genesis 1:1"), QStringLiteral("Reduced"), 1)};
        BlockCalls calls;
        auto block = blockOver(plates, true, calls);
        QCOMPARE(block->motion().value(), 1.0);
        QVERIFY(block->settled());
        // isVisibleTo asks about the content within its block, whatever the state of the windows
        // above it.
        QVERIFY(block->content()->isVisibleTo(block.get()));
        // The reader closes it: the next build holds the flag false.
        block.reset();
        block = blockOver(plates, false, calls);
        QCOMPARE(block->motion().value(), 0.0);
        // With reduced motion the close is already reported when the block has been built; the
        // event loop is not needed.
        QCOMPARE(calls.closes, 1);
    }

    void closingMidOpeningReversesFromWhereItWas()
    {
        const QList<PlateEntry> plates{platePicture(QStringLiteral("Genesis 1:2"), QStringLiteral("Midway"), 2)};
        BlockCalls calls;
        auto block = blockOver(plates, true, calls);
        block->show();
        // With animations on, a block built open starts closed and moves, unlike the reduced case
        // above.
        QVERIFY(!block->settled());
        QTRY_VERIFY(block->motion().value() > 0.2);
        QVERIFY(block->motion().value() < 1.0);
        // Kept as the floor for the rebuilt block: starting again from 0 would fall below it.
        const double reached = block->motion().value();

        // A rebuild mid-way keeps the motion where it is.
        block.reset();
        block = blockOver(plates, true, calls);
        block->show();
        // The motion outlives the widget, so the new block continues from the old one's value. It
        // may have moved on in the meantime, hence at least and not equal.
        QVERIFY(block->motion().value() >= reached);
        QVERIFY(block->motion().isAnimating());

        block.reset();
        block = blockOver(plates, false, calls);
        block->show();
        // Closing sets out from the point reached; a jump straight to 0 would fail here.
        QVERIFY(block->motion().value() > 0.0);
        // Closing is shorter than opening: 195 is three quarters of the 260 given to the block.
        QCOMPARE(block->motion().closeDurationMs(), 195);
        QTRY_COMPARE(calls.closes, 1);
        QCOMPARE(block->motion().value(), 0.0);
        // Closing fades out completely by the time the controller is back to 0.4.
        QVERIFY(block->motion().fade() == 0.0);
        // Lets a second, queued report arrive if there is one; closed must be called once per
        // closing.
        drainQueuedWork();
        QCOMPARE(calls.closes, 1);
    }

    void openingCurvesOvershootAndSettle()
    {
        InlinePlateMotion motion(260);
        // Before anything moves, the curves already rest off zero: spread starts slightly open and
        // settle slightly negative.
        QCOMPARE(motion.spread(), 0.06);
        QCOMPARE(motion.settle(), -0.03);
        // Switched off before setExpanded, so the motion jumps to its end and the final values can
        // be read without waiting.
        MotionPreference::instance().setAnimationsDisabled(true);
        motion.setExpanded(true);
        QCOMPARE(motion.size(), 1.0);
        QCOMPARE(motion.spread(), 1.0);
        QCOMPARE(motion.fade(), 1.0);
        // The offset must be gone when the block is open, or it would rest out of place.
        QCOMPARE(motion.settle(), 0.0);
    }

    void aNewBlockClosedHasNothingToCloseAndSaysSo()
    {
        BlockCalls calls;
        auto block = blockOver({platePicture(QStringLiteral("Genesis 1:9"), QStringLiteral("Never opened"), 9)}, false, calls);
        QCOMPARE(calls.closes, 0); // not while the reader is still building
        // The report arrives through the event loop, in contrast to the reduced-motion close,
        // which comes within the build.
        QTRY_COMPARE(calls.closes, 1);
    }

    void cardsInOrderEachOpeningItsOwnPage()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        // All three share a verse, so order and page can't be derived from the reference; the ids
        // a, b and c keep their files apart.
        const QList<PlateEntry> plates{platePicture(QStringLiteral("Genesis 1:3"), QStringLiteral("First"), 3, QStringLiteral("a")),
                                       platePicture(QStringLiteral("Genesis 1:3"), QStringLiteral("Second"), 3, QStringLiteral("b")),
                                       platePicture(QStringLiteral("Genesis 1:3"), QStringLiteral("Third"), 3, QStringLiteral("c"))};
        BlockCalls calls;
        auto block = blockOver(plates, true, calls);
        const QList<PlateCard *> cards = block->cards();
        QCOMPARE(cards.size(), 3);
        for (int i = 0; i < cards.size(); ++i) {
            QCOMPARE(cards.at(i)->plate().title, plates.at(i).title);
            // QRect::bottom() is the last row inside the card, hence the extra 1: with a card
            // ending at 99 and the next starting at 114, the gap is 114 - 99 - 1 = 14.
            if (i > 0)
                QCOMPARE(cards.at(i)->geometry().top() - cards.at(i - 1)->geometry().bottom() - 1, 14);
            tap(cards.at(i)->thumb());
        }
        // Each tap reports the card's position in the list, which is the page the viewer should
        // open on.
        QCOMPARE(calls.viewerPages, (QList<int>{0, 1, 2}));
        // heightFor works without a block, so it has to agree with the real layout.
        QCOMPARE(block->height(), InlinePlateBlock::heightFor(plates, 480));
        // From the last card's lower edge come a gap of 6, the hide button and a margin of 18. If
        // one of these changes, heightFor must change with it.
        QCOMPARE(cards.last()->geometry().bottom() + 1 + 6 + block->hideButton()->height() + 18, block->height());
        tap(block->hideButton());
        QCOMPARE(calls.hides, 1);
    }

    void passageChipTargets()
    {
        // A plate for the whole chapter leads to verse 1 without a flash, as no single verse is
        // meant; one with a verse leads there and flashes it.
        QCOMPARE(platePassageTarget(platePicture(QStringLiteral("Genesis 1"), QStringLiteral("Chapter"), std::nullopt)),
                 (PlatePassageTarget{QStringLiteral("genesis"), 1, 1, false}));
        QCOMPARE(platePassageTarget(platePicture(QStringLiteral("Genesis 1:27"), QStringLiteral("Verse"), 27)),
                 (PlatePassageTarget{QStringLiteral("genesis"), 1, 27, true}));
        std::optional<PlatePassageTarget> opened;
        PlatePassageChip chip(platePicture(QStringLiteral("Genesis 1:27"), QStringLiteral("Verse"), 27),
                              [&opened](const PlatePassageTarget &target) { opened = target; });
        // The chip shows the reference just as the plate holds it.
        QCOMPARE(chip.text(), QStringLiteral("Genesis 1:27"));
        tap(&chip);
        QVERIFY(opened && opened->verse == 27 && opened->flash);
    }

    void thumbnailLookupsAndRefusedPaths()
    {
        TempDataDir data;
        // Reset at both ends, so no state of the packs carries over into or out of the temporary
        // data folder.
        AssetPacks::resetForTesting();
        const std::optional<AssetPack> pack = packById(QStringLiteral("plates"));
        QVERIFY(pack);
        data.writePackFile(pack->id, QStringLiteral("assets/plates/thumbs/met-1.jpg"), paintedJpeg(Qt::red));
        data.writePackFile(pack->id, QStringLiteral("assets/plates/thumbs/met-2.jpg"), paintedJpeg(Qt::blue));
        data.writePackFile(pack->id, QStringLiteral("assets/plates/thumbs/met-broken.jpg"), QByteArray("not a picture"));
        // Names the broken file as installed too, so its failure below comes from decoding and not
        // from a missing entry.
        runToEnd(AssetPacks::writeManifest(*pack,
                                           {QStringLiteral("assets/plates/thumbs/met-1.jpg"),
                                            QStringLiteral("assets/plates/thumbs/met-2.jpg"),
                                            QStringLiteral("assets/plates/thumbs/met-broken.jpg")},
                                           1));

        PlateThumb thumb(platePicture(QStringLiteral("Genesis 1:1"), QStringLiteral("Red"), 1), 200, PlateFit::cover);
        // The lookup ends later, in the event loop, so state, origin and image are checked after
        // this wait.
        QTRY_COMPARE(thumb.state(), PlateThumb::State::shown);
        QCOMPARE(thumb.origin(), PlateThumb::Origin::installed);
        QCOMPARE(thumb.image().pixelColor(10, 10).red() > 200, true);

        // The same path keeps its lookup; another starts a new one and shows the new picture.
        PlateEntry renamed = platePicture(QStringLiteral("Genesis 1:1"), QStringLiteral("Same file"), 1);
        thumb.setPlate(renamed);
        // The path depends on source and id, not on the title, so met-1.jpg is kept and not looked
        // up again.
        QCOMPARE(thumb.lookups(), 1);
        thumb.setPlate(platePicture(QStringLiteral("Genesis 1:2"), QStringLiteral("Blue"), 2, QStringLiteral("2")));
        // The count goes up inside setPlate itself, so it can be checked without waiting.
        QCOMPARE(thumb.lookups(), 2);
        QTRY_COMPARE(thumb.state(), PlateThumb::State::shown);
        QVERIFY(thumb.image().pixelColor(10, 10).blue() > 200);

        // An installed file that does not decode shows the failed placeholder, not storage's copy.
        thumb.setPlate(platePicture(QStringLiteral("Genesis 1:4"), QStringLiteral("Broken"), 4, QStringLiteral("broken")));
        QTRY_COMPARE(thumb.state(), PlateThumb::State::failed);
        QCOMPARE(thumb.origin(), PlateThumb::Origin::none);

        // A row naming a path out of the pack gives the placeholder without a lookup.
        thumb.setPlate(platePicture(QStringLiteral("Genesis 1:5"), QStringLiteral("Climbing"), 5, QStringLiteral("../../x")));
        // Checked without waiting, because the refusal happens within setPlate.
        QCOMPARE(thumb.state(), PlateThumb::State::failed);
        // Red, blue and broken made one lookup each; the renamed plate and the refused path added
        // none.
        QCOMPARE(thumb.lookups(), 3);
        AssetPacks::resetForTesting();
    }

    // An installed picture that is no picture-sized regular file is not read: the failed
    // placeholder shows, and the file stays. A FIFO is never waited on.
    void anInstalledPlateThatIsNoRegularFileIsNotRead_data() { addOddDataFileRows(kMaxPlateImageBytes); }
    void anInstalledPlateThatIsNoRegularFileIsNotRead()
    {
        QFETCH(OddDataFile, kind);
        TempDataDir data;
        AssetPacks::resetForTesting();
        const std::optional<AssetPack> pack = packById(QStringLiteral("plates"));
        QVERIFY(pack);
        const QString relative = QStringLiteral("assets/plates/thumbs/met-odd.jpg");
        // The pack is marked as holding the file, so the thumbnail takes the installed route and
        // meets whatever odd file lies there.
        runToEnd(AssetPacks::writeManifest(*pack, {relative}, 1));
        const QString file = data.packFolder(pack->id) + QLatin1Char('/') + relative;
        {
            // Placed at the very path the plate's name leads to. It is declared before the
            // thumbnail, so the thumbnail is destroyed first.
            const OddDataFileAt odd(kind, file, kMaxPlateImageBytes, paintedJpeg(Qt::red));
            QVERIFY(odd.made());
            PlateThumb thumb(platePicture(QStringLiteral("Genesis 1:6"), QStringLiteral("Odd"), 6, QStringLiteral("odd")),
                             200, PlateFit::cover);
            // Waits for the program to go idle, not for the failed state: a read stuck on the file
            // would show up here.
            QVERIFY(waitUntilIdle());
            QCOMPARE(thumb.state(), PlateThumb::State::failed);
        }
        // Checked after the thumbnail is gone: refusing a file must not delete it.
        QVERIFY(QFileInfo::exists(file));
        AssetPacks::resetForTesting();
    }

    void viewerTitleLicenceAndSource()
    {
        QList<QUrl> opened;
        // Catches the links, so no browser opens during the test. It holds a reference to the
        // local list and has to be taken out again before the test ends.
        setExternalLinkOpenerForTesting([&opened](const QUrl &url) {
            opened << url;
            return true;
        });
        PlateEntry licensed = platePicture(QStringLiteral("Genesis 1:1"), QStringLiteral("In the Beginning"), 1);
        licensed.licence = QStringLiteral("CC BY-SA 4.0");
        licensed.pageUrl = QStringLiteral("https://example.org/commons/Beginning");
        PlateEntry plain = platePicture(QStringLiteral("Genesis 1:3"), QStringLiteral("Light"), 3);
        // Differs from the plain plate in its page address alone, so the two show how an empty
        // address and an unusable one are treated.
        PlateEntry scripted = plain;
        scripted.pageUrl = QStringLiteral("javascript:alert(1)");

        // A single plate is titled by its reference, several by their number.
        QCOMPARE(PlateViewerSheet::titleFor({licensed}), QStringLiteral("Genesis 1:1"));
        QCOMPARE(PlateViewerSheet::titleFor({licensed, plain, scripted}), QStringLiteral("3 plates"));

        QWidget host;
        host.resize(1280, 800);
        host.show();
        bool finished = false;
        startViewer(&host, {licensed, plain, scripted}, &finished);
        // Found without waiting, because the detached coroutine runs up to the open sheet before
        // startViewer returns.
        auto *sheet = host.findChild<PlateViewerSheet *>();
        QVERIFY(sheet);
        // Matches the start page passed by viewerUntilClosed, so the checks begin on the middle
        // plate.
        QCOMPARE(sheet->page(), 1);
        QCOMPARE(sheet->title(), QStringLiteral("3 plates"));

        // A licence without a deed is plain and a plate without a page has no "View at source".
        auto *plainCredit = sheet->pageWidget(1)->findChild<PlateCredit *>();
        // Without a page address the button doesn't exist at all, so there is nothing to tap.
        QVERIFY(!plainCredit->viewAtSource());
        tap(plainCredit->licence());
        QVERIFY(opened.isEmpty());

        QTest::keyClick(sheet, Qt::Key_Left);
        QCOMPARE(sheet->page(), 0);
        auto *freeCredit = sheet->pageWidget(0)->findChild<PlateCredit *>();
        tap(freeCredit->licence());
        tap(freeCredit->viewAtSource());
        // The licence's name is turned into the address of its deed, while the page address is
        // used unchanged; the list also proves the order of the two taps.
        QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("https://creativecommons.org/licenses/by-sa/4.0/")),
                                      QUrl(licensed.pageUrl)}));

        // A page address that is not a web address opens nothing.
        sheet->setPage(2);
        // The button exists because the address isn't empty; the scheme is judged when it is
        // tapped.
        tap(sheet->pageWidget(2)->findChild<PlateCredit *>()->viewAtSource());
        QCOMPARE(opened.size(), 2);

        // The page's picture zooms within 1 to 5.
        auto *zoom = sheet->pageWidget(2)->findChild<PlateZoomArea *>();
        // From a scale of 1, a factor of 10 stops at 5; the next factor of 0.01 would give 0.05
        // and stops at 1.
        zoom->zoomBy(10, zoom->rect().center());
        QCOMPARE(zoom->scale(), 5.0);
        zoom->zoomBy(0.01, zoom->rect().center());
        QCOMPARE(zoom->scale(), 1.0);

        QTest::keyClick(sheet, Qt::Key_Escape);
        // Closing has to resume the coroutine waiting in open; without that a caller would wait
        // for ever.
        QTRY_VERIFY(finished);
        // The sheet is destroyed later, through the event loop. It must be gone before the next
        // viewer opens, as findChild would otherwise find the old one.
        QTRY_VERIFY(!host.findChild<PlateViewerSheet *>());
        setExternalLinkOpenerForTesting({});

        // The trivia journey's plates open the same viewer once the boot has attached it.
        attachPlateViewerHooks();
        // Goes through the opener that the line above attached; a single plate gives its reference
        // as the title.
        ProgramTriviaPlates::instance().openViewer(&host, licensed);
        QTRY_VERIFY(host.findChild<PlateViewerSheet *>());
        QCOMPARE(host.findChild<PlateViewerSheet *>()->title(), QStringLiteral("Genesis 1:1"));
        host.findChild<PlateViewerSheet *>()->close();
        // The opener is static and would stay attached for the tests that follow.
        ProgramTriviaPlates::setViewerOpener({});
    }
};

LECTORIO_TEST(PlateViewsTest)

#include "plate_views_test.moc"
