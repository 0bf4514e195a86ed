#include "shared/state/nav_slot_option.h"
#include "shared/widgets/effects/kept_picture.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"

#include <QPainter>
#include <QTest>

using namespace lectorio;

namespace {

// A widget that paints a colour through a kept picture and counts its fresh paints.
class KeptSwatch final : public QWidget {
public:
    QColor colour = Qt::red;
    int freshPaints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        _picture.draw(painter, *this, colourKey({colour}), [this](QPainter &into) {
            ++freshPaints;
            into.fillRect(QRect(QPoint(), size()), colour);
        });
    }

private:
    KeptPicture _picture;
};

QImage grabbed(QWidget &widget) { return widget.grab().toImage(); }

} // namespace

// Kept pictures: a repaint from below blits, any change of what was painted paints anew.
class KeptPictureTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark"))); }

    void paintsAnewOnlyWhenKeyOrSizeChanges()
    {
        KeptSwatch swatch;
        swatch.resize(20, 10);
        QCOMPARE(grabbed(swatch).pixelColor(5, 5), QColor(Qt::red));
        grabbed(swatch);
        QCOMPARE(swatch.freshPaints, 1);

        swatch.colour = Qt::blue;
        QCOMPARE(grabbed(swatch).pixelColor(19, 9), QColor(Qt::blue));
        QCOMPARE(swatch.freshPaints, 2);

        swatch.resize(30, 12);
        const QImage wider = grabbed(swatch);
        QCOMPARE(wider.pixelColor(29, 11), QColor(Qt::blue));
        QCOMPARE(swatch.freshPaints, 3);
    }

    void railItemFollowsItsSelectionAndThePalette()
    {
        DesktopRailItem item(navSlotOptions().first());
        item.resize(224, 44);
        const QImage plain = grabbed(item);
        item.setSelected(true);
        const QImage selected = grabbed(item);
        QVERIFY(selected != plain);
        item.setSelected(false);
        QCOMPARE(grabbed(item), plain);

        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        QVERIFY(grabbed(item) != plain);
    }
};

LECTORIO_TEST(KeptPictureTest)

#include "kept_picture_test.moc"
