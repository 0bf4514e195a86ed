#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "support/test_registry.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>

using namespace lectorio;

namespace {

// "Jesus wept" of one verse; only the word items take gestures.
QList<VerseFlowItem> jesusWept(bool gestures)
{
    return {{.text = "Jesus", .tokenIndex = 0, .isWord = true, .verseId = "john:11:35", .verse = 35, .wordGestures = gestures},
            {.text = " ", .tokenIndex = 1, .verseId = "john:11:35", .verse = 35},
            {.text = "wept", .tokenIndex = 2, .isWord = true, .verseId = "john:11:35", .verse = 35, .wordGestures = gestures}};
}

struct Recorder {
    std::shared_ptr<VerseWordGestures> gestures()
    {
        auto made = std::make_shared<VerseWordGestures>();
        const auto record = [this](const QString &name) {
            return [this, name](const QString &verseId, int token) {
                calls.append(QStringLiteral("%1 %2|%3").arg(name, verseId).arg(token));
            };
        };
        made->pressed = record("pressed");
        made->tapped = record("tapped");
        made->longPressed = record("long");
        made->cancelled = record("cancelled");
        made->longPressReleased = record("released");
        return made;
    }
    QStringList calls;
};

} // namespace

class VerseWordGesturesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tapLongPressAndDragAway()
    {
        Recorder recorder;
        VerseFlowView view({.family = "DejaVu Serif", .size = 17, .weight = 400});
        view.setItems(jesusWept(true));
        view.setWordGestures(recorder.gestures());
        view.resize(300, 60);
        const QPoint wept = view.itemRect(2)->center().toPoint();

        QTest::mouseClick(&view, Qt::LeftButton, {}, wept);
        QCOMPARE(recorder.calls, (QStringList{"pressed john:11:35|2", "cancelled john:11:35|2", "tapped john:11:35|2"}));

        recorder.calls.clear();
        QTest::mousePress(&view, Qt::LeftButton, {}, wept);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.calls.contains("long john:11:35|2"),
                                 QGuiApplication::styleHints()->mousePressAndHoldInterval() + 2000);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, wept);
        QCOMPARE(recorder.calls, (QStringList{"pressed john:11:35|2", "long john:11:35|2", "released john:11:35|2"}));

        recorder.calls.clear();
        QTest::mousePress(&view, Qt::LeftButton, {}, wept);
        QMouseEvent move(QEvent::MouseMove, QPointF(wept) + QPointF(0, 40), view.mapToGlobal(QPointF(wept) + QPointF(0, 40)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &move);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, wept + QPoint(0, 40));
        QCOMPARE(recorder.calls, (QStringList{"pressed john:11:35|2", "cancelled john:11:35|2"}));
    }

    void wordsWithoutGesturesLeaveThePressToTheVerse()
    {
        Recorder recorder;
        VerseFlowView view({.family = "DejaVu Serif", .size = 17, .weight = 400});
        view.setItems(jesusWept(false));
        view.setWordGestures(recorder.gestures());
        view.resize(300, 60);
        const QPoint jesus = view.itemRect(0)->center().toPoint();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(jesus), view.mapToGlobal(QPointF(jesus)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &press);
        QVERIFY(!press.isAccepted());
        QVERIFY(recorder.calls.isEmpty());
    }
};

LECTORIO_TEST(VerseWordGesturesTest)
#include "verse_word_gestures_test.moc"
