/*
 * Checks the colour arithmetic behind the theme, then the theme built from it. Fixed colours go
 * through the contrast functions and are compared with worked results; after that a theme is built
 * from several palettes, and the palette is switched under an open window. The shared state is the
 * palette applied to AppColors: the functions that choose a colour, and AppTheme::build, take no
 * palette argument and read that one. A test that needs another palette therefore applies it
 * before calling them, and the cleanup slots put the dark one back.
 */
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "theme/app_theme_contrast.h"
#include "theme/bible_theme_palette.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;

Q_DECLARE_METATYPE(std::optional<QColor>)

namespace {

// Keeps the alpha byte of the value, which the QColor constructor taking a QRgb would drop; the
// row on ignored alpha needs a colour that really is transparent.
QColor rgb(QRgb value) { return QColor::fromRgba(value); }

const BibleThemePalette &palette(const char *id) { return BibleThemePalette::byId(QString::fromLatin1(id)); }

// A palette whose text and background are both mid-greys, so that neither
// reaches 4.5 on a white or black background.
BibleThemePalette greyPalette()
{
    // A copy, because byId hands out a const palette. On white the two greys reach about 3.95 and
    // 3.19, so legibleOn has to look beyond the palette there.
    BibleThemePalette grey = palette("dark");
    grey.id = QStringLiteral("grey");
    grey.text = rgb(0xFF808080);
    grey.background = rgb(0xFF909090);
    return grey;
}

// Paints the scheme's background, as the custom-painted views do.
class SchemeSwatch final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::background()); }
};

} // namespace

class AppThemeContrastTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { AppColors::applyPalette(palette("dark")); }
    void cleanup() { AppColors::applyPalette(palette("dark")); }

    void contrastRatio_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        // The ratio is (lighter + 0.05) / (darker + 0.05) over relative luminances: 1.05 / 0.05 =
        // 21 for black and white, and 1.05 / 0.266 = 3.95 for white on mid-grey, whose luminance
        // is about 0.216.
        QTest::newRow("black on white") << rgb(0xFF000000) << rgb(0xFFFFFFFF) << 21.0;
        QTest::newRow("white on black") << rgb(0xFFFFFFFF) << rgb(0xFF000000) << 21.0;
        QTest::newRow("itself") << rgb(0xFF00D4AA) << rgb(0xFF00D4AA) << 1.0;
        QTest::newRow("white on mid-grey") << rgb(0xFFFFFFFF) << rgb(0xFF808080) << 3.949;
        QTest::newRow("dark background on mid-grey") << rgb(0xFF0D1B2A) << rgb(0xFF808080) << 4.40;
        QTest::newRow("alpha is ignored") << rgb(0x00000000) << rgb(0x80FFFFFF) << 21.0;
    }
    void contrastRatio()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        // The namespace is spelled out because this slot has the same name as the function and
        // would hide it inside the class.
        QVERIFY2(qAbs(lectorio::contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(lectorio::contrastRatio(a, b))));
        QCOMPARE(lectorio::contrastRatio(a, b), lectorio::contrastRatio(b, a));
    }

    void luminanceIsBetweenBlackAndWhite()
    {
        QCOMPARE(relativeLuminance(rgb(0xFF000000)), 0.0);
        QCOMPARE(relativeLuminance(rgb(0xFFFFFFFF)), 1.0);
        QVERIFY(qAbs(relativeLuminance(rgb(0xFF808080)) - 0.216) < 0.001);
    }

    void legibleOn_data()
    {
        QTest::addColumn<bool>("grey");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("dark: text on its background") << false << rgb(0xFF0D1B2A) << rgb(0xFFFFFFFF);
        QTest::newRow("dark: background colour on white") << false << rgb(0xFFFFFFFF) << rgb(0xFF0D1B2A);
        // White reaches 3.95 on this grey and the dark background colour 4.40, both under 4.5, so
        // neither palette colour is taken and a near-white stands in.
        QTest::newRow("dark: mid-grey gets near-white") << false << rgb(0xFF808080) << rgb(0xFFF8F6F3);
        QTest::newRow("grey: white gets near-black") << true << rgb(0xFFFFFFFF) << rgb(0xFF11100F);
        QTest::newRow("grey: dark grey gets near-white") << true << rgb(0xFF606060) << rgb(0xFFF8F6F3);
    }
    void legibleOn()
    {
        QFETCH(bool, grey);
        QFETCH(QColor, background);
        QFETCH(QColor, expected);
        if (grey)
            AppColors::applyPalette(greyPalette());
        QCOMPARE(lectorio::legibleOn(background), expected);
    }

    void accentOn_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("minRatio");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("primary on its background") << rgb(0xFF0D1B2A) << 3.0 << rgb(0xFF00D4AA);
        // The primary colour has a luminance of about 0.50: 1.05 / 0.55 gives 1.9 on white, short
        // of 3, so the result is the colour legibleOn gives there. On the dark background it
        // reaches about 9.1, enough for 3 but not for the 21 in the next row.
        QTest::newRow("primary too faint on white") << rgb(0xFFFFFFFF) << 3.0 << rgb(0xFF0D1B2A);
        QTest::newRow("a stricter ratio falls back") << rgb(0xFF0D1B2A) << 21.0 << rgb(0xFFFFFFFF);
    }
    void accentOn()
    {
        QFETCH(QColor, background);
        QFETCH(double, minRatio);
        QFETCH(QColor, expected);
        QCOMPARE(lectorio::accentOn(background, minRatio), expected);
    }

    void controlToneOn_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<std::optional<QColor>>("fill");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("muted without a fill") << rgb(0xFF0D1B2A) << std::optional<QColor>() << rgb(0xFF5C7A94);
        // Muted manages about 1.8 on this ground and secondary about 3.1, so the choice moves on
        // to secondary.
        QTest::newRow("muted too faint: secondary") << rgb(0xFF3D5366) << std::optional<QColor>() << rgb(0xFF8BA4BC);
        // The tone must stand out from the fill as well as from the background. Muted equals the
        // fill, a ratio of 1, and secondary reaches about 1.7 against it, which leaves the legible
        // text colour.
        QTest::newRow("the fill rules both out") << rgb(0xFF0D1B2A) << std::optional<QColor>(rgb(0xFF5C7A94))
                                                 << rgb(0xFFFFFFFF);
    }
    void controlToneOn()
    {
        QFETCH(QColor, background);
        QFETCH(std::optional<QColor>, fill);
        QFETCH(QColor, expected);
        QCOMPARE(lectorio::controlToneOn(background, fill), expected);
    }

    void readableHueOnKeepsAReadableColour()
    {
        QCOMPARE(readableHueOn(rgb(0xFFFFE66D), rgb(0xFF0D1B2A)), rgb(0xFFFFE66D));
    }

    void readableHueOnShiftsLightnessOnly_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("lighter");
        QTest::newRow("blue on dark lightens") << rgb(0xFF1D4ED8) << rgb(0xFF0D1B2A) << true;
        QTest::newRow("yellow on light darkens") << rgb(0xFFD9A800) << rgb(0xFFFDFDFD) << false;
    }
    void readableHueOnShiftsLightnessOnly()
    {
        QFETCH(QColor, colour);
        QFETCH(QColor, background);
        QFETCH(bool, lighter);
        // The strict call uses the default ratio, which is held to 4.5 below. The blue starts at
        // about 2.6 and the yellow at about 2.2, so both calls have to move the lightness.
        const QColor strict = readableHueOn(colour, background);
        const QColor loose = readableHueOn(colour, background, 3.0);
        QVERIFY(lectorio::contrastRatio(strict, background) >= 4.5);
        QVERIFY(lectorio::contrastRatio(loose, background) >= 3.0);
        QCOMPARE(strict.toHsl().hslHue(), colour.toHsl().hslHue());
        const double step = strict.lightnessF() - colour.lightnessF();
        QVERIFY(lighter ? step > 0 : step < 0);
        // A looser ratio stops no later than the strict one.
        QVERIFY(qAbs(loose.lightnessF() - colour.lightnessF()) <= qAbs(step) + 1e-6);
    }

    void readableHueOnFallsBackWhenNoStepIsEnough()
    {
        // No two colours exceed 21, so a demand for 21.5 cannot be met at any lightness and the
        // result is the one legibleOn gives.
        QCOMPARE(readableHueOn(rgb(0xFF1D4ED8), rgb(0xFF0D1B2A), 21.5), lectorio::legibleOn(rgb(0xFF0D1B2A)));
    }
};

class AppThemeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { applyReaderPalette(palette("dark")); }

    // Ids match by exact case, and an unknown or empty id gives the dark palette instead of
    // failing.
    void paletteIdsAreExact()
    {
        QCOMPARE(palette("Light").id, QStringLiteral("dark"));
        QCOMPARE(palette("light").id, QStringLiteral("light"));
        QCOMPARE(BibleThemePalette::byId(QString()).id, QStringLiteral("dark"));
    }

    void rolesComeFromTheScheme_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("dark") << QStringLiteral("dark");
        QTest::newRow("light") << QStringLiteral("light");
        QTest::newRow("cathedral (gradient)") << QStringLiteral("cathedral");
        QTest::newRow("hc-light") << QStringLiteral("hc-light");
    }
    void rolesComeFromTheScheme()
    {
        QFETCH(QString, id);
        const BibleThemePalette &chosen = BibleThemePalette::byId(id);
        // The palette has to be applied first: build takes no argument and uses the colours in
        // force at the time of the call.
        AppColors::applyPalette(chosen);
        const AppTheme theme = AppTheme::build();
        QCOMPARE(theme.palette.color(QPalette::Window), chosen.background);
        QCOMPARE(theme.palette.color(QPalette::WindowText), chosen.text);
        QCOMPARE(theme.palette.color(QPalette::Base), chosen.surface);
        QCOMPARE(theme.palette.color(QPalette::Highlight), chosen.primary);
        QCOMPARE(theme.palette.color(QPalette::HighlightedText), lectorio::legibleOn(chosen.primary));
        QCOMPARE(theme.palette.color(QPalette::PlaceholderText), chosen.textMuted);
        QVERIFY(lectorio::contrastRatio(theme.palette.color(QPalette::ButtonText), chosen.surfaceLight) >= 4.5);
        QVERIFY(theme.styleSheet.contains(QStringLiteral("border-radius: 12px")));

        QCOMPARE(theme.switches.trackSelected, chosen.primary);
        QCOMPARE(theme.switches.track, chosen.surfaceLight);
        QCOMPARE(theme.switches.thumb, theme.switches.trackOutline);
        QCOMPARE(theme.switches.thumbDisabled.alphaF(), theme.switches.thumb.alphaF() * 0.4f);
        // Either the thumb reaches 3.0 on the track's colour, or it has fallen back to the legible
        // colour, which is accepted whatever its ratio.
        QVERIFY(lectorio::contrastRatio(theme.switches.thumb, chosen.surfaceLight) >= 3.0
                || theme.switches.thumb == lectorio::legibleOn(chosen.surfaceLight));

        QCOMPARE(theme.timePicker.background, chosen.surface);
        QCOMPARE(theme.timePicker.hourMinuteFillSelected, chosen.primary);
        QCOMPARE(theme.timePicker.hourMinuteTextSelected, lectorio::legibleOn(chosen.primary));
        // The accent is worked out per ground: the confirm text is judged on surface and the
        // focused outline on surfaceLight, so within one palette the two can differ.
        QCOMPARE(theme.timePicker.confirmText, lectorio::accentOn(chosen.surface));
        QCOMPARE(theme.timePicker.entryFocusedOutline, lectorio::accentOn(chosen.surfaceLight));
    }

    // Builds the window under the dark palette, checks that it took, then switches to light
    // without rebuilding the widgets. Standard widgets are judged by their palettes, the
    // custom-painted swatch by its pixels.
    void switchingThePaletteRecoloursTheOpenWindow()
    {
        applyReaderPalette(palette("dark"));
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *label = new QLabel(QStringLiteral("John 3:16"));
        auto *field = new QLineEdit;
        auto *button = new QPushButton(QStringLiteral("Open"));
        auto *swatch = new SchemeSwatch;
        swatch->setFixedSize(20, 20);
        for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(field),
                           static_cast<QWidget *>(button), static_cast<QWidget *>(swatch)})
            layout->addWidget(w);
        // Declared after window, so it is destroyed first and leaves its parent's child list; in
        // the other order window would delete a dialog that lives on the stack.
        QDialog dialog(&window);
        auto *dialogText = new QLabel(QStringLiteral("Delete?"), &dialog);
        window.show();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const BibleThemePalette &dark = palette("dark");
        QCOMPARE(label->palette().color(QPalette::WindowText), dark.text);
        QCOMPARE(field->palette().color(QPalette::Base), dark.surface);

        const BibleThemePalette &light = palette("light");
        applyReaderPalette(light);
        QCoreApplication::processEvents();
        QCOMPARE(AppColors::paletteId(), QStringLiteral("light"));
        QCOMPARE(window.palette().color(QPalette::Window), light.background);
        QCOMPARE(label->palette().color(QPalette::WindowText), light.text);
        QCOMPARE(field->palette().color(QPalette::Base), light.surface);
        QCOMPARE(field->palette().color(QPalette::Text), light.text);
        QCOMPARE(button->palette().color(QPalette::Button), light.surfaceLight);
        // Dialog text is expected to be legible on surface, not to equal the palette's text colour
        // as the label in the window does.
        QCOMPARE(dialogText->palette().color(QPalette::WindowText), lectorio::legibleOn(light.surface));
        QCOMPARE(swatch->grab().toImage().pixelColor(10, 10), light.background);
        // The field is a direct child of window, so its geometry is already in the window's
        // coordinates; it is empty, so no letters cover its centre.
        QCOMPARE(window.grab().toImage().pixelColor(field->geometry().center()), light.surface);
    }
};

LECTORIO_TEST(AppThemeContrastTest)
LECTORIO_TEST(AppThemeTest)
#include "app_theme_test.moc"
