/*
 * Checks which text a LexemeDossier shows for a word when parts of its dictionary entry are blank.
 * Each case builds a dossier from a Strong's number, mostly with an entry and statistics computed
 * from a one-book corpus, then compares the strings its getters return.
 */
#include "services/lexicon/index/lexeme_dossier.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

LexemeStats dossierStatsWithForms(const QStringList &forms)
{
    LexemeRecord record{.strong = QStringLiteral("H0430"), .count = 1};
    for (const QString &form : forms)
        record.forms.push_back({form});
    const LexemeCorpus corpus{.name = QStringLiteral("TAHOT"), .order = {"genesis"}, .books = {{"genesis", 10}}};
    return LexemeStats::from(corpus, record);
}

} // namespace

class LexemeDossierTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void headwordsFallBack()
    {
        // A lemma of spaces counts as absent, so the headword comes from the first attested form;
        // the gloss is trimmed from " God " to "God".
        const LexiconEntryRecord blank{.sourceId = QStringLiteral("hebrew-backup"), .lemma = QStringLiteral("  "),
                                       .gloss = QStringLiteral(" God "), .transliteration = QStringLiteral("ʼĕlôhîym")};
        const LexemeDossier withForm{.strong = QStringLiteral("H0430"), .entry = blank,
                                     .stats = dossierStatsWithForms({"אֱלֹהִים", "אלהי"})};
        QCOMPARE(withForm.headword(), QStringLiteral("אֱלֹהִים"));
        QCOMPARE(withForm.gloss(), QStringLiteral("God"));
        QCOMPARE(withForm.transliteration(), QStringLiteral("ʼĕlôhîym"));
        QCOMPARE(withForm.pronunciation(), QString());
        QCOMPARE(withForm.displayStrong(), QStringLiteral("H430"));
        QVERIFY(withForm.isHebrew());

        // With neither a lemma nor a form, the Strong's number as stored, zero included, is the
        // last resort.
        const LexemeDossier bare{.strong = QStringLiteral("H0430"), .entry = blank, .stats = dossierStatsWithForms({})};
        QCOMPARE(bare.headword(), QStringLiteral("H0430"));

        // A usable lemma wins over an attested form, and its surrounding spaces are dropped.
        LexiconEntryRecord named = blank;
        named.lemma = QStringLiteral(" אלהים ");
        const LexemeDossier entryFirst{.strong = QStringLiteral("H0430"), .entry = named,
                                       .stats = dossierStatsWithForms({"אֱלֹהִים"})};
        QCOMPARE(entryFirst.headword(), QStringLiteral("אלהים"));

        // Without an entry the gloss is empty, while the language label still follows from the G
        // number.
        const LexemeDossier greek{.strong = QStringLiteral("G0026")};
        QCOMPARE(greek.languageLabel(), QStringLiteral("Greek"));
        QCOMPARE(greek.gloss(), QString());
        QCOMPARE(greek.headword(), QStringLiteral("G0026"));
    }
};

LECTORIO_TEST(LexemeDossierTest)
#include "lexeme_dossier_test.moc"
