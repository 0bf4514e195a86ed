/*
 * Checks the text side of a share card, without any widget. Verses are trimmed, joined and cut to
 * what a card holds, and the result yields a reference and a plain text for the clipboard or the
 * share sheet. Further tests cover the lines for a single word with its lexeme, the split of a
 * drop cap and the body size for a given length. The last test runs real verses through the same
 * functions, so the lengths made up in the earlier ones are backed by actual text.
 */
#include "features/share_card/application/share_card_content.h"
#include "features/share_card/application/share_card_drop_cap.h"
#include "features/share_card/application/share_card_fonts.h"
#include "features/share_card/application/share_card_headings.h"
#include "features/share_card/application/share_card_passage.h"
#include "services/bible/bible_json_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Lengths are counted in UTF-16 units, as QString::size does. A length of 0 gives an empty string.
QString shareCardFiller(qsizetype length) { return QString(length, QLatin1Char('a')); }

// Builds one verse for each length and numbers them upward from first. Blank verses take a number
// too, which is what lets the tests see whether the range skips or spans them.
QList<ShareCardVerse> versesOfLengths(const QList<int> &lengths, int first = 1)
{
    QList<ShareCardVerse> verses;
    for (const int length : lengths)
        verses.push_back({length < 0 ? QStringLiteral("   ") : shareCardFiller(length), first++});
    return verses;
}

} // namespace

class ShareCardContentTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The space between two verses counts: 500 + 1 + 450 = 951 is too long, 450 + 1 + 449 = 900
    // fits. The first verse with text is taken whole however long it is.
    void fittingKeepsVersesUntilOneDoesNotFit_data()
    {
        QTest::addColumn<QList<int>>("lengths"); // -1: a blank verse
        QTest::addColumn<int>("firstVerse");
        QTest::addColumn<int>("lastVerse");
        QTest::addColumn<int>("length");
        QTest::newRow("one long verse whole") << QList<int>{1200} << 1 << 1 << 1200;
        QTest::newRow("951 is over") << QList<int>{500, 450} << 1 << 1 << 500;
        QTest::newRow("900 fits") << QList<int>{450, 449} << 1 << 2 << 900;
        // 880 + 1 + 100 = 981 does not fit. The verse of 10 after it would (880 + 1 + 10 = 891),
        // but taking it would leave a hole in the passage.
        QTest::newRow("a stop is final") << QList<int>{880, 100, 10} << 1 << 1 << 880;
        // Verses 1 and 2 are blank, so the passage begins at 3. Its length is 20 + 1 + 30 = 51.
        QTest::newRow("leading blanks move the first verse") << QList<int>{-1, 0, 20, 30} << 3 << 4 << 51;
        // The blank verse adds neither text nor a second space, so the length is again 51, but the
        // range runs on to verse 3.
        QTest::newRow("a blank between stays inside") << QList<int>{20, -1, 30} << 1 << 3 << 51;
        QTest::newRow("a trailing blank is not the last") << QList<int>{20, 30, -1} << 1 << 2 << 51;
    }
    void fittingKeepsVersesUntilOneDoesNotFit()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(int, firstVerse);
        QFETCH(int, lastVerse);
        QFETCH(int, length);
        const std::optional<ShareCardPassage> passage = fitPassageToCard(versesOfLengths(lengths));
        QVERIFY(passage);
        QCOMPARE(passage->firstVerse, firstVerse);
        QCOMPARE(passage->lastVerse, lastVerse);
        QCOMPARE(passage->text.size(), length);
    }

    // Without any text there is no passage at all, rather than an empty one. Otherwise each verse
    // loses its outer white space, tabs and line ends included, and single spaces join them.
    void fittingTrimsAndJoinsAndRefusesBlanks()
    {
        QVERIFY(!fitPassageToCard({}));
        QVERIFY(!fitPassageToCard(versesOfLengths({-1, 0, -1})));
        const auto passage = fitPassageToCard({{QStringLiteral("  For God so loved "), 16}, {QStringLiteral("\tthe world.\n"), 17},
                                               {QStringLiteral("For God sent not"), 18}});
        QVERIFY(passage);
        QCOMPARE(passage->text, QStringLiteral("For God so loved the world. For God sent not"));
        // A range is written with an en dash. When the first and last verse are the same, only one
        // number is left.
        QCOMPARE(passage->reference(QStringLiteral("John"), 3), QStringLiteral("John 3:16\u201318"));
        QCOMPARE((ShareCardPassage{.firstVerse = 16, .lastVerse = 16}).reference(QStringLiteral("John"), 3),
                 QStringLiteral("John 3:16"));
    }

    // Covers both kinds of card, a verse and a single word, and then takes the word's details away
    // one by one to see that no separator is left behind.
    void plainTextAndReferenceLine()
    {
        const ShareCardContent verse{.text = QStringLiteral(" For God so loved the world. "),
                                     .reference = QStringLiteral("John 3:16"),
                                     .translation = QStringLiteral("KJV")};
        QCOMPARE(verse.referenceLine(), QStringLiteral("John 3:16 KJV"));
        QCOMPARE(verse.plainText(), QStringLiteral("\"For God so loved the world.\" - John 3:16 KJV"));
        // Counted after trimming: the text has 29 units with its outer spaces and 27 without.
        QCOMPARE(verse.length(), 27);
        ShareCardContent bare = verse;
        bare.translation.clear();
        QVERIFY(bare.plainText().endsWith(QStringLiteral("\" - John 3:16")));

        ShareCardLexeme lexeme{.lemma = QStringLiteral("ἀγαπάω"), .strong = QStringLiteral("G25"),
                               .source = QStringLiteral("Strong's Greek"), .transliteration = QStringLiteral("agapaō"),
                               .gloss = QStringLiteral("to love"), .word = QStringLiteral("loved")};
        ShareCardContent word{.text = QStringLiteral("loved"), .reference = QStringLiteral("John 3:16"), .lexeme = lexeme};
        // With a lexeme, the number takes the place that the translation has on a verse card.
        QCOMPARE(word.referenceLine(), QStringLiteral("John 3:16 \u00B7 G25"));
        QCOMPARE(word.plainText(),
                 QStringLiteral("ἀγαπάω (agapaō) \u2014 to love\nJohn 3:16 \u00B7 G25 \u00B7 Strong's Greek"));
        // The meaning falls back in steps: the gloss, then the word as it stands in the verse,
        // then nothing, in which case the dash goes too.
        word.lexeme->gloss.clear();
        QVERIFY(word.plainText().startsWith(QStringLiteral("ἀγαπάω (agapaō) \u2014 loved\n")));
        word.lexeme->word.clear();
        word.lexeme->transliteration.clear();
        QVERIFY(word.plainText().startsWith(QStringLiteral("ἀγαπάω\n")));
        word.lexeme->strong.clear();
        QCOMPARE(word.referenceLine(), QStringLiteral("John 3:16"));
        // The number is gone but the source stays, with one separator and not two.
        QCOMPARE(word.plainText(), QStringLiteral("ἀγαπάω\nJohn 3:16 \u00B7 Strong's Greek"));
    }

    // The language is read from the letter that begins the number, in either case, so "h430"
    // counts as Hebrew. Without a number the answer is false, whatever the source says.
    void sourceLineAndLanguage_data()
    {
        QTest::addColumn<QString>("strong");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("hebrew");
        QTest::newRow("both") << "H157" << "BDB" << "H157 \u00B7 BDB" << true;
        QTest::newRow("number alone") << "h430" << "" << "h430" << true;
        QTest::newRow("source alone") << "" << "Thayer" << "Thayer" << false;
        QTest::newRow("neither") << "" << "" << "" << false;
        QTest::newRow("greek") << "G25" << "" << "G25" << false;
    }
    void sourceLineAndLanguage()
    {
        QFETCH(QString, strong);
        QFETCH(QString, source);
        QFETCH(QString, line);
        QFETCH(bool, hebrew);
        const ShareCardLexeme lexeme{.lemma = QStringLiteral("x"), .strong = strong, .source = source};
        QCOMPARE(lexeme.sourceLine(), line);
        QCOMPARE(lexeme.isHebrew(), hebrew);
    }

    // The lead, the initial and the rest always add up to the text. Opening marks before the first
    // letter or digit go to the lead.
    void dropCapSplitsOverClusters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("rest");
        QTest::newRow("opening quote") << "\u201CAnd God said" << "\u201C" << "A" << "nd God said";
        QTest::newRow("lone ellipsis") << "\u2026" << "" << "\u2026" << "";
        // The letter and its accent are two code units but one cluster, so the accent must not
        // slip into the rest.
        QTest::newRow("combining mark") << "e\u0301tude" << "" << "e\u0301" << "tude";
        QTest::newRow("number") << "(3) Then" << "(" << "3" << ") Then";
        QTest::newRow("empty") << "" << "" << "" << "";
        // With no letter or digit to be found, the first cluster serves as the initial and the
        // lead stays empty.
        QTest::newRow("no letter") << "\u201C\u2014!" << "" << "\u201C" << "\u2014!";
        // This letter lies outside the basic plane and takes two code units, which must not be
        // split.
        QTest::newRow("astral letter") << "\U0001D400bc" << "" << "\U0001D400" << "bc";
    }
    void dropCapSplitsOverClusters()
    {
        QFETCH(QString, text);
        QFETCH(QString, lead);
        QFETCH(QString, initial);
        QFETCH(QString, rest);
        QCOMPARE(splitDropCap(text), (ShareCardDropCap{lead, initial, rest}));
    }

    // The base size is 20, so the factors can be read off: 35 is 1.75 times the base, 26 is 1.3,
    // 18 is 0.9 and 8.4 is 0.42. The pairs 39 and 40, 100 and 101 stand on either side of a band's
    // edge.
    void bodySizeBands_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("minSize");
        QTest::addColumn<double>("size");
        QTest::newRow("39") << 39 << 0.0 << 35.0;
        QTest::newRow("40") << 40 << 0.0 << 26.0;
        QTest::newRow("100") << 100 << 0.0 << 20.0;
        QTest::newRow("101") << 101 << 0.0 << 18.0;
        // A floor of 20 does not lift the 13.2 here; it takes effect only for the longer text
        // below.
        QTest::newRow("420 has no floor") << 420 << 20.0 << 13.2;
        QTest::newRow("800 without floor") << 800 << 0.0 << 8.4;
        // The floor is a lower bound and not a replacement: 8.4 rises to 10, but with a floor of 8
        // it stays 8.4.
        QTest::newRow("800 floored") << 800 << 10.0 << 10.0;
        QTest::newRow("800 under a lower floor") << 800 << 8.0 << 8.4;
    }
    void bodySizeBands()
    {
        QFETCH(int, length);
        QFETCH(double, minSize);
        QFETCH(double, size);
        QCOMPARE(shareCardBodySize(length, 20, minSize), size);
    }

    // Reads from the real Bible data, so the expected lengths and words depend on the text of that
    // translation.
    void realVersesOfTheKjv()
    {
        BibleJsonService &bible = BibleJsonService::instance();
        const QString kjv = QStringLiteral("kjv");
        const QString john316 = runToEnd(bible.getVerse(QStringLiteral("john"), 3, 16, kjv));
        QCOMPARE(john316.size(), 141);
        const QString wept = runToEnd(bible.getVerse(QStringLiteral("john"), 11, 35, kjv));
        QCOMPARE(wept, QStringLiteral("Jesus wept."));
        // Eleven units fall in the shortest band, so the base of 26 grows to 45.5.
        QCOMPARE(shareCardBodySize(wept.size(), 26, 0), 26 * 1.75);

        const QString psalm = runToEnd(bible.getVerse(QStringLiteral("psalms"), 3, 1, kjv));
        // Makes sure that the verse really carries a bracketed heading; without one the stripping
        // below would prove nothing.
        QVERIFY(psalm.startsWith(QLatin1Char('[')));
        const QString stripped = stripShareCardHeading(psalm, QStringLiteral("psalms"), 3, kjv, 1);
        QVERIFY2(stripped.startsWith(QStringLiteral("LORD, how are they increased")), qPrintable(stripped));
        // A verse without a heading loses only its outer spaces.
        QCOMPARE(stripShareCardHeading(QStringLiteral("  Jesus wept. "), QStringLiteral("john"), 11, kjv, 35),
                 QStringLiteral("Jesus wept."));

        // The longest verse (528 units) takes the next (169) and stops at the one after (299).
        QList<ShareCardVerse> range;
        for (int verse = 9; verse <= 11; ++verse)
            range.push_back({runToEnd(bible.getVerse(QStringLiteral("esther"), 8, verse, kjv)), verse});
        QCOMPARE(range.front().text.size(), 528);
        const auto passage = fitPassageToCard(range);
        QVERIFY(passage);
        QCOMPARE(passage->lastVerse, 10);
        // 528 + 1 + 169 = 698. The third verse would bring it to 698 + 1 + 299 = 998, which is
        // more than a card takes.
        QCOMPARE(passage->text.size(), 698);
        QCOMPARE(passage->reference(QStringLiteral("Esther"), 8), QStringLiteral("Esther 8:9\u201310"));
        const ShareCardContent card{.text = john316, .reference = QStringLiteral("John 3:16"),
                                    .translation = QStringLiteral("KJV")};
        QVERIFY(card.plainText().endsWith(QStringLiteral("\" - John 3:16 KJV")));
    }
};

LECTORIO_TEST(ShareCardContentTest)
#include "share_card_content_test.moc"
