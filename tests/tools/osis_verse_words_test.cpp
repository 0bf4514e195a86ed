#include "osis_verse_renderer.h"
#include "verse_words.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio::bible_import;

// The importer numbers words as the reader does: only tokens that normalise
// to something count, so nothing before a line or a divine name shifts it.
class OsisVerseWordsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void countsTheReadersWords_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("words");
        QTest::newRow("plain") << QByteArray("The LORD is my shepherd") << 5;
        QTest::newRow("lone apostrophe") << QByteArray("a ' b") << 2;
        QTest::newRow("combining marks alone") << QByteArray("a \xCC\x81 b") << 2;
        QTest::newRow("syriac") << QByteArray("\xDC\x92\xDC\xAA x") << 1;
        QTest::newRow("curly apostrophe inside") << QByteArray("Lord\xE2\x80\x99s house") << 2;
    }

    void countsTheReadersWords()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, words);
        QCOMPARE(int(verseWords(text.toStdString()).size()), words);
    }

    void wordsKeepTheirBytesAndUnits()
    {
        // "é" is two bytes and one unit; the astral sign two units.
        const std::string text = "\xC3\xA9t\xC3\xA9 \xF0\x9D\x90\x80 ' x";
        const std::vector<VerseWord> words = verseWords(text);
        QCOMPARE(words.size(), std::size_t(2));
        QCOMPARE(words.at(0).byteStart, std::size_t(0));
        QCOMPARE(words.at(0).byteEnd, std::size_t(5));
        QCOMPARE(words.at(0).unitEnd, 3);
        QCOMPARE(words.at(1).byteStart, std::size_t(13));
        QCOMPARE(words.at(1).unitStart, 9);
    }

    void marksAfterAWordlessTokenStayOnTheirWords()
    {
        const RenderedVerse verse = renderVerse(
            "' The <divineName>Lord</divineName> <l sID=\"a\" level=\"2\"/>reigns", VerseContext{.verse = 2});
        QCOMPARE(QString::fromStdString(verse.text), QStringLiteral("' The Lord reigns"));
        QCOMPARE(verse.smallCaps.size(), std::size_t(1));
        QCOMPARE(verse.smallCaps.at(0).word, 1);
        QCOMPARE(verse.smallCaps.at(0).start, 1);
        QCOMPARE(verse.smallCaps.at(0).end, 4);
        QCOMPARE(verse.lines.size(), std::size_t(1));
        QCOMPARE(verse.lines.at(0).wordIndex, 2);
        QCOMPARE(verse.lines.at(0).level, 2);
    }
};

LECTORIO_TEST(OsisVerseWordsTest)
#include "osis_verse_words_test.moc"
