/*
 * Checks how a change between two versions of verse flow data is graded: nothing to do, a repaint,
 * or a new layout. Changes that affect widths or line breaks need a layout, while colours, washes
 * and selection need only a repaint. The rows of the item test pair a before and an after value,
 * and each pair is compared both alone and inside a list. Further tests cover outline shapes, line
 * plans and single properties.
 */
#include "features/reader_core/application/verse_flow_updates.h"
#include "utils/animation_controller.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

// The test columns hold these types, and QFETCH needs them known to Qt's meta-type system. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(VerseFlowUpdate)
Q_DECLARE_METATYPE(VerseFlowItem)

namespace {

VerseMarkSpanInfo span(const QString &id, VerseMarkSpanKind kind, VerseRgba color = 0xFF4A90E2)
{
    return {.id = id, .color = color, .kind = kind};
}

VerseFlowItem token(const QString &text) { return {.text = text, .isWord = true}; }

} // namespace

class VerseFlowUpdatesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itemChanges_data()
    {
        QTest::addColumn<VerseFlowItem>("before");
        QTest::addColumn<VerseFlowItem>("after");
        QTest::addColumn<VerseFlowUpdate>("update");

        // Most variants start as copies of this token with one property changed, so a row's result
        // can be traced to that property.
        VerseFlowItem plain = token("word");
        VerseFlowItem washed = plain;
        washed.markSpans = QList<VerseMarkSpanInfo>{span("a", VerseMarkSpanKind::wash)};
        VerseFlowItem rewashed = plain;
        rewashed.markSpans = QList<VerseMarkSpanInfo>{span("a", VerseMarkSpanKind::wash, 0xFFFF0000)};
        VerseFlowItem boxed = plain;
        boxed.markSpans = QList<VerseMarkSpanInfo>{span("b", VerseMarkSpanKind::box)};
        VerseFlowItem boxedSelected = boxed;
        // The copied list is shared until written to; this non-const access detaches it, so boxed
        // keeps its unselected span.
        boxedSelected.markSpans->first().selected = true;
        VerseFlowItem selected = plain;
        selected.selectionColor = 0x594A90E2;
        VerseFlowItem glued = plain;
        glued.glued = true;
        VerseFlowItem coloured = plain;
        coloured.textColor = 0xFFFF0000;
        VerseFlowItem quoted = plain;
        quoted.quotation = true;
        VerseFlowItem other = token("other");
        VerseFlowItem markedSpace{.text = " ", .collapsible = true};
        VerseFlowItem markedSpaceFlagged = markedSpace;
        markedSpaceFlagged.markWhitespace = true;
        AnimationController clock(std::chrono::milliseconds(100), nullptr);
        VerseFlowItem flashing = plain;
        flashing.landingFlash = VerseLandingFlash{.color = 0x47FF0000, .opacity = &clock};

        QTest::newRow("same") << plain << plain << VerseFlowUpdate::none;
        QTest::newRow("highlight colour") << washed << rewashed << VerseFlowUpdate::repaint;
        // A wash is painted behind the token and takes no room, so it may come and go without
        // moving text.
        QTest::newRow("a wash appears") << plain << washed << VerseFlowUpdate::repaint;
        // An outline pads its token, so entering or leaving one shifts the tokens around it.
        QTest::newRow("token enters a box") << plain << boxed << VerseFlowUpdate::relayout;
        QTest::newRow("box becomes a wash") << boxed << washed << VerseFlowUpdate::relayout;
        // The box and its padding stay the same, and selection changes only how it is drawn.
        QTest::newRow("selected mark") << boxed << boxedSelected << VerseFlowUpdate::repaint;
        QTest::newRow("selection band") << plain << selected << VerseFlowUpdate::repaint;
        // Glue decides where a line may break, so it counts as a layout change even though the
        // token itself looks the same.
        QTest::newRow("glue") << plain << glued << VerseFlowUpdate::relayout;
        QTest::newRow("mark colour on the text") << plain << coloured << VerseFlowUpdate::repaint;
        QTest::newRow("quotation weight") << plain << quoted << VerseFlowUpdate::relayout;
        QTest::newRow("other text") << plain << other << VerseFlowUpdate::relayout;
        // The flag alone calls for a layout, although neither version carries a mark span.
        QTest::newRow("marked whitespace flag") << markedSpace << markedSpaceFlagged << VerseFlowUpdate::relayout;
        QTest::newRow("landing flash") << plain << flashing << VerseFlowUpdate::repaint;
    }

    void itemChanges()
    {
        QFETCH(VerseFlowItem, before);
        QFETCH(VerseFlowItem, after);
        QFETCH(VerseFlowUpdate, update);
        QCOMPARE(itemUpdate(before, after), update);
        // The first tokens are equal and add nothing, so the list's result has to match that of
        // the one changed pair.
        QCOMPARE(itemsUpdate({token("a"), before}, {token("a"), after}), update);
    }

    void listsOfOtherLengthRelayout()
    {
        // The shared first token is unchanged; the difference in length alone has to force a
        // layout.
        QCOMPARE(itemsUpdate({token("a")}, {token("a"), token("b")}), VerseFlowUpdate::relayout);
    }

    void borderShapesNameOutlinesInOrder()
    {
        const QList<VerseMarkSpanInfo> spans{span("c", VerseMarkSpanKind::circle), span("w", VerseMarkSpanKind::wash),
                                             span("b", VerseMarkSpanKind::box)};
        // The wash between the two outlines is dropped because it has no border, and the others
        // keep their order. Without spans the list is empty.
        const QList<QPair<QString, VerseMarkSpanKind>> expected{{"c", VerseMarkSpanKind::circle},
                                                                {"b", VerseMarkSpanKind::box}};
        QCOMPARE(borderShapes(spans), expected);
        QVERIFY(borderShapes(std::nullopt).isEmpty());
    }

    void planAndProperties()
    {
        const VerseLineStarts plan{.lineStarts = {{0, 0}, {5, 1}}, .levelIndent = 23.8, .indent = 23.8};
        // Built separately with equal values, so the first check shows that plans are compared by
        // content.
        const VerseLineStarts copy{.lineStarts = {{0, 0}, {5, 1}}, .levelIndent = 23.8, .indent = 23.8};
        QCOMPARE(linePlanUpdate(plan, copy), VerseFlowUpdate::none);
        VerseLineStarts moved = copy;
        // Inserting at an existing key overwrites it: item 5 still starts a line, now at level 2
        // instead of 1, and the level alone is enough for a layout.
        moved.lineStarts.insert(5, 2);
        QCOMPARE(linePlanUpdate(plan, moved), VerseFlowUpdate::relayout);
        VerseLineStarts gutter = copy;
        gutter.gutter = 1;
        QCOMPARE(linePlanUpdate(plan, gutter), VerseFlowUpdate::relayout);
        QCOMPARE(lengthUpdate(3, 3), VerseFlowUpdate::none);
        QCOMPARE(lengthUpdate(3, 4), VerseFlowUpdate::relayout);
        QCOMPARE(gapUpdate(40), VerseFlowUpdate::none);
        AnimationController clock(std::chrono::milliseconds(100), nullptr);
        // Gaining a clock needs a repaint. The same clock on both sides gives none, though its
        // value may move between frames.
        QCOMPARE(markAnimationUpdate(nullptr, &clock), VerseFlowUpdate::repaint);
        QCOMPARE(markAnimationUpdate(&clock, &clock), VerseFlowUpdate::none);
    }
};

LECTORIO_TEST(VerseFlowUpdatesTest)
#include "verse_flow_updates_test.moc"
