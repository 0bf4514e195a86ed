/*
 * Checks how a corpus gloss is cut into spans of plain and supplied words, and how a
 * part-of-speech code becomes a short label. The span rows feed one slot that compares both the
 * span list and the plain string, so the two readings of a gloss are held to the same input.
 * Supplied words are told apart by the brackets that the span's own text form puts round them.
 */
#include "features/lexicon_text/application/corpus_gloss.h"
#include "features/reader_core/application/original_text/short_pos_label.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// Each span's text form, "[he]" for a supplied one.
QStringList spanTexts(const QString &gloss)
{
    QStringList texts;
    for (const GlossSpan &span : CorpusGloss::spans(gloss))
        texts << span.toString();
    return texts;
}

} // namespace

class CorpusGlossTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spans_data()
    {
        QTest::addColumn<QString>("gloss");
        QTest::addColumn<QStringList>("spans");
        QTest::addColumn<QString>("plain");
        // The note goes together with the space after it, the slash gains a space behind it, and
        // the bracketed word becomes its own span. The plain form is the same text without
        // brackets.
        QTest::newRow("note, alternative and supplied")
            << "<the> man/[he] who" << QStringList{"man/ ", "[he]", " who"} << "man/ he who";
        QTest::newRow("two alternatives") << "a/b" << QStringList{"a/ b"} << "a/ b";
        // With the note gone nothing stands between the two slashes, so one slash is left, not "a/
        // / b".
        QTest::newRow("an empty alternative is skipped") << "a/<x>/b" << QStringList{"a/ b"} << "a/ b";
        QTest::newRow("white space runs") << "  in   the\tbeginning " << QStringList{"in the beginning"}
                                          << "in the beginning";
        // The space between two supplied words is not itself supplied, so it stays a span of its
        // own. Without it, as in the next row, the neighbours merge into one.
        QTest::newRow("supplied runs around a space") << "[and] [he]" << QStringList{"[and]", " ", "[he]"} << "and he";
        QTest::newRow("supplied runs join") << "[and][he]" << QStringList{"[andhe]"} << "andhe";
        QTest::newRow("only a note") << "<article>" << QStringList{} << "";
        QTest::newRow("blank") << "   " << QStringList{} << "";
    }
    void spans()
    {
        QFETCH(QString, gloss);
        QFETCH(QStringList, spans);
        QFETCH(QString, plain);
        QCOMPARE(spanTexts(gloss), spans);
        QCOMPARE(CorpusGloss::plain(gloss), plain);
    }

    void untranslated()
    {
        QVERIFY(CorpusGloss::isUntranslated(QStringLiteral("<article>")));
        QVERIFY(!CorpusGloss::isUntranslated(QStringLiteral("  ")));
        QVERIFY(!CorpusGloss::isUntranslated(QStringLiteral("word")));
        // Compares the structs themselves, so the supplied flag and the bare text are checked
        // without the brackets of the text form.
        QCOMPARE(CorpusGloss::spans(QStringLiteral("<the> man/[he] who")),
                 (QList<GlossSpan>{{"man/ ", false}, {"he", true}, {" who", false}}));
    }

    void partOfSpeechLabels_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("adverb") << "H:Adv" << "adv.";
        QTest::newRow("adjective") << "H:A-M" << "adj.";
        QTest::newRow("verb") << "G:V" << "v.";
        QTest::newRow("noun") << "G:N-M" << "n.";
        QTest::newRow("preposition") << "H:Prep" << "prep.";
        QTest::newRow("conjunction") << "G:Conj" << "conj.";
        QTest::newRow("unknown") << "G:Prt" << "";
        // Only the adverb code is set apart from the other codes that start with A after the
        // colon, so this one falls to the adjective label.
        QTest::newRow("an article reads as adjective") << "G:Art" << "adj.";
        QTest::newRow("empty") << "" << "";
    }
    void partOfSpeechLabels()
    {
        QFETCH(QString, code);
        QFETCH(QString, label);
        QCOMPARE(shortPosLabel(code), label);
    }
};

LECTORIO_TEST(CorpusGlossTest)
#include "corpus_gloss_test.moc"
