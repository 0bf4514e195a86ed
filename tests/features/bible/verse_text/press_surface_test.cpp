/*
 * Runs the press surface as a real widget, with mouse events, real timers and the scale animation.
 * The card hands the surface a builder, which the surface calls again when its pressed or hovered
 * look changes, and a tap callback; both record what they were given. Effects that come with time
 * are polled, while effects that must be immediate are compared directly. Tests for the absence of
 * a tap first wait until the surface has settled.
 */
#include "shared/widgets/controls/press_surface.h"
#include "platform/motion_preference.h"
#include "support/settled_window.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A card with a text and an inner button that claims its presses.
struct Card {
    Card()
        : surface(
              [this](bool pressed, bool hovered, const CommentaryCardTapClaim &claim) {
                  // Each build notes the flags it was made for, so the last entry describes the
                  // content now shown.
                  builds.append({pressed, hovered});
                  auto *content = new QWidget;
                  content->setFixedSize(200, 120);
                  auto *layout = new QVBoxLayout(content);
                  layout->addWidget(new QLabel(QStringLiteral("Commentary")));
                  link = new QPushButton(QStringLiteral("Open"));
                  // The button receives the claim callback of this build, which lets its press
                  // keep the card from counting a tap.
                  CommentaryCardTapOwner::wrap(link, claim);
                  layout->addWidget(link);
                  return content;
              },
              [this] { ++taps; }, true)
    {
        surface.resize(200, 120);
        surface.show();
    }
    // Before the surface, which builds its content as it is made.
    QList<QPair<bool, bool>> builds;
    int taps = 0;
    // Points to the button of the latest build, so read it again after a rebuild. It must stand
    // before the surface: the builder sets it while the surface is constructed, and a later
    // initialiser would put it back to null.
    QPushButton *link = nullptr;
    PressSurface surface;
};

} // namespace

class PressSurfaceTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The motion setting is shared by the whole process. It is reset on both sides of a test
    // because a failed check returns early and would otherwise leave it changed.
    void init() { MotionPreference::instance().setAnimationsDisabled(false); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void quickTapShowsAShortPress()
    {
        Card card;
        // The point lies close to the top edge, away from the inner button, which sits below the
        // label.
        QTest::mouseClick(&card.surface, Qt::LeftButton, {}, QPoint(180, 5));
        QTRY_COMPARE(card.taps, 1);
        // The tap has been delivered while the short press is still visible; the look ends later
        // by its own timer.
        QVERIFY(card.surface.isPressed());
        QVERIFY(card.builds.last().first);
        QTRY_VERIFY(!card.surface.isPressed());
        QTRY_COMPARE(card.surface.scale(), 1.0);
    }

    void holdScalesTheCachedContent()
    {
        Card card;
        QTest::mousePress(&card.surface, Qt::LeftButton, {}, QPoint(180, 5));
        QTRY_VERIFY(card.surface.isPressed());
        QTRY_COMPARE(card.surface.scale(), PressSurface::kPressedScale);
        // Painting is exercised while the content is scaled down.
        QVERIFY(!card.surface.grab().isNull());
        QTest::mouseRelease(&card.surface, Qt::LeftButton, {}, QPoint(180, 5));
        QTRY_VERIFY(!card.surface.isPressed());
        QCOMPARE(card.taps, 1);
    }

    void dragCancelsWithoutATap()
    {
        Card card;
        QTest::mousePress(&card.surface, Qt::LeftButton, {}, QPoint(20, 5));
        // Built by hand so that the left button is reported as held during the move. It goes from
        // x = 20 to x = 60, and those 40 pixels are more than a press survives.
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 5), card.surface.mapToGlobal(QPointF(60, 5)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&card.surface, &move);
        QTest::mouseRelease(&card.surface, Qt::LeftButton, {}, QPoint(60, 5));
        // The press has let go and its look has run back: a tap would have come by now.
        QVERIFY(waitUntilSettled(card.surface));
        QCOMPARE(card.taps, 0);
        QVERIFY(!card.surface.isPressed());
    }

    void innerLinkClaimsOnePress()
    {
        Card card;
        QTest::mouseClick(card.link, Qt::LeftButton, {}, card.link->rect().center());
        QVERIFY(waitUntilSettled(card.surface));
        QCOMPARE(card.taps, 0);
        QVERIFY(!card.surface.isPressed());
        // The press on the button must use up its claim, or the next real tap on the card would be
        // swallowed.
        QVERIFY(!card.surface.state().claimed());
        QTest::mouseClick(&card.surface, Qt::LeftButton, {}, QPoint(180, 5));
        QTRY_COMPARE(card.taps, 1);
    }

    void reducedMotionScalesAtOnce()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        QCOMPARE(PressSurface::motion(std::chrono::milliseconds(110)), std::chrono::milliseconds(0));
        Card card;
        QTest::mousePress(&card.surface, Qt::LeftButton, {}, QPoint(180, 5));
        QTRY_VERIFY(card.surface.isPressed());
        // Compared without polling: with motion off the scale must have arrived as soon as the
        // press shows.
        QCOMPARE(card.surface.scale(), PressSurface::kPressedScale);
        QTest::mouseRelease(&card.surface, Qt::LeftButton, {}, QPoint(180, 5));
        QTRY_VERIFY(!card.surface.isPressed());
        QCOMPARE(card.surface.scale(), 1.0);
    }

    void hoverRebuildsTheContent()
    {
        Card card;
        // Sent straight to the surface, so the test does not depend on where the real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), card.surface.mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(&card.surface, &enter);
        QVERIFY(card.surface.isHovered());
        // The pair is pressed, then hovered.
        QCOMPARE(card.builds.last(), qMakePair(false, true));
        QCOMPARE(card.surface.cursor().shape(), Qt::PointingHandCursor);
    }
};

LECTORIO_TEST(PressSurfaceTest)
#include "press_surface_test.moc"
