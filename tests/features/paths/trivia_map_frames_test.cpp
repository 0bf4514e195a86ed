// A frame of the map's moving parts (the next chapter's halo and its play
// bubble) only composes what lies under them: the trail keeps the dots it
// placed for its size and the next chapter's disc keeps its picture.

#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/presentation/widgets/trivia_chapter_node.h"
#include "features/paths/presentation/widgets/trivia_level_path.h"
#include "platform/motion_preference.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// Counts the paint events sent to one widget. It must be created after the first exposure if only
// later frames are to count.
class PaintCount final : public QObject {
public:
    explicit PaintCount(QWidget *watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a paint and 0 for other events; returning false lets the event
        // reach the widget, so counting does not stop the drawing.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class TriviaMapFramesTest final : public QObject {
    Q_OBJECT

private slots:
    void framesComposeKeptPictures_data()
    {
        QTest::addColumn<bool>("halo");
        QTest::addColumn<bool>("bubble");
        QTest::newRow("a beat of the halo") << true << false;
        QTest::newRow("a bob of the play bubble") << false << true;
        QTest::newRow("both") << true << true;
    }

    void framesComposeKeptPictures()
    {
        QFETCH(bool, halo);
        QFETCH(bool, bubble);
        MotionPreference::instance().setAnimationsDisabled(false);
        TriviaProgressStore store(nullptr);
        TriviaLevelPath path({1, 2, 3, 4, 5}, QStringLiteral("genesis"), QColor(0xFF1A4FB0), store, 1, {}, false, 40, 40);
        path.setPadding(40, 40);
        path.resize(420, 420);
        path.show();
        QVERIFY(QTest::qWaitForWindowExposed(&path));
        // Nothing has been completed in this fresh store, so the first of the five chapters is the
        // next one and carries the halo and bubble.
        TriviaChapterNode *next = path.nodes().constFirst();
        QVERIFY(next->halo() && next->bubble() && next->disc());
        const int layouts = path.trailLayouts();
        QVERIFY(layouts > 0);
        const int discDrawings = next->disc()->drawings();
        QCOMPARE(discDrawings, 1);

        const PaintCount trailPaints(&path);
        const PaintCount discPaints(next->disc());
        for (int frame = 0; frame < 5; ++frame) {
            // repaint() paints at once, where update() could merge five requests into one. The
            // five rounds can therefore be held to at least five paints below.
            if (halo)
                next->halo()->repaint();
            if (bubble)
                next->bubble()->repaint();
        }
        QVERIFY(trailPaints.paints >= 5);
        QCOMPARE(path.trailLayouts(), layouts);
        if (halo) {
            QVERIFY(discPaints.paints >= 5);
            QCOMPARE(next->disc()->drawings(), discDrawings);
        }

        // Widening from 420 to 460 must cost exactly one new layout, which shows that the steady
        // count above came from reuse and not from a counter that stands still.
        path.resize(460, 420);
        QCOMPARE(path.trailLayouts(), layouts + 1);
    }
};

LECTORIO_TEST(TriviaMapFramesTest)

#include "trivia_map_frames_test.moc"
