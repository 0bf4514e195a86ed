/*
 * Runs the share card composer in a real window, with a scripted picture folder and a recording
 * share sheet installed in place of the platform's. The window, preferences, folder and both test
 * doubles start fresh for each test. Most tests open the composer, tap its controls or run its
 * capture, save and share tasks, then read the outcome from the widgets, the stored choice, the
 * folder or the recorded sheet. The stored choice is loaded and saved asynchronously, so checks
 * that depend on it poll instead of reading once.
 */
#include "features/share_card/application/share_card_palette.h"
#include "features/share_card/application/share_card_prefs.h"
#include "features/share_card/presentation/share_card.h"
#include "features/share_card/presentation/share_card_actions.h"
#include "features/share_card/presentation/share_card_composer.h"
#include "features/share_card/presentation/share_card_control_row.h"
#include "features/share_card/presentation/share_card_permission.h"
#include "features/share_card/presentation/share_card_preview.h"
#include "features/share_card/presentation/share_card_style_carousel.h"
#include "features/share_card/presentation/styles/share_card_glass.h"
#include "services/session/user_session.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "utils/async.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/test_registry.h"
#include "share_card_composer_support.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The reference also decides the names checked below: "John 3:16" becomes the file
// lectorio-john-3-16.png and the subject of the share sheet.
ShareCardContent johnThreeSixteen()
{
    return {.text = QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever "
                                   "believeth in him should not perish, but have everlasting life."),
            .reference = QStringLiteral("John 3:16"),
            .translation = QStringLiteral("KJV")};
}

// Sorted by name, so a list can be compared as a whole. A folder that does not exist gives an
// empty list, just as an empty one does.
QStringList pngsIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
}

} // namespace

// The gallery and the share layer are installed as process-wide current objects, so the tests must
// run one after another, each between its own init and cleanup.
class ShareCardComposerTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Both doubles are installed before any composer exists, so no test can reach the real picture
    // library or share sheet.
    void init()
    {
        _prefs = std::make_unique<TempPreferences>();
        _pictures = std::make_unique<QTemporaryDir>();
        // The pictures go to a subfolder of the temporary directory, which disappears with it.
        _gallery = std::make_unique<ScriptedPictureGallery>(_pictures->filePath(QStringLiteral("Pictures")));
        PictureGallery::setCurrentForTesting(_gallery.get());
        ShareLayer::setCurrentForTesting(&_sheet);
        // The sheet is a member that outlives the single test, so its records and its count must
        // be emptied. Assigning over it keeps its address, and the pointer installed above stays
        // valid.
        _sheet = {};
        _window = std::make_unique<QWidget>();
        _window->resize(420, 860);
        _window->show();
        // Taps, visibility checks and grabs need a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
    }

    // The order matters: the window is destroyed while the gallery and the sheet still exist, so
    // nothing living in it can outlast what it may call.
    void cleanup()
    {
        _window.reset();
        // The current gallery is a raw pointer into _gallery, so it is cleared before the object
        // behind it goes.
        PictureGallery::setCurrentForTesting(nullptr);
        ShareLayer::setCurrentForTesting(nullptr);
        _gallery.reset();
        _pictures.reset();
        _prefs.reset();
    }

    // With nothing stored, the composer must show exactly what a default-constructed config says:
    // the first style, the first swatch and the default font. Studio has no extra choice, so its
    // variant row stays hidden.
    void aNewUserSeesTheDefaultCard()
    {
        ShareCardComposer &composer = openComposer(johnThreeSixteen());
        QCOMPARE(composer.config(), ShareCardConfig{});
        QCOMPARE(composer.carousel()->counterText(), QStringLiteral("STYLE 1 / 6"));
        QCOMPARE(composer.carousel()->styleLabel(), QStringLiteral("Studio"));
        QCOMPARE(composer.colorRow()->value(), QStringLiteral("Navy"));
        QCOMPARE(composer.fontRow()->value(), QStringLiteral("Garamond"));
        QVERIFY(composer.variantRow()->isHidden());
        QVERIFY(!composer.noticeText());
        // The preview scales the card to its space; the card itself stays the square.
        QCOMPARE(composer.card()->size(), QSize(360, 360));
        // What the user sees is the preview's scaled picture. The card widget stays hidden, which
        // lets it keep its 360 by 360 size whatever the window does.
        QVERIFY(composer.preview()->cardRect().width() > 0);
        QVERIFY(composer.card()->isHidden());
        QVERIFY(saveSettledShot(*_window, QStringLiteral("share-composer-john-3-16-420x860.png")));
    }

    // Covers both ends of the list: a step back from the first of six styles lands on the sixth,
    // and a step forward from there returns to the first. Each step must also reach the stored
    // config.
    void stepsWrapRoundTheStylesAndAreStored()
    {
        ShareCardComposer &composer = openComposer(johnThreeSixteen());
        // Measured while the variant row is hidden, to compare with once the row has come and
        // gone.
        const int rowsTop = composer.colorRow()->mapTo(&composer, QPoint()).y();
        tap(composer.carousel()->previousArrow());
        QCOMPARE(composer.carousel()->counterText(), QStringLiteral("STYLE 6 / 6"));
        QCOMPARE(composer.carousel()->styleLabel(), QStringLiteral("Minimal"));
        QCOMPARE(composer.card()->config().style, ShareCardStyle::minimal);
        QVERIFY(!composer.variantRow()->isHidden());
        QCOMPARE(composer.variantRow()->label(), QStringLiteral("Align"));
        QCOMPARE(composer.variantRow()->count(), 2);
        // The tap does not wait for the write, so the stored config is loaded again and again
        // until the new style appears in it.
        QTRY_COMPARE(runToEnd(loadShareCardConfig()).style, ShareCardStyle::minimal);

        tap(composer.carousel()->nextArrow());
        QCOMPARE(composer.carousel()->counterText(), QStringLiteral("STYLE 1 / 6"));
        QCOMPARE(composer.carousel()->styleLabel(), QStringLiteral("Studio"));
        QVERIFY(composer.variantRow()->isHidden());
        // The hidden row leaves no gap above the colours.
        QTRY_COMPARE(composer.colorRow()->mapTo(&composer, QPoint()).y(), rowsTop);
        QTRY_COMPARE(runToEnd(loadShareCardConfig()).style, ShareCardStyle::studio);
    }

    // The pattern tiles are small pictures of glass in the chosen colour, so a new swatch must
    // repaint them, while a tap on a tile changes only the pattern.
    void stainedPatternsFollowTheSwatch()
    {
        // Stored before the composer opens, because the composer takes its first choice from the
        // preferences.
        runToEnd(saveShareCardConfig(ShareCardConfig{.style = ShareCardStyle::stained}));
        _window->resize(1280, 800);
        ShareCardComposer &composer = openComposer(johnThreeSixteen());
        // The composer starts out with its default and switches once the load is through; the row
        // checks below hold only after that.
        QTRY_COMPARE(composer.config().style, ShareCardStyle::stained);
        ShareCardVariantRow &row = *composer.variantRow();
        QVERIFY(!row.isHidden());
        QCOMPARE(row.label(), QStringLiteral("Pattern"));
        QCOMPARE(row.value(), QStringLiteral("Rose"));
        QCOMPARE(row.count(), 5);
        for (int i = 0; i < row.count(); ++i)
            QVERIFY(qobject_cast<ShareCardGlassChip *>(row.tile(i)->face()));
        // Tile 2 is grabbed before and after the swatch changes. It is not selected at either
        // time, so the difference comes from the colour and not from a selection mark.
        const QImage navy = row.tile(2)->grab().toImage();
        tap(composer.colorRow()->tile(5));
        QVERIFY(composer.config().swatchId != QStringLiteral("navy"));
        // The tile index is the index in the swatch table: tile 5 must give the id at position 5.
        QCOMPARE(composer.config().swatchId, shareCardSwatches().at(5).id);
        QVERIFY(row.tile(2)->grab().toImage() != navy);
        // Tiles and variants share their numbering from 0, so tile 3 stores variant 3, the fourth
        // pattern.
        tap(row.tile(3));
        QCOMPARE(composer.config().variant, 3);
        QCOMPARE(row.value(), QStringLiteral("Chevron"));
        QVERIFY(!row.tile(2)->isSelected() && row.tile(3)->isSelected());
        // The change of selection is animated, so both tiles must come to rest before the picture
        // is taken.
        QTRY_VERIFY(!row.tile(2)->isAnimating() && !row.tile(3)->isAnimating());
        QCOMPARE(composer.carousel()->styleLabel(), QStringLiteral("Stained"));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("share-composer-stained-1280x800.png")));
    }

    // Where the page is wide enough for them, the twelve swatches show whole, and the rows reach
    // as far as the carousel above them.
    void theSwatchesShowWholeWhereThereIsRoom()
    {
        // Resized before the composer opens, so it is laid out for the wide page from the start.
        _window->resize(1280, 800);
        ShareCardComposer &composer = openComposer(johnThreeSixteen());
        ShareCardColorRow &row = *composer.colorRow();
        QTRY_VERIFY(row.isVisible() && row.width() > 0);
        // Maps into the composer's coordinates, since the row and the carousel need not have the
        // same parent.
        const auto rightEdge = [&composer](QWidget *widget) {
            return widget->mapTo(&composer, QPoint(widget->width(), 0)).x();
        };
        QCOMPARE(rightEdge(&row), rightEdge(composer.carousel()));
        QCOMPARE(row.count(), 12);
        // The visible region is what the parents leave unclipped, so it equals the tile's own
        // rectangle only when nothing cuts the tile. The message counts swatches from 1.
        for (int i = 0; i < row.count(); ++i)
            QVERIFY2(row.tile(i)->visibleRegion() == QRegion(row.tile(i)->rect()),
                     qPrintable(QStringLiteral("swatch %1 is cut to %2 px")
                                    .arg(i + 1)
                                    .arg(row.tile(i)->visibleRegion().boundingRect().width())));
        QVERIFY(saveSettledShot(*_window, QStringLiteral("share-composer-swatches-1280x800.png")));
    }

    // An id missing from the swatch table is shown as the fallback but not replaced: "teal" stays
    // in the config and in the store until the user picks a colour.
    void aForeignSwatchShowsNavyUntilATap()
    {
        runToEnd(saveShareCardConfig(ShareCardConfig{.swatchId = QStringLiteral("teal")}));
        ShareCardComposer &composer = openComposer(johnThreeSixteen());
        QTRY_COMPARE(composer.config().swatchId, QStringLiteral("teal"));
        QCOMPARE(composer.colorRow()->value(), QStringLiteral("Navy"));
        QCOMPARE(composer.colorRow()->selected(), 0);
        QVERIFY(composer.colorRow()->tile(0)->isSelected());
        // A pixel close to the corner lies outside the text and shows the card's ground, which
        // must be the fallback's colour.
        QCOMPARE(composer.card()->grab().toImage().pixelColor(2, 2), QColor::fromRgba(shareCardSwatch("navy").background));
        // Opening the composer must not write the fallback back over the stored id.
        QCOMPARE(runToEnd(loadShareCardConfig()).swatchId, QStringLiteral("teal"));
        // Tile 1 and not tile 0, so the stored id changes to something other than the navy already
        // on show.
        tap(composer.colorRow()->tile(1));
        QTRY_COMPARE(runToEnd(loadShareCardConfig()).swatchId, shareCardSwatches().at(1).id);
    }

    // Opens the composer directly because openComposer passes no notice. The default card has no
    // notice widget at all, so its presence is checked before its place.
    void theNoticeStandsBetweenPreviewAndCarousel()
    {
        const QString notice = QStringLiteral("Trimmed to fit the card: John 3:16–18. The last verse didn't fit.");
        QPointer<QWidget> context = _window.get();
        startDetached(ShareCardComposer::open(context, johnThreeSixteen(), notice));
        QTRY_VERIFY(ShareCardComposer::shownOver(_window.get()));
        ShareCardComposer &composer = *ShareCardComposer::shownOver(_window.get());
        QVERIFY(composer.noticeText());
        QCOMPARE(composer.noticeText()->text(), notice);
        const int previewBottom = composer.preview()->geometry().bottom();
        const int noticeTop = composer.noticeText()->geometry().top();
        QVERIFY(noticeTop > previewBottom);
        // The positions are compared without mapping, which holds as long as the preview, the
        // notice and the carousel have the same parent.
        QVERIFY(composer.noticeText()->geometry().bottom() < composer.carousel()->geometry().top());
    }

    // The two windows scale the preview differently, but the captured picture must not depend on
    // that.
    void theCaptureIsTheWholeCardAtEverySize_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("narrow") << QSize(420, 860);
        QTest::newRow("wide") << QSize(1920, 1080);
    }

    void theCaptureIsTheWholeCardAtEverySize()
    {
        QFETCH(QSize, window);
        _window->resize(window);
        ShareCardComposer &composer = openComposer(johnThreeSixteen());
        const std::optional<QByteArray> png = runToEnd(composer.capture());
        QVERIFY(png);
        const QImage image = QImage::fromData(*png, "PNG");
        // Three times the card's 360 units on each side: 3 x 360 = 1080.
        QCOMPARE(image.size(), QSize(1080, 1080));
        // Only one row writes the file, since both would use the same name. The captured bytes are
        // written as they are, without encoding them again.
        if (window.width() == 420) {
            QFile file(screenShotPath(QStringLiteral("share-capture-john-3-16-1080x1080.png")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(*png), png->size());
        }
    }

    // Only one capture may run at a time. A second request gets no picture and reports that to the
    // user, while the first still finishes with its own.
    void aCaptureDuringOneGivesNoPicture()
    {
        ShareCardComposer &composer = openComposer(johnThreeSixteen());
        // The outcome is shared with the detached task, so it stays alive even if a failed check
        // ends this function before the task is done.
        auto first = std::make_shared<lectorio::test::detail::TaskOutcome<std::optional<QByteArray>>>();
        startDetached(lectorio::test::detail::settleShared(composer.capture(), first));
        // True without a turn of the event loop: the task marks the composer busy before it first
        // waits.
        QVERIFY(composer.busy());
        ShareCardActions &actions = *composer.actions();
        QVERIFY(!actions.copyButton()->isEnabled() && !actions.saveButton()->isEnabled()
                && !actions.shareButton()->isEnabled());
        QVERIFY(actions.shareRing()->isVisible());
        // Sharing the text needs no picture, so it stays possible during a capture.
        QVERIFY(composer.shareTextButton()->isEnabled());
        // Sharing asks for a capture of its own, which is refused here, so the user sees the
        // message and the sheet never opens.
        runToEnd(composer.shareImage());
        QCOMPARE(shownSnackMessage(&composer), QStringLiteral("Couldn't build the image"));
        QCOMPARE(_sheet.sheets, 0);
        QTRY_VERIFY(first->done);
        // The outer value says that the task returned one, the inner that it holds a picture.
        QVERIFY(first->value && *first->value);
        QVERIFY(!composer.busy());
        QVERIFY(actions.shareButton()->isEnabled() && !actions.shareRing()->isVisible());
    }

    // Saving the same card twice must leave two files, the second under a numbered name, and the
    // first must keep its bytes.
    void savingAddsANewPictureEveryTime()
    {
        ShareCardComposer &composer = openComposer(johnThreeSixteen());
        runToEnd(composer.saveImage());
        // Names the folder the picture went to.
        QCOMPARE(shownSnackMessage(&composer), QStringLiteral("Saved to ") + _gallery->placeName());
        QVERIFY(shownSnackMessage(&composer).endsWith(QDir(_gallery->folder.folder()).dirName()));
        // The toast stands above the action row, not over COPY TEXT and SHARE.
        const SnackBar *bar = SnackBar::shownOver(&composer);
        QVERIFY(bar);
        // Both edges are taken in the coordinates of the bar's parent, since the bar and the
        // action row may sit in different widgets.
        const QWidget *host = bar->parentWidget();
        const int barBottom = bar->geometry().bottom();
        const int actionsTop = composer.actions()->mapTo(host, QPoint(0, 0)).y();
        QVERIFY2(barBottom < actionsTop, qPrintable(QStringLiteral("the toast ends at %1, the actions start at %2")
                                                        .arg(barBottom)
                                                        .arg(actionsTop)));
        QCOMPARE(pngsIn(_gallery->folder.folder()), QStringList{"lectorio-john-3-16.png"});
        // The bytes are kept from before the second save. A file that cannot be opened gives an
        // empty array.
        const QByteArray first = [this] {
            QFile file(QDir(_gallery->folder.folder()).filePath(QStringLiteral("lectorio-john-3-16.png")));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        runToEnd(composer.saveImage());
        // The numbered name comes first because the list is sorted by name and a space sorts
        // before a dot.
        QCOMPARE(pngsIn(_gallery->folder.folder()),
                 (QStringList{"lectorio-john-3-16 (2).png", "lectorio-john-3-16.png"}));
        QFile kept(QDir(_gallery->folder.folder()).filePath(QStringLiteral("lectorio-john-3-16.png")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), first);
        // The gallery already grants access, so the system must not be asked again.
        QCOMPARE(_gallery->requests, 0);
    }

    // The two rows fail at different points: the first has a library whose write is refused, the
    // second has no library to begin with. Each has its own message.
    void savingFailuresAreNamed_data()
    {
        QTest::addColumn<bool>("library");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("message");
        QTest::newRow("unwritable folder") << true << false << "Couldn't save the image";
        QTest::newRow("no picture library") << false << true << "This device can't save to a photo library";
    }

    void savingFailuresAreNamed()
    {
        QFETCH(bool, library);
        QFETCH(bool, writable);
        QFETCH(QString, message);
        // Scripted before the save starts, since the composer asks the gallery while it runs.
        _gallery->library = library;
        _gallery->writable = writable;
        ShareCardComposer &composer = openComposer(johnThreeSixteen());
        runToEnd(composer.saveImage());
        QCOMPARE(shownSnackMessage(&composer), message);
        QVERIFY(pngsIn(_gallery->folder.folder()).isEmpty());
    }

    // In the first row the grant would be given, yet it must not matter, because "Not now" never
    // leads to a request. An empty message means that no snack bar shows. "Saved to " is only the
    // beginning; the test adds the name of the place.
    void thePermissionFlow_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("saved");
        QTest::newRow("not now") << "Not now" << true << QString() << 0;
        QTest::newRow("refused") << "Continue" << false
                                 << "Photo access is off. Turn it on in Settings to save cards \u2014 or use Share "
                                    "instead, which needs no permission."
                                 << 0;
        QTest::newRow("granted") << "Continue" << true << "Saved to " << 1;
    }

    // Follows a save without access: the explainer comes first, the system is asked only after
    // "Continue", and a picture is written only when the request is granted.
    void thePermissionFlow()
    {
        QFETCH(QString, answer);
        QFETCH(bool, granted);
        QFETCH(QString, message);
        QFETCH(int, saved);
        _gallery->access = false;
        _gallery->grantOnRequest = granted;
        ShareCardComposer &composer = openComposer(johnThreeSixteen());
        auto done = std::make_shared<lectorio::test::detail::TaskOutcome<void>>();
        // Started detached because the save waits for the explainer, which this function must
        // answer itself. Running it to its end here would leave nobody to tap.
        startDetached(lectorio::test::detail::settleShared(composer.saveImage(), done));
        QVERIFY(answerPhotoExplainer(*_window, answer));
        QTRY_VERIFY(done->done);
        // The request is counted to show that turning the explainer down keeps the system's own
        // question unasked.
        QCOMPARE(_gallery->requests, answer == QStringLiteral("Continue") ? 1 : 0);
        QCOMPARE(shownSnackMessage(&composer), saved ? message + _gallery->placeName() : message);
        QCOMPARE(int(pngsIn(_gallery->folder.folder()).size()), saved);
    }

    // When hasAccess throws, the save goes ahead without the explainer or a request. A refusal
    // would then show up as a failed write instead of blocking the user beforehand.
    void anUnknownAccessCountsAsGranted()
    {
        _gallery->accessUnknown = true;
        QVERIFY(runToEnd(ensurePhotoSaveAccess(_window.get())));
        QVERIFY(!shownWidgetOf<AlertDialogPanel>(*_window));
    }

    // Checks all three ways out of the composer: the clipboard, the sheet with a picture and the
    // sheet with text. The text is the content's plainText in both places that use it.
    void copyAndShareHandTheCardOn()
    {
        ShareCardComposer &composer = openComposer(johnThreeSixteen());
        tap(composer.actions()->copyButton());
        QCOMPARE(QGuiApplication::clipboard()->text(), johnThreeSixteen().plainText());
        QTRY_COMPARE(shownSnackMessage(&composer), QStringLiteral("Copied John 3:16"));

        runToEnd(composer.shareImage());
        QCOMPARE(_sheet.sheets, 1);
        QCOMPARE(_sheet.files.size(), 1);
        QCOMPARE(_sheet.files.first().mimeType, QStringLiteral("image/png"));
        // The shared picture is a file in the cache folder and not in the picture library, so
        // sharing asks for no photo access.
        QCOMPARE(_sheet.files.first().path, QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                                + QStringLiteral("/share-cards/lectorio-john-3-16.png"));
        // Read back from the path that was handed over, so the file must still be there once the
        // sheet has been called.
        QCOMPARE(QImage(_sheet.files.first().path).size(), QSize(1080, 1080));
        QCOMPARE(_sheet.subject, QStringLiteral("John 3:16"));
        // The menu is anchored at the button that asked for it.
        QWidget *share = composer.actions()->shareButton();
        // The anchor is in screen coordinates, hence the mapping of the button's corner.
        QCOMPARE(_sheet.anchor, std::optional<QRect>(QRect(share->mapToGlobal(QPoint(0, 0)), share->size())));

        tap(composer.shareTextButton());
        // The tap only starts the share, so the count is polled. It goes from 1 to 2 because the
        // sheet counts pictures and texts together.
        QTRY_COMPARE(_sheet.sheets, 2);
        QCOMPARE(_sheet.text, johnThreeSixteen().plainText());
        QCOMPARE(_sheet.subject, QStringLiteral("John 3:16"));
        QWidget *shareText = composer.shareTextButton();
        QCOMPARE(_sheet.anchor, std::optional<QRect>(QRect(shareText->mapToGlobal(QPoint(0, 0)), shareText->size())));
    }

    // The second composer opens over the same window, so this also shows that closing leaves the
    // window ready for another one.
    void crossAndEscapeClose()
    {
        ShareCardComposer &first = openComposer(johnThreeSixteen());
        tap(first.closeButton());
        QTRY_VERIFY(!ShareCardComposer::shownOver(_window.get()));
        ShareCardComposer &second = openComposer(johnThreeSixteen());
        QTest::keyClick(&second, Qt::Key_Escape);
        QTRY_VERIFY(!ShareCardComposer::shownOver(_window.get()));
    }

private:
    // Opens the composer and returns it while it is on show; the reference must not be used after
    // it closes. The stored choice may still be on its way, so a test that depends on it has to
    // poll for it.
    ShareCardComposer &openComposer(const ShareCardContent &content)
    {
        QPointer<QWidget> context = _window.get();
        startDetached(ShareCardComposer::open(context, content));
        // Looked up without waiting, which relies on open showing the composer before it first
        // suspends.
        ShareCardComposer *composer = ShareCardComposer::shownOver(_window.get());
        // The composer shows at once; the stored choice arrives right after.
        Q_ASSERT(composer);
        // Gives the layout and the load of the stored choice a first turn of the event loop.
        QCoreApplication::processEvents();
        return *composer;
    }

    std::unique_ptr<TempPreferences> _prefs;
    std::unique_ptr<QTemporaryDir> _pictures;
    std::unique_ptr<ScriptedPictureGallery> _gallery;
    RecordingShareLayer _sheet;
    std::unique_ptr<QWidget> _window;
};

LECTORIO_TEST(ShareCardComposerTest)
#include "share_card_composer_test.moc"
