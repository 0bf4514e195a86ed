/*
 * Checks how tagged tokens become a grid of grammatical values with counts, for Greek and Hebrew
 * nouns and verbs. ParsingMatrix::build picks the axes from the tokens' codes, fills the cells,
 * and sets aside tokens that do not fit; the finding sentence is then read off the strongest cell.
 * An optional lexical gender can replace the gender written in the code, and tokenMatchesCell has
 * to apply the same rule so that filtering by a cell returns the tokens counted in it.
 */
#include "features/lexeme_analysis/application/parsing_matrix.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// `count` tokens of one form and code.
QList<LexemeToken> matrixTokens(int count, const QString &form, const QString &morph)
{
    return QList<LexemeToken>(count, LexemeToken{.form = form, .morph = morph});
}

// Writes a cell as "row|column=count form", for example "Nominative|Singular=4 λόγος". The part
// before the equals sign has the shape of a cell key. The order of matrix.cells is kept, so
// comparisons also check that order.
QStringList matrixCellTexts(const ParsingMatrix &matrix)
{
    QStringList out;
    for (const ParsingCell &cell : matrix.cells)
        out << QStringLiteral("%1|%2=%3 %4").arg(cell.row, cell.column).arg(cell.count).arg(cell.topForm);
    return out;
}

} // namespace

// In the calls to build, the first argument is true for Hebrew codes and false for Greek ones, and
// the second is the lexical gender, if known.
class ParsingMatrixTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aGreekNounShowsEveryCaseAndNumber()
    {
        const std::optional<ParsingMatrix> matrix =
            ParsingMatrix::build(false, std::nullopt, matrixTokens(4, QStringLiteral("λόγος,"), QStringLiteral("N-NSM")));
        QVERIFY(matrix);
        QCOMPARE(matrix->axes, ParsingAxes::greekNominal);
        // Greek nominal axes list all their values, although the four tokens fill a single cell.
        QCOMPARE(matrix->rows, (QStringList{"Nominative", "Genitive", "Dative", "Accusative", "Vocative"}));
        QCOMPARE(matrix->columns, (QStringList{"Singular", "Plural"}));
        // The comma in the token's form is gone from the cell's form.
        QCOMPARE(matrixCellTexts(*matrix), QStringList{"Nominative|Singular=4 λόγος"});
        // A combination without tokens has no cell at all, not a cell with count 0.
        QVERIFY(!matrix->cell(QStringLiteral("Genitive|Singular")));
        QCOMPARE(matrix->total, 4);
        QCOMPARE(matrix->maxCount(), 4);
        // The one filled cell holds 100% of the tokens, but with no other cell to compare it with
        // there is nothing to report.
        QVERIFY(!matrix->finding());
        QCOMPARE(matrix->forms, (QList<ParsingFormCount>{{4, "λόγος", "nominative singular masculine"}}));
    }

    void findsTheDominantCell_data()
    {
        QTest::addColumn<int>("dominant");
        QTest::addColumn<int>("rest");
        QTest::addColumn<QString>("finding");
        // 7 of 20 is exactly 0.35, and the limit itself still counts.
        QTest::newRow("exactly 35 percent") << 7 << 13 << "Most often genitive singular — 7 of 20 (35%), as λόγου.";
        // 349 of 1,000 would round to 35%, so the limit has to be tested on the unrounded share.
        QTest::newRow("34.9 percent") << 349 << 651 << "";
        // Eight tokens fall into eight cells, so each has 12.5%.
        QTest::newRow("no cell stands out") << 1 << 7 << "";
        QTest::newRow("two thirds") << 2 << 1 << "Most often genitive singular — 2 of 3 (67%), as λόγου.";
    }
    void findsTheDominantCell()
    {
        QFETCH(int, dominant);
        QFETCH(int, rest);
        QFETCH(QString, finding);
        // The rest spread over cells of one token each up to four kinds, so the first cell dominates.
        QList<LexemeToken> tokens = matrixTokens(dominant, QStringLiteral("λόγου"), QStringLiteral("N-GSM"));
        // Eight codes for eight cells other than genitive singular. In the largest row 651 tokens
        // spread to at most 82 per cell, well below the 349 of the first cell.
        const QStringList others{"N-NSM", "N-DSM", "N-ASM", "N-NPM", "N-GPM", "N-DPM", "N-APM", "N-VSM"};
        for (int i = 0; i < rest; ++i)
            tokens << LexemeToken{.form = QStringLiteral("λόγοι"), .morph = others.at(i % others.size())};
        const std::optional<ParsingMatrix> matrix = ParsingMatrix::build(false, std::nullopt, tokens);
        QVERIFY(matrix);
        // The dominant cell exists even in rows that expect no finding; the 35% limit applies to
        // the sentence, not to this lookup.
        QCOMPARE(matrix->dominant()->row, QStringLiteral("Genitive"));
        QCOMPARE(matrix->finding().value_or(QString()), finding);
    }

    void chooseItsAxes()
    {
        // Equal verbs and nominals take the verb axes; nouns then stay unparsed.
        QList<LexemeToken> tie = matrixTokens(2, QStringLiteral("ἀγαπῶν"), QStringLiteral("V-PAP-NSM"));
        // A participle's code also carries case, number and gender, but under the verb axes it is
        // placed by tense and voice.
        tie << matrixTokens(2, QStringLiteral("ἀγάπη"), QStringLiteral("N-NSF"));
        const std::optional<ParsingMatrix> verbs = ParsingMatrix::build(false, std::nullopt, tie);
        QCOMPARE(verbs->axes, ParsingAxes::greekVerb);
        // Unlike the Greek nominal axes, the verb axes list just the values that occur.
        QCOMPARE(verbs->rows, QStringList{"Present"});
        QCOMPARE(verbs->columns, QStringList{"Active"});
        // The two nouns are counted apart from the total, yet their form stays in the forms list,
        // which therefore has two entries.
        QCOMPARE(verbs->unparsed, 2);
        QCOMPARE(verbs->total, 2);
        QCOMPARE(verbs->forms.size(), 2);

        // Only particles and conjunctions give no matrix, nor do no tokens.
        QList<LexemeToken> particles = matrixTokens(3, QStringLiteral("καὶ"), QStringLiteral("CONJ"));
        particles << matrixTokens(1, QStringLiteral("οὐ"), QStringLiteral("PRT-N"));
        QVERIFY(!ParsingMatrix::build(false, std::nullopt, particles));
        QVERIFY(!ParsingMatrix::build(false, std::nullopt, {}));
        // Every token lacking a value gives no matrix either.
        QVERIFY(!ParsingMatrix::build(true, std::nullopt, matrixTokens(2, QStringLiteral("מֹשֶׁה"), QStringLiteral("HNp"))));
    }

    void hebrewAxesFollowTheirCanonicalOrder()
    {
        // The codes cover a prefix before the slash, as in HR/Vqc, and a suffix after the plus
        // sign. The verb has to be found in either case.
        QList<LexemeToken> verbs = matrixTokens(1, QStringLiteral("וַ/יֹּ֥אמֶר"), QStringLiteral("HVqw3ms"));
        verbs << matrixTokens(1, QStringLiteral("יְ/בָרֶכְ/ךָ"), QStringLiteral("HVpi3ms + Sp2ms"))
              << matrixTokens(1, QStringLiteral("לֵ/אמֹר"), QStringLiteral("HR/Vqc"))
              << matrixTokens(1, QStringLiteral("אָמוֹר"), QStringLiteral("HVqa"))
              << matrixTokens(1, QStringLiteral("תִּתְפּוֹלֵל"), QStringLiteral("HVri3fs"))
              << matrixTokens(1, QStringLiteral("נֶאֱמַר"), QStringLiteral("HVNp3ms"));
        const std::optional<ParsingMatrix> matrix = ParsingMatrix::build(true, std::nullopt, verbs);
        QCOMPARE(matrix->axes, ParsingAxes::hebrewVerb);
        // Niphal comes second although its token was added last, so the order does not depend on
        // the tokens.
        QCOMPARE(matrix->rows, (QStringList{"Qal", "Niphal", "Piel", "Hithpolel"}));
        QCOMPARE(matrix->columns,
                 (QStringList{"Perfect", "Imperfect", "Sequential imperfect", "Infinitive construct", "Infinitive absolute"}));

        QList<LexemeToken> nouns = matrixTokens(3, QStringLiteral("אֱלֹהִ֑ים"), QStringLiteral("HNcmpa"));
        nouns << matrixTokens(1, QStringLiteral("יָדַ֫יִם"), QStringLiteral("HNcfda"));
        // The first three tokens are coded masculine (HNcmpa) and the last feminine (HNcfda). The
        // lexical gender overrides the code, so they share one row.
        const std::optional<ParsingMatrix> feminine = ParsingMatrix::build(true, LexicalGender::feminine, nouns);
        QCOMPARE(feminine->axes, ParsingAxes::hebrewNominal);
        QCOMPARE(feminine->rows, QStringList{"Feminine"});
        QCOMPARE(feminine->columns, (QStringList{"Singular", "Dual", "Plural"}));
        // The cells come with the plural first, 3 before 1, while the columns run singular, dual,
        // plural. Code that draws the grid has to look cells up by key and not by position.
        QCOMPARE(matrixCellTexts(*feminine), (QStringList{"Feminine|Plural=3 אֱלֹהִ֑ים", "Feminine|Dual=1 יָדַ֫יִם"}));
        QCOMPARE(*feminine->finding(), QStringLiteral("Most often feminine plural — 3 of 4 (75%), as אֱלֹהִ֑ים."));
        // The description uses the lexical gender too, although the token's code says masculine.
        QCOMPARE(feminine->forms.front().parse, QStringLiteral("plural feminine absolute"));
    }

    void cellsFilterTokens()
    {
        const LexemeToken gods{.form = QStringLiteral("אֱלֹהִים"), .morph = QStringLiteral("HNcmpa")};
        QVERIFY(tokenMatchesCell(gods, ParsingAxes::hebrewNominal, QStringLiteral("Masculine|Plural"), std::nullopt));
        // With a lexical gender the token moves to the feminine row, so the key made from its code
        // must no longer match.
        QVERIFY(!tokenMatchesCell(gods, ParsingAxes::hebrewNominal, QStringLiteral("Masculine|Plural"), LexicalGender::feminine));
        QVERIFY(tokenMatchesCell(gods, ParsingAxes::hebrewNominal, QStringLiteral("Feminine|Plural"), LexicalGender::feminine));
        // A conjunction has neither case nor number. Two empty values joined would give the key
        // "|", and that must not count as a match.
        QVERIFY(!tokenMatchesCell({.form = QStringLiteral("καὶ"), .morph = QStringLiteral("CONJ")}, ParsingAxes::greekNominal,
                                  QStringLiteral("|"), std::nullopt));
        QCOMPARE(cellLabel(QStringLiteral("Genitive|Singular")), QStringLiteral("genitive singular"));
    }
};

LECTORIO_TEST(ParsingMatrixTest)
#include "parsing_matrix_test.moc"
