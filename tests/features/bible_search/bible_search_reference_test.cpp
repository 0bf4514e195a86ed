/*
 * Checks how typed text turns into a Bible reference, and how a chapter that its book lacks is
 * reported instead. Nearly all slots ask the one BibleJsonService of this process, which
 * initTestCase fills with the kjv, so the answer without a book index has to come from a child
 * process. The table slots run once for each row of their _data partner. The last slot feeds
 * hostile texts through the same two functions and the plain parser, where returning at all is
 * most of what is asked.
 */
#include "features/bible_search/application/bible_search_reference.h"
#include "features/bible_search/search_hostile_queries.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_reference_parser.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// In a fresh process no book index is loaded yet.
const bool kNoIndexChild = registerChildMode("search-reference-without-index", [](const QStringList &) {
    // A verse and a bare book name are both tried, under two translation ids. The exit code
    // carries the answer to the parent: 0 when both calls give nothing, 1 when either gives a
    // reference.
    const bool none =
        !parseBibleSearchReference(BibleJsonService::instance(), QStringLiteral("John 3:16"), QStringLiteral("kjv")) &&
        !parseBibleSearchReference(BibleJsonService::instance(), QStringLiteral("Genesis"), QStringLiteral("web"));
    return none ? 0 : 1;
});

} // namespace

class BibleSearchReferenceTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noReferenceWithoutABookIndex()
    {
        // The test program starts itself again, and the child name selects the function registered
        // above. This process cannot be used, because Qt Test has already run initTestCase here
        // and the kjv is loaded.
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child", "search-reference-without-index"});
        QVERIFY(child.waitForFinished(60000));
        // The exit status is compared before the exit code, since Qt gives the code a meaning only
        // after a normal exit.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

    // Qt Test calls this slot before the first test wherever it stands in the class. Nothing here
    // loads a translation named "zzz", which a row below depends on.
    void initTestCase() { runToEnd(BibleJsonService::instance().loadBibleData("kjv")); }

    void recognisesReferences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("wholeBook");
        // The typed hyphen comes back in the label as an en dash, U+2013.
        QTest::newRow("verse range") << "John 3:16-18" << "kjv" << QString::fromUtf8("John 3:16\u201318") << false;
        QTest::newRow("one verse") << "John 3:16" << "kjv" << "John 3:16" << false;
        // A range whose ends are equal shrinks to its one verse, so the label has no dash.
        QTest::newRow("equal range") << "John 3:16-16" << "kjv" << "John 3:16" << false;
        QTest::newRow("chapter keeps no verses") << "John 3" << "kjv" << "John 3" << false;
        // In a book of one chapter a lone number is the verse: "Jude 5" is 1:5, while "John 3"
        // above stays a chapter.
        QTest::newRow("one-chapter book") << "Jude 5" << "kjv" << "Jude 1:5" << false;
        QTest::newRow("Obadiah 1") << "Obadiah 1" << "kjv" << "Obadiah 1:1" << false;
        QTest::newRow("whole book") << "Genesis" << "kjv" << "Genesis" << true;
        QTest::newRow("plural form") << "Revelations" << "kjv" << "Revelation" << true;
        QTest::newRow("book by the plural name") << "Psalms" << "kjv" << "Psalms" << true;
        QTest::newRow("name of three words") << "Song of Solomon" << "kjv" << "Song of Solomon" << true;
        QTest::newRow("unloaded translation checks the kjv") << "John 3:16" << "zzz" << "John 3:16" << false;
    }

    void recognisesReferences()
    {
        QFETCH(QString, text);
        QFETCH(QString, translation);
        QFETCH(QString, label);
        QFETCH(bool, wholeBook);
        const auto reference = parseBibleSearchReference(BibleJsonService::instance(), text, translation);
        // This must come before the dereferences below; on failure QVERIFY leaves the slot, so an
        // empty optional is not read.
        QVERIFY(reference);
        QCOMPARE(reference->label(), label);
        QCOMPARE(reference->wholeBook, wholeBook);
        // The colon in the expected label stands for "has a verse". "John 3" and "Genesis" have
        // none, so verseStart must be empty there; "Jude 1:5" must have one.
        QCOMPARE(reference->verseStart.has_value(), label.contains(QLatin1Char(':')));
    }

    void rangeFields()
    {
        const auto reference = parseBibleSearchReference(BibleJsonService::instance(), "John 3:16-18", "kjv");
        // The whole value is compared, so the end verse is covered too, which the table above
        // checks through the label alone. A whole book points at chapter 1 and leaves both verses
        // empty.
        QCOMPARE(reference, (BibleSearchReference{"john", "John", 3, 16, 18, false}));
        QCOMPARE(parseBibleSearchReference(BibleJsonService::instance(), "Genesis", "kjv"),
                 (BibleSearchReference{"genesis", "Genesis", 1, {}, {}, true}));
    }

    void noReference_data()
    {
        QTest::addColumn<QString>("text");
        // A bare name of five letters is no reference, although the six letters of "Psalms" are
        // one in the table above. With a chapter, even the four letters of "John 3" are enough.
        QTest::newRow("five letters") << "Psalm";
        QTest::newRow("five letters with a digit") << "1 John";
        QTest::newRow("beyond the last chapter") << "John 22";
        QTest::newRow("chapter zero") << "John 0";
        QTest::newRow("chapter range") << "John 3-4";
        QTest::newRow("no letter") << "3:16";
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
        QTest::newRow("words") << "grace and peace";
        // 99999999999 is above 2147483647, the largest 32-bit int, and must not wrap round into
        // some chapter that exists.
        QTest::newRow("number beyond an int") << "John 99999999999:1";
        QTest::newRow("book outside the index") << "Tobit 1:1";
    }

    void noReference()
    {
        QFETCH(QString, text);
        QCOMPARE(parseBibleSearchReference(BibleJsonService::instance(), text, "kjv"), std::nullopt);
    }

    // A chapter its book lacks is named as missing; every other text is not.
    void missingChapters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        // The short "Gen" is answered with the full book name. The verse 99 plays no part in the
        // message, since the chapter already fails.
        QTest::newRow("chapter and verse") << "Gen 99:99" << "Genesis has no chapter 99" << "Genesis has 50 chapters.";
        QTest::newRow("chapter alone") << "John 22" << "John has no chapter 22" << "John has 21 chapters.";
        QTest::newRow("chapter zero") << "John 0" << "John has no chapter 0" << "John has 21 chapters.";
        // The colon makes 2 the chapter here, unlike the lone number in "Jude 5". The detail line
        // also changes to the singular.
        QTest::newRow("one-chapter book") << "Jude 2:1" << "Jude has no chapter 2" << "Jude has one chapter.";
        QTest::newRow("an existing chapter") << "John 21" << QString() << QString();
        QTest::newRow("words") << "grace and peace" << QString() << QString();
        QTest::newRow("book outside the index") << "Tobit 9:1" << QString() << QString();
    }

    void missingChapters()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        const auto missing = missingBibleSearchChapter(BibleJsonService::instance(), text, "kjv");
        // An empty title in the row means that no missing chapter is expected, so the optional
        // must be empty as well.
        QCOMPARE(missing.has_value(), !title.isEmpty());
        if (missing) {
            QCOMPARE(missing->title(), title);
            QCOMPARE(missing->detail(), detail);
            // The two functions must not both answer for one text: what is named as missing gives
            // no reference.
            QCOMPARE(parseBibleSearchReference(BibleJsonService::instance(), text, "kjv"), std::nullopt);
        }
    }

    void hostileTextIsNoCrash()
    {
        // No particular answer is expected for these texts. A reference that does come back must
        // still be usable, with a chapter of at least 1 and a book id; the other two results are
        // dropped on purpose.
        for (const HostileQuery &hostile : hostileSearchQueries()) {
            const auto reference = parseBibleSearchReference(BibleJsonService::instance(), hostile.text, "kjv");
            if (reference)
                QVERIFY2(reference->chapter >= 1 && !reference->bookId.isEmpty(), hostile.name);
            (void)BibleReferenceParser::parse(hostile.text);
            (void)missingBibleSearchChapter(BibleJsonService::instance(), hostile.text, "kjv");
        }
    }
};

LECTORIO_TEST(BibleSearchReferenceTest)
#include "bible_search_reference_test.moc"
