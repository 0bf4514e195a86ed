/*
 * Checks how parseUsfmBook turns USFM text into verses and their word tokens. The tests pass in
 * short texts with chapter and verse markers and compare the result, either as raw verse text or
 * as one line per token from describeTokens. Verses are reached by position or by chapter and
 * verse, and both ways are covered.
 */
#include "services/word_study/usfm_source_book.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// "surface/normalized/strong/src" per token, "-" for an absent value.
QStringList describeTokens(const ParsedUsfmVerse &verse)
{
    QStringList out;
    for (const UsfmWordToken &token : verse.tokens)
        out << QStringList{token.surface, token.normalized, token.strong.value_or(QStringLiteral("-")),
                           token.src.value_or(QStringLiteral("-"))}
                   .join(QLatin1Char('/'));
    return out;
}

// Collects the verses in the order in which the book holds them.
QList<ParsedUsfmVerse> allVerses(const ParsedUsfmBook &book)
{
    QList<ParsedUsfmVerse> verses;
    for (qsizetype i = 0; i < book.verseCount(); ++i)
        verses.push_back(book.verse(i));
    return verses;
}

} // namespace

class UsfmSourceBookTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void extractsTokens_data()
    {
        QTest::addColumn<QString>("verseText");
        QTest::addColumn<QStringList>("tokens");
        // The first word gives both attributes. The second has a bar with nothing after it, so
        // both values are absent; the comma outside the markers leaves no trace.
        QTest::newRow("tagged and source") << QStringLiteral("\\w God|strong=\"H0430\" x-src=\"bsb\"\\w* \\w said|\\w*,")
                                           << QStringList{"God/god/H0430/bsb", "said/said/-/-"};
        // One marked word is enough to make the parser pass over the plain words around it; the
        // last row shows a verse with no markers.
        QTest::newRow("unmarked words give no token")
            << QStringLiteral("And \\w God|strong=\"H0430\"\\w* said") << QStringList{"God/god/H0430/-"};
        // The attribute is refused as a whole and not cut to H3117, but the word itself still
        // gives a token.
        QTest::newRow("a number with a letter after it is no number")
            << QStringLiteral("\\w day|strong=\"H3117a\"\\w*") << QStringList{"day/day/-/-"};
        QTest::newRow("a bare prefix is no number") << QStringLiteral("\\w day|strong=\"H\"\\w*")
                                                    << QStringList{"day/day/-/-"};
        QTest::newRow("an upper-case source is no source")
            << QStringLiteral("\\w day|x-src=\"KJV\"\\w*") << QStringList{"day/day/-/-"};
        QTest::newRow("the first valid number counts")
            << QStringLiteral("\\w day|strong=\"x\" strong=\"H3117\"\\w*") << QStringList{"day/day/H3117/-"};
        // Lord's and Lords share the normalized form "lords", while the surface keeps the
        // apostrophe. A lone comma normalizes to nothing and gives no token.
        QTest::newRow("possessive and punctuation-only words")
            << QStringLiteral("\\w Lord's|\\w* \\w ,|\\w* \\w Lords|\\w*") << QStringList{"Lord's/lords/-/-", "Lords/lords/-/-"};
        QTest::newRow("nested plus markers") << QStringLiteral("\\+w  grace |strong=\"G5485\"\\+w*")
                                             << QStringList{"grace/grace/G5485/-"};
        QTest::newRow("a marker without a bar counts as none")
            << QStringLiteral("\\w broken\\w* \\w whole|\\w*") << QStringList{"whole/whole/-/-"};
        // The surface keeps its capital, accent and comma; the normalized form loses all three and
        // ends in the ordinary sigma.
        QTest::newRow("greek surfaces normalise as ancient")
            << QStringLiteral("\\w \u039B\u03CC\u03B3\u03BF\u03C2,|strong=\"G3056\"\\w*")
            << QStringList{"\u039B\u03CC\u03B3\u03BF\u03C2,/\u03BB\u03BF\u03B3\u03BF\u03C3/G3056/-"};
        // Only the case changes: the accent stays in the normalized form, unlike in Greek.
        QTest::newRow("latin-1 surfaces keep their letters")
            << QStringLiteral("\\w \u00C9lie|\\w*") << QStringList{"\u00C9lie/\u00E9lie/-/-"};
        // The bracketed title and the footnote go with their contents, the added words stay
        // without their markers, and the lone dash gives no token.
        QTest::newRow("without markers the cleaned words count")
            << QStringLiteral("[A title] Plain \\add words\\add*, God's \\f + \\ft note\\f* caf\u00E9 \u2014 ok")
            << QStringList{"Plain/plain/-/-", "words/words/-/-", "God's/gods/-/-", "caf\u00E9/caf\u00E9/-/-", "ok/ok/-/-"};
    }
    void extractsTokens()
    {
        QFETCH(QString, verseText);
        QFETCH(QStringList, tokens);
        const auto book = parseUsfmBook(QStringLiteral("\\c 1\n\\v 1 ") + verseText + QLatin1Char('\n'));
        QCOMPARE(book->verseCount(), 1);
        // The verse text is kept raw, markers included; only the tokens are cleaned.
        QCOMPARE(book->verse(0).text, verseText);
        QCOMPARE(describeTokens(book->verse(0)), tokens);
    }

    void walksChaptersAndVerses()
    {
        // Verse 9 and the first heading go, as no verse is open yet to take them. Later lines are
        // joined to the open verse with one space, so verse 1 ends in "\s1 A heading \p" and the
        // blank line adds nothing. The number too large to read drops its verse and the line after
        // it, which must not end up in 2:1. The carriage return at the end is trimmed.
        const QString text = QStringLiteral("\\id GEN\n\\v 9 before any chapter\n\\c 1\n\\s1 Heading before verse one\n"
                                            "  \\v 1   In the beginning  \n\\s1 A heading\n\n\\p\n"
                                            "\\v 2\n\\q1 the earth\n\\v 3 x\n\\c 2\n\\v 1 second chapter\n"
                                            "\\v 99999999999 overflowing number\nits next line\n\\v 2 last\r\n");
        const QList<ParsedUsfmVerse> verses = allVerses(*parseUsfmBook(text));
        QStringList seen;
        for (const ParsedUsfmVerse &verse : verses)
            seen << QStringLiteral("%1:%2 %3").arg(verse.chapter).arg(verse.verse).arg(verse.text);
        QCOMPARE(seen, (QStringList{"1:1 In the beginning \\s1 A heading \\p", "1:2 \\q1 the earth", "1:3 x",
                                    "2:1 second chapter", "2:2 last"}));
    }

    void verseWithoutTextIsDropped()
    {
        // Verse 1 has no text before the next marker, so it is left out and verse 2 comes first.
        const QList<ParsedUsfmVerse> verses =
            allVerses(*parseUsfmBook(QStringLiteral("\\c 1\n\\v 1\n\\v 2 two\n\\c x\n\\v 3 three\n")));
        QCOMPARE(verses.size(), 2);
        QCOMPARE(verses.at(0).verse, 2);
        // An unreadable chapter number keeps the chapter.
        QCOMPARE(verses.at(1).chapter, 1);
    }

    void findsVersesAndSharesStrings()
    {
        const auto book = parseUsfmBook(QStringLiteral("\\c 1\n\\v 1 \\w God|strong=\"H0430\"\\w*\n\\c 2\n"
                                                       "\\v 1 \\w God|strong=\"H0430\"\\w* \\w god|\\w*\n"));
        // A chapter the book lacks gives an empty optional.
        QVERIFY(!book->find(3, 1));
        const std::optional<ParsedUsfmVerse> verse = book->find(2, 1);
        QVERIFY(verse);
        QCOMPARE(describeTokens(*verse), (QStringList{"God/god/H0430/-", "god/god/-/-"}));
        // Interned: one copy of the form and the number for the whole book.
        QCOMPARE(verse->tokens.at(0).normalized.constData(), book->verse(0).tokens.at(0).normalized.constData());
        // The addresses are compared and not the characters, so two equal but separate strings
        // would fail.
        QCOMPARE(verse->tokens.at(0).strong->constData(), book->verse(0).tokens.at(0).strong->constData());
    }
};

LECTORIO_TEST(UsfmSourceBookTest)
#include "usfm_source_book_test.moc"
