/*
 * Exercises the choice of the Bible text the AI is given, together with the label and the note
 * that tell it which translation it reads. The tests go through the one shared BibleJsonService,
 * so books read by one test can still be held by it in the next. The BSB side is a small book
 * written into fixture assets, while the KJV side is read from the real assets, and the expected
 * strings are taken from that same reading. Data slots run before the slot they feed, and their
 * rows carry the verse, the range and the text already at hand.
 */
#include "services/bible/ai_safe_bible_text.h"
#include "services/bible/bible_json_service.h"
#include "support/fixture_assets.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A BSB whose text is here; no other test reads this book of it.
const char *kBsbObadiah = R"({"id": "obadiah", "name": "Obadiah", "translation": "BSB", "chapters": [
  {"number": 1, "verses": [{"number": 1, "text": "The vision of Obadiah."},
                           {"number": 2, "text": "Behold, I will make you small."}]}]})";

// Gives the expected KJV text by reading it through the service, so the rows do not depend on the
// exact wording of the imported file.
QString kjvObadiah(int verse)
{
    return runToEnd(BibleJsonService::instance().getVerse("obadiah", 1, verse, "kjv"));
}

} // namespace

// The AI reads the KJV or the BSB only, and the BSB only where its text is
// here: every other reader's verse is quoted from the KJV, which ships.
class AiSafeBibleTextTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aBsbWhoseTextIsHereIsReadItself()
    {
        FixtureAssets assets;
        // The index lists no books, yet the verse below is still expected, so the book file alone
        // decides whether the text is here.
        assets.write("bible/translations/bsb/index.json", R"({"books": []})");
        assets.write("bible/translations/bsb/books/obadiah.json", kBsbObadiah);
        QCOMPARE(runToEnd(AiSafeBibleText::verse(BibleJsonService::instance(), "obadiah", 1, "bsb", 1)),
                 QStringLiteral("The vision of Obadiah."));
        QCOMPARE(AiSafeBibleText::labelFor("BSB"), QStringLiteral("BSB"));
        // The note is empty because nothing was substituted; the id is lower case here and upper
        // case for the label, and both must be recognised.
        QCOMPARE(AiSafeBibleText::provenanceNote("bsb"), QString());
    }

    void textForReference_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("atHand");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("expected");
        const QString second = kjvObadiah(2);
        QVERIFY(second.startsWith(QStringLiteral("Behold, I have made thee small")));
        // "given" stands in no Bible, so getting it back proves that the text at hand was used and
        // no verse was read.
        QTest::newRow("eligible keeps text at hand") << "BSB" << "given" << 1 << 1 << "given";
        // Here the text at hand belongs to a translation that may not be sent, so it is dropped
        // and verse 2 is read instead.
        QTest::newRow("other reads the KJV") << "nkjv" << "given" << 2 << 2 << second;
        // A range puts each verse number before its text and joins the verses with spaces; a
        // single verse comes without its number.
        QTest::newRow("range") << "web" << "" << 1 << 2 << "1 " + kjvObadiah(1) + " 2 " + second;
        // With first 2 and last 1 the end is disregarded, and the result is verse 2 alone, without
        // a number.
        QTest::newRow("inverted range reads first") << "csb" << "" << 2 << 1 << second;
        // The first test read the BSB of this book through the same service, but its fixture
        // object is gone by now, so the earlier reading must not count as text that is here.
        QTest::newRow("a BSB whose text is not here reads the KJV") << "bsb" << "" << 2 << 2 << second;
        QTest::newRow("unreadable gives empty") << "nkjv" << "" << 99 << 99 << "";
    }

    void textForReference()
    {
        QFETCH(QString, translation);
        QFETCH(QString, atHand);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, expected);
        // The text at hand comes before the translation, and both are strings, so swapping them
        // would compile and silently test something else.
        QCOMPARE(runToEnd(AiSafeBibleText::textForReference(BibleJsonService::instance(), "obadiah", 1, first, atHand,
                                                            translation, last)),
                 expected);
    }

    void missingBookGivesEmptyText()
    {
        // A book that cannot be found ends in an empty text, not in a failed task; the last verse
        // is left out of this call.
        QCOMPARE(
            runToEnd(AiSafeBibleText::textForReference(BibleJsonService::instance(), "no-such-book", 1, 1, "", "nkjv")),
            QString());
    }

    void kjvIsReadFromTheKjv()
    {
        if (!QFile::exists(qEnvironmentVariable("LECTORIO_ASSETS") + "/bible/translations/kjv/books/john.json"))
            QSKIP("the built-in KJV has not been imported into this build tree");
        QVERIFY(runToEnd(AiSafeBibleText::textForReference(BibleJsonService::instance(), "john", 3, 16, "", "kjv"))
                    .startsWith("For God so loved the world"));
    }

    void labelsAndNotes_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("note");
        QTest::newRow("kjv") << "kjv" << "KJV" << "";
        QTest::newRow("KJV") << "KJV" << "KJV" << "";
        QTest::newRow("web") << "web" << "KJV" << "The reader is in WEB, which we may not send; quoted here from KJV.";
        QTest::newRow("nkjv") << "nkjv" << "KJV"
                              << "The reader is in NKJV, which we may not send; quoted here from KJV.";
        // The note names the translation by its label and not by its id: "vulgate" appears as
        // VULC.
        QTest::newRow("latin") << "vulgate" << "KJV"
                               << "The reader is in VULC, which we may not send; quoted here from KJV.";
        // An id without a label of its own is shown in upper case, so "no-such" becomes NO-SUCH.
        QTest::newRow("unknown") << "no-such" << "KJV"
                                 << "The reader is in NO-SUCH, which we may not send; quoted here from KJV.";
    }

    void labelsAndNotes()
    {
        QFETCH(QString, translation);
        QFETCH(QString, label);
        QFETCH(QString, note);
        QCOMPARE(AiSafeBibleText::labelFor(translation), label);
        QCOMPARE(AiSafeBibleText::provenanceNote(translation), note);
    }

    void syncReadUsesSubstitute()
    {
        // Reading the KJV chapter to its end first has the book loaded before the synchronous
        // call, which cannot wait for a file.
        const qsizetype verses = runToEnd(BibleJsonService::instance().getChapterVerses("obadiah", 1, "kjv")).size();
        QVERIFY(verses > 2);
        QCOMPARE(AiSafeBibleText::chapterVersesSync(BibleJsonService::instance(), "obadiah", 1, "nkjv")->size(), verses);
        // Obadiah has one chapter, so asking for chapter 2 gives no value at all.
        QVERIFY(!AiSafeBibleText::chapterVersesSync(BibleJsonService::instance(), "obadiah", 2, "nkjv"));
    }
};

LECTORIO_TEST(AiSafeBibleTextTest)
#include "ai_safe_bible_text_test.moc"
