// Kit text shaped once and drawn again: a shaped line draws exactly what
// QPainter::drawText draws in its box, and a shaped kit text paints exactly
// the lines drawText would, before and after its width or font changes; a
// text measured and cut reads what the font's metrics give.

#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTest>

using namespace lectorio;

namespace {

// Also serves as the picture of nothing drawn: tests compare against it so that two equally empty
// images can't pass as a match.
QImage blankTextCanvas()
{
    QImage image(360, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Both sides of a comparison go through here, so transform, font and pen are the same and only the
// drawing call differs. The pen colour must match the one the kit text test passes to
// ShapedKitText::paint, or its images would differ by colour alone.
QImage drawnWith(const QTransform &transform, const QFont &font, const std::function<void(QPainter &)> &draw)
{
    QImage image = blankTextCanvas();
    QPainter painter(&image);
    painter.setTransform(transform);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 60));
    draw(painter);
    return image;
}

// The kit text's lines as drawText draws them, one box of a line step each.
QImage kitTextByDrawText(const QString &text, const KitTextStyle &style, const QRectF &box)
{
    return drawnWith(QTransform(), style.font, [&](QPainter &painter) {
        // The breaks come from KitText itself, so this picture checks where and how lines are
        // drawn, not where the text is broken.
        const QStringList lines = KitText::linesFor(text, style, box.width());
        const double step = KitText::lineStep(style);
        // The block of lines is placed as a whole. In a box with top 6 and height 100, three lines
        // of step 20 start at 6 + (100 - 60) / 2 = 26 when centred, at 6 + 40 = 46 when set to the
        // bottom, and at 6 otherwise.
        double y = box.top();
        if (style.alignment & Qt::AlignVCenter)
            y += (box.height() - step * double(lines.size())) / 2.0;
        else if (style.alignment & Qt::AlignBottom)
            y += box.height() - step * double(lines.size());
        for (const QString &line : lines) {
            // Only the horizontal part of the style's alignment is used here; the vertical part
            // was spent on y, and each line is centred within its own step.
            painter.drawText(QRectF(box.left(), y, box.width(), step),
                             int(style.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine, line);
            y += step;
        }
    });
}

} // namespace

// Images are compared pixel for pixel with no tolerance, so a line shifted by a fraction of a
// pixel fails as soon as its antialiasing changes.
class KitTextLineTest : public QObject {
    Q_OBJECT

private slots:
    // The rows vary alignment, letter spacing, fallback glyphs, overflow and control characters.
    // The flags travel as a plain int, the type QPainter::drawText takes.
    void shapedLineDrawsAsDrawText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QFont>("font");
        QTest::newRow("left, single line") << QStringLiteral("Of Grace and Peace, letter 7")
                                           << int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine) << kitFont(15, 700);
        QTest::newRow("centred pill") << QStringLiteral("Prayer") << int(Qt::AlignCenter) << kitFont(11.5, 600);
        QTest::newRow("right, bottom") << QStringLiteral("Author 12  ·  1520")
                                       << int(Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine) << kitFont(13, 500);
        QTest::newRow("letter spacing") << QStringLiteral("APOSTOLIC") << int(Qt::AlignLeft | Qt::AlignVCenter)
                                        << kitFont(11, 800, 0.8);
        QTest::newRow("fallback glyphs and ellipsis") << QStringLiteral("Ünïcødé ✉ …")
                                                      << int(Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine)
                                                      << kitFont(13);
        QTest::newRow("wider than its box, cut") << QStringLiteral("A line of text far too long for the box it is drawn in")
                                                 << int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine) << kitFont(18, 700);
        QTest::newRow("tab and break on one line") << QStringLiteral("first\tsecond\nthird")
                                                   << int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine) << kitFont(13);
        QTest::newRow("break across lines, left to drawText") << QStringLiteral("first\nsecond") << int(Qt::AlignCenter)
                                                              << kitFont(13);
        // The underline is set on a copy of the kit font, as kitFont takes no argument for it
        // here.
        QFont underlined = kitFont(13);
        underlined.setUnderline(true);
        QTest::newRow("underlined, left to drawText") << QStringLiteral("Open the Library")
                                                      << int(Qt::AlignLeft | Qt::AlignVCenter) << underlined;
    }
    void shapedLineDrawsAsDrawText()
    {
        QFETCH(QString, text);
        QFETCH(int, flags);
        QFETCH(QFont, font);
        // Built once outside the loop, so whatever it keeps from one paint is there for the next.
        // The identity transform comes first and last to show that the paints between leave no
        // trace.
        const KitTextLine line(text);
        // The fractional position and size bring out any difference in rounding between the two
        // ways of drawing.
        const QRectF box(12.5, 20.25, 180.5, 26.5);
        // One line kept across paints at rest, lifted off the pixel grid and pressed smaller.
        for (const QTransform &transform : {QTransform(), QTransform::fromTranslate(0.5, -3.4),
                                            QTransform().translate(40, 10).scale(0.97, 0.97), QTransform()}) {
            const QImage expected = drawnWith(transform, font, [&](QPainter &p) { p.drawText(box, flags, text); });
            const QImage shaped = drawnWith(transform, font, [&](QPainter &p) { line.draw(p, box, flags); });
            QCOMPARE(shaped, expected);
            QVERIFY(expected != blankTextCanvas());
        }
    }

    void shapedLineFollowsThePaintersFont()
    {
        const KitTextLine line(QStringLiteral("Justification by faith"));
        const QRectF box(10, 10, 300, 30);
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        // The line is built without a font and must take the painter's at each draw. Going from 13
        // to 20 and back to 13 would show a shaping kept from the font before.
        for (const QFont &font : {kitFont(13), kitFont(20, 700), kitFont(13)}) {
            const QImage expected = drawnWith({}, font, [&](QPainter &p) { p.drawText(box, flags, line.text()); });
            QCOMPARE(drawnWith({}, font, [&](QPainter &p) { line.draw(p, box, flags); }), expected);
        }
    }

    void shapedKitTextPaintsTheLinesDrawTextWould_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<double>("lineHeight");
        QTest::addColumn<int>("alignment");
        const QString long_ = QStringLiteral("To the church at Smyrna, on the comfort of the gospel in a time of trial");
        QTest::newRow("title, two lines") << long_ << 2 << true << 0.0 << int(Qt::AlignLeft | Qt::AlignTop);
        QTest::newRow("one line, cut") << long_ << 0 << false << 0.0 << int(Qt::AlignLeft | Qt::AlignTop);
        QTest::newRow("centred, taller lines") << long_ << 0 << true << 1.5 << int(Qt::AlignHCenter | Qt::AlignVCenter);
        QTest::newRow("right, bottom") << QStringLiteral("Grace") << 1 << true << 1.3 << int(Qt::AlignRight | Qt::AlignBottom);
    }
    void shapedKitTextPaintsTheLinesDrawTextWould()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLines);
        QFETCH(bool, wrap);
        QFETCH(double, lineHeight);
        QFETCH(int, alignment);
        const KitTextStyle style{.font = kitFont(15, 700), .maxLines = maxLines, .wrap = wrap, .lineHeight = lineHeight,
                                 .alignment = Qt::Alignment(alignment)};
        // One object serves all three widths, so lines laid out for 320 must be dropped at 170 and
        // be right again at 320.
        const ShapedKitText shaped(text, style);
        // Wide, narrower (laid out again), wide again.
        for (const double width : {320.0, 170.0, 320.0}) {
            // The box ends at 334 across and 106 down at its widest, inside the 360 by 120 canvas,
            // so its far edges are part of the comparison.
            const QRectF box(14, 6, width, 100);
            const QImage expected = kitTextByDrawText(text, style, box);
            const QImage painted = drawnWith({}, style.font, [&](QPainter &p) { shaped.paint(p, box, QColor(30, 30, 60)); });
            QCOMPARE(painted, expected);
            QVERIFY(expected != blankTextCanvas());
        }
    }

    void measuringAndCuttingReadWhatFontMetricsGive_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QFont>("font");
        QTest::newRow("title") << QStringLiteral("Of Grace and Peace, letter 7") << kitFont(15, 700);
        QTest::newRow("spaces either side") << QStringLiteral("  A Letter, 12  ") << kitFont(13, 500);
        QTest::newRow("letter spacing") << QStringLiteral("ROMAN CATHOLIC") << kitFont(11, 800, 0.8);
        QTest::newRow("Greek and Hebrew") << QStringLiteral("ἀγάπη · שָׁלוֹם") << kitFont(13);
        QTest::newRow("tab and break") << QStringLiteral("first\tsecond\nthird") << kitFont(13);
        QTest::newRow("one letter") << QStringLiteral("W") << kitFont(13);
        // With no text the advance is 0, so the widths tried below fall at, just above and below
        // zero.
        QTest::newRow("empty") << QString() << kitFont(13);
    }
    void measuringAndCuttingReadWhatFontMetricsGive()
    {
        QFETCH(QString, text);
        QFETCH(QFont, font);
        const QFontMetricsF metrics(font);
        const double advance = metrics.horizontalAdvance(text);
        QCOMPARE(kitTextAdvance(text, font), advance);
        // The widths sit closely around the point where cutting starts. For an advance of 100 they
        // are 100.01, 100, 99.99, 50, 0 and -4, so an exact fit, a near miss and a box with no
        // room are each held to Qt's own answer.
        for (const double width : {advance + 0.01, advance, advance - 0.01, advance / 2, 0.0, -4.0})
            QCOMPARE(kitElidedText(text, font, width), metrics.elidedText(text, Qt::ElideRight, width));
    }

    // Measured first, the line drawn reads the same shaping: on a device at the
    // screen's resolution and on one at another.
    void aLineMeasuredFirstDrawsAsDrawText()
    {
        const QFont font = kitFont(14, 600);
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        const QRectF box(8.5, 10, 300, 40);
        for (const int dpi : {96, 144}) {
            // The resolution is part of the text, so the second pass measures a string not seen
            // before and can't be answered from what the first pass left.
            const QString text = QStringLiteral("Measured before it is drawn, at %1 dpi").arg(dpi);
            // Measuring has to come before any drawing of this text, since the test is about a
            // line whose shaping was first asked for by a measurement.
            QVERIFY(kitTextAdvance(text, font) > 0);
            const auto drawn = [&](const std::function<void(QPainter &)> &draw) {
                QImage image = blankTextCanvas();
                // The resolution is set before the painter opens the image, so the painter works
                // with it from the start. QImage counts dots per metre: 96 / 0.0254 rounds to 3780
                // and 144 / 0.0254 to 5669.
                image.setDotsPerMeterX(qRound(dpi / 0.0254));
                image.setDotsPerMeterY(qRound(dpi / 0.0254));
                QPainter painter(&image);
                painter.setFont(font);
                painter.setPen(QColor(30, 30, 60));
                draw(painter);
                return image;
            };
            const QImage expected = drawn([&](QPainter &p) { p.drawText(box, flags, text); });
            QCOMPARE(drawn([&](QPainter &p) { KitTextLine(text).draw(p, box, flags); }), expected);
            QVERIFY(expected != blankTextCanvas());
        }
    }

    // A message written on two lines shows on two lines however wide its box.
    void aWrittenLineBreakEndsTheLine()
    {
        // At a width of 2000 these short texts have no need to wrap, so a break in the result can
        // come only from the written one.
        const KitTextStyle style{.font = kitFont(14)};
        QCOMPARE(KitText::linesFor(QStringLiteral("No references yet.\nAdd references above."), style, 2000),
                 (QStringList{QStringLiteral("No references yet."), QStringLiteral("Add references above.")}));
        // With three written lines and room for two, only the first line's text is checked.
        const KitTextStyle two{.font = kitFont(14), .maxLines = 2};
        QCOMPARE(KitText::linesFor(QStringLiteral("One\nTwo\nThree"), two, 2000).first(), QStringLiteral("One"));
    }

    void kitFontFollowsTheApplicationFont()
    {
        const QFont before = QApplication::font();
        QCOMPARE(kitFont(13, 600), kitFont(13, 600));
        QVERIFY(kitFont(13, 600) != kitFont(13, 700));
        QCOMPARE(kitFont(12, 400, 0.5).letterSpacing(), 0.5);
        QFont changed = before;
        // Flipping the italic flag guarantees a font that differs from the current one, whichever
        // way it was set.
        changed.setItalic(!before.italic());
        QApplication::setFont(changed);
        // The result is kept and the application font restored before it is verified: a failing
        // QVERIFY returns at once and would leave the changed font to later tests.
        const bool followed = kitFont(13, 600).italic() == changed.italic();
        QApplication::setFont(before);
        QVERIFY(followed);
        // Asked again after the restore, so a font kept from the changed spell would fail here.
        QCOMPARE(kitFont(13, 600).italic(), before.italic());
        // The size given to kitFont is in pixels: 13 in, 13.0 out.
        QCOMPARE(fontPixelSize(kitFont(13, 600)), 13.0);
    }
};

LECTORIO_TEST(KitTextLineTest)
#include "kit_text_line_test.moc"
