/*
 * Checks how a reader's translation id is turned into the text that an analysis, the AI and a word
 * study each read. One table gives the three expected ids and a flag beside each input, and one
 * slot runs every resolver on that row, so the answers for an id are checked together. The
 * resolvers return lower-case ids whatever the case of the input.
 */
#include "support/test_registry.h"
#include "services/bible/translation_choice.h"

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
        // Only the KJV and the WEB ship their text: an analysis reads the reader's own text where it is
        // here, else the KJV; the AI reads the KJV or the BSB only.
        QTest::newRow("NKJV") << "NKJV" << "kjv" << "kjv" << "kjv" << true;
        // The choices are independent: the BSB serves its own word study, while analysis and AI
        // turn to the KJV.
        QTest::newRow("BSB") << "BSB" << "kjv" << "kjv" << "bsb" << true;
        QTest::newRow("kjv") << "kjv" << "kjv" << "kjv" << "kjv" << true;
        QTest::newRow("web") << "web" << "web" << "kjv" << "web" << true;
        QTest::newRow("WEB") << "WEB" << "web" << "kjv" << "web" << true;
        QTest::newRow("csb") << "csb" << "kjv" << "kjv" << "kjv" << true;
        QTest::newRow("nasb") << "nasb" << "kjv" << "kjv" << "kjv" << true;
        QTest::newRow("rv") << "rv" << "kjv" << "kjv" << "kjv" << true;
        QTest::newRow("brenton") << "brenton" << "kjv" << "kjv" << "kjv" << true;
        QTest::newRow("vulgate") << "vulgate" << "kjv" << "kjv" << "kjv" << true;
        // A word study source comes back even when hasWordStudy says no, so the source alone
        // doesn't show that there is a study.
        QTest::newRow("nbla") << "nbla" << "kjv" << "kjv" << "kjv" << false;
        QTest::newRow("miqra") << "miqra" << "kjv" << "kjv" << "kjv" << true;
        // An unknown or empty id falls back to the KJV instead of failing.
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
        QVERIFY(isAiEligibleTranslation(resolveAiTranslation(id)));
        QCOMPARE(resolveWordStudySource(id), wordStudy);
        QCOMPARE(hasWordStudy(id), hasStudy);
    }
};

LECTORIO_TEST(TranslationChoiceTest)
#include "translation_choice_test.moc"
