/*
 * Opens the reading font picker over a shown window and checks what it lists, what a choice stores
 * and how it closes: by a row, by the scrim or by its close button. Widgets are found by object
 * name, and a row's name ends in its font family. Both tests set up temporary preferences and load
 * the store before the sheet opens. The first one also saves a picture of the window.
 */
#include "constants/reading_fonts.h"
#include "services/settings/reading_preferences_store.h"
#include "features/settings/presentation/widgets/reading_font_picker.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"

#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

QString screensDir()
{
    // The pictures go to a directory beside the assets, not inside them. It is created here
    // because saving an image does not create missing directories.
    QDir dir(qEnvironmentVariable("LECTORIO_ASSETS"));
    dir.cdUp();
    dir.mkpath(QStringLiteral("screens"));
    return dir.filePath(QStringLiteral("screens"));
}

// Gives null when the row or the label in it is missing, so the caller has to check before use.
QLabel *rowLabel(QWidget *sheet, const QString &family, const char *name)
{
    auto *row = sheet->findChild<QWidget *>(QStringLiteral("fontRow_") + family);
    return row ? row->findChild<QLabel *>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

class ReadingFontPickerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sheetListsEveryFontInItsOwnFace()
    {
        TempPreferences prefs;
        // Applied before AppColors::background() is read below, so that the window gets the colour
        // of this palette.
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("peach")));
        ReadingPreferencesStore store;
        runToEnd(store.initialize());
        QWidget window;
        window.resize(420, 1280);
        window.setAutoFillBackground(true);
        QPalette background = window.palette();
        background.setColor(QPalette::Window, AppColors::background());
        window.setPalette(background);
        window.show();
        auto *sheet = showReadingFontPicker(&window, store);
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(sheet->findChild<QLabel *>("title")->text(), QStringLiteral("Reading font"));
        for (const ReadingFont &font : readingFonts()) {
            QLabel *label = rowLabel(sheet, font.family, "label");
            QVERIFY2(label, qPrintable(font.family));
            QCOMPARE(label->text(), font.label);
            QCOMPARE(label->font().pointSize(), 18);
            // QFontInfo names the font really used, not the one asked for. A family that failed to
            // load would fall back, typically to the default font, and the two names would agree.
            // The system entry has no face of its own and is left out.
            if (font.family != QLatin1String("system"))
                QVERIFY2(QFontInfo(label->font()).family() != QFontInfo(QFont()).family(), qPrintable(font.family));
            // The mark exists only in the chosen row, so finding the widget is the test. On fresh
            // preferences the chosen font is Cardo.
            const bool checked = sheet->findChild<QWidget *>(QStringLiteral("fontRow_") + font.family)
                                     ->findChild<QWidget *>("checkMark") != nullptr;
            QCOMPARE(checked, font.family == QLatin1String("Cardo"));
        }
        QLabel *sample = rowLabel(sheet, "Cardo", "sample");
        QVERIFY(sample);
        QCOMPARE(sample->text(), QStringLiteral("ἐν ἀρχῇ · בְּרֵאשִׁית"));
        QCOMPARE(QFontInfo(sample->font()).family(), QStringLiteral("Cardo"));
        QCOMPARE(sample->font().pointSize(), 15);
        // The sheet is as tall as its content, at most 9/16 of the window: the scrim stays above it.
        QVERIFY(sheet->panel()->height() <= window.height() * 9 / 16);
        // QRect::bottom() is top + height - 1, so a panel flush with the lower edge of a 1280 high
        // window ends at 1279.
        QVERIFY(sheet->panel()->geometry().bottom() == window.height() - 1);

        QVERIFY(window.grab().save(screensDir() + QStringLiteral("/font-picker-420x1280.png")));
    }

    void choosingARowStoresItAndCloses()
    {
        TempPreferences prefs;
        ReadingPreferencesStore store;
        runToEnd(store.initialize());
        // A weight other than 400 is set first, so the drop to 400 after the choice shows that the
        // picker adjusts it.
        runToEnd(store.setFontWeight(700));
        QWidget window;
        window.resize(420, 1280);
        window.show();
        // QPointer turns null when the sheet is deleted, so waiting for !sheet waits for its
        // destruction and not just for hiding.
        QPointer<ReadingFontPickerSheet> sheet = showReadingFontPicker(&window, store);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *row = sheet->findChild<QWidget *>(QStringLiteral("fontRow_UnifrakturMaguntia"));
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(10, row->height() / 2));
        QTRY_VERIFY(!sheet);
        QCOMPARE(store.fontFamily(), QStringLiteral("UnifrakturMaguntia"));
        QCOMPARE(store.fontWeight(), 400);
        // Read from the preferences themselves, to show that the choice was stored and not only
        // held in memory.
        QCOMPARE(prefs.store().getString("reading_font_family"), std::optional<QString>("UnifrakturMaguntia"));

        // In a window the rows do not fit, a tap on the scrim above the sheet closes it without a change.
        window.resize(420, 860);
        sheet = showReadingFontPicker(&window, store);
        // Waits until the panel has its place. With whole numbers 860 * 9 / 16 is 483, so its top
        // lies at 377 or lower and the point (10, 10) below is on the scrim.
        QTRY_VERIFY(sheet->panel()->geometry().top() >= 860 - 860 * 9 / 16);
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY(!sheet);
        QCOMPARE(store.fontFamily(), QStringLiteral("UnifrakturMaguntia"));

        // So does its close button, where no scrim shows above it.
        window.resize(420, 1280);
        sheet = showReadingFontPicker(&window, store);
        auto *dismiss = sheet->findChild<QWidget *>(QStringLiteral("readingFontPickerClose"));
        QVERIFY(dismiss && dismiss->isVisible());
        QVERIFY(sheet->panel()->rect().contains(dismiss->geometry()));
        // The click goes to the native window, not straight to the button, so Qt finds the widget
        // under the point itself. A button covered by something else would not get it. The window
        // expects its own coordinates, hence mapTo().
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, dismiss->mapTo(&window, dismiss->rect().center()));
        QTRY_VERIFY(!sheet);
        QCOMPARE(store.fontFamily(), QStringLiteral("UnifrakturMaguntia"));
    }
};

LECTORIO_TEST(ReadingFontPickerTest)

#include "reading_font_picker_test.moc"
