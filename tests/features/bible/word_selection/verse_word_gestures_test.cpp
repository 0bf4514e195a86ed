/*
 * Sends mouse events to a verse flow filled with hand-made items and checks which word callbacks
 * fire and in what order. The recorder turns each callback into a line of text with its name,
 * verse and token, so a gesture is compared as a whole sequence. Press points come from the view's
 * own item rectangles, so the tests do not depend on exact font metrics.
 */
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
    // The space is an item and a token of its own, so "wept" is both item 2 and token 2.
    return {{.text = "Jesus", .tokenIndex = 0, .isWord = true, .verseId = "john:11:35", .verse = 35, .wordGestures = gestures},
            {.text = " ", .tokenIndex = 1, .verseId = "john:11:35", .verse = 35},
            {.text = "wept", .tokenIndex = 2, .isWord = true, .verseId = "john:11:35", .verse = 35, .wordGestures = gestures}};
}

// The callbacks hold a pointer to the recorder, so it must outlive the view. Each test declares it
// first for that reason.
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

// Two lines of "In the beginning God created the heaven": words and the spaces between them.
QList<VerseFlowItem> twoLines()
{
    QList<VerseFlowItem> items;
    const QStringList words{"In", "the", "beginning", "God", "created", "the", "heaven"};
    // Word i has token 2 * i and the space before it 2 * i - 1, so item and token indexes agree:
    // "God" is 6, "created" 8 and "heaven" 12.
    for (int i = 0; i < words.size(); ++i) {
        if (i > 0)
            items.append({.text = " ", .tokenIndex = 2 * i - 1, .verseId = "genesis:1:1", .verse = 1, .collapsible = true});
        items.append({.text = words.at(i), .tokenIndex = 2 * i, .isWord = true, .verseId = "genesis:1:1", .verse = 1,
                      .wordGestures = true});
    }
    return items;
}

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
        // Releasing a tap reports cancelled before tapped, so cancelled ends the pressed state and
        // does not by itself mean that no tap follows.
        QCOMPARE(recorder.calls, (QStringList{"pressed john:11:35|2", "cancelled john:11:35|2", "tapped john:11:35|2"}));

        recorder.calls.clear();
        QTest::mousePress(&view, Qt::LeftButton, {}, wept);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.calls.contains("long john:11:35|2"),
                                 QGuiApplication::styleHints()->mousePressAndHoldInterval() + 2000);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, wept);
        // Once the long press has fired, the release reports neither cancelled nor tapped.
        QCOMPARE(recorder.calls, (QStringList{"pressed john:11:35|2", "long john:11:35|2", "released john:11:35|2"}));

        recorder.calls.clear();
        QTest::mousePress(&view, Qt::LeftButton, {}, wept);
        // A move event names no button of its own and carries the held one in its button state.
        // Going 40 px down ends the press, and the release that follows gives no tap.
        QMouseEvent move(QEvent::MouseMove, QPointF(wept) + QPointF(0, 40), view.mapToGlobal(QPointF(wept) + QPointF(0, 40)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &move);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, wept + QPoint(0, 40));
        QCOMPARE(recorder.calls, (QStringList{"pressed john:11:35|2", "cancelled john:11:35|2"}));
    }

    // A tap in the space between two lines, between two words or past a line's end is a tap on the
    // nearest word of that line; one below the text is no tap.
    void tapsBesideWordsReachTheNearestWord()
    {
        Recorder recorder;
        VerseFlowView view({.family = "DejaVu Serif", .size = 17, .weight = 400, .lineHeight = 1.55});
        view.setItems(twoLines());
        view.setWordGestures(recorder.gestures());
        // "created" starts the second line.
        const int width = int(std::ceil(view.itemRect(6)->right())) + 4;
        // The additional 60 px leave empty space inside the view for the click below the text.
        view.resize(width, view.heightForWidth(width) + 60);
        const VerseFlowGeometry &geometry = view.flowGeometry();
        QCOMPARE(geometry.lines.size(), 2);
        const QRectF created = *view.itemRect(8);
        const QRectF god = *view.itemRect(6);
        QVERIFY2(created.top() >= geometry.lines.at(1).top, "\"created\" opens the second line");
        // The last line must end well short of the edge, or the far-end case would test the same
        // spot as the one just past the last word.
        QVERIFY(view.itemRect(view.items().size() - 1)->right() < width - 20);
        // The middle of the gap between the two lines. One pixel above it belongs to "God" and one
        // pixel below it to "created".
        const double between = (god.bottom() + created.top()) / 2;
        const QRectF heaven = *view.itemRect(view.items().size() - 1);

        // An empty tapped string means that no tap is expected.
        const struct {
            const char *where;
            QPointF at;
            QString tapped;
        } cases[] = {
            {"in the leading above \"created\"", {created.center().x(), between + 1}, "tapped genesis:1:1|8"},
            {"in the leading below \"God\"", {god.center().x(), between - 1}, "tapped genesis:1:1|6"},
            {"on the space after \"God\"", {god.right() + 2, god.center().y()}, "tapped genesis:1:1|6"},
            {"just past the last word", {heaven.right() + 4, heaven.center().y()}, "tapped genesis:1:1|12"},
            {"at the line's far end", {width - 2.0, heaven.center().y()}, "tapped genesis:1:1|12"},
            {"well below the text", {heaven.center().x(), geometry.height + heaven.height() * 1.5}, {}},
        };
        for (const auto &c : cases) {
            recorder.calls.clear();
            QTest::mouseClick(&view, Qt::LeftButton, {}, c.at.toPoint());
            // Presses and cancellations are recorded too, so only the taps are compared, while a
            // failure prints the whole sequence.
            const QStringList taps = recorder.calls.filter(QStringLiteral("tapped"));
            QVERIFY2(taps == (c.tapped.isEmpty() ? QStringList{} : QStringList{c.tapped}),
                     qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(c.where), recorder.calls.join(", "))));
        }
    }

    void wordsWithoutGesturesLeaveThePressToTheVerse()
    {
        Recorder recorder;
        VerseFlowView view({.family = "DejaVu Serif", .size = 17, .weight = 400});
        view.setItems(jesusWept(false));
        view.setWordGestures(recorder.gestures());
        view.resize(300, 60);
        const QPoint jesus = view.itemRect(0)->center().toPoint();
        // Built by hand so that its accepted flag can be read after delivery. The flag starts out
        // true, so false shows that the view ignored the press, which Qt then offers to the parent
        // widget.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(jesus), view.mapToGlobal(QPointF(jesus)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &press);
        QVERIFY(!press.isAccepted());
        QVERIFY(recorder.calls.isEmpty());
    }
};

LECTORIO_TEST(VerseWordGesturesTest)
#include "verse_word_gestures_test.moc"
