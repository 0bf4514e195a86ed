/*
 * Tests the view that lays out and paints a flow of verse items. Counters in the view tell how
 * often it laid out, asked for a repaint or painted text, so the tests can separate changes that
 * move text from changes that only recolour it. Other tests compare rendered images, look up items
 * by position and send clicks to the number and the chapter numeral. The fades depend on the
 * process-wide motion setting, which the tests switch off to get the end value at once.
 */
#include "services/bible/original_text/verse_tokens.h"
#include "features/reader_core/presentation/verse_text/verse_text_measure.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "platform/motion_preference.h"
#include "utils/animation_controller.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;

namespace {

const VerseTextStyle kViewStyle{.family = "DejaVu Serif", .size = 17, .weight = 400, .color = Qt::black};

// Turns a text into one item per token, so an item's index equals its token index: in the verse
// below, "The" is 0, the blank after it 1, "LORD" 2 and "shepherd" 8. An empty text gives an empty
// list.
QList<VerseFlowItem> verseItems(const QString &text, std::optional<int> number = std::nullopt)
{
    QList<VerseFlowItem> items;
    const QList<VerseInteractiveToken> tokens = tokenizeVerseText(text);
    for (int i = 0; i < tokens.size(); ++i) {
        const bool blank = isBlankToken(tokens.at(i).text);
        VerseFlowItem item{.text = tokens.at(i).text,
                           .tokenIndex = i,
                           .isWord = tokens.at(i).isWord,
                           .verse = number.value_or(1),
                           .glued = i > 0 && !blank && !isBlankToken(tokens.at(i - 1).text),
                           .collapsible = blank};
        // With a number, the first token turns into the number lead, which carries the number as
        // well as its own text. Without one, the items belong to verse 1 and have no lead.
        if (i == 0 && number) {
            item.kind = VerseFlowItemKind::numberLead;
            item.number = QString::number(*number);
            item.collapsible = false;
        }
        items.append(item);
    }
    return items;
}

const QString kVerse = QStringLiteral("The LORD is my shepherd; I shall not want.");

QImage renderedOnWhite(VerseFlowView &view)
{
    // The frame is filled with opaque white first, since a new QImage holds uninitialised pixels.
    QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::white);
    view.render(&frame);
    return frame;
}

// Pixels that are not white.
int inkedPixels(const QImage &frame)
{
    int inked = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            inked += frame.pixel(x, y) != qRgb(255, 255, 255);
    return inked;
}

// Gives the largest gap in a red, green or blue channel, with 0 for equal colours. It walks the
// size of the first image, so the second must be at least as large.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

} // namespace

class VerseFlowViewTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void heightFollowsTheWidth()
    {
        VerseFlowView view(kViewStyle);
        view.setItems(verseItems(kVerse));
        // One line is 17 * 1.62 = 27.54 high, rounded up to 28. At a width of 120 the verse needs
        // three lines or more, so at least 82.
        QCOMPARE(view.heightForWidth(2000), int(std::ceil(17 * 1.62)));
        QVERIFY(view.heightForWidth(120) >= int(3 * 17 * 1.62));
        QVERIFY(view.hasHeightForWidth());
    }

    void onlyLineBreakingChangesRelayout()
    {
        VerseFlowView view(kViewStyle);
        view.resize(300, 100);
        // The map goes from item index to line level: item 0 starts a line of level 0 and item 10
        // one of level 1.
        const VerseLineStarts plan{.lineStarts = {{0, 0}, {10, 1}}, .levelIndent = 23.8, .indent = 23.8};
        view.setItems(verseItems(kVerse));
        view.setLines(plan);
        (void)view.flowGeometry();
        // The geometry is read before each count, so that a layout still due is done and counted
        // by then.
        const int passes = view.layoutPasses();

        // A separate but equal plan: lines are compared by value, so setting it again costs no
        // layout.
        view.setLines(VerseLineStarts{.lineStarts = {{0, 0}, {10, 1}}, .levelIndent = 23.8, .indent = 23.8});
        (void)view.flowGeometry();
        QCOMPARE(view.layoutPasses(), passes);

        QList<VerseFlowItem> washed = view.items();
        washed[2].markSpans = QList<VerseMarkSpanInfo>{{.id = "h", .color = 0x664A90E2, .kind = VerseMarkSpanKind::wash}};
        view.setItems(washed);
        washed[2].markSpans->first().color = 0x66FF9800;
        // Taken after the wash was added, so the next call differs in the wash colour alone and
        // must cost one repaint and no layout.
        const int repaints = view.repaintRequests();
        view.setItems(washed);
        (void)view.flowGeometry();
        QCOMPARE(view.layoutPasses(), passes);
        QCOMPARE(view.repaintRequests(), repaints + 1);

        QList<VerseFlowItem> selected = view.items();
        // A selection colour is paint as well: one more repaint, and the layout stays.
        selected[4].selectionColor = 0x594A90E2;
        view.setItems(selected);
        (void)view.flowGeometry();
        QCOMPARE(view.layoutPasses(), passes);
        QCOMPARE(view.repaintRequests(), repaints + 2);

        view.setGap(40);
        QCOMPARE(view.repaintRequests(), repaints + 2);

        QList<VerseFlowItem> boxed = view.items();
        // A box on the same item is different from a wash: it leads to one new layout pass.
        boxed[2].markSpans = QList<VerseMarkSpanInfo>{{.id = "b", .color = 0xFFE74C3C, .kind = VerseMarkSpanKind::box}};
        view.setItems(boxed);
        (void)view.flowGeometry();
        QCOMPARE(view.layoutPasses(), passes + 1);
    }

    // The text is kept in bands made as parts of it show: a flow shown strip by
    // strip looks as one shown whole, and an equal layout adopted again (its
    // chapter placed once more) paints nothing afresh.
    void partsShownApartLookAsTheWholeAndStayKept()
    {
        QList<VerseFlowItem> items;
        for (int verse = 1; verse <= 24; ++verse)
            items.append(verseItems(kVerse, verse));
        VerseFlowView whole(kViewStyle), strips(kViewStyle);
        for (VerseFlowView *view : {&whole, &strips}) {
            view->setItems(items);
            view->resize(320, view->heightForWidth(320));
        }
        QVERIFY(whole.height() > 600);
        const QImage shown = renderedOnWhite(whole);
        // Guards the comparison below, as two blank images would also be equal.
        QVERIFY(inkedPixels(shown) > 4000);

        QImage stripped(strips.size(), QImage::Format_ARGB32_Premultiplied);
        stripped.fill(Qt::white);
        // The offset places the strip in the image at the height it has in the view, so the strips
        // together build the full picture.
        strips.render(&stripped, QPoint(0, 0), QRegion(0, 0, 320, 40));
        const int top = strips.textPaints();
        QVERIFY(top > 0);
        // Strips of 70 pixels starting at 40 do not fall on the line height of 27.54, so some
        // edges cut through text and any seam would show as a difference.
        for (int y = 40; y < strips.height(); y += 70)
            strips.render(&stripped, QPoint(0, y), QRegion(0, y, 320, 70));
        QCOMPARE(largestDifference(stripped, shown), 0);
        // The later strips painted text of their own, so the first one had not prepared the whole
        // flow.
        QVERIFY(strips.textPaints() > top);

        const int made = strips.textPaints();
        strips.adoptLayout(320, strips.flowGeometry());
        QCOMPARE(renderedOnWhite(strips), shown);
        QCOMPARE(strips.textPaints(), made);

        // Laid out for 200 pixels, this geometry differs from the kept one, so adopting it must
        // discard the painted text.
        VerseFlowView narrower(kViewStyle);
        narrower.setItems(items);
        narrower.resize(200, 100);
        strips.adoptLayout(320, narrower.flowGeometry());
        (void)renderedOnWhite(strips);
        QVERIFY(strips.textPaints() > made);
    }

    void markClockRepaints()
    {
        VerseFlowView view(kViewStyle);
        AnimationController clock(std::chrono::milliseconds(100), nullptr);
        const int repaints = view.repaintRequests();
        view.setMarkAnimation(&clock);
        // Setting the same clock again must not ask for another repaint.
        view.setMarkAnimation(&clock);
        QCOMPARE(view.repaintRequests(), repaints + 1);
        const int passes = view.layoutPasses();
        (void)view.flowGeometry();
        view.setMarkAnimation(nullptr);
        (void)view.flowGeometry();
        // The two geometry reads, one on each side of the clock's removal, may cost one pass
        // between them.
        QCOMPARE(view.layoutPasses(), passes + 1);
    }

    void findsItemsAndWords()
    {
        VerseFlowView view(kViewStyle);
        view.resize(600, 60);
        view.setItems(verseItems(kVerse, 1));
        // Item 0 starts a line of level 1, so its word stands at the gutter of 23.8 and the number
        // hangs to the left of it.
        view.setLines({.lineStarts = {{0, 1}}, .levelIndent = 23.8, .indent = 23.8, .gutter = 23.8});
        const VerseFonts fonts(kViewStyle);
        const VerseTextMeasure measure(fonts);
        const QRectF lead = view.flowGeometry().items.at(0);
        // The item's box includes the hanging number and so begins one number box before the
        // gutter, while wordRect leaves the number out.
        QCOMPARE(lead.left(), 23.8 - measure.numberBoxWidth("1"));
        QCOMPARE(view.wordRect(0)->left(), 23.8);
        const QRectF shepherd = *view.wordRect(8);
        QCOMPARE(view.itemAt(shepherd.center()), std::optional<int>(8));
        // No item stands that far to the right, and index 99 is past the end; both lookups answer
        // with an empty optional.
        QVERIFY(!view.itemAt(QPointF(590, 10)));
        QVERIFY(!view.wordRect(99));

        view.setLayoutDirection(Qt::RightToLeft);
        const QRectF mirrored = *view.wordRect(8);
        // Mirroring in a view 600 wide maps x to 600 - x, so the old left edge becomes the new
        // right edge.
        QCOMPARE(mirrored.right(), 600 - shepherd.left());
    }

    void tapsOnTheNumberAndTheNumeral()
    {
        VerseFlowView view(kViewStyle);
        view.resize(600, 120);
        view.setItems(verseItems(kVerse, 4));
        QSignalSpy numbers(&view, &VerseFlowView::verseNumberTapped);
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(4, 10));
        QCOMPARE(numbers.size(), 1);
        QCOMPARE(numbers.first().first().toInt(), 4);
        // A click on a word in the verse must leave the count of number taps at 1.
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.wordRect(2)->center().toPoint());
        QCOMPARE(numbers.size(), 1);

        view.setDropCap(VerseDropCap{.chapter = 3});
        QSignalSpy numeral(&view, &VerseFlowView::numeralTapped);
        // The geometry is read after the drop cap is set, because the numeral's box is optional
        // and is dereferenced here.
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.flowGeometry().numeral->center().toPoint());
        QCOMPARE(numeral.size(), 1);
    }

    void numeralHighlightFadesUnlessMotionIsOff()
    {
        VerseFlowView view(kViewStyle);
        view.setDropCap(VerseDropCap{.chapter = 3});
        MotionPreference::instance().setAnimationsDisabled(true);
        view.setNumeralHighlight(QColor(Qt::red));
        QCOMPARE(view.numeralFill(), QColor(Qt::red));
        // With motion on again, clearing the highlight fades from the red: some alpha is left
        // right after the call, and it reaches 0 later.
        MotionPreference::instance().setAnimationsDisabled(false);
        view.setNumeralHighlight(std::nullopt);
        QVERIFY(view.numeralFill().alpha() > 0);
        QTRY_COMPARE(view.numeralFill().alpha(), 0);
    }

    void soundingNumbersFade()
    {
        VerseFlowView view(kViewStyle);
        view.setItems(verseItems(kVerse, 4));
        QCOMPARE(view.soundingLevel(4), 0.0);
        QList<VerseFlowItem> sounding = view.items();
        sounding[0].sounding = true;
        const int passes = view.layoutPasses();
        view.setItems(sounding);
        // Still below 1 straight after the change, since the level climbs over time. The passes
        // compared below show that this moves no text.
        QVERIFY(view.soundingLevel(4) < 1.0);
        QTRY_COMPARE(view.soundingLevel(4), 1.0);
        QCOMPARE(view.layoutPasses(), passes);
        MotionPreference::instance().setAnimationsDisabled(true);
        sounding[0].sounding = false;
        view.setItems(sounding);
        QCOMPARE(view.soundingLevel(4), 0.0);
        // The setting outlives this test, so it is put back for the ones that follow.
        MotionPreference::instance().setAnimationsDisabled(false);
    }

    void dropCapFlowsThroughTheView()
    {
        AnimationController clock(std::chrono::milliseconds(100), nullptr);
        VerseFlowView *view =
            buildChapterDropCapFlow(1, verseItems("The LORD is my shepherd"), kViewStyle, {}, 64, 10, std::nullopt, &clock);
        view->resize(400, 100);
        const VerseFlowGeometry &geometry = view->flowGeometry();
        // The text begins at the given column of 64, and the numeral ends 12 pixels before it.
        QCOMPARE(geometry.items.at(0).left(), 64.0);
        QCOMPARE(geometry.numeral->right(), 64.0 - 12);
        // Two lines high: 17 * 1.62 * 2 = 55.08, rounded up to 56.
        QCOMPARE(view->heightForWidth(400), int(std::ceil(17 * 1.62 * 2)));
        // The view was given no parent, so the test deletes it itself, while the clock it uses is
        // still alive.
        delete view;
    }
};

LECTORIO_TEST(VerseFlowViewTest)
#include "verse_flow_view_test.moc"
