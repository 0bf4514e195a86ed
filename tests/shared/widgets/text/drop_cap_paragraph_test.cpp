// A drop cap flows its paragraph as the reader's chapter numeral does: the
// first line's next letter starts the cap's gap after the cap's ink, the
// second line too stands beside the cap, the third starts at the edge, and
// nothing pushes the first line down; measured on the painted picture, in
// the letters' reading font and in the creeds' serif.

#include "shared/widgets/text/drop_cap_paragraph.h"
#include "shared/widgets/text/kit_text.h"
#include "support/drop_cap_ink.h"
#include "support/test_registry.h"
#include "theme/confession_serif.h"
#include "theme/reading_font_style.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QColor kGold(0xE7, 0xB8, 0x4B);
const QString kPaul = QStringLiteral(
    "Paul, a prisoner of Jesus Christ, and Timothy our brother, unto Philemon our dearly beloved, and fellowlabourer, "
    "and to our beloved Apphia, and Archippus our fellowsoldier, and to the church in thy house.");
const QString kCreed = QStringLiteral(
    "I believe in God the Father Almighty, Maker of heaven and earth: And in Jesus Christ his only Son our Lord, who "
    "was conceived by the Holy Ghost, born of the Virgin Mary, suffered under Pontius Pilate.");

// The first row holding text ink, or -1.
int firstInkedRow(const QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (isTextInk(picture.pixelColor(x, y)))
                return y;
    return -1;
}

DropCapStyle letterStyle(double size)
{
    return {.text = applyReadingFont(QStringLiteral("Cardo"), kitFont(size)),
            .lineHeight = 1.55,
            .textColour = [] { return QColor(Qt::black); },
            .cap = applyReadingFont(QStringLiteral("Cardo"), kitFont(size * 3.3), 600),
            .capColour = kGold,
            .gap = 6};
}

DropCapStyle creedStyle(double size)
{
    const KitTextStyle text = confessionSerif(size, {.fontWeight = 500, .height = 1.5});
    QFont cap = text.font;
    cap.setPixelSize(qRound(fontPixelSize(text.font) * 3.4));
    cap.setWeight(QFont::DemiBold);
    return {.text = text.font, .lineHeight = 1.5, .textColour = [] { return QColor(Qt::black); }, .cap = cap,
            .capColour = kGold, .gap = 6};
}

} // namespace

Q_DECLARE_METATYPE(DropCapStyle)

class DropCapParagraphTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void flowsBesideTheCapAndBelowIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<DropCapStyle>("style");
        QTest::newRow("letter, 17") << kPaul << letterStyle(17);
        QTest::newRow("letter, 22") << kPaul << letterStyle(22);
        QTest::newRow("creed, 17") << kCreed << creedStyle(17);
    }

    void flowsBesideTheCapAndBelowIt()
    {
        QFETCH(QString, text);
        QFETCH(DropCapStyle, style);
        DropCapParagraph paragraph(text, style);
        QPalette white = paragraph.palette();
        white.setColor(QPalette::Window, Qt::white);
        paragraph.setPalette(white);
        paragraph.setAutoFillBackground(true);
        paragraph.resize(380, paragraph.heightForWidth(380));
        const QImage picture = paragraph.grab().toImage();
        const double pitch = linePitch(paragraph);

        int capLeft = -1;
        for (int x = 0; x < picture.width() && capLeft < 0; ++x)
            for (int y = 0; y < picture.height(); ++y)
                if (isCapGold(picture.pixelColor(x, y))) {
                    capLeft = x;
                    break;
                }
        QVERIFY(capLeft >= 0 && capLeft <= 1);
        for (int index : {0, 1}) {
            // The letter after the cap (or the line's first) starts the gap after the cap's ink.
            const double gap = gapAfterCap(picture, pitch, index);
            QVERIFY2(gap >= style.gap - 1 && gap <= style.gap + 1.5,
                     qPrintable(QStringLiteral("line %1 starts %2 px after the cap").arg(index + 1).arg(gap)));
        }
        QVERIFY2(lineInkLeft(picture, pitch, 2) <= 2, "the third line starts at the edge");
        QCOMPARE(paragraph.linesBesideCap(), 2);
        // Nothing above the first line: its ink starts within its own line.
        const int firstInk = firstInkedRow(picture);
        QVERIFY2(firstInk >= 0 && firstInk < pitch / 2, qPrintable(QString::number(firstInk)));
    }

    void selectsAndCopiesTheWholeText()
    {
        DropCapParagraph paragraph(kCreed, creedStyle(17));
        paragraph.resize(380, paragraph.heightForWidth(380));
        paragraph.selectAll();
        QCOMPARE(paragraph.selectedText(), kCreed);
        QTest::keyClick(&paragraph, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), kCreed);
        // A drag over the first line selects from the cap on.
        QTest::mousePress(&paragraph, Qt::LeftButton, {}, QPoint(2, 10));
        QMouseEvent move(QEvent::MouseMove, QPointF(370, 10), paragraph.mapToGlobal(QPointF(370, 10)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&paragraph, &move);
        QTest::mouseRelease(&paragraph, Qt::LeftButton, {}, QPoint(370, 10));
        QVERIFY2(paragraph.selectedText().startsWith(QStringLiteral("I believe in")), qPrintable(paragraph.selectedText()));
    }
};

LECTORIO_TEST(DropCapParagraphTest)
#include "drop_cap_paragraph_test.moc"
