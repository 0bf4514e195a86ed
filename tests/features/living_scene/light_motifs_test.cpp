#include "features/living_scene/application/scene_recipe.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/motifs/motif_dispatch.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_light.h"
#include "support/booted_window.h"
#include "scene_pictures.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// Its own namespace: the test files of a folder are compiled together.
namespace light_motifs_test {

using scene_pictures::isClear;
using scene_pictures::paintedMotif;

// The bolt's first peak, 7.83 s into its 9-second cycle.
constexpr double kStrike = 7.83;

class LightMotifsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lightningFlashesOnlyInItsWindow()
    {
        const Motif first = m(MotifKind::lightning, 1, 215, 600);
        const Motif later = m(MotifKind::lightning, 1, 215, 600, {.v = 1});
        QVERIFY(isClear(paintedMotif(&paintLightning, first, 1, true, nullptr, false, kStrike)));
        QVERIFY(!isClear(paintedMotif(&paintLightning, first, 1, true, nullptr, true, kStrike)));
        // Just before and just after the window: not even the sky flash.
        QVERIFY(isClear(paintedMotif(&paintLightning, first, 1, true, nullptr, true, 9 * 0.855)));
        QVERIFY(isClear(paintedMotif(&paintLightning, first, 1, true, nullptr, true, 9 * 0.915)));
        // v 1 flashes 3 s later.
        QVERIFY(isClear(paintedMotif(&paintLightning, later, 1, true, nullptr, true, kStrike)));
        QCOMPARE(paintedMotif(&paintLightning, later, 1, true, nullptr, true, kStrike + 3),
                 paintedMotif(&paintLightning, first, 1, true, nullptr, true, kStrike));
    }

    void theMountainsBoltStrikesOnlyWithVariantOneWhileMoving()
    {
        const Motif plain = m(MotifKind::mountain, 1, 215, 700);
        const Motif struck = m(MotifKind::mountain, 1, 215, 700, {.v = 1});
        QCOMPARE(paintedMotif(&paintMountain, struck, 1, true, nullptr, false, kStrike),
                 paintedMotif(&paintMountain, plain, 1, true, nullptr, false, kStrike));
        QVERIFY(paintedMotif(&paintMountain, struck, 1, true, nullptr, true, kStrike) !=
                paintedMotif(&paintMountain, plain, 1, true, nullptr, true, kStrike));
        // Still, the summit clouds stand at fixed phases whatever the time.
        QCOMPARE(paintedMotif(&paintMountain, plain, 1, true, nullptr, false, 0),
                 paintedMotif(&paintMountain, plain, 1, true, nullptr, false, 50));
    }

    void theGlorysWashFadesOutAtItsRadius()
    {
        const Motif glory = m(MotifKind::glory, 1, 40, 600);
        const QImage day = paintedMotif(&paintGlory, glory, 1, false, nullptr, false, 0);
        QVERIFY(qAlpha(day.pixel(40 + 300, 600)) > 0);
        QCOMPARE(qAlpha(day.pixel(40 + 345, 600)), 0);
        // Weaker by night at the anchor, just beside the middle shaft.
        const QImage night = paintedMotif(&paintGlory, glory, 1, true, nullptr, false, 0);
        QVERIFY(qAlpha(night.pixel(40 + 30, 600)) < qAlpha(day.pixel(40 + 30, 600)));
        // Still, the shafts stand at one strength whatever the time.
        QCOMPARE(paintedMotif(&paintGlory, glory, 1, false, nullptr, false, 3), day);
    }

    // The light and weather motifs side by side at the bolt's strike, by day above and by night below.
    void weatherSheet()
    {
        const QList<Motif> motifs{
            m(MotifKind::mountain, 1, 215, 760, {.s = 0.7, .v = 1}), m(MotifKind::glory, 1, 215, 700),
            m(MotifKind::lightning, 1, 230, 700), m(MotifKind::embers, 1, 215, 700),
            m(MotifKind::wind, 1, 215, 700), m(MotifKind::locusts, 1, 215, 700),
            m(MotifKind::manna, 1, 215, 700), m(MotifKind::rain, 1, 215, 700),
            m(MotifKind::hail, 1, 215, 700)};
        const QSize cell(142, 400);
        QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0xFF202020));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        for (int row = 0; row < 2; ++row)
            for (qsizetype i = 0; i < motifs.size(); ++i) {
                const QRect area(QPoint(int(i) * cell.width(), row * cell.height()), cell);
                const quint32 ground = row == 1 ? 0xFF0E1826 : kScenePaperColor;
                p.save();
                p.setClipRect(area);
                p.fillRect(area, QColor::fromRgba(ground));
                // The cell shows design x 144 to 286 and y 420 to 820 at a scale of one.
                p.translate(area.left() - 144, area.top() - 420);
                // The wind at a moment when one of its gusts crosses the cell.
                const double time = motifs[i].kind == MotifKind::wind ? 6.0 : kStrike;
                const SceneFrame frame{SceneTransform::fit(QSizeF(430, 932), 0), kScenePaperColor, time, true};
                paintMotif(MotifBrush{p, frame, motifs[i], 1, nullptr, row == 1});
                p.restore();
            }
        p.end();
        for (int row = 0; row < 2; ++row)
            for (qsizetype i = 0; i < motifs.size(); ++i) {
                QImage bare(cell, image.format());
                bare.fill(QColor::fromRgba(row == 1 ? 0xFF0E1826 : kScenePaperColor));
                const QRect area(QPoint(int(i) * cell.width(), row * cell.height()), cell);
                QVERIFY2(image.copy(area) != bare, qPrintable(enumText(motifs[i].kind)));
            }
        QVERIFY(image.save(screenShotPath(QStringLiteral("scene-motifs-weather-1280x800.png"))));
    }
};

LECTORIO_TEST(LightMotifsTest)

} // namespace light_motifs_test

#include "light_motifs_test.moc"
