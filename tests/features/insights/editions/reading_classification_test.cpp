/*
 * Checks how a variant reading is sorted against a base text, which letters of a reading are
 * compared at all, and when two whole verses count as agreeing. The first and last are tables of
 * rows fed to one check each; the rows come in near pairs that differ in one respect, so that
 * together they fix where each limit lies. The verse rows are built from generated words, which
 * makes the share of differing words exact.
 */
#include "features/insights/application/reading_classification.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

// Gives the enum a metatype so that it can be a column of test data; the macro belongs outside any
// namespace.
Q_DECLARE_METATYPE(lectorio::ReadingKind)

namespace {

// count Greek words that normalise apart ("αβ", "ααβ", …).
QStringList distinctWords(int count)
{
    // Word i is i alphas and one beta, so no two words are equal and none depends on accents or
    // case to stay apart.
    QStringList words;
    for (int i = 1; i <= count; ++i)
        words.append(QString(i, QChar(0x03B1)) + QChar(0x03B2));
    return words;
}

// The same words with the first `changed` of them replaced.
QString withChanged(const QStringList &words, int changed)
{
    // Each replacement is made of gammas alone, so it equals none of the alpha and beta words and
    // costs exactly one match. `changed` must not exceed the number of words, since the loop
    // writes by index.
    QStringList out = words;
    for (int i = 0; i < changed; ++i)
        out[i] = QString(i + 1, QChar(0x03B3));
    return out.join(QLatin1Char(' '));
}

} // namespace

class ReadingClassificationTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void classifiesAlternativesAgainstTheBase_data()
    {
        QTest::addColumn<QString>("alternative");
        QTest::addColumn<QString>("base");
        QTest::addColumn<ReadingKind>("kind");
        const QString logos = QStringLiteral("ὁ λόγος");
        // Blanks around the dash don't matter, and three different dash characters all mean that
        // the words are left out.
        QTest::newRow("en dash with blanks") << QStringLiteral(" – ") << logos << ReadingKind::omission;
        QTest::newRow("em dash") << QStringLiteral("—") << logos << ReadingKind::omission;
        QTest::newRow("hyphen") << QStringLiteral("-") << logos << ReadingKind::omission;
        // After a plus sign the words stand in addition to the base, so they are judged alone: καὶ
        // by itself is a particle, while λέγει beside it makes the next row an addition.
        QTest::newRow("added particle") << QStringLiteral("+ καὶ") << logos << ReadingKind::particle;
        QTest::newRow("added words") << QStringLiteral("+ καὶ λέγει") << logos << ReadingKind::addition;
        QTest::newRow("plus alone") << QStringLiteral("+") << logos << ReadingKind::addition;
        QTest::newRow("accents only") << QStringLiteral("ο λογος") << logos << ReadingKind::spelling;
        QTest::newRow("breathing and case") << QStringLiteral("Ὁ ΛΌΓΟΣ,") << logos << ReadingKind::spelling;
        QTest::newRow("word order") << QStringLiteral("λόγος ὁ") << logos << ReadingKind::wordOrder;
        QTest::newRow("article dropped") << QStringLiteral("λόγος") << logos << ReadingKind::particle;
        QTest::newRow("article added") << logos << QStringLiteral("λόγος") << ReadingKind::particle;
        // Particles may differ on both sides at once: without καὶ and ὁ on the left and δὲ on the
        // right, λόγος remains on each.
        QTest::newRow("particles swapped") << QStringLiteral("καὶ ὁ λόγος") << QStringLiteral("δὲ λόγος")
                                           << ReadingKind::particle;
        // αρχαι and αρχην differ in their last two letters. Two edits still pass as spelling in a
        // word of five letters, but not in the four-letter word of the next row (υιον against
        // θεον), where one edit is the limit.
        QTest::newRow("five letters at distance 2") << QStringLiteral("ὁ ἀρχαί") << QStringLiteral("ὁ ἀρχήν")
                                                    << ReadingKind::spelling;
        QTest::newRow("four letters at distance 2") << QStringLiteral("ὁ υἱόν") << QStringLiteral("ὁ θεόν")
                                                    << ReadingKind::differentWords;
        QTest::newRow("four letters at distance 1") << QStringLiteral("ὁ θεός") << QStringLiteral("ὁ θεόν")
                                                    << ReadingKind::spelling;
        // Each pair is close enough to be spelling by itself (two edits in five letters, one in
        // four), but two changed words together are no longer a matter of spelling.
        QTest::newRow("two changed words") << QStringLiteral("ἀρχαί θεοῦ") << QStringLiteral("ἀρχήν θεόν")
                                           << ReadingKind::differentWords;
        QTest::newRow("longer, not particles") << QStringLiteral("ὁ λόγος ἦν") << logos << ReadingKind::differentWords;
        // Latin letters and digits give no words to compare, and neither do the dots in the next
        // row. An empty side is thus reported as different words, not as an omission, which takes
        // a dash.
        QTest::newRow("no ancient letters") << QStringLiteral("abc 123") << logos << ReadingKind::differentWords;
        QTest::newRow("base without letters") << logos << QStringLiteral("...") << ReadingKind::differentWords;
        QTest::newRow("hebrew points only") << QStringLiteral("בראשית") << QStringLiteral("בְּרֵאשִׁית")
                                            << ReadingKind::spelling;
    }

    void classifiesAlternativesAgainstTheBase()
    {
        QFETCH(QString, alternative);
        QFETCH(QString, base);
        QFETCH(ReadingKind, kind);
        QCOMPARE(classifyReading(alternative, base), kind);
    }

    void keysDropTheLeadingPlusAndWhatIsNotALetter()
    {
        // Accents and capitals are folded, and the comma, the digits and the Latin letters fall
        // away, so two keys remain of five pieces.
        QCOMPARE(readingKeys(QStringLiteral("+  Καὶ, λέγει 12 abc")),
                 (QStringList{QStringLiteral("και"), QStringLiteral("λεγει")}));
        QCOMPARE(readingKeys(QStringLiteral("  ")), QStringList());
    }

    void agreementToleratesSmallDifferencesInLongVerses_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("agree");
        // Blanks hold no words, so both sides are empty and agree; an empty side against one word
        // does not.
        QTest::newRow("empty and blanks") << QString() << QStringLiteral("   ") << true;
        QTest::newRow("empty and a word") << QString() << QStringLiteral("λόγος") << false;
        const QStringList ten = distinctWords(10);
        // Nine of ten words match, which is too few, while 16 of 17 (0.941) in the next row is
        // enough: one changed word is tolerated only when the verse is long.
        QTest::newRow("10 words, 1 differs: 0.9") << ten.join(QLatin1Char(' ')) << withChanged(ten, 1) << false;
        const QStringList seventeen = distinctWords(17);
        QTest::newRow("17 words, 1 differs: 0.941") << seventeen.join(QLatin1Char(' ')) << withChanged(seventeen, 1)
                                                    << true;
        const QStringList fifty = distinctWords(50);
        // 47 of 50 words match here and 46 of 50 in the next row, so the limit lies above 0.92 and
        // not above 0.94.
        QTest::newRow("50 words, 3 differ: 0.94") << fifty.join(QLatin1Char(' ')) << withChanged(fifty, 3) << true;
        QTest::newRow("50 words, 4 differ: 0.92") << fifty.join(QLatin1Char(' ')) << withChanged(fifty, 4) << false;
        QTest::newRow("points and accents") << QStringLiteral("וַיֹּ֥אמֶר אֱלֹהִ֖ים יְהִ֣י א֑וֹר")
                                            << QStringLiteral("ויאמר אלהים יהי אור") << true;
        QTest::newRow("maqaf joins") << QStringLiteral("וַיְהִי־אוֹר") << QStringLiteral("וַיְהִי אוֹר") << true;
        // The samekh in braces is itself a Hebrew letter. Kept as a word it would leave two
        // matches out of three, so the mark has to go together with its braces.
        QTest::newRow("layout marks") << QStringLiteral("וַיְהִי אוֹר׃ {ס}") << QStringLiteral("וַיְהִי אוֹר") << true;
        QTest::newRow("dashes break words") << QStringLiteral("λόγος—θεός") << QStringLiteral("λόγος θεός") << true;
        QTest::newRow("different words") << QStringLiteral("ὁ λόγος") << QStringLiteral("ὁ θεός") << false;
    }

    void agreementToleratesSmallDifferencesInLongVerses()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, agree);
        QCOMPARE(readingsAgree(a, b), agree);
        // Agreement has to be symmetric, so each row is also checked with its sides exchanged.
        QCOMPARE(readingsAgree(b, a), agree);
    }
};

LECTORIO_TEST(ReadingClassificationTest)
#include "reading_classification_test.moc"
