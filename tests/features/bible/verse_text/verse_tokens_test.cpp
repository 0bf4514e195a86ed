/*
 * Checks how verse text is cut into word, whitespace and other tokens, and what a token then
 * carries: its kind, its word flag and its occurrence number. The table of texts goes through both
 * splitVerseTokens and tokenizeVerseText, which have to cut at the same places. The later cases
 * look at the spans beneath the text, at the rule that makes a token a word, and at how repeated
 * words are numbered. The cases share no state, so their order does not matter.
 */
#include "services/bible/original_text/verse_tokens.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

QStringList tokenTexts(const QList<VerseInteractiveToken> &tokens)
{
    QStringList out;
    for (const auto &token : tokens)
        out.append(token.text);
    return out;
}

} // namespace

class VerseTokensTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cutsTokens_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tokens");
        QTest::newRow("comma and opening quote") << "said, \u201CCome" << QStringList{"said", ",", " ", "\u201C", "Come"};
        // U+2019 serves as both apostrophe and closing quote. With a letter on each side it
        // belongs to the word; the rows below split it off where no letter follows.
        QTest::newRow("inner curly apostrophe keeps the word") << "Lord\u2019s house" << QStringList{"Lord\u2019s", " ", "house"};
        QTest::newRow("modifier apostrophe too") << "a\u02BCb" << QStringList{"a\u02BCb"};
        QTest::newRow("curly quotes at the edges") << "\u2018Lord\u2019" << QStringList{"\u2018", "Lord", "\u2019"};
        QTest::newRow("closing apostrophe then space") << "sons\u2019 x" << QStringList{"sons", "\u2019", " ", "x"};
        // Neighbouring characters of kind other merge into one token. In the first row the space
        // between comma and quote breaks that run, so they come out apart.
        QTest::newRow("comma and closing quote are one token") << "said,\u201D and" << QStringList{"said", ",\u201D", " ", "and"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("only spaces") << "   " << QStringList{"   "};
        QTest::newRow("no-break space") << "a\u00A0 b" << QStringList{"a", "\u00A0 ", "b"};
        QTest::newRow("character outside the basic plane") << "\U0001D400" << QStringList{"\U0001D400"};
        // The emoji takes two UTF-16 units. A cut between them would leave half a character, so
        // the pair has to travel together into the token with the exclamation mark.
        QTest::newRow("non-bmp joins punctuation") << "a\U0001F600!b" << QStringList{"a", "\U0001F600!", "b"};
        QTest::newRow("greek words") << "\u1F18\u03BD \u1F00\u03C1\u03C7\u1FC7" << QStringList{"\u1F18\u03BD", " ", "\u1F00\u03C1\u03C7\u1FC7"};
        // Vowel points and the maqaf (U+05BE) do not end a word, so two Hebrew words joined by a
        // maqaf are one token.
        QTest::newRow("pointed hebrew with maqaf")
            << "\u05D1\u05BC\u05B0\u05E8\u05B5\u05D0\u05E9\u05C1\u05B4\u05D9\u05EA\u05BE\u05D0"
            << QStringList{"\u05D1\u05BC\u05B0\u05E8\u05B5\u05D0\u05E9\u05C1\u05B4\u05D9\u05EA\u05BE\u05D0"};
        QTest::newRow("syriac word") << "\u0712\u072A\u072B\u071D\u072C." << QStringList{"\u0712\u072A\u072B\u071D\u072C", "."};
        // U+00D7 sits between accented Latin letters in Unicode, so a plain letter range would
        // swallow it and give the single token 2×3.
        QTest::newRow("times sign is punctuation") << "2\u00D73" << QStringList{"2", "\u00D7", "3"};
    }

    void cutsTokens()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, tokens);
        QCOMPARE(splitVerseTokens(text), tokens);
        QCOMPARE(tokenTexts(tokenizeVerseText(text)), tokens);
        // Cutting loses nothing: the pieces joined again are the text, spaces and empty input
        // included.
        QCOMPARE(splitVerseTokens(text).join(QString()), text);
    }

    void kindsOfTokens()
    {
        // Spans hold a start, a length and a kind, counted in UTF-16 units. The dash is unit 2 and
        // the emoji units 3 and 4, so they form one span of length 3 and the b starts at 5.
        const QList<VerseTokenSpan> spans = scanVerseTokens(u"a\u00A0\u2014\U0001F600b");
        QCOMPARE(spans.size(), 4);
        QCOMPARE(spans.at(0), (VerseTokenSpan{0, 1, VerseTokenKind::word}));
        QCOMPARE(spans.at(1), (VerseTokenSpan{1, 1, VerseTokenKind::whitespace}));
        QCOMPARE(spans.at(2), (VerseTokenSpan{2, 3, VerseTokenKind::other}));
        QCOMPARE(spans.at(3), (VerseTokenSpan{5, 1, VerseTokenKind::word}));
        // U+1D400 is a letter to Unicode, yet it is classed as other and is no word.
        const QList<VerseInteractiveToken> astral = tokenizeVerseText(QStringLiteral("\U0001D400"));
        QCOMPARE(astral.size(), 1);
        QCOMPARE(astral.first().kind, VerseTokenKind::other);
        QVERIFY(!astral.first().isWord);
    }

    void countsOccurrencesOfNormalisedWords()
    {
        // Occurrences count from 0 and ignore case, so the opening "And" gets 0 and the later
        // "and" gets 1. Tokens that are no words keep 0.
        const QList<VerseInteractiveToken> tokens =
            tokenizeVerseText(QStringLiteral("And God said, Let there be light: and there was light."));
        QList<QPair<QString, int>> words;
        for (const auto &token : tokens) {
            if (token.isWord)
                words.append({token.text, token.occurrence});
            else
                QCOMPARE(token.occurrence, 0);
        }
        const QList<QPair<QString, int>> expected{{"And", 0},   {"God", 0},  {"said", 0}, {"Let", 0},
                                                  {"there", 0}, {"be", 0},   {"light", 0}, {"and", 1},
                                                  {"there", 1}, {"was", 0},  {"light", 1}};
        QCOMPARE(words, expected);
    }

    void wordsAreTokensThatNormaliseToSomething_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<bool>>("isWord");
        // Five tokens come out, the two spaces included, so the flags line up with a, space,
        // apostrophe, space, b.
        QTest::newRow("lone apostrophe") << "a ' b" << QList<bool>{true, false, false, false, true};
        QTest::newRow("combining marks alone") << "\u0301 x" << QList<bool>{false, false, true};
        // The cutter keeps Syriac letters together, as the table above shows, but the token still
        // does not count as a word.
        QTest::newRow("syriac is no word") << "\u0712\u072A x" << QList<bool>{false, false, true};
        QTest::newRow("hebrew and greek are words") << "\u05D0\u05D1 \u03B1" << QList<bool>{true, false, true};
        QTest::newRow("digits") << "3 x" << QList<bool>{true, false, true};
    }

    void wordsAreTokensThatNormaliseToSomething()
    {
        QFETCH(QString, text);
        QFETCH(QList<bool>, isWord);
        QList<bool> flags;
        for (const auto &token : tokenizeVerseText(text))
            flags.append(token.isWord);
        QCOMPARE(flags, isWord);
    }

    void repeatedHebrewWithOtherPointsCounts()
    {
        // The same consonants, pointed differently, are one word twice.
        const QList<VerseInteractiveToken> tokens =
            tokenizeVerseText(QStringLiteral("\u05D3\u05BC\u05B8\u05D1\u05B8\u05E8 \u05D3\u05BC\u05B0\u05D1\u05B7\u05E8"));
        // The space is token 1, so the two words to compare are tokens 0 and 2.
        QCOMPARE(tokens.size(), 3);
        QCOMPARE(tokens.at(0).occurrence, 0);
        QCOMPARE(tokens.at(2).occurrence, 1);
    }

    void blankTokens()
    {
        // Empty text counts as blank too, while a single visible character, as in the last check,
        // is enough to make a token not blank.
        QVERIFY(isBlankToken(u""));
        QVERIFY(isBlankToken(u" \u00A0\u3000"));
        QVERIFY(isBlankToken(u"\u0085"));
        QVERIFY(!isBlankToken(u" ."));
    }
};

LECTORIO_TEST(VerseTokensTest)
#include "verse_tokens_test.moc"
