/*
 * Checks the reader's layout arithmetic and the wording of its notices by calling free functions
 * with fixed inputs and comparing whole results. Slots ending in _data fill a table, and Qt Test
 * runs the slot of the same base name once for each row. Columns are fetched by name and type, so
 * a renamed or retyped column must change in both slots.
 */
#include "constants/bible_translations.h"
#include "features/reader_core/application/reader_chapter_notices.h"
#include "features/reader_core/application/reader_layout_rules.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class ReaderRulesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void revealOffset_data()
    {
        QTest::addColumn<double>("rowTop");
        QTest::addColumn<double>("viewport");
        QTest::addColumn<double>("maxOffset");
        QTest::addColumn<double>("expected");
        // The row is placed 30% of the viewport below its top: 3000 - 0.3 * 800 = 2760. The next
        // rows leave the range from 0 to maxOffset: 100 - 240 = -140 becomes 0, and 9500 - 240 =
        // 9260 becomes 9000.
        QTest::newRow("middle of the chapter") << 3000.0 << 800.0 << 9000.0 << 2760.0;
        QTest::newRow("near the top clamps at 0") << 100.0 << 800.0 << 9000.0 << 0.0;
        QTest::newRow("the last verse clamps at the end") << 9500.0 << 800.0 << 9000.0 << 9000.0;
        // 300 - 240 = 60 would be a valid offset in a longer chapter, but with nothing to scroll
        // the upper limit of 0 wins.
        QTest::newRow("a chapter shorter than the view") << 300.0 << 800.0 << 0.0 << 0.0;
    }
    void revealOffset()
    {
        QFETCH(double, rowTop);
        QFETCH(double, viewport);
        QFETCH(double, maxOffset);
        QFETCH(double, expected);
        // The namespace is needed: inside the class the plain name finds this slot, not the
        // function under test.
        QCOMPARE(lectorio::revealOffset(rowTop, viewport, maxOffset), expected);
    }

    void numberColumnAndReadingColumn()
    {
        // The three widths fit the input plus 14, held between 28 and 60: 6 + 14 = 20 is raised to
        // 28, 20.5 + 14 = 34.5 stands, and 70 + 14 = 84 is cut to 60.
        QCOMPARE(verseNumberColumnWidth(6.0), 28.0);
        QCOMPARE(verseNumberColumnWidth(20.5), 34.5);
        QCOMPARE(verseNumberColumnWidth(70.0), 60.0);
        QCOMPARE(readingColumnWidth(1000.0, true), 920.0);
        QCOMPARE(readingColumnWidth(1000.0, false), 1000.0);
    }

    void chapterBarOffset_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("sidePanel");
        QTest::addColumn<bool>("barHidden");
        QTest::addColumn<bool>("readingMode");
        QTest::addColumn<double>("dock");
        QTest::addColumn<double>("allowance");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("follows");
        // Hidden bar and reading mode are set as well, to show that the desktop case is decided
        // before them; the dock's 30 and the allowance of 110 leave the 24 unchanged.
        QTest::newRow("desktop wins over everything") << true << false << true << true << 30.0 << 110.0 << 24.0
                                                      << false;
        // 30 - 12 = 18. In the next row 4 - 12 = -8 is held at 0.
        QTest::newRow("side panel keeps 12 off the dock") << false << true << false << false << 30.0 << 110.0 << 18.0
                                                          << false;
        QTest::newRow("side panel never below 0") << false << true << false << false << 4.0 << 110.0 << 0.0 << false;
        // With the bottom bar out of the way the chapter bar sits 10 above the dock inset: 30 + 10
        // = 40, and 0 + 10 = 10 in reading mode.
        QTest::newRow("bottom bar hidden") << false << false << true << false << 30.0 << 110.0 << 40.0 << false;
        QTest::newRow("reading mode") << false << false << false << true << 0.0 << 110.0 << 10.0 << false;
        // With the bar shown its allowance is added to the inset: 30 + 110 = 140, and 0 + 96 = 96.
        // These two rows are the ones where the chapter bar follows the bottom bar.
        QTest::newRow("bottom bar shown") << false << false << false << false << 30.0 << 110.0 << 140.0 << true;
        QTest::newRow("bar attached to the edge") << false << false << false << false << 0.0 << 96.0 << 96.0 << true;
    }
    void chapterBarOffset()
    {
        QFETCH(bool, desktop);
        QFETCH(bool, sidePanel);
        QFETCH(bool, barHidden);
        QFETCH(bool, readingMode);
        QFETCH(double, dock);
        QFETCH(double, allowance);
        QFETCH(double, expected);
        QFETCH(bool, follows);
        // Naming the fields keeps the four neighbouring bools from being swapped unnoticed; C++
        // requires the names in the struct's declaration order.
        const ChapterBarPlacement placement{.desktopShell = desktop,
                                            .sidePanel = sidePanel,
                                            .bottomBarHidden = barHidden,
                                            .readingMode = readingMode,
                                            .dockInset = dock,
                                            .barAllowance = allowance};
        QCOMPARE(chapterBarBottomOffset(placement), expected);
        QCOMPARE(chapterBarFollowsBottomBar(placement), follows);
    }

    void barAllowanceNeedsAnExplicitChoice()
    {
        // 96 needs both arguments true; with either one false the allowance stays at 110.
        QCOMPARE(bottomBarAllowance(false, true), 110.0);
        QCOMPARE(bottomBarAllowance(true, false), 110.0);
        QCOMPARE(bottomBarAllowance(true, true), 96.0);
        // The four arguments add up to 181, and the expected height lies 56 above that sum.
        QCOMPARE(trailingSpacerHeight(110, 20, 0, 51), 237.0);
    }

    // The notice says the true reason: the connection a text from the server
    // needs, the server's answer, no server at all, or a text not in this edition.
    void chapterUnavailable_data()
    {
        QTest::addColumn<QString>("translation");
        // The enum travels as an int and is cast back in the test, so the table needs no meta-type
        // for it.
        QTest::addColumn<int>("availability");
        QTest::addColumn<bool>("needsNetwork");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detailStart");
        using A = TranslationAvailability;
        // Starts with a space because it is appended to a finished sentence. The rows whose title
        // names a translation end with it; the general "Chapter unavailable" rows have no detail.
        const QString fallback = QStringLiteral(" KJV and WEB are built into the app and always available.");
        QTest::newRow("streamed") << "nkjv" << int(A::online) << true << "NKJV needs an internet connection"
                                  << "This translation streams chapter by chapter, so it cannot be read offline." +
                                         fallback;
        // Needs the network like the streamed row, but the advice differs: this text can be
        // downloaded, so the notice points to the menu.
        QTest::newRow("downloadable, not downloaded")
            << "asv" << int(A::offered) << true << "ASV needs an internet connection"
            << "Download it from the translation menu for offline use." + fallback;
        QTest::newRow("streamed, not on the server")
            << "nkjv" << int(A::notOnThisServer) << false << "NKJV is not on this server"
            << "The account server this copy uses has no text of it." + fallback;
        QTest::newRow("downloadable, no server")
            << "asv" << int(A::noAccountServer) << false << "ASV is not available here"
            << "It comes from an account server, and this copy has none set up." + fallback;
        QTest::newRow("publisher's text, not here")
            << "nasb" << int(A::notInThisEdition) << false << "NASB is not available here"
            << "Its text is not included in this edition." + fallback;
        // The text is on the device, so neither network nor server explains a missing chapter and
        // the notice gives no reason.
        QTest::newRow("downloaded") << "asv" << int(A::onDevice) << false << "Chapter unavailable"
                                    << "";
        QTest::newRow("built in") << "kjv" << int(A::onDevice) << false << "Chapter unavailable"
                                  << "";
        // Same availability as the nasb row, yet the general title: without a known translation
        // there is no name to put in the notice.
        QTest::newRow("unknown") << "zzz" << int(A::notInThisEdition) << false << "Chapter unavailable"
                                 << "";
    }
    void chapterUnavailable()
    {
        QFETCH(QString, translation);
        QFETCH(int, availability);
        QFETCH(bool, needsNetwork);
        QFETCH(QString, title);
        QFETCH(QString, detailStart);
        const ChapterUnavailableText text =
            chapterUnavailableText(translationById(translation), TranslationAvailability(availability));
        QCOMPARE(text.needsNetwork, needsNetwork);
        QCOMPARE(text.title, title);
        // The whole detail is compared, not just its start. A missing detail reads as an empty
        // string, which is what the rows with "" expect.
        QCOMPARE(text.detail.value_or(QString()), detailStart);
    }

    void translationLoadErrorSaysWhy()
    {
        QCOMPARE(translationLoadErrorText(TranslationAvailability::offered),
                 QStringLiteral("Couldn't load this translation — it needs an internet connection, or download it "
                                "from the translation menu."));
        QCOMPARE(
            translationLoadErrorText(TranslationAvailability::notOnThisServer),
            QStringLiteral("Couldn't load this translation. The account server this copy uses has no text of it."));
    }

    void attributionOnlyUnderTheLastChapter()
    {
        const BibleTranslation *web = translationById(QStringLiteral("web"));
        // The second argument is the chapter and the third the last chapter: 21 of 21 yields an
        // attribution, 20 of 21 does not.
        const auto last = chapterEndAttribution(web, 21, 21);
        // A failed QVERIFY leaves the slot, so the dereferences below run only with a value
        // present.
        QVERIFY(last);
        QCOMPARE(last->name, QStringLiteral("WORLD ENGLISH BIBLE"));
        QCOMPARE(last->notice, *web->copyrightNotice);
        QVERIFY(!last->deliveredViaApiBible);
        QVERIFY(!chapterEndAttribution(web, 20, 21));
        QVERIFY(!chapterEndAttribution(nullptr, 21, 21));
        const BibleTranslation *nkjv = translationById(QStringLiteral("nkjv"));
        // The attribution is dereferenced without a check, so this runs only when the record
        // carries a notice to show.
        if (nkjv->copyrightNotice)
            QVERIFY(chapterEndAttribution(nkjv, 21, 21)->deliveredViaApiBible);
    }
};

LECTORIO_TEST(ReaderRulesTest)
#include "reader_rules_test.moc"
