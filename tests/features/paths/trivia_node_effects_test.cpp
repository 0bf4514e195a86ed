/*
 * Compares the halo widget's rendered picture with rings stroked directly by a painter at the same
 * beat. A manual clock moves the animation, the beat is read back from the widget, and both
 * pictures start from the same ground colour, so what differs comes from the rings.
 */
#include "features/paths/presentation/widgets/trivia_node_effects.h"
#include "support/channel_difference.h"
#include "support/manual_animation_clock.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QEasingCurve>
#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// The fill equals the window's stylesheet background, so translucent rings blend over the same
// colour in both pictures.
QImage onGround(const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(250, 244, 236));
    return picture;
}

} // namespace

class TriviaNodeEffectsTest final : public QObject {
    Q_OBJECT

private slots:
    // Drawn from kept pictures of its rings, the halo shows what stroking
    // its two circles at the beat would, however far the beat has gone.
    void theHaloShowsTheRingsItsBeatStrokes()
    {
        test::ManualAnimationClock clock;
        const QColor tint(40, 90, 200);
        QWidget window;
        window.setStyleSheet(QStringLiteral("background: rgb(250, 244, 236)"));
        auto *halo = new TriviaNodeHalo(50, tint, &window);
        window.resize(halo->size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const auto step : {0ms, 370ms, 610ms, 920ms}) {
            clock.advance(step);
            const double beat = halo->beat().value();
            QImage wanted = onGround(halo->size());
            {
                QPainter painter(&wanted);
                painter.setRenderHint(QPainter::Antialiasing);
                // A width of 90 would give a resting radius of 25.
                const double r = halo->width() / 1.8 / 2;
                for (const double phase : {0.0, 0.5}) {
                    // The two rings run half a beat apart: beat 0.7 gives 0.7 and 0.2. At 0.2 the
                    // eased growth is 0.36, so the radius is about 1.2 r and the alpha 0.44.
                    const double t = std::fmod(beat + phase, 1.0);
                    const double radius = r * (1 + 0.55 * QEasingCurve(QEasingCurve::OutQuad).valueForProgress(t));
                    QColor pen = tint;
                    pen.setAlphaF((1 - t) * 0.55);
                    painter.setPen(QPen(pen, 2.5));
                    painter.drawEllipse(QRectF(halo->rect()).center(), radius, radius);
                }
            }
            QImage shown = onGround(halo->size());
            // DrawChildren alone leaves out the window background, so the prepared ground stays
            // beneath the rings.
            halo->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
            // A ring kept at the nearest quarter pixel of its radius: its edge moves by an eighth at most.
            const int off = test::largestChannelDifference(shown, wanted);
            QVERIFY2(off <= 24, qPrintable(QStringLiteral("at beat %1 the halo differs by %2").arg(beat).arg(off)));
        }
    }
};

LECTORIO_TEST(TriviaNodeEffectsTest)
#include "trivia_node_effects_test.moc"
