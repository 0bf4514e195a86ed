/*
 * Checks, with one table row per translation id, which text the analysis, the AI and the word
 * study end up using. Qt Test runs choosesTheTexts once for each row that choosesTheTexts_data
 * adds.
 */
#include "support/test_registry.h"
#include "utils/translation_choice.h"

#include <QTest>

using namespace lectorio;

class TranslationChoiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choosesTheTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("analysis");
        QTest::addColumn<QString>("ai");
        QTest::addColumn<QString>("wordStudy");
        QTest::addColumn<bool>("hasStudy");
        QTest::newRow("NKJV") << "NKJV" << "bsb" << "bsb" << "bsb" << true;
        QTest::newRow("BSB") << "BSB" << "bsb" << "bsb" << "bsb" << true;
        QTest::newRow("kjv") << "kjv" << "kjv" << "kjv" << "kjv" << true;
        // The row where the columns part: word study stays on web itself, while analysis and AI go
        // to bsb.
        QTest::newRow("web") << "web" << "bsb" << "bsb" << "web" << true;
        QTest::newRow("csb") << "csb" << "bsb" << "bsb" << "bsb" << true;
        QTest::newRow("nasb") << "nasb" << "bsb" << "bsb" << "bsb" << true;
        QTest::newRow("rv") << "rv" << "kjv" << "kjv" << "kjv" << true;
        QTest::newRow("brenton") << "brenton" << "kjv" << "kjv" << "kjv" << true;
        QTest::newRow("vulgate") << "vulgate" << "bsb" << "bsb" << "bsb" << true;
        // The one row without a word study. A source is still resolved for it, so hasWordStudy has
        // to be asked separately.
        QTest::newRow("nbla") << "nbla" << "bsb" << "bsb" << "bsb" << false;
        QTest::newRow("miqra") << "miqra" << "bsb" << "bsb" << "bsb" << true;
        // An unrecognised id and an empty one both end at kjv, not at bsb.
        QTest::newRow("unknown") << "xyz" << "kjv" << "kjv" << "kjv" << true;
        QTest::newRow("empty") << "" << "kjv" << "kjv" << "kjv" << true;
    }
    void choosesTheTexts()
    {
        QFETCH(QString, id);
        QFETCH(QString, analysis);
        QFETCH(QString, ai);
        QFETCH(QString, wordStudy);
        QFETCH(bool, hasStudy);
        QCOMPARE(resolveAnalysisTranslation(id), analysis);
        QCOMPARE(resolveAiTranslation(id), ai);
        // The AI choice must itself pass the eligibility test, so the two functions cannot drift
        // apart.
        QVERIFY(isAiEligibleTranslation(resolveAiTranslation(id)));
        QCOMPARE(resolveWordStudySource(id), wordStudy);
        QCOMPARE(hasWordStudy(id), hasStudy);
    }
};

LECTORIO_TEST(TranslationChoiceTest)
#include "translation_choice_test.moc"
