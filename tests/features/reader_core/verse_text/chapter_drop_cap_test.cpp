/*
 * Checks how a chapter's opening text is styled and set around a numeral two lines tall. The first
 * test writes preferences to a store and reads back the style derived from them; the others build
 * the drop cap widget from a fixed style and need no store. The widget splits its text into a part
 * beside the numeral and a part below it, and the split depends on the width, so the widgets are
 * resized before their parts are inspected.
 */
#include "features/reader_core/presentation/verse_text/drop_cap_chunks.h"
#include "features/reader_core/presentation/verse_text/bible_chapter_drop_cap.h"
#include "features/reader_core/presentation/verse_text/verse_text_style.h"
#include "services/settings/reading_preferences_store.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// No line height is given; the tests expect 1.62 to apply, so two lines come to 17 * 1.62 * 2 =
// 55.08.
const VerseTextStyle kDropCapStyle{.family = "DejaVu Serif", .size = 17, .weight = 400, .color = QColor(20, 30, 40)};

} // namespace

class ChapterDropCapTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readerStyleFollowsThePreferences()
    {
        TempPreferences preferences;
        ReadingPreferencesStore store;
        runToEnd(store.initialize());
        runToEnd(store.setFontFamily(QStringLiteral("Lora")));
        runToEnd(store.setFontWeight(500));
        runToEnd(store.setFontSize(20));
        const VerseTextStyle english = readerVerseTextStyle(store, QStringLiteral("kjv"));
        // The expected name goes through applyReadingFont instead of being the bare literal, so
        // the check holds whatever family name that function settles on.
        QCOMPARE(english.family, applyReadingFont(QStringLiteral("Lora"), QFont()).family());
        QCOMPARE(english.size, 20.0);
        QCOMPARE(english.weight, 500);
        QCOMPARE(english.lineHeight, 1.62);
        QCOMPARE(english.color, AppColors::text());
        // A Hebrew text takes the script font, at the plain weight.
        const VerseTextStyle hebrew = readerVerseTextStyle(store, QStringLiteral("wlc"));
        QCOMPARE(hebrew.family, applyReadingFont(QStringLiteral("Noto Serif Hebrew"), QFont()).family());
        QCOMPARE(hebrew.weight, 400);
    }

    void plainDropCapSetsTwoLinesBesideTheNumeral()
    {
        int taps = 0;
        const QString text = QStringLiteral(
            "In the beginning was the Word, and the Word was with God, and the Word was God. The same was in the "
            "beginning with God.");
        BibleChapterDropCap dropCap(1, text, kDropCapStyle, {.onTap = [&] { ++taps; }});
        dropCap.resize(320, dropCap.heightForWidth(320));
        QVERIFY(!dropCap.belowText().isEmpty());
        // The split falls on a space that belongs to neither part; putting one back must restore
        // the text with no word lost or repeated.
        QCOMPARE(dropCap.besideText() + QLatin1Char(' ') + dropCap.belowText(), text);
        QCOMPARE(dropCap.numeralBox().height(), 17 * 1.62 * 2);
        QTest::mouseClick(&dropCap, Qt::LeftButton, {}, dropCap.numeralBox().center().toPoint());
        QCOMPARE(taps, 1);
        BibleChapterDropCap fits(1, QStringLiteral("In the beginning."), kDropCapStyle, {});
        fits.resize(320, fits.heightForWidth(320));
        QVERIFY(fits.belowText().isEmpty());
        // Widget heights are whole numbers, so 55.08 rounds up to 56, and a single short line
        // still takes the numeral's full height.
        QCOMPARE(fits.heightForWidth(320), int(std::ceil(17 * 1.62 * 2)));
    }

    void chunkBuilderReplacesThePlainChunk()
    {
        // Declared before the widget because the builder lambda writes to it by reference.
        QStringList built;
        BibleChapterDropCap dropCap(2, QStringLiteral("Short."), kDropCapStyle,
                                    {.justify = true, .chunkBuilder = [&](const QString &text, const VerseTextStyle &,
                                                                          Qt::Alignment alignment) -> QWidget * {
                                         built.append(text);
                                         return alignment & Qt::AlignJustify ? new QWidget : nullptr;
                                     }});
        dropCap.resize(300, 80);
        dropCap.show();
        // The builder is asked for the chunk to draw and to measure it.
        QVERIFY(!built.isEmpty());
        QCOMPARE(QSet<QString>(built.begin(), built.end()), QSet<QString>{"Short."});
        // However often the builder was asked, one direct child may remain, and the short text
        // leaves no second chunk below.
        QCOMPARE(dropCap.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    }
};

LECTORIO_TEST(ChapterDropCapTest)
#include "chapter_drop_cap_test.moc"
