/*
 * Checks word lookup and alignment against real KJV text instead of hand-built verses. The
 * translation is loaded once before the tests run. One test prefetches a whole chapter into a
 * ReaderWordLayer, waits for the map of one verse and asks whether a word is lexical. The other
 * compares WordStudyService's answer for a batch of verses with its answers for single verses.
 */
#include "services/bible/original_text/verse_tokens.h"
#include "features/reader_core/application/visible_verse_scopes.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "services/bible/bible_json_service.h"
#include "services/word_study/word_study_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

QList<PrefetchVerse> chapterVerses(const QString &translation, const QString &book, int chapter)
{
    QList<PrefetchVerse> verses;
    for (const BibleVerseData &data : runToEnd(BibleJsonService::instance().getChapterVerses(book, chapter, translation)))
        verses.append({data.number, data.text});
    return verses;
}

} // namespace

// The built-in KJV and its Strong's-tagged study source, through the program's prefetch.
class WordLayerRealDataTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { runToEnd(BibleJsonService::instance().loadBibleData("kjv")); }

    void lexicalWords_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("lexical");
        QTest::newRow("loved") << "john" << 3 << 16 << "loved" << true;
        QTest::newRow("God") << "john" << 3 << 16 << "God" << true;
        // "the" is lexical in John 3:16 but not in the Genesis 1:1 row below, so the answer has to
        // come from the verse's own tags and not from a fixed list of small words.
        QTest::newRow("the world") << "john" << 3 << 16 << "the" << true;
        QTest::newRow("For") << "john" << 3 << 16 << "For" << false;
        QTest::newRow("his") << "john" << 3 << 16 << "his" << false;
        QTest::newRow("God of Genesis") << "genesis" << 1 << 1 << "God" << true;
        QTest::newRow("beginning") << "genesis" << 1 << 1 << "beginning" << true;
        QTest::newRow("and") << "genesis" << 1 << 1 << "and" << false;
        QTest::newRow("untagged the") << "genesis" << 1 << 1 << "the" << false;
    }

    void lexicalWords()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, word);
        QFETCH(bool, lexical);
        VisibleVerseScopes scopes;
        ReaderWordLayer layer(scopes, {});
        layer.prefetch().prefetchWindow({{chapter, chapterVerses("kjv", book, chapter)}}, book, "kjv");
        const QString key = QStringLiteral("kjv|%1|%2|%3").arg(book).arg(chapter).arg(verse);
        // The prefetch answers later, through the event loop. Asking before the verse's map is
        // stored would test the layer without its data.
        QTRY_VERIFY_WITH_TIMEOUT(layer.prefetch().verseStrongMaps().contains(key), 20000);
        QCOMPARE(layer.isLexicalWord("kjv", book, chapter, verse, word, 0), lexical);
    }

    void chapterBatchMatchesVerseByVerse()
    {
        const QList<int> verses{1, 2, 3, 16, 36};
        const QHash<int, VerseAlignmentMap> batch =
            runToEnd(WordStudyService::instance().alignChapterTokens("john", 3, "kjv", verses));
        // value() gives an empty map for a missing verse, so two empty answers would also match.
        // The check of "loved" after the loop rules that out for verse 16.
        for (const int verse : verses)
            QCOMPARE(batch.value(verse), runToEnd(WordStudyService::instance().alignVerseTokens("john", 3, "kjv", verse)));
        QCOMPARE(batch.value(16).value("loved|0"), QStringLiteral("G0025"));
    }
};

LECTORIO_TEST(WordLayerRealDataTest)
#include "word_layer_real_data_test.moc"
