/*
 * Checks how verse numbers are carried between Bible texts that count psalms, titles and chapter
 * ends differently. The first slots test PsalmVersification, which turns the common psalm numbers
 * into Latin ones; the later ones test Versification, which converts through the common,
 * English-style numbering. Large tables are built by loops over translation ids, so one difference
 * is tried for each text that shares it. Results are compared as text such as "51:1 title", which
 * shows the place, its part and the order at once. The last slots tie the tables to the
 * translation catalogues.
 */
#include "constants/bible_translations.h"
#include "services/bible/versification.h"
#include "services/bible/psalm_versification.h"
#include "support/test_registry.h"

#include <QTest>

#include <algorithm>

using namespace lectorio;

namespace {

// "51:1", "51:1 title", "51:1 body"; places joined by ", ".
QString shown(const QList<VersePlace> &places)
{
    // A whole verse gets no suffix, so an expected "51:1" also asserts that the place isn't marked
    // as title or body. The order of the list is kept, and an empty list gives an empty string.
    QStringList out;
    for (const VersePlace &place : places)
        out << QStringLiteral("%1:%2%3")
                   .arg(place.chapter)
                   .arg(place.verse)
                   .arg(place.part == VersePart::title  ? QStringLiteral(" title")
                        : place.part == VersePart::body ? QStringLiteral(" body")
                                                        : QString());
    return out.join(QStringLiteral(", "));
}

// The psalms whose superscription the Hebrew numbers as a verse of its own (two for 51, 52, 54, 60),
// as the public versification tables list them.
const QList<int> kOneTitleVerse{3,  4,  5,  6,  7,  8,  9,  12, 13, 18, 19, 20, 21, 22, 30, 31, 34, 36, 38, 39,
                                40, 41, 42, 44, 45, 46, 47, 48, 49, 53, 55, 56, 57, 58, 59, 61, 62, 63, 64, 65,
                                67, 68, 69, 70, 75, 76, 77, 80, 81, 83, 84, 85, 88, 89, 92, 102, 108, 140, 142};
// Kept apart because the verses after the title move by two: English 51:1 is Hebrew 51:3, while
// English 3:1 is Hebrew 3:2. A psalm must stand in just one of the two lists, as they are joined
// without removing duplicates.
const QList<int> kTwoTitleVerses{51, 52, 54, 60};

// Each shipped text with the English numbering, beside each other one and the Hebrew text.
const QStringList kEnglishNumbered{"kjv", "web"};
// The English numbering of the Psalms, and the Spanish text's besides.
const QStringList kEnglishPsalms{"kjv", "web", "rv1909"};

// Lets a table row carry the part as text, which also goes into the row's name. Any other name
// means the whole verse, so a misspelt part would test the whole verse without an error.
VersePart partNamed(const QString &name)
{
    return name == QLatin1String("title") ? VersePart::title
           : name == QLatin1String("body") ? VersePart::body
                                           : VersePart::whole;
}

} // namespace

// Qt Test calls the slot ending in _data first, then runs its partner once for each row. A column
// and its QFETCH must agree in name and type, or the run stops.
class VersificationTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toVulgate_data()
    {
        QTest::addColumn<int>("psalm");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("span");
        QTest::newRow("23:1") << 23 << 1 << "22:1";
        // Common psalms 9 and 10 are one Latin psalm, so the tenth goes on after 21 verses: 1 + 21
        // = 22 and 18 + 21 = 39.
        QTest::newRow("10:1") << 10 << 1 << "9:22";
        QTest::newRow("10:18") << 10 << 18 << "9:39";
        // The title takes the first Latin verse, so the text starts at the second.
        QTest::newRow("9:1") << 9 << 1 << "9:2";
        // Psalms 114 and 115 are joined as the Latin 113. The first part fills eight verses, so
        // 115:1 becomes 8 + 1 = 9.
        QTest::newRow("115:1") << 115 << 1 << "113:9";
        QTest::newRow("114:1") << 114 << 1 << "113:1";
        QTest::newRow("116:9") << 116 << 9 << "114:9";
        // Psalm 116 is split after verse 9, and the count starts again: 10 - 9 = 1 in the Latin
        // 115.
        QTest::newRow("116:10") << 116 << 10 << "115:1";
        QTest::newRow("147:11") << 147 << 11 << "146:11";
        // The second split, after verse 11: 12 - 11 = 1. From here the psalm numbers agree again,
        // as the row for 148 shows.
        QTest::newRow("147:12") << 147 << 12 << "147:1";
        QTest::newRow("148:1") << 148 << 1 << "148:1";
        QTest::newRow("150:6") << 150 << 6 << "150:5";
        // Psalm numbers outside 1 to 150 come back unchanged.
        QTest::newRow("151:1") << 151 << 1 << "151:1";
        QTest::newRow("0:1") << 0 << 1 << "0:1";
        // Two common verses can share a Latin one: verse 5 moves by one to 6, and verse 6 stays at
        // 6.
        QTest::newRow("13:5") << 13 << 5 << "12:6";
        QTest::newRow("13:6") << 13 << 6 << "12:6";
        // The opposite case: one common verse fills two Latin ones, so the answer is a span even
        // for a single verse.
        QTest::newRow("4:8 exception") << 4 << 8 << "4:9-10";
        // A title of two verses moves the text by two: 3 + 2 = 5, in psalm 51 - 1 = 50.
        QTest::newRow("51:3 offset 2") << 51 << 3 << "50:5";
    }

    void toVulgate()
    {
        QFETCH(int, psalm);
        QFETCH(int, verse);
        QFETCH(QString, span);
        QCOMPARE(PsalmVersification::toVulgate(psalm, verse).toString(), span);
    }

    void ranges()
    {
        // Both ends move by the eight verses of Psalm 114: 1 + 8 = 9 and 18 + 8 = 26.
        QCOMPARE(PsalmVersification::toVulgateRange(115, 1, 18).toString(), QStringLiteral("113:9-26"));
        // A span names one psalm. Verse 8 lies in the Latin 114 and verse 12 in the Latin 115, so
        // the result keeps just the place of the first verse.
        QCOMPARE(PsalmVersification::toVulgateRange(116, 8, 12).toString(), QStringLiteral("114:8"));
        QCOMPARE(PsalmVersification::toVulgateRange(23, 1, 3), (PsalmSpan{22, 1, 3}));
    }

    void resolveOnlyWhenNumberingDiffers()
    {
        // There is no value when nothing has to be renumbered: Psalm 1 has the same number in both
        // systems, the KJV doesn't use the Latin one, and Proverbs isn't the Psalter.
        QCOMPARE(PsalmVersification::resolve("psalms", 1, "vulgate", 6, 1), std::nullopt);
        QCOMPARE(PsalmVersification::resolve("psalms", 23, "kjv", 3, 1), std::nullopt);
        // The translation id is matched without regard to case.
        QCOMPARE(PsalmVersification::resolve("psalms", 23, "VULGATE", 3, 1), (PsalmSpan{22, 1, 3}));
        QCOMPARE(PsalmVersification::resolve("proverbs", 23, "vulgate", 3, 1), std::nullopt);
        QVERIFY(!PsalmVersification::usesVulgatePsalms("not-a-translation"));
    }

    void citation()
    {
        // The words before the numbers are kept and the numbers replaced. With no citation to
        // start from, the span stands alone, and a span of one verse is written without a dash.
        QCOMPARE(PsalmVersification::citationFor("Psalm 23:1-3", {22, 1, 3}), QStringLiteral("Psalm 22:1-3"));
        QCOMPARE(PsalmVersification::citationFor("23:1", {22, 1, 1}), QStringLiteral("22:1"));
        QCOMPARE(PsalmVersification::citationFor("", {22, 1, 1}), QStringLiteral("22:1"));
    }

    void spanHashAndEquality()
    {
        // Equal spans must hash alike to work as keys. The unequal pair differs in its last verse
        // alone, and its hashes aren't compared, since different values may collide.
        const PsalmSpan a{22, 1, 3};
        QCOMPARE(qHash(a), qHash(PsalmSpan{22, 1, 3}));
        QVERIFY(a != (PsalmSpan{22, 1, 4}));
    }

    void toCanonical_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QList<VersePlace>>("expected");
        using V = QList<VersePlace>;
        // Both Hebrew title verses and the first verse after them lead to 51:1. From there on the
        // shift is two: 21 - 2 = 19.
        QTest::newRow("ps 51:1") << "psalms" << 51 << 1 << V{{51, 1}};
        QTest::newRow("ps 51:2") << "psalms" << 51 << 2 << V{{51, 1}};
        QTest::newRow("ps 51:3") << "psalms" << 51 << 3 << V{{51, 1}};
        QTest::newRow("ps 51:21") << "psalms" << 51 << 21 << V{{51, 19}};
        // One Hebrew verse can hold two common ones, and they are listed in reading order. In the
        // Isaiah row they even lie in different chapters.
        QTest::newRow("ps 13:6 split") << "psalms" << 13 << 6 << V{{13, 5}, {13, 6}};
        QTest::newRow("1ki 18:34 split") << "1-kings" << 18 << 34 << V{{18, 33}, {18, 34}};
        QTest::newRow("isa 63:19 split") << "isaiah" << 63 << 19 << V{{63, 19}, {64, 1}};
        QTest::newRow("joel 4:5") << "joel" << 4 << 5 << V{{3, 5}};
        // The Hebrew goes on counting where the English starts chapter 4, so 3:18 is the last
        // verse with the same number and 3:19 is 4:1.
        QTest::newRow("mal 3:19") << "malachi" << 3 << 19 << V{{4, 1}};
        QTest::newRow("mal 3:18") << "malachi" << 3 << 18 << V{{3, 18}};
        QTest::newRow("gen 32:1") << "genesis" << 32 << 1 << V{{31, 55}};
        // Book ids are case-sensitive, unlike translation ids: an unmatched book keeps its
        // numbers, so this stays 32:1 where "genesis" gives 31:55.
        QTest::newRow("Genesis not lower case") << "Genesis" << 32 << 1 << V{{32, 1}};
        // The first 15 verses of the English chapter close the Hebrew chapter 5, so the Hebrew
        // chapter 6 begins at 1 + 15 = 16.
        QTest::newRow("1ch 6:1") << "1-chronicles" << 6 << 1 << V{{6, 16}};
    }

    void toCanonical()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QList<VersePlace>, expected);
        const auto got = Versification::toCommon(VerseNumbering::masoretic, book, chapter, verse);
        // The sizes come first: a failed QCOMPARE leaves the slot, so the loop can't read past the
        // end of the expected list. The part isn't compared here; the tests of counterparts cover
        // it.
        QCOMPARE(got.size(), expected.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].chapter, expected[i].chapter);
            QCOMPARE(got[i].verse, expected[i].verse);
        }
    }

    void theTitledPsalmsListIsWhole()
    {
        // Joining the two lists puts 51 after 142, so they are sorted to match the ascending order
        // the function must return. A missing, extra or repeated psalm fails the comparison.
        QList<int> expected = kOneTitleVerse + kTwoTitleVerses;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(Versification::psalmsWithNumberedTitles(), expected);
    }

    // Every titled psalm, every pair of texts: the title stands over verse 1,
    // the Hebrew verse after it is the English verse 1, the rest follow.
    void everyTitledPsalmPairs_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("psalm");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("expected");
        for (const int psalm : kOneTitleVerse + kTwoTitleVerses) {
            // The number of Hebrew verses the title fills, which is also how far the rest of the
            // psalm moves.
            const int title = kTwoTitleVerses.contains(psalm) ? 2 : 1;
            // One call to arg fills every %1, so Psalm 51 gives "51:1, 51:2".
            const QString titleVerses = title == 1 ? QStringLiteral("%1:1").arg(psalm)
                                                   : QStringLiteral("%1:1, %1:2").arg(psalm);
            // The row's name is built from its input, so a failure names the psalm, the verse, the
            // part and both texts.
            const auto row = [&](const QString &from, const QString &to, int verse, const QString &part,
                                 const QString &expected) {
                QTest::addRow("%s %d:%d %s to %s", qPrintable(from), psalm, verse, qPrintable(part), qPrintable(to))
                    << from << to << psalm << verse << part << expected;
            };
            for (const QString &english : kEnglishPsalms) {
                // For Psalm 51 the English title is Hebrew 51:1 and 51:2, the body is 51:3, the
                // whole verse is all three, and English 51:2 is 51:4.
                row(english, "wlc", 1, "title", titleVerses);
                row(english, "wlc", 1, "body", QStringLiteral("%1:%2").arg(psalm).arg(title + 1));
                row(english, "wlc", 1, "whole", titleVerses + QStringLiteral(", %1:%2").arg(psalm).arg(title + 1));
                row(english, "wlc", 2, "whole", QStringLiteral("%1:%2").arg(psalm).arg(title + 2));
                // Back from the Hebrew, the first and the last title verse are both tried. For
                // Psalm 51 that is 51:1 and 51:2, and each must lead to the title of 51:1, not to
                // the whole verse.
                row("wlc", english, 1, "whole", QStringLiteral("%1:1 title").arg(psalm));
                row("wlc", english, title, "whole", QStringLiteral("%1:1 title").arg(psalm));
                // The first verse after the title is marked as body, to keep it apart from the
                // title above it: Hebrew 51:3 is "51:1 body" and 51:4 is plain 51:2.
                row("wlc", english, title + 1, "whole", QStringLiteral("%1:1 body").arg(psalm));
                row("wlc", english, title + 2, "whole", QStringLiteral("%1:2").arg(psalm));
                // Between two texts with the same numbering the part must survive: a title asked
                // for in one is still just the title in the other.
                for (const QString &other : kEnglishPsalms)
                    if (other != english)
                        row(english, other, 1, "title", QStringLiteral("%1:1 title").arg(psalm));
            }
        }
        // A psalm whose title shares its first verse is numbered alike.
        QTest::addRow("kjv 23:1 to wlc") << "kjv" << "wlc" << 23 << 1 << "whole" << "23:1";
        // The part asked for is kept even where the numbers don't change.
        QTest::addRow("kjv 23:1 body to wlc") << "kjv" << "wlc" << 23 << 1 << "body" << "23:1 body";
        // The split isn't symmetric: Hebrew 13:6 holds English 13:5 and 13:6, but English 13:6
        // alone lies in Hebrew 13:6.
        QTest::addRow("wlc 13:6 to kjv") << "wlc" << "kjv" << 13 << 6 << "whole" << "13:5, 13:6";
        QTest::addRow("kjv 13:6 to wlc") << "kjv" << "wlc" << 13 << 6 << "whole" << "13:6";
    }

    void everyTitledPsalmPairs()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, psalm);
        QFETCH(int, verse);
        QFETCH(QString, part);
        QFETCH(QString, expected);
        QCOMPARE(shown(Versification::counterparts(from, to, "psalms", {psalm, verse, partNamed(part)})), expected);
    }

    // The other places the shipped texts number differently, both ways, for every pair.
    void theOtherDifferencesPair_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("expected");
        // The numbers are the place in the text a row starts from, and the last field lists the
        // verses in the other text, written as the shown helper joins them: ", " between places
        // and in reading order. The tables for the way back use the same type with the two sides
        // exchanged.
        struct Difference {
            const char *book;
            int chapter;
            int verse;
            const char *there;
        };
        // English place → the Hebrew verses holding it.
        static const Difference hebrew[] = {
            {"malachi", 4, 1, "3:19"},      {"malachi", 4, 6, "3:24"},      {"malachi", 3, 18, "3:18"},
            {"joel", 2, 28, "3:1"},         {"joel", 2, 32, "3:5"},         {"joel", 3, 1, "4:1"},
            {"joel", 3, 21, "4:21"},        {"1-kings", 4, 21, "5:1"},      {"1-kings", 4, 34, "5:14"},
            {"1-kings", 5, 1, "5:15"},      {"1-kings", 5, 18, "5:32"},     {"1-kings", 4, 20, "4:20"},
            {"nehemiah", 4, 1, "3:33"},     {"nehemiah", 4, 6, "3:38"},     {"nehemiah", 4, 7, "4:1"},
            {"nehemiah", 4, 23, "4:17"},    {"daniel", 4, 1, "3:31"},       {"daniel", 4, 3, "3:33"},
            {"daniel", 4, 4, "4:1"},        {"daniel", 4, 37, "4:34"},      {"daniel", 5, 31, "6:1"},
            {"daniel", 6, 1, "6:2"},        {"genesis", 31, 55, "32:1"},    {"genesis", 32, 1, "32:2"},
            {"exodus", 8, 1, "7:26"},       {"exodus", 8, 5, "8:1"},        {"exodus", 22, 1, "21:37"},
            {"leviticus", 6, 1, "5:20"},    {"numbers", 16, 36, "17:1"},    {"numbers", 26, 1, "25:19, 26:1"},
            {"numbers", 29, 40, "30:1"},    {"deuteronomy", 12, 32, "13:1"}, {"deuteronomy", 29, 1, "28:69"},
            {"1-samuel", 20, 42, "21:1"},   {"1-samuel", 23, 29, "24:1"},   {"2-samuel", 18, 33, "19:1"},
            {"2-kings", 11, 21, "12:1"},    {"1-chronicles", 6, 1, "5:27"}, {"1-chronicles", 6, 16, "6:1"},
            {"2-chronicles", 2, 1, "1:18"}, {"2-chronicles", 14, 1, "13:23"}, {"job", 41, 1, "40:25"},
            {"job", 41, 9, "41:1"},         {"ecclesiastes", 5, 1, "4:17"}, {"song-of-solomon", 6, 13, "7:1"},
            {"isaiah", 9, 1, "8:23"},       {"isaiah", 64, 1, "63:19"},     {"isaiah", 64, 2, "64:1"},
            {"jeremiah", 9, 1, "8:23"},     {"ezekiel", 20, 45, "21:1"},    {"hosea", 1, 10, "2:1"},
            {"hosea", 11, 12, "12:1"},      {"hosea", 13, 16, "14:1"},      {"jonah", 1, 17, "2:1"},
            {"micah", 5, 1, "4:14"},        {"nahum", 1, 15, "2:1"},        {"zechariah", 1, 18, "2:1"},
            {"1-kings", 18, 33, "18:33, 18:34"}, {"1-kings", 18, 34, "18:34"}, {"1-kings", 20, 2, "20:2, 20:3"},
            {"nehemiah", 7, 68, "7:67"},    {"nehemiah", 7, 69, "7:68"},
        };
        // English place → the Greek text's verses holding it.
        static const Difference greek[] = {
            {"3-john", 1, 14, "1:14, 1:15"}, {"revelation", 13, 1, "12:18, 13:1"}, {"revelation", 12, 17, "12:17"},
            {"2-corinthians", 13, 12, "13:12"}, {"2-corinthians", 13, 13, "13:12"},
            {"2-corinthians", 13, 14, "13:13"}, {"acts", 19, 41, "19:40"}, {"john", 3, 16, "3:16"},
        };
        // The chapters the Spanish text numbers otherwise (its own rows below).
        const auto spanishOwn = [](const QString &english, const Difference &d) {
            // Whole chapters are left out, not single verses. Jonah 1:17, for example, is 2:1 in
            // the Spanish text, so a row that starts from 1:17 would be wrong for it. The other
            // English-numbered texts are never skipped.
            static const QStringList own{"1-samuel 23", "numbers 29", "hosea 11", "jonah 1", "2-corinthians 13",
                                         "acts 19"};
            return english == QLatin1String("rv1909") && own.contains(QStringLiteral("%1 %2").arg(d.book).arg(d.chapter));
        };
        for (const Difference &d : hebrew)
            for (const QString &english : kEnglishPsalms) {
                // This skips the Spanish text as the source; the inner loop makes the same check
                // for it as the target.
                if (spanishOwn(english, d))
                    continue;
                QTest::addRow("%s %s %d:%d to wlc", qPrintable(english), d.book, d.chapter, d.verse)
                    << english << "wlc" << d.book << d.chapter << d.verse << d.there;
                // The same places also prove that the English-numbered texts agree with each
                // other: the expected answer is the place itself, even where the Hebrew differs.
                for (const QString &other : kEnglishPsalms)
                    if (other != english && !spanishOwn(other, d))
                        QTest::addRow("%s %s %d:%d to %s", qPrintable(english), d.book, d.chapter, d.verse,
                                      qPrintable(other))
                            << english << other << d.book << d.chapter << d.verse
                            << QStringLiteral("%1:%2").arg(d.chapter).arg(d.verse);
            }
        for (const Difference &d : greek)
            for (const QString &english : kEnglishPsalms)
                if (!spanishOwn(english, d))
                    QTest::addRow("%s %s %d:%d to sblgnt", qPrintable(english), d.book, d.chapter, d.verse)
                    << english << "sblgnt" << d.book << d.chapter << d.verse << d.there;
        // And back: each verse of the original text stands under the English verse holding it.
        static const Difference back[] = {
            {"malachi", 3, 19, "4:1"}, {"joel", 3, 1, "2:28"}, {"joel", 4, 1, "3:1"}, {"1-kings", 5, 1, "4:21"},
            {"1-kings", 5, 15, "5:1"}, {"nehemiah", 3, 33, "4:1"}, {"daniel", 3, 31, "4:1"},
            {"numbers", 25, 19, "26:1"}, {"numbers", 26, 1, "26:1"}, {"1-kings", 18, 34, "18:33, 18:34"},
            {"isaiah", 63, 19, "63:19, 64:1"},
        };
        // The Spanish text can take part without the filter, because none of these rows touches a
        // chapter it numbers in its own way.
        for (const Difference &d : back)
            for (const QString &english : kEnglishPsalms)
                QTest::addRow("wlc %s %d:%d to %s", d.book, d.chapter, d.verse, qPrintable(english))
                    << "wlc" << english << d.book << d.chapter << d.verse << d.there;
        static const Difference greekBack[] = {
            {"3-john", 1, 15, "1:14"}, {"revelation", 12, 18, "13:1"}, {"2-corinthians", 13, 12, "13:12, 13:13"},
            {"2-corinthians", 13, 13, "13:14"}, {"acts", 19, 40, "19:40, 19:41"},
        };
        // The Spanish text is left out here: it joins verses in Acts 19 and 2 Corinthians 13 as
        // the Greek does, so Greek 19:40 is its 19:40 alone, not 19:40 and 19:41.
        for (const Difference &d : greekBack)
            for (const QString &english : kEnglishNumbered)
                QTest::addRow("sblgnt %s %d:%d to %s", d.book, d.chapter, d.verse, qPrintable(english))
                    << "sblgnt" << english << d.book << d.chapter << d.verse << d.there;
    }

    void theOtherDifferencesPair()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, expected);
        // The place is given without a part, and no expected text has a suffix, so these answers
        // must be whole verses.
        QCOMPARE(shown(Versification::counterparts(from, to, book, {chapter, verse})), expected);
    }

    // The Spanish text follows the Hebrew's chapter ends in five places and the
    // Latin's in Job 38-40, and joins verses where its chapters have fewer.
    void theSpanishTextPairsWithTheEnglish_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("expected");
        // The last field is the answer in the target text. In the second table, which starts from
        // the English, it therefore holds Spanish verses despite its name.
        struct Pair {
            const char *book;
            int chapter;
            int verse;
            const char *english;
        };
        // The Spanish verse → the English verses it holds.
        static const Pair spanish[] = {
            {"jonah", 1, 16, "1:16"},         {"jonah", 2, 1, "1:17"},          {"jonah", 2, 2, "2:1"},
            {"jonah", 2, 9, "2:8"},           {"jonah", 2, 10, "2:9, 2:10"},    {"1-samuel", 23, 28, "23:28"},
            {"1-samuel", 24, 1, "23:29"},     {"1-samuel", 24, 21, "24:20"},    {"1-samuel", 24, 22, "24:21, 24:22"},
            {"numbers", 13, 1, "12:16"},      {"numbers", 13, 32, "13:31"},     {"numbers", 13, 33, "13:32, 13:33"},
            {"numbers", 30, 1, "29:40"},      {"numbers", 30, 2, "30:1"},       {"numbers", 30, 16, "30:15, 30:16"},
            {"hosea", 12, 1, "11:12"},        {"hosea", 12, 13, "12:12"},       {"hosea", 12, 14, "12:13, 12:14"},
            {"2-samuel", 20, 25, "20:25, 20:26"}, {"2-chronicles", 33, 10, "33:10, 33:11"},
            {"2-chronicles", 33, 11, "33:12"}, {"2-chronicles", 33, 24, "33:25"}, {"job", 35, 15, "35:15, 35:16"},
            {"job", 39, 1, "38:39"},          {"job", 39, 3, "38:41"},          {"job", 39, 4, "39:1"},
            {"job", 39, 29, "39:26"},
            {"job", 39, 30, "39:27, 39:28, 39:29, 39:30, 40:1, 40:2, 40:3, 40:4, 40:5"},
            {"job", 40, 1, "40:6"},           {"job", 40, 19, "40:24"},         {"job", 41, 1, "41:1"},
            {"acts", 19, 40, "19:40, 19:41"}, {"2-corinthians", 13, 12, "13:12, 13:13"},
            {"2-corinthians", 13, 13, "13:14"}, {"genesis", 32, 1, "32:1"},     {"malachi", 4, 1, "4:1"},
        };
        // The English verse → the Spanish verses holding it.
        static const Pair english[] = {
            {"jonah", 1, 17, "2:1"},          {"jonah", 2, 1, "2:2"},           {"jonah", 2, 10, "2:10"},
            {"1-samuel", 23, 29, "24:1"},     {"1-samuel", 24, 1, "24:2"},      {"1-samuel", 24, 22, "24:22"},
            {"numbers", 12, 16, "13:1"},      {"numbers", 29, 40, "30:1"},      {"hosea", 11, 12, "12:1"},
            {"2-samuel", 20, 26, "20:25"},    {"2-chronicles", 33, 11, "33:10"}, {"2-chronicles", 33, 25, "33:24"},
            {"job", 35, 16, "35:15"},         {"job", 38, 40, "39:2"},          {"job", 40, 3, "39:30"},
            {"job", 40, 24, "40:19"},         {"acts", 19, 41, "19:40"},        {"2-corinthians", 13, 14, "13:13"},
            {"psalms", 51, 1, "51:1"},        {"daniel", 4, 1, "4:1"},
        };
        const auto rows = [](const char *from, const char *to, const Pair &pair) {
            QTest::addRow("%s %s %d:%d to %s", from, pair.book, pair.chapter, pair.verse, to)
                << from << to << pair.book << pair.chapter << pair.verse << pair.english;
        };
        // Job shows how the shift changes. English 38:39 opens the Spanish chapter 39, so 39:4 is
        // English 39:1 and 39:29 is 39:26. Verse 39:30 then takes nine English verses, 39:27 to
        // 40:5, which leaves a shift of five: 40:1 is 40:6 and 40:19 is 40:24. At 41:1 the two
        // agree again.
        for (const Pair &pair : spanish)
            for (const char *to : {"kjv", "web"})
                rows("rv1909", to, pair);
        // Joined verses lose their own number on this way: English Job 40:3 is one of the nine in
        // Spanish 39:30, so it leads to that verse.
        for (const Pair &pair : english)
            for (const char *from : {"kjv", "web"})
                rows(from, "rv1909", pair);
        // Through the English to the Hebrew and the Greek, and back.
        QTest::addRow("rv1909 jonah 2:1 to wlc") << "rv1909" << "wlc" << "jonah" << 2 << 1 << "2:1";
        // Spanish 2:10 holds English 2:9 and 2:10, and the Hebrew numbers each of them one higher.
        QTest::addRow("rv1909 jonah 2:10 to wlc") << "rv1909" << "wlc" << "jonah" << 2 << 10 << "2:10, 2:11";
        // Two differences that cancel out: Hebrew 2:1 is English 1:17, which is Spanish 2:1.
        QTest::addRow("wlc jonah 2:1 to rv1909") << "wlc" << "rv1909" << "jonah" << 2 << 1 << "2:1";
        // Only the first step moves this verse: Spanish 40:1 is English 40:6, and the Hebrew
        // agrees with the English there.
        QTest::addRow("rv1909 job 40:1 to wlc") << "rv1909" << "wlc" << "job" << 40 << 1 << "40:6";
        QTest::addRow("rv1909 2-corinthians 13:13 to sblgnt") << "rv1909" << "sblgnt" << "2-corinthians" << 13 << 13 << "13:13";
        // The Greek verse holds English 19:40 and 19:41, and both lie in Spanish 19:40. That place
        // must be listed once, not twice.
        QTest::addRow("sblgnt acts 19:40 to rv1909") << "sblgnt" << "rv1909" << "acts" << 19 << 40 << "19:40";
    }

    void theSpanishTextPairsWithTheEnglish()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, expected);
        QCOMPARE(shown(Versification::counterparts(from, to, book, {chapter, verse})), expected);
    }

    // A place another text names (a citation, a cross-reference) is in the common
    // numbering; each translation that numbers otherwise holds it at its own verses.
    void aCitedPlaceStandsWhereEachTranslationHoldsIt_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *translation, const char *book, int chapter, int first, int last,
                            const char *expected) {
            QTest::addRow("%s %s %d:%d-%d", translation, book, chapter, first, last)
                << translation << book << chapter << first << last << expected;
        };
        for (const char *hebrew : {"wlc", "aleppo", "miqra"}) {
            // A cited first verse means its text, so the span starts after the title: 51:3, not
            // 51:1. With verses 1 to 4 both ends move by two, to 3 and 6.
            row(hebrew, "psalms", 51, 1, 1, "51:3-3");
            row(hebrew, "psalms", 51, 1, 4, "51:3-6");
            row(hebrew, "psalms", 3, 8, 8, "3:9-9");
            // The chapter changes along with the verses: 4:1 to 4:6 become 3:19 to 3:24.
            row(hebrew, "malachi", 4, 1, 6, "3:19-24");
            row(hebrew, "psalms", 23, 1, 6, "23:1-6");
        }
        row("onkelos", "genesis", 31, 55, 55, "32:1-1");
        row("onkelos", "exodus", 8, 1, 4, "7:26-29");
        row("targum-jonathan", "joel", 2, 28, 32, "3:1-5");
        row("targum-jonathan", "jonah", 1, 17, 17, "2:1-1");
        // A span has room for one chapter. Common 9:1 is 8:23 and 9:2 is already 9:1, so it ends
        // with the chapter in which it began.
        row("targum-jonathan", "isaiah", 9, 1, 2, "8:23-23");
        // The Greek holds this verse in 12:18 and 13:1, and again the chapter of the first place
        // decides.
        row("sblgnt", "revelation", 13, 1, 1, "12:18-18");
        // Three common verses fit into two: 13:12 and 13:13 share the Greek 13:12, and 13:14 is
        // 13:13.
        row("sblgnt", "2-corinthians", 13, 12, 14, "13:12-13");
        row("sblgnt", "john", 3, 16, 17, "3:16-17");
        row("rv1909", "jonah", 1, 17, 17, "2:1-1");
        // The shift of five in Job 40: 6 - 5 = 1 and 8 - 5 = 3.
        row("rv1909", "job", 40, 6, 8, "40:1-3");
        row("rv1909", "psalms", 51, 1, 1, "51:1-1");
        // These translations use the Latin psalm numbers. Malachi 4:1 stays where it is, which
        // shows that the Hebrew chapter ends aren't applied to them.
        for (const char *latin : {"vulgate", "vulgj", "vulgs", "vulgch", "vulgcc", "drc", "brenton", "swete"}) {
            row(latin, "psalms", 23, 1, 3, "22:1-3");
            row(latin, "psalms", 51, 1, 1, "50:3-3");
            row(latin, "psalms", 116, 10, 10, "115:1-1");
            row(latin, "malachi", 4, 1, 1, "4:1-1");
        }
        row("kjv", "psalms", 51, 1, 1, "51:1-1");
        row("web", "malachi", 4, 1, 6, "4:1-6");
    }

    void aCitedPlaceStandsWhereEachTranslationHoldsIt()
    {
        QFETCH(QString, translation);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, expected);
        const HeldVerses span = Versification::spanOfCommon(translation, book, chapter, first, last);
        // Both ends are always written, so a single verse reads "51:3-3", unlike the text of a
        // PsalmSpan.
        QCOMPARE(QStringLiteral("%1:%2-%3").arg(span.chapter).arg(span.firstVerse).arg(span.lastVerse), expected);
    }

    // The other way: the common places a translation's verse holds, as
    // commentaries and cross-references name them.
    void aVerseNamesTheCommonPlacesItHolds_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *translation, const char *book, int chapter, int verse, const char *expected) {
            QTest::addRow("%s %s %d:%d", translation, book, chapter, verse)
                << translation << book << chapter << verse << expected;
        };
        // The second of the two Hebrew title verses; the verse after it is the body of the same
        // common verse.
        row("wlc", "psalms", 51, 2, "51:1 title");
        row("wlc", "psalms", 51, 3, "51:1 body");
        row("wlc", "malachi", 3, 19, "4:1");
        row("sblgnt", "revelation", 12, 18, "13:1");
        row("rv1909", "jonah", 2, 1, "1:17");
        row("rv1909", "job", 39, 30, "39:27, 39:28, 39:29, 39:30, 40:1, 40:2, 40:3, 40:4, 40:5");
        for (const char *latin : {"vulgate", "vulgj", "vulgs", "vulgch", "vulgcc", "drc", "brenton", "swete"}) {
            row(latin, "psalms", 22, 1, "23:1");
            // A Latin title before the psalm's first verse is that verse's title.
            row(latin, "psalms", 50, 1, "51:1 title");
            // The Latin text verse is given as plain 51:1, without the body mark that Hebrew 51:3
            // carries.
            row(latin, "psalms", 50, 3, "51:1");
            // The Latin 9 holds the common 9 and 10: its 25th verse is the common 10:4.
            row(latin, "psalms", 9, 25, "10:4");
            // One Latin verse for two common ones, the reverse of the two rows for Psalm 13 in the
            // first table.
            row(latin, "psalms", 12, 6, "13:5, 13:6");
            row(latin, "psalms", 115, 1, "116:10");
        }
        // A text in the common numbering gets its own place back, even in a psalm whose title the
        // Hebrew numbers.
        row("kjv", "psalms", 51, 3, "51:3");
    }

    void aVerseNamesTheCommonPlacesItHolds()
    {
        QFETCH(QString, translation);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, expected);
        const QList<VersePlace> places = Versification::commonPlacesOf(translation, book, chapter, verse);
        QCOMPARE(shown(places), expected);
        const VersePlace first = Versification::commonOf(translation, book, chapter, verse);
        // The single answer must be the first of the list. Both sides are rebuilt from chapter and
        // verse alone, so a difference in the part doesn't count. Taking the first place is sound
        // because the comparison above has already matched a text that isn't empty.
        QCOMPARE(shown({{first.chapter, first.verse}}), shown({{places.first().chapter, places.first().verse}}));
    }

    // The table above names every catalogue translation that numbers otherwise.
    void everyTranslationThatNumbersOtherwiseIsListed()
    {
        // A translation that gets its own numbering has to be added here, and needs rows in the
        // two tables above, since this list doesn't create them.
        QStringList listed{"wlc",    "aleppo", "miqra",  "onkelos", "targum-jonathan", "sblgnt", "rv1909", "vulgate",
                           "vulgj",  "vulgs",  "vulgch", "vulgcc",  "drc",             "brenton", "swete"};
        QStringList numberingOtherwise;
        // Both catalogues are searched, the second holding translations that are used as editions
        // only. Pointers are listed so that the loop doesn't copy them.
        for (const auto *catalogue : {&bibleTranslations(), &editionOnlyTranslations()})
            for (const BibleTranslation &translation : *catalogue)
                if (Versification::numbersOtherwise(translation.id))
                    numberingOtherwise << translation.id;
        // Sorting makes the order in the catalogues irrelevant. Duplicates still count: an id
        // found twice would make the lists differ.
        listed.sort();
        numberingOtherwise.sort();
        QCOMPARE(numberingOtherwise, listed);
    }

    void masoreticTranslations()
    {
        // The upper-case id must be accepted too.
        QVERIFY(Versification::usesMasoreticNumbering("WLC"));
        QVERIFY(Versification::usesMasoreticNumbering("aleppo"));
        // The Hebrew editions and the Aramaic targums the editions card compares.
        for (const char *id : {"miqra", "onkelos", "targum-jonathan"})
            QVERIFY2(Versification::usesMasoreticNumbering(id), id);
        QVERIFY(!Versification::usesMasoreticNumbering("kjv"));
    }
};

// The moc output is included after the class because it needs the full definition, and a Q_OBJECT
// class declared in a .cpp file has no header through which it could be compiled on its own.
LECTORIO_TEST(VersificationTest)
#include "versification_test.moc"
