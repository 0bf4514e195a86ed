/*
 * Checks the functions that turn word positions in a verse into token positions, where spaces and
 * punctuation are tokens too. The mapper tests tokenize a short verse, pass callbacks that read
 * those tokens, and compare the indexes, ranges or levels that come back. Functions ending in
 * _data fill a table first, and Qt Test then runs the test of the same name once per row. Small
 * capitals for a mark are checked on plain strings, without tokens.
 */
#include "features/reader_core/application/verse_token_mappers.h"
#include "services/bible/original_text/verse_tokens.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// A verse's tokens with the three callbacks the mappers take.
struct Tokens {
    explicit Tokens(const QString &text) : tokens(tokenizeVerseText(text)) {}
    QList<VerseInteractiveToken> tokens;
    // The lambdas capture this, so a Tokens object must stay alive and in place while its
    // callbacks are in use. QList::at accepts no index outside the list, so a mapper has to stay
    // below count().
    TokenIsWord isWord() const { return [this](int i) { return tokens.at(i).isWord; }; }
    TokenText text() const { return [this](int i) { return tokens.at(i).text; }; }
    TokenLength length() const { return [this](int i) { return int(tokens.at(i).text.size()); }; }
    int count() const { return int(tokens.size()); }
};

} // namespace

class VerseTokenMappersTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Both numbers are token indexes and end is inclusive. The first row splits into said(0),
    // comma(1), space(2), so a mark on token 0 ends at 1.
    void markEndsTakeTheTouchingPunctuation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("end");
        QTest::newRow("comma, not the space") << "said, \u201CCome" << 0 << 1;
        QTest::newRow("full stop and closing quote") << "light.\u201D And" << 0 << 1;
        QTest::newRow("a space stops at once") << "a b" << 0 << 0;
        QTest::newRow("last token") << "end" << 0 << 0;
        QTest::newRow("punctuation then a word") << "a,b" << 0 << 1;
    }

    void markEndsTakeTheTouchingPunctuation()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, end);
        const Tokens t(text);
        QCOMPARE(markEndTokenIndex(t.isWord(), from, t.text(), t.count()), end);
    }

    void quotationTokensCoverTheirWords()
    {
        // 0 He, 2 said, 3 ",", 5 “, 6 Come, 8 here, 9 .”, 11 And
        const Tokens t(QStringLiteral("He said, \u201CCome here.\u201D And"));
        // Word ranges are half open: {2, 4} means Come and here, tokens 6 and 8. The space between
        // them and the closing marks are added, but the opening quote at 5 is left out.
        const QSet<int> quoted = quotationTokens(t.isWord(), {{2, 4}}, t.text(), t.count());
        QCOMPARE(quoted, (QSet<int>{6, 7, 8, 9}));
        // An end past the last word is cut to it, and below a start of -3 counts as word 0. Empty
        // and reversed ranges give nothing.
        QCOMPARE(quotationTokens(t.isWord(), {{3, 40}}, t.text(), t.count()), (QSet<int>{8, 9, 10, 11}));
        QVERIFY(quotationTokens(t.isWord(), {{2, 2}, {4, 1}}, t.text(), t.count()).isEmpty());
        QVERIFY(quotationTokens(t.isWord(), {}, t.text(), t.count()).isEmpty());
        QCOMPARE(quotationTokens(t.isWord(), {{-3, 1}}, t.text(), t.count()), (QSet<int>{0}));
    }

    void smallCapsRunsFindTheirTokens()
    {
        // Ten words: the run on word 12 is dropped, the long one is cut to the word.
        const Tokens t(QStringLiteral("The LORD is my shepherd; I shall not want, LORD"));
        // A run is {word, start, end} with end exclusive. Words are numbered 0 to 9, so word 10 is
        // dropped too, and {1, 3, 3} is empty. Word 9 is token 20, where {2, 99} becomes {2, 4}.
        const QHash<int, QList<VerseCharRange>> runs = smallCapsByToken(
            t.isWord(), t.length(), {{1, 1, 4}, {12, 0, 2}, {10, 1, 9}, {1, 3, 3}, {9, 2, 99}}, t.count());
        QCOMPARE(runs.value(2), (QList<VerseCharRange>{{1, 4}}));
        QCOMPARE(runs.value(20), (QList<VerseCharRange>{{2, 4}}));
        QCOMPARE(runs.size(), 2);
        QVERIFY(smallCapsByToken(t.isWord(), t.length(), {}, t.count()).isEmpty());
    }

    void smallCapsForMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<VerseCharRange>>("extra");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<VerseCharRange>>("ranges");
        QTest::newRow("possessive") << "God\u2019s" << QList<VerseCharRange>{} << "GOD\u2019S"
                                    << QList<VerseCharRange>{{1, 3}, {4, 5}};
        // The usual capital form of this letter is SS, which would lengthen the text and shift
        // later offsets. It stays as it is and splits the range.
        QTest::newRow("sharp s stays") << "stra\u00DFe" << QList<VerseCharRange>{} << "STRA\u00DFE"
                                       << QList<VerseCharRange>{{0, 4}, {5, 6}};
        QTest::newRow("capitals only") << "ABC" << QList<VerseCharRange>{} << "ABC" << QList<VerseCharRange>{};
        QTest::newRow("side-car ranges merged by start") << "LORDs" << QList<VerseCharRange>{{1, 4}} << "LORDS"
                                                         << QList<VerseCharRange>{{1, 4}, {4, 5}};
    }

    void smallCapsForMarks()
    {
        QFETCH(QString, text);
        QFETCH(QList<VerseCharRange>, extra);
        QFETCH(QString, shown);
        QFETCH(QList<VerseCharRange>, ranges);
        const SmallCapsForMark result = smallCapsForMark(text, extra);
        QCOMPARE(result.text, shown);
        QCOMPARE(result.ranges, ranges);
    }

    void lineStartsMoveBackOverOpeningMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("token");
        // The tokens are x(0), space(1), the two opening marks(2) and Word(3), so the line for
        // word 1 starts at 2.
        QTest::newRow("opening quote and bracket") << "x \u201C(Word" << 1 << 2;
        QTest::newRow("not over a full stop with a closing quote") << "said.\u201DThen" << 1 << 2;
        QTest::newRow("not over a space") << "a b" << 1 << 2;
        QTest::newRow("first word") << "Blessed is" << 0 << 0;
        QTest::newRow("opening mark before the first word") << "\u2018Blessed" << 0 << 0;
        QTest::newRow("not over a dash with an opening mark") << "a \u2014\u201CNo" << 1 << 3;
    }

    void lineStartsMoveBackOverOpeningMarks()
    {
        QFETCH(QString, text);
        QFETCH(int, word);
        QFETCH(int, token);
        const Tokens t(text);
        const QMap<int, int> starts = poeticLineStartTokens(t.isWord(), {{2, word}}, t.text(), t.count());
        QCOMPARE(starts, (QMap<int, int>{{token, 2}}));
    }

    void laterBreaksOfOneWordReplaceEarlier()
    {
        // (level, word): word 1 comes at level 1, then again at level 2.
        const Tokens t(QStringLiteral("a b c"));
        QCOMPARE(poeticLineStartTokens(t.isWord(), {{1, 1}, {2, 1}, {1, 2}}, t.text(), t.count()),
                 (QMap<int, int>{{2, 2}, {4, 1}}));
    }

    void shiftDeepensIndentedLines()
    {
        const Tokens t(QStringLiteral("a b c d"));
        const QList<PoeticLine> lines{{0, 0}, {1, 1}, {2, 2}};
        // With the shift on, level 0 stays and the deeper lines gain one: 1 becomes 2 at token 2,
        // and 2 becomes 3 at token 4.
        QCOMPARE(completeLineStartTokens(true, t.isWord(), lines, t.text(), t.count()),
                 (QMap<int, int>{{0, 0}, {2, 2}, {4, 3}}));
        QCOMPARE(completeLineStartTokens(false, t.isWord(), lines, t.text(), t.count()),
                 (QMap<int, int>{{0, 0}, {2, 1}, {4, 2}}));
    }
};

LECTORIO_TEST(VerseTokenMappersTest)
#include "verse_token_mappers_test.moc"
