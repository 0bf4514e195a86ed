// A card painted whole by one widget: only its face answers the pointer, it
// shows the kit's card feedback, lifted past its rectangle in a parent, it
// fades in as one layer; and kit text painted onto a card looks as a KitText
// widget draws it.

#include "platform/motion_preference.h"
#include "shared/widgets/cards/card_pointer_feedback.h"
#include "shared/widgets/cards/painted_card.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QTest>

#include <cmath>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QColor kProbeFace(40, 120, 200);
const QColor kProbeGround(250, 250, 250);

void paintGround(QWidget &widget)
{
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, kProbeGround);
    widget.setPalette(palette);
}

// A flat face; alone, over a ground of its own. Counts the paints of its face.
class ProbeCard final : public PaintedCard {
public:
    ProbeCard(std::function<void()> onTap, QMargins bleed, QWidget *parent = nullptr)
        : PaintedCard(std::move(onTap), CornerRadii::all(8), bleed, parent)
    {
        if (!parent)
            paintGround(*this);
        resize(200, 100);
    }

    mutable QRectF paintedFace;
    mutable int faces = 0;

protected:
    void paintFace(QPainter &painter, const QRectF &face) const override
    {
        paintedFace = face;
        ++faces;
        painter.fillRect(face, kProbeFace);
    }
};

void clickAt(QWidget *widget, QPoint at)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

void moveTo(QWidget *widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

int channelGap(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace

class PaintedCardTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void onlyTheFaceTakesTapsAndHover()
    {
        int taps = 0;
        ProbeCard card([&taps] { ++taps; }, QMargins(0, 0, 0, 20));
        QCOMPARE(card.faceRect(), QRectF(0, 0, 200, 80));
        clickAt(&card, {100, 90}); // in the room below the face
        QCOMPARE(taps, 0);
        QVERIFY(!card.feedback().isPressed());
        clickAt(&card, {100, 40});
        QCOMPARE(taps, 1);

        moveTo(&card, {100, 90});
        QVERIFY(!card.feedback().isHovered());
        QCOMPARE(card.cursor().shape(), Qt::ArrowCursor);
        moveTo(&card, {100, 40});
        QVERIFY(card.feedback().isHovered());
        QCOMPARE(card.cursor().shape(), Qt::PointingHandCursor);
        QTRY_COMPARE(card.feedback().lift(), 3.0);
        QCOMPARE(card.feedback().shownShadows(), card.feedback().targetShadows());
        moveTo(&card, {100, 95});
        QVERIFY(!card.feedback().isHovered());
        QTRY_COMPARE(card.feedback().lift(), 0.0);
    }

    void theFaceIsPaintedLiftedWhileHovered_data()
    {
        QTest::addColumn<bool>("inAParent");
        QTest::newRow("a window, lifted into its bleed") << false;
        QTest::newRow("in a parent, lifted past its rectangle") << true;
    }
    void theFaceIsPaintedLiftedWhileHovered()
    {
        QFETCH(bool, inAParent);
        MotionPreference::instance().setAnimationsDisabled(true);
        // Either way the face rests from 10 to 90 in what is grabbed.
        QWidget host;
        host.resize(200, 100);
        paintGround(host);
        ProbeCard card([] {}, inAParent ? QMargins() : QMargins(0, 10, 0, 10), inAParent ? &host : nullptr);
        if (inAParent)
            card.setGeometry(0, 10, 200, 80);
        QWidget &shown = inAParent ? host : static_cast<QWidget &>(card);
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        hoverIn(&card);
        QVERIFY(card.feedback().isHovered());
        const QImage lifted = shown.grab().toImage();
        // Lifted by 3: the face's top edge moves from 10 to 7.
        QCOMPARE(QColor(lifted.pixel(100, 8)), kProbeFace);
        QVERIFY(channelGap(lifted.pixel(100, 88), kProbeFace) > 20);
        hoverOut(&card);
        const QImage resting = shown.grab().toImage();
        QVERIFY(channelGap(resting.pixel(100, 8), kProbeFace) > 20);
        QCOMPARE(QColor(resting.pixel(100, 88)), kProbeFace);
    }

    // An entrance fades the card as one picture: half way, the face shows
    // half its colour over the ground, with no shadow beneath it.
    void anEntranceFadesAndDropsTheWholeCard()
    {
        ProbeCard card({}, QMargins(0, 0, 0, 20));
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        card.setEntrance(0, 10);
        const int before = card.faces;
        const QImage hidden = card.grab().toImage();
        QCOMPARE(card.faces, before); // nothing painted at all
        QCOMPARE(QColor(hidden.pixel(100, 40)), kProbeGround);

        card.setEntrance(0.5, 10);
        const QImage half = card.grab().toImage();
        const QColor mid((kProbeFace.red() + kProbeGround.red()) / 2, (kProbeFace.green() + kProbeGround.green()) / 2,
                         (kProbeFace.blue() + kProbeGround.blue()) / 2);
        QVERIFY2(channelGap(half.pixel(100, 40), mid) <= 2, qPrintable(QColor(half.pixel(100, 40)).name()));
        QVERIFY(channelGap(half.pixel(100, 5), mid) > 20); // moved down by 10: no face above 10
        QVERIFY(channelGap(half.pixel(100, 12), mid) <= 2);

        card.setEntrance(1, 0);
        QCOMPARE(QColor(card.grab().toImage().pixel(100, 2)), kProbeFace);
    }

    void kitTextPaintsAsTheWidgetDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("alignment");
        QTest::newRow("one line cut") << QStringLiteral("A name far too long to be shown whole on this card") << 0 << false
                                      << int(Qt::AlignLeft | Qt::AlignTop);
        QTest::newRow("two lines and an ellipsis")
            << QStringLiteral("The one God exists eternally in three persons, Father, Son and Holy Spirit, each fully God.") << 2
            << true << int(Qt::AlignLeft | Qt::AlignTop);
        QTest::newRow("centred") << QStringLiteral("Pastoral Care") << 2 << true << int(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    void kitTextPaintsAsTheWidgetDoes()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLines);
        QFETCH(bool, wrap);
        QFETCH(int, alignment);
        const KitTextStyle style{.font = kitFont(13), .colour = &AppColors::textMuted, .maxLines = maxLines, .wrap = wrap,
                                 .lineHeight = 1.3, .alignment = Qt::Alignment(alignment)};
        const QSize size(150, 60);
        KitText widget(text, style);
        widget.resize(size);
        QImage expected(size, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        widget.render(&expected, QPoint(), QRegion(), QWidget::RenderFlags()); // the text alone, no window ground

        QImage painted(size + QSize(30, 20), QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::white);
        double height = 0;
        {
            QPainter painter(&painted);
            height = KitText::paint(painter, text, style, QRectF(QPointF(30, 20), QSizeF(size)));
        }
        QCOMPARE(painted.copy(QRect(QPoint(30, 20), size)), expected);
        // What a card stacks its next text under: the lines' height, as a widget of the text asks for.
        QCOMPARE(int(std::ceil(height)), KitText::heightFor(text, style, size.width()));
        QVERIFY(expected != [&] {
            QImage blank(size, QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::white);
            return blank;
        }());
    }
};

LECTORIO_TEST(PaintedCardTest)
#include "painted_card_test.moc"
