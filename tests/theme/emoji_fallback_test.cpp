// What a user writes shows emoji as their pictures: in the field they type
// into, in kit text and in the reading fonts a note is set in (the bundled
// ones name the emoji font as their last fallback), an emoji comes out in
// colour, not as an empty box.

#include "config/app_paths.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"
#include "theme/emoji_fallback.h"
#include "theme/reading_font_style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

using namespace lectorio;

namespace {

// 🙏, the folded hands of a prayer note.
const QString kPrayer = QString::fromUcs4(U"\U0001F64F");

// How many pixels of the text, drawn black on white, come out in colour.
int colouredPixels(const QFont &font, const QString &text)
{
    QImage picture(160, 80, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(picture.rect(), Qt::AlignCenter, text);
    }
    int coloured = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.hsvSaturation() > 80 && pixel.value() > 80)
                ++coloured;
        }
    return coloured;
}

QFont sized(QFont font)
{
    font.setPixelSize(32);
    return font;
}

} // namespace

class EmojiFallbackTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void writtenEmojiShowInColour_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<bool>("namesTheEmojiFont");
        QLineEdit field;
        QTest::newRow("a field typed into") << sized(field.font()) << false;
        QTest::newRow("kit text") << sized(kitFont(16)) << false;
        for (const char *family : {"Cardo", "Lora"})
            QTest::newRow(family) << sized(applyReadingFont(QString::fromLatin1(family), kitFont(16), 400)) << true;
        QTest::newRow("the system's reading font") << sized(applyReadingFont(QStringLiteral("system"), kitFont(16), 400))
                                                   << false;
    }

    void writtenEmojiShowInColour()
    {
        QFETCH(QFont, font);
        QFETCH(bool, namesTheEmojiFont);
        if (namesTheEmojiFont) {
            QVERIFY2(font.families().endsWith(kEmojiFamily), qPrintable(font.families().join(QStringLiteral(", "))));
            // The text's own family still sets its letters and spaces.
            QFont own = font;
            own.setFamilies(font.families().mid(0, font.families().size() - 1));
            QCOMPARE(QFontMetricsF(font).horizontalAdvance(QStringLiteral("Study dashboard")),
                     QFontMetricsF(own).horizontalAdvance(QStringLiteral("Study dashboard")));
        }
        QVERIFY2(colouredPixels(font, kPrayer) > 100, qPrintable(font.families().join(QStringLiteral(", "))));
        // Plain letters stay in the text's own colour.
        QCOMPARE(colouredPixels(font, QStringLiteral("Amen")), 0);
    }

    // A family stands for itself only while the fonts hold it: added, it is named; removed, the
    // family it falls back on is named instead, or its letters would come from the emoji font.
    void aFamilyIsNamedWhileItIsInstalled()
    {
        const QString family = QStringLiteral("Bitter");
        QVERIFY2(!QFontDatabase::hasFamily(family), "the system has Bitter installed");
        const QString fallback = QFontInfo(QFont(family)).family();
        QVERIFY(fallback != family);
        const int added = QFontDatabase::addApplicationFont(assetPath(QStringLiteral("fonts/bitter/Bitter-400.ttf")));
        QVERIFY(added >= 0);
        QCOMPARE(withEmojiFallback(QFont(family)).families(), (QStringList{family, kEmojiFamily}));
        QVERIFY(QFontDatabase::removeApplicationFont(added));
        QCOMPARE(withEmojiFallback(QFont(family)).families(), (QStringList{fallback, kEmojiFamily}));
    }
};

LECTORIO_TEST(EmojiFallbackTest)
#include "emoji_fallback_test.moc"
