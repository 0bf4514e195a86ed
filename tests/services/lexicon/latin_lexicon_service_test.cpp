/*
 * Checks LatinLexiconService against a LexiconBackend that the tests can stop, make fail, seed and
 * ask for its read counts. A form is normalised, resolved to lemmas and answered with at most one
 * entry for each source work. The tests count backend reads or repeat a lookup to tell which
 * answers are remembered and which are fetched again. The service is a singleton, so it is reset
 * around each test to keep those answers and counts independent.
 */
#include "lexicon_backend.h"
#include "services/lexicon/latin_lexicon_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

LatinLexiconService &latinUnderTest() { return LatinLexiconService::instance(); }

// Gives each entry as source=lemma, such as latin-whitakers=diligo, with nothing after the sign
// when the lemma is missing. The order is kept, so comparing the list also checks the order of the
// works.
QStringList describeLatin(const QList<LexiconEntryRecord> &entries)
{
    QStringList out;
    for (const LexiconEntryRecord &entry : entries)
        out << entry.sourceId + QLatin1Char('=') + entry.lemma.value_or(QString());
    return out;
}

} // namespace

class LatinLexiconServiceTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest runs init and cleanup around each test function and each data row. The first reset
    // drops what earlier users of the singleton left, and the second leaves nothing behind for
    // later ones.
    void init() { LatinLexiconService::resetForTesting(); }
    void cleanup() { LatinLexiconService::resetForTesting(); }

    void normalizesLatinForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("macrons") << QStringLiteral("Iēsūs") << QStringLiteral("iesus");
        QTest::newRow("j as i") << QStringLiteral("Jesus") << QStringLiteral("iesus");
        QTest::newRow("v as u") << QStringLiteral("vult") << QStringLiteral("uult");
        QTest::newRow("ligature") << QStringLiteral("cælum") << QStringLiteral("caelum");
        QTest::newRow("oe ligature, capital") << QStringLiteral("Œconomia") << QStringLiteral("oeconomia");
        QTest::newRow("comma and spaces") << QStringLiteral("  Deus, ") << QStringLiteral("deus");
        // No letter remains, and the normalised form is empty. The lookups below treat such a text
        // as having no entries.
        QTest::newRow("digits") << QStringLiteral("123") << QString();
        // The macron is a code point of its own after the o, so it must be dropped without taking
        // the letter with it.
        QTest::newRow("combining marks go") << QStringLiteral("ro\u0304ma") << QStringLiteral("roma");
    }
    void normalizesLatinForms()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalized);
        QCOMPARE(LatinLexiconService::normalizeLatin(text), normalized);
    }

    void findsOneEntryPerWorkInWorkOrder()
    {
        LexiconBackend backend;
        // diligo in two works, deligo (the lower-ranked lemma) in the third.
        const QList<LexiconEntryRecord> dilexit = runToEnd(latinUnderTest().lookupByForm(QStringLiteral("Dilexit,")));
        // The lemma is chosen for each work separately: diligo answers in the first two, and
        // deligo only fills the third, where diligo has no entry. Choosing one lemma for the whole
        // form would lose the last line. The capital and the comma of the query also have to go
        // before the form can match.
        QCOMPARE(describeLatin(dilexit), (QStringList{"latin-whitakers=diligo",
                                                 "latin-lewisshort=diligo", "latin-wiktionary=dēligō"}));
        QCOMPARE(dilexit.at(0).sourceLabel, QStringLiteral("Whitaker's Words"));
        QCOMPARE(dilexit.at(1).sourceLabel, QStringLiteral("Lewis & Short"));
        QVERIFY(dilexit.at(0).strongNumber.isEmpty());
        QVERIFY(!dilexit.at(0).usage && !dilexit.at(0).transliteration);
        // A form without lemma rows is looked up as a lemma itself.
        QCOMPARE(describeLatin(runToEnd(latinUnderTest().lookupByForm(QStringLiteral("Deus")))),
                 (QStringList{"latin-whitakers=deus", "latin-lewisshort=deus", "latin-wiktionary=deus"}));
        // Only two works know this word, and the third is left out rather than given an empty
        // entry. The lemma is shown as the work has it, so "mundus, mundi" stays whole.
        QCOMPARE(describeLatin(runToEnd(latinUnderTest().lookupByForm(QStringLiteral("mundum")))),
                 (QStringList{"latin-whitakers=mundus, mundi", "latin-lewisshort=mundus"}));
        // The next lookup differs only in its capital, so it normalises to the form just read. An
        // unchanged total shows that answers are kept under the normalised form.
        const int reads = backend.totalReads();
        QVERIFY(runToEnd(latinUnderTest().lookupByForm(QStringLiteral("Mundum"))).size() == 2);
        QCOMPARE(backend.totalReads(), reads);
        QVERIFY(runToEnd(latinUnderTest().lookupByForm(QStringLiteral("123"))).isEmpty());
    }

    void aFormReadWhileTheBackendIsDownIsReadAgain()
    {
        LexiconBackend backend;
        // The port is noted before the stop so that the server can come back at the same address.
        const quint16 port = backend.server().port();
        backend.server().stop();
        // A backend that cannot be reached gives an empty list, just as an unknown form does. The
        // caller cannot tell them apart, so the service must not keep this answer.
        QVERIFY(runToEnd(latinUnderTest().lookupByForm(QStringLiteral("deus"))).isEmpty());
        QVERIFY(backend.server().start(port));
        QCOMPARE(runToEnd(latinUnderTest().lookupByForm(QStringLiteral("deus"))).size(), 3);
    }

    void readsStatisticsOnceAndTruncatesTheirFigures()
    {
        LexiconBackend backend;
        QVERIFY(!runToEnd(latinUnderTest().lookupStats(QStringLiteral("ignotum"))));
        QVERIFY(!runToEnd(latinUnderTest().lookupStats(QStringLiteral("Ignotum"))));
        // Both spellings normalise to one lemma without statistics. A single read for two calls
        // shows that a successful read which found nothing is remembered too.
        QCOMPARE(backend.reads(QStringLiteral("latin_lemma_stats")), 1);
        QVERIFY(!runToEnd(latinUnderTest().lookupStats(std::nullopt)));

        const std::optional<LatinLemmaStats> stats = runToEnd(latinUnderTest().lookupStats(QStringLiteral("Diligo")));
        QVERIFY(stats);
        QCOMPARE(stats->total, 3);
        QCOMPARE(stats->verseCount, 3);
        QCOMPARE(stats->nt, 2);
        QCOMPARE(stats->forms.size(), 4); // the element without "w" is skipped
        QCOMPARE(stats->forms.first(), (LatinLemmaStats::Form{1, QStringLiteral("dilexit")}));
        // A book without "n" is skipped; one without "b" keeps an empty id.
        QCOMPARE(stats->books.size(), 3);
        QCOMPARE(stats->books.at(2), (LatinLemmaStats::Book{QString(), 1, QStringLiteral("Unknown")}));
        QCOMPARE(stats->refs.size(), 6); // the number among them is no reference
        QCOMPARE(stats->refs.first(), QStringLiteral("john:3:35"));
    }

    void aStatisticsReadThatFailedIsNotRemembered()
    {
        LexiconBackend backend;
        backend.server().failTable(QStringLiteral("latin_lemma_stats"), "GET", 500);
        QVERIFY(!runToEnd(latinUnderTest().lookupStats(QStringLiteral("diligo"))));
        // Status 0 lifts the failure set above, so the next read of the table succeeds unless the
        // failed one was kept as "no statistics".
        backend.server().failTable(QStringLiteral("latin_lemma_stats"), "GET", 0);
        QVERIFY(runToEnd(latinUnderTest().lookupStats(QStringLiteral("diligo"))));
    }

    void tellsWhichFormsHaveEntries()
    {
        LexiconBackend backend;
        const QSet<QString> forms = runToEnd(latinUnderTest().formsWithEntries(
            {QStringLiteral("Dominus"), QStringLiteral("dominus"), QStringLiteral("Deus"), QStringLiteral("mundum"),
             QStringLiteral("dilexit"), QStringLiteral("xyz"), QStringLiteral("!")}));
        // The answer holds normalised forms, not the spellings passed in. A form counts if it is a
        // lemma itself, like deus, or leads to one, like mundum and dilexit. Here dominus and xyz
        // have no entry, and "!" normalises to nothing.
        QCOMPARE(forms, (QSet<QString>{"deus", "mundum", "dilexit"}));
        // The call above found nothing for dominus. With this row added the same question must be
        // answered differently, so a missing entry may not be remembered here.
        backend.server().seedRows(QStringLiteral("lexicon_latin"),
                                  Json::array({Json{{"lemma", "dominus"}, {"source_work", "Whitakers"}}}));
        QCOMPARE(runToEnd(latinUnderTest().formsWithEntries({QStringLiteral("Dominus"), QStringLiteral("dominus")})),
                 (QSet<QString>{"dominus"}));
        QVERIFY(runToEnd(latinUnderTest().formsWithEntries({QStringLiteral("12")})).isEmpty());
    }
};

LECTORIO_TEST(LatinLexiconServiceTest)
#include "latin_lexicon_service_test.moc"
