/*
 * Pins down the two normal forms used to compare words: WordStudyService::normalizeWord for any
 * word, and TaggedTextService::normalizeAncient for Greek and Hebrew, whose form normalizeWord
 * also gives for words in those scripts. Both work by dropping characters, so a word made only of
 * dropped ones becomes empty. hasAncientScript tells whether a text holds such letters.
 */
#include "services/word_study/tagged_text_service.h"
#include "services/word_study/word_study_service.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class WordNormalizationTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void normalizesWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("capitals") << "LORD" << "lord";
        QTest::newRow("edges") << "\u201CCome," << "come";
        QTest::newRow("curly possessive") << "Lord\u2019s" << "lords";
        QTest::newRow("plain possessive") << "Lord's" << "lords";
        QTest::newRow("hyphen inside") << "well-pleased" << "wellpleased";
        QTest::newRow("latin-1") << "\u00C9lie" << "\u00E9lie";
        QTest::newRow("times sign dropped") << "a\u00D7b" << "ab";
        QTest::newRow("kelvin sign lower-cases into the class") << "a\u212Ab" << "akb";
        // Together with the row above this fixes the order of steps. Edges are stripped first,
        // while the Kelvin sign is not yet a letter of the class; only then does lower-casing turn
        // one inside the word into a plain k.
        QTest::newRow("kelvin sign at the edge is stripped") << "ab\u212A" << "ab";
        QTest::newRow("lone apostrophe") << "'" << "";
        QTest::newRow("only combining marks") << "\u0301\u0308" << "";
        QTest::newRow("syriac") << "\u0712\u072A\u072B\u071D\u072C" << "";
        QTest::newRow("coptic") << "\u2C80\u2C82" << "";
        // The accent and the comma go, and the final sigma becomes the ordinary one, so a form
        // compares equal wherever its sigma stands.
        QTest::newRow("greek goes ancient") << "\u039B\u1F79\u03B3\u03BF\u03C2," << "\u03BB\u03BF\u03B3\u03BF\u03C3";
        QTest::newRow("pointed hebrew with a slash")
            << "\u05D1\u05BC\u05B0/\u05E8\u05B5\u05D0\u05E9\u05C1\u05B4\u0596\u05D9\u05EA"
            << "\u05D1\u05E8\u05D0\u05E9\u05D9\u05EA";
    }

    void normalizesWords()
    {
        QFETCH(QString, word);
        QFETCH(QString, normalised);
        QCOMPARE(WordStudyService::normalizeWord(word), normalised);
    }

    void ancientNormalisation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("breathing, accent, iota subscript") << "\u1F00\u03C1\u03C7\u1FC7" << "\u03B1\u03C1\u03C7\u03B7";
        QTest::newRow("capital with tonos") << "\u038A\u03B7\u03C3\u03BF\u1FE6\u03C2" << "\u03B9\u03B7\u03C3\u03BF\u03C5\u03C3";
        QTest::newRow("theta symbol and prosgegrammeni") << "\u03F4\u1FBE" << "\u03B8\u03B9";
        // Only the alpha is left: the beta symbol and the lunate sigma are not mapped to their
        // letters, unlike the theta symbol above.
        QTest::newRow("symbol variants dropped") << "\u03D0\u03B1\u03F2" << "\u03B1";
        QTest::newRow("latin alone") << "abc" << "";
        // One Hebrew letter decides for the whole text, and the alpha is then dropped as foreign.
        QTest::newRow("hebrew and greek mixed take the hebrew rule") << "\u05D0\u03B1\u05D1" << "\u05D0\u05D1";
        // Final kaf is not folded into kaf, unlike the Greek final sigma.
        QTest::newRow("final forms and ligatures stay") << "\u05DA\u05F0" << "\u05DA\u05F0";
    }

    void ancientNormalisation()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalised);
        QCOMPARE(TaggedTextService::normalizeAncient(text), normalised);
    }

    void tellsAncientScript()
    {
        QVERIFY(!TaggedTextService::hasAncientScript(u"In the beginning"));
        // A single ancient letter is enough, wherever it stands.
        QVERIFY(TaggedTextService::hasAncientScript(u"x\u03B1"));
        QVERIFY(TaggedTextService::hasAncientScript(u"\u05D0"));
        QVERIFY(TaggedTextService::hasAncientScript(u"\u1F00"));
        QVERIFY(!TaggedTextService::hasAncientScript(u"\u0712"));
    }
};

LECTORIO_TEST(WordNormalizationTest)
#include "word_normalization_test.moc"
