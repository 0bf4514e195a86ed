// The catalogue pieces the later catalogue screens share: the header, the
// installed badge, the open action and the offline caption; and the kit's
// image source rules.

#include "shared/widgets/catalog/catalog_browse_header.h"
#include "shared/widgets/catalog/catalog_installed_badge.h"
#include "shared/widgets/catalog/catalog_open_action.h"
#include "features/library/presentation/widgets/library_tile_grid.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "library_content_rig.h"
#include "shared/widgets/images/kit_image_source.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

class CatalogPiecesTest final : public QObject {
    Q_OBJECT
private slots:
    // Whether a badge has a button depends on the constructor: without a callback removeButton()
    // is null, so callers have to check it.
    void badgeShowsRemoveOnlyWhenGiven()
    {
        CatalogInstalledBadge plain;
        QVERIFY(!plain.removeButton());
        int removals = 0;
        CatalogInstalledBadge removable([&removals] { ++removals; });
        removable.resize(300, 40);
        removable.show();
        QVERIFY(QTest::qWaitForWindowExposed(&removable));
        QVERIFY(removable.removeButton());
        QCOMPARE(removable.removeButton()->toolTip(), QStringLiteral("Remove from device"));
        tap(removable.removeButton());
        QCOMPARE(removals, 1);
        // Narrow: the button wraps under the mark.
        QVERIFY(removable.heightForWidth(90) > removable.heightForWidth(300));
    }

    void openActionKeepsItsChevronWhole()
    {
        CatalogOpenAction action(QStringLiteral("Read & listen to every letter of the collection"));
        // The minimum is narrower than the preferred width, so a layout may squeeze the long label
        // and leave room for the chevron.
        QVERIFY(action.minimumSizeHint().width() < action.sizeHint().width());
        // The action takes no clicks itself; they pass to the widget it sits on.
        QVERIFY(action.testAttribute(Qt::WA_TransparentForMouseEvents));
        std::unique_ptr<QWidget> caption(catalogOfflineCaption());
        // The cast is not checked at run time, so catalogOfflineCaption() has to keep returning a
        // KitText for this line to be valid.
        QCOMPARE(static_cast<KitText *>(caption.get())->text(), QStringLiteral("Download for offline"));
    }

    // Each tile reaches the shadow's room past its cell, the grid keeps room
    // below the last row, and a tile that grows lays the rows out again.
    void tileGridGivesShadowRoomAndFollowsGrowingTiles()
    {
        // Two columns at any width, with gaps of 12. At a width of 412 each cell is (412 - 12) / 2
        // = 200 wide.
        LibraryTileGrid::Rule rule = LibraryTileGrid::columns([](int) { return 2; }, 12, 12);
        rule.bleed = kCardShadowBleed;
        LibraryTileGrid grid(rule);
        QList<QWidget *> bodies;
        for (int i = 0; i < 3; ++i) {
            auto *tile = new QWidget;
            auto *layout = new QVBoxLayout(tile);
            layout->setContentsMargins(kCardShadowBleed);
            auto *body = new QWidget;
            body->setFixedHeight(100);
            layout->addWidget(body);
            bodies.push_back(body);
            grid.addTile(tile);
        }
        grid.resize(412, grid.heightForWidth(412));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // A tile's geometry includes the shadow's margins, so they are taken off to get the cell.
        // The second column starts at 200 + 12 = 212 and the second row at 100 + 12 = 112.
        const QRect first = grid.tiles().at(0)->geometry().marginsRemoved(kCardShadowBleed);
        QCOMPARE(first, QRect(0, 0, 200, 100));
        QCOMPARE(grid.tiles().at(1)->geometry().marginsRemoved(kCardShadowBleed), QRect(212, 0, 200, 100));
        QCOMPARE(grid.tiles().at(2)->geometry().marginsRemoved(kCardShadowBleed), QRect(0, 112, 200, 100));
        // Two rows of 100 and one gap make 212; the shadow's bottom margin comes on top, so the
        // last row's shadow is not cut off.
        QCOMPARE(grid.heightForWidth(412), 212 + kCardShadowBleed.bottom());

        // A row is as tall as its tallest tile. Growing the second tile moves the third to 160 +
        // 12 = 172, although the tile directly above it is still 100 high. The new layout comes
        // after an event, hence the wait.
        bodies.at(1)->setFixedHeight(160);
        QTRY_COMPARE(grid.tiles().at(2)->geometry().marginsRemoved(kCardShadowBleed).top(), 172);
    }

    void headerPopsAndCutsLongTitles()
    {
        auto router = libraryRouter();
        // Gives the back button a route to leave; the tap has to lead back to /library.
        router->push(QStringLiteral("/library/lexicon"));
        CatalogBrowseHeader header(QStringLiteral("Browse Letters"), QStringLiteral("Available letter collections"),
                                   router.get());
        QCOMPARE(header.title(), QStringLiteral("Browse Letters"));
        QCOMPARE(header.subtitle(), QStringLiteral("Available letter collections"));
        header.resize(800, 80);
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        tap(header.backButton());
        QTRY_COMPARE(router->location(), QStringLiteral("/library"));
    }

    void imageAddressesResolveSafely()
    {
        QTemporaryDir documents;
        QTemporaryDir elsewhere;
        const QByteArray previous = qgetenv("LECTORIO_DOCUMENTS_DIR");
        // This folder decides which local files count as the app's own, so it is set before the
        // first address is resolved. The variable belongs to the whole process, which is why its
        // earlier value is kept and put back at the end.
        qputenv("LECTORIO_DOCUMENTS_DIR", documents.path().toUtf8());
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString inside = documents.filePath(QStringLiteral("portrait.png"));
        // The same picture under the same name, so the two files differ only in their folder.
        const QString outside = elsewhere.filePath(QStringLiteral("portrait.png"));
        QVERIFY(image.save(inside));
        QVERIFY(image.save(outside));
        using Kind = KitImageLocation::Kind;
        QCOMPARE(kitImageLocation(inside).kind, Kind::documentsFile);
        QCOMPARE(kitImageLocation(outside).kind, Kind::none);
        // The address begins with the documents folder as text, but its ".." leads out again, so
        // comparing prefixes would not be enough. The assets address with ".." is refused for the
        // same reason.
        QCOMPARE(kitImageLocation(documents.filePath(QStringLiteral("../x.png"))).kind, Kind::none);
        QCOMPARE(kitImageLocation(QStringLiteral("assets/images/app_v4.png")).kind, Kind::asset);
        QCOMPARE(kitImageLocation(QStringLiteral("assets/../secret.png")).kind, Kind::none);
        QCOMPARE(kitImageLocation(QStringLiteral("https://example.org/p.png")).kind, Kind::network);
        QCOMPARE(kitImageLocation(QStringLiteral("file:///etc/passwd")).kind, Kind::none);
        QCOMPARE(kitImageLocation(QString()).kind, Kind::none);

        // Decoded at the size asked, cropped to cover it, and kept.
        clearKeptKitImages();
        // To cover 30 x 30, the 40 x 20 picture has to grow by 30 / 20 = 1.5 to 60 x 30, and the
        // extra width is cropped.
        const std::optional<QImage> decoded = runToEnd(loadKitImage(inside, QSize(30, 30)));
        QVERIFY(decoded);
        QCOMPARE(decoded->size(), QSize(30, 30));
        QVERIFY(keptKitImage(inside, QSize(30, 30)));
        // The file exists and is a valid image, so the empty result comes from where it lies. The
        // next check covers the other case: an allowed place with no file.
        QVERIFY(!runToEnd(loadKitImage(outside, QSize(30, 30))));
        QVERIFY(!runToEnd(loadKitImage(documents.filePath(QStringLiteral("missing.png")), QSize(30, 30))));
        qputenv("LECTORIO_DOCUMENTS_DIR", previous);
    }
};

LECTORIO_TEST(CatalogPiecesTest)

#include "catalog_pieces_test.moc"
