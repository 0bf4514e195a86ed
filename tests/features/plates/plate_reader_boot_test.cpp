// Artwork in the reader from the real boot: the hand-made plate pack is
// published on the local backend and installed as the program installs
// packs; the Bible's Genesis 1 in prose shows the mark at verse 1, which
// unfolds the block, and the card's picture opens the viewer.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/bible/presentation/widgets/prose_chapter_view.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "features/plates/application/plate_index.h"
#include "features/plates/presentation/widgets/inline_plate_block.h"
#include "features/plates/presentation/widgets/plate_card.h"
#include "features/plates/presentation/widgets/plate_thumb.h"
#include "features/plates/presentation/widgets/plate_viewer_sheet.h"
#include "platform/motion_preference.h"
#include "shared/navigation/router.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "services/asset_packs/asset_pack_downloader.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/session/supabase_service.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Returned as raw bytes, because the index is patched by a byte replace and the files are uploaded
// as they are.
QByteArray plateFixtureBytes(const QString &name)
{
    QFile file(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/plates/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing plate fixture");
    return file.readAll();
}

// A painted stand-in for a plate's picture: a sky over hills in the plate's own hue.
QByteArray paintedPlate(int hue, QSize size)
{
    // The same hue and size give the same picture, so no image files need to be kept with the
    // fixtures.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor::fromHsv(hue, 90, 230));
    // The hue is wrapped because QColor takes 0 to 359: with hue 210 the first hill asks for 390
    // and gets 30.
    sky.setColorAt(1, QColor::fromHsv((hue + 30) % 360, 160, 120));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((hue + 180) % 360, 120, 90));
    // The hills run past the edges on purpose and the painter clips them. At 480 by 300 this one
    // spans x from -96 to 336 and y from 186 to 396.
    painter.drawEllipse(QRectF(-0.2 * size.width(), 0.62 * size.height(), 0.9 * size.width(), 0.7 * size.height()));
    painter.setBrush(QColor::fromHsv((hue + 200) % 360, 140, 70));
    painter.drawEllipse(QRectF(0.35 * size.width(), 0.7 * size.height(), 0.9 * size.width(), 0.6 * size.height()));
    painter.setBrush(QColor(255, 244, 210));
    painter.drawEllipse(QPointF(0.72 * size.width(), 0.25 * size.height()), 0.07 * size.width(), 0.07 * size.width());
    // The painter has to let go of the image before it is saved below.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 88);
    return bytes;
}

// The fixture pack in the backend's "asset-packs" bucket, thumbnails painted, one full image beside it.
void publishPlatePack(BootedBackend &backend)
{
    const QString base = backend.server().url().toString() + QStringLiteral("/storage/v1/object/public/asset-packs/");
    QByteArray index = plateFixtureBytes(QStringLiteral("index.json"));
    // Points the plate's full picture at the local backend, so the viewer's fetch stays on this
    // machine. The replace does nothing if the fixture's address differs from the text searched
    // for.
    index.replace("https://example.org/met/1001.jpg", (base + QStringLiteral("plates-full/met-1001.jpg")).toUtf8());
    const QList<std::pair<QString, QByteArray>> files{
        {QStringLiteral("assets/plates/index.json"), index},
        {QStringLiteral("assets/plates/captions.json"), plateFixtureBytes(QStringLiteral("captions.json"))},
        {QStringLiteral("assets/plates/thumbs/met-1001.jpg"), paintedPlate(28, {480, 300})},
        {QStringLiteral("assets/plates/thumbs/commons-Beginning.jpg.jpg"), paintedPlate(210, {480, 300})},
        {QStringLiteral("assets/plates/thumbs/aic-77.jpg"), paintedPlate(48, {480, 300})},
    };
    QStringList names;
    for (const auto &[path, bytes] : files) {
        // Objects are stored under "plates/" plus the asset path, so the index ends up at
        // plates/assets/plates/index.json, while the list keeps the path without that prefix.
        backend.server().putObject(QStringLiteral("asset-packs"), QStringLiteral("plates/") + path, bytes,
                                   QStringLiteral("application/octet-stream"));
        names << path;
    }
    // Left out of the file list, so it is not part of the pack; the viewer has to get it from the
    // server.
    backend.server().putObject(QStringLiteral("asset-packs"), QStringLiteral("plates-full/met-1001.jpg"),
                               paintedPlate(28, {1200, 760}), QStringLiteral("image/jpeg"));
    Json list = Json::array();
    for (const QString &name : names)
        list.push_back(name.toStdString());
    // Built from the names collected in the loop, so the list can't name a thumbnail that was not
    // uploaded.
    backend.server().putObject(QStringLiteral("asset-packs"), QStringLiteral("plates/files.json"),
                               QByteArray::fromStdString(Json{{"version", 1}, {"files", list}}.dump()));
}

// False means that the scaffold isn't shown or has no entry with this label; nothing is tapped
// then.
bool railEntryTapped(QWidget &window, const QString &label)
{
    auto *scaffold = shownWidgetOf<TabScaffold>(window);
    if (!scaffold)
        return false;
    for (DesktopRailItem *item : scaffold->rail()->items()) {
        if (item->item().label == label) {
            tap(item);
            return true;
        }
    }
    return false;
}

// Null stands for "not yet": hidden screens, screens without rows and chapters whose first row
// isn't prose are passed over, and callers poll until a view turns up.
ProseChapterView *shownProse(QWidget &window)
{
    for (BibleScreen *screen : window.findChildren<BibleScreen *>())
        if (screen->isVisible() && screen->scrollView() && screen->scrollView()->rowCount() > 0)
            if (auto *view = qobject_cast<ProseChapterView *>(screen->scrollView()->rowWidget(0)))
                return view;
    return nullptr;
}

// The marker's centre in the first run, once it shows.
std::optional<QPoint> firstPlateMarker(ProseChapterView *view)
{
    if (!view || view->runCount() == 0)
        return std::nullopt;
    // Only the first run is searched, as verse 1 is expected there. Items and flowGeometry().items
    // are parallel lists, so the same position i serves both.
    VerseFlowView *run = view->run(0);
    for (int i = 0; i < run->items().size(); ++i)
        if (run->items().at(i).kind == VerseFlowItemKind::plateMarker && run->items().at(i).verse == 1)
            return run->flowGeometry().items.at(i).center().toPoint();
    return std::nullopt;
}

// The open block; the reader makes its blocks anew on each build, so it is looked up each time.
InlinePlateBlock *settledBlock(QWidget &window)
{
    for (InlinePlateBlock *block : window.findChildren<InlinePlateBlock *>())
        if (block->isVisible() && block->settled())
            return block;
    return nullptr;
}

// Looks the block up again on each call, so it can be polled while the reader rebuilds. An empty
// card list counts as not shown, which keeps first() valid.
bool cardPictureShown(QWidget &window)
{
    InlinePlateBlock *block = settledBlock(window);
    return block && !block->cards().isEmpty() && block->cards().first()->thumb()->state() == PlateThumb::State::shown;
}

} // namespace

// One journey through the booted program: publish, install, boot, open the chapter, unfold the
// block, open and close the viewer, hide the block. Each step waits for a visible state before the
// next acts on it.
class PlateReaderBootTest final : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        SupabaseService::instance().resetForTesting();
        // Without animations the block settles at once, which settledBlock and the screenshots
        // rely on.
        MotionPreference::instance().setAnimationsDisabled(true);
    }
    // Qt Test also runs this after a failed test, so the setting can't leak into others.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void fromTheMarkToTheViewer()
    {
        BootedBackend backend;
        // The files must be on the server before the download below asks for them.
        publishPlatePack(backend);
        QTemporaryDir data;
        prepareBootedWindow(data, ConnectionKind::wifi);
        {
            // The inner scope lets go of the store before the program boots.
            auto prefs = PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")));
            prefs->setBool(BibleCoachmarkFlag::kKey, true);
            // Prose has to be on, since shownProse accepts nothing but a ProseChapterView.
            prefs->setBool(QStringLiteral("reading_verse_by_verse"), false);
        }
        AssetPacks::resetForTesting();
        const std::optional<AssetPack> pack = packById(QStringLiteral("plates"));
        QVERIFY(pack);
        // Installed before the boot, so the card's thumbnail can later report its origin as
        // installed.
        QVERIFY(runToEnd(AssetPackDownloader::instance().download(*pack, {})));
        // Drops whatever another test in this process left in the index, such as hand-made
        // readers.
        PlateIndex::instance().resetForTesting();
        {
            // The window has a scope of its own so that it is destroyed before the booted state
            // and the singletons are reset below.
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            QVERIFY(railEntryTapped(window, QStringLiteral("Bible")));
            app->router().go(QStringLiteral("/bible?book=genesis&chapter=1"));
            std::optional<QPoint> marker;
            // The marker needs both the laid-out chapter and the loaded plates, hence the longer
            // limit. Assigning inside the condition keeps the point from the last poll, the one
            // that is clicked.
            QTRY_VERIFY_WITH_TIMEOUT((marker = firstPlateMarker(shownProse(window))).has_value(), 15000);
            QTest::mouseClick(shownProse(window)->run(0), Qt::LeftButton, {}, *marker);

            QTRY_VERIFY(cardPictureShown(window));
            PlateCard *card = settledBlock(window)->cards().first();
            QCOMPARE(card->thumb()->origin(), PlateThumb::Origin::installed);
            // A copy, because a rebuild can destroy the card while the plate is still needed for
            // the viewer's check.
            const PlateEntry plate = card->plate();
            // The reveal scrolls the block into view.
            QTRY_VERIFY(settledBlock(window) && !settledBlock(window)->visibleRegion().isEmpty());
            // A picture taken while the reader is still scrolling would differ from run to run.
            QTRY_VERIFY(!shownProse(window) || !window.findChild<BibleScreen *>()->scrollView()->isAnimating());
            // Checked again after the scroll, as the block may be a new one whose thumbnail is
            // still being looked up.
            QTRY_VERIFY(cardPictureShown(window));
            // Delivers pending events before the window is captured.
            QCoreApplication::processEvents();
            QVERIFY(saveSettledShot(window, QStringLiteral("reader-plate-block-genesis-1-1280x800.png")));

            tap(settledBlock(window)->cards().first()->thumb());
            PlateViewerSheet *viewer = nullptr;
            QTRY_VERIFY((viewer = window.findChild<PlateViewerSheet *>()) && viewer->isVisible());
            // Taken from the page the viewer is on, since other pages can have zoom areas of their
            // own.
            auto *zoom = viewer->pageWidget(viewer->page())->findChild<PlateZoomArea *>();
            QVERIFY(zoom);
            // A plate with an image address must reach its full picture; one without stays on its
            // thumbnail.
            if (!plate.image.isEmpty())
                QTRY_VERIFY(zoom->showsFullImage());
            else
                QTRY_COMPARE(zoom->thumb()->state(), PlateThumb::State::shown);
            QCoreApplication::processEvents();
            QVERIFY(saveSettledShot(window, QStringLiteral("plate-viewer-1280x800.png")));
            QTest::keyClick(viewer, Qt::Key_Escape);
            // findChild finds hidden widgets too, so this waits until the sheet is destroyed, not
            // merely closed.
            QTRY_VERIFY(!window.findChild<PlateViewerSheet *>());

            // Closing the viewer must leave the block open beneath it.
            QVERIFY(settledBlock(window));
            tap(settledBlock(window)->hideButton());
            // Hiding has to remove the block from the reader, not just fold it up.
            QTRY_VERIFY(!window.findChild<InlinePlateBlock *>());
        }
        // Runs after the window is gone, so no widget still uses what is being reset.
        releaseBootedWindow();
        PlateIndex::instance().resetForTesting();
        AssetPacks::resetForTesting();
    }
};

LECTORIO_TEST(PlateReaderBootTest)

#include "plate_reader_boot_test.moc"
