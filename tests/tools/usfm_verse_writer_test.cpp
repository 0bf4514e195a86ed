/*
 * Checks renderVerse by feeding it OSIS markup and comparing both forms it returns. The table in
 * writesStudySourceVerses_data drives writesStudySourceVerses, which runs once per row and
 * compares the marker form byte for byte, then its display form against the plain text. A separate
 * test covers the call that leaves the marker form out.
 */
#include "osis_verse_renderer.h"
#include "services/word_study/word_study_service.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio::bible_import;

// The importer's study-source form of a verse: every word the reader counts
// in a marker, and a display form that is the built-in text exactly.
class UsfmVerseWriterTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesStudySourceVerses_data()
    {
        // Qt pairs this table with the test by the _data suffix; names and types here must match
        // the QFETCH lines, and each row streams its values in this order.
        QTest::addColumn<QByteArray>("osis");
        QTest::addColumn<int>("verse");
        QTest::addColumn<bool>("addedHaveNoSource");
        QTest::addColumn<QByteArray>("usfm");
        // G3439 covers "only begotten", so both words carry it. "Son" has no number yet still gets
        // a marker, with nothing after the bar; the full stop stays outside.
        QTest::newRow("a phrase of one number gives a marker per word")
            << QByteArray("<w lemma=\"strong:G0025\">loved</w> <w lemma=\"strong:G3439\">only begotten</w> Son.") << 2
            << true
            << QByteArray("\\w loved|strong=\"G0025\"\\w* \\w only|strong=\"G3439\"\\w* \\w begotten|strong=\"G3439\"\\w* "
                          "\\w Son|\\w*.");
        // The leading bytes are a pilcrow, which leaves no trace in the result.
        QTest::newRow("added words have no source")
            << QByteArray("\xC2\xB6 <w lemma=\"strong:H0428\">These</w> <transChange type=\"added\">are</transChange> the")
            << 4 << true
            << QByteArray("\\w These|strong=\"H0428\"\\w* \\add \\w are|x-src=\"none\"\\w*\\add* \\w the|\\w*");
        // The brackets touch the addition and move inside \add; the comma after "said" has a space
        // between and stays out.
        QTest::newRow("an addition next to punctuation takes it along")
            << QByteArray("said, (<transChange type=\"added\">it is</transChange>) good") << 4 << true
            << QByteArray("\\w said|\\w*, \\add (\\w it|x-src=\"none\"\\w* \\w is|x-src=\"none\"\\w*)\\add* \\w good|\\w*");
        QTest::newRow("another module's additions keep no source")
            << QByteArray("<transChange type=\"added\">are</transChange>") << 4 << false
            << QByteArray("\\add \\w are|\\w*\\add*");
        // The annotateRef text and the \nd markers drop out of the note. The source has no space
        // before "created", so one must follow \f*.
        QTest::newRow("a note waits for the next space")
            << QByteArray("<w lemma=\"strong:H0430\">God</w><note placement=\"foot\"><reference "
                          "type=\"annotateRef\">1:1 </reference>Heb. \\nd Elohim\\+nd*</note><w "
                          "lemma=\"strong:H1254\">created</w>, and")
            << 1 << true
            << QByteArray("\\w God|strong=\"H0430\"\\w*\\f + \\ft Heb. Elohim\\f* \\w created|strong=\"H1254\"\\w*, "
                          "\\w and|\\w*");
        // The title's note passes the closing bracket and lands after "LORD,", at the first space
        // in the verse proper.
        QTest::newRow("a superscription leads in brackets, its notes after it")
            << QByteArray("<title type=\"psalm\">A <w lemma=\"strong:H4210\">Psalm</w><note placement=\"foot\">title "
                          "note</note>.</title> <divineName><w lemma=\"strong:H3068\">Lord</w></divineName>, how")
            << 1 << true
            << QByteArray("[\\w A|\\w* \\w Psalm|strong=\"H4210\"\\w*.] \\w LORD|strong=\"H3068\"\\w*,\\f + \\ft title "
                          "note\\f* \\w how|\\w*");
    }
    void writesStudySourceVerses()
    {
        QFETCH(QByteArray, osis);
        QFETCH(int, verse);
        QFETCH(bool, addedHaveNoSource);
        QFETCH(QByteArray, usfm);
        const RenderedVerse rendered =
            renderVerse(osis.toStdString(), {.verse = verse, .usfm = true, .addedWordsHaveNoSource = addedHaveNoSource});
        QCOMPARE(QByteArray::fromStdString(rendered.usfm), usfm);
        const QString text = QString::fromStdString(rendered.text);
        // Catches spacing or punctuation that changes in only one of the two forms.
        QCOMPARE(lectorio::WordStudyService::cleanDisplayText(QString::fromStdString(rendered.usfm)),
                 lectorio::WordStudyService::splitSuperscription(text).first);
    }

    void writesNothingUnlessAsked()
    {
        const RenderedVerse rendered = renderVerse("<w lemma=\"strong:G0025\">loved</w>", {.verse = 1});
        QVERIFY(rendered.usfm.empty());
        QCOMPARE(rendered.text, std::string("loved"));
    }
};

// A Q_OBJECT class declared in a .cpp needs its moc output included after it.
LECTORIO_TEST(UsfmVerseWriterTest)
#include "usfm_verse_writer_test.moc"
