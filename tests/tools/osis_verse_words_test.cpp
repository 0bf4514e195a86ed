#include "services/bible/original_text/verse_tokens.h"
#include "osis_verse_renderer.h"
#include "services/word_study/word_study_service.h"
#include "verse_words.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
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
        QCOMPARE(QString::fromStdString(verse.text), QStringLiteral("' The LORD reigns"));
        QCOMPARE(verse.smallCaps.size(), std::size_t(1));
        QCOMPARE(verse.smallCaps.at(0).word, 1);
        QCOMPARE(verse.smallCaps.at(0).start, 1);
        QCOMPARE(verse.smallCaps.at(0).end, 4);
        QCOMPARE(verse.lines.size(), std::size_t(1));
        QCOMPARE(verse.lines.at(0).wordIndex, 2);
        QCOMPARE(verse.lines.at(0).level, 2);
    }

    void marksOfATitledPsalmCountAfterItsSuperscription()
    {
        // The title's words (and a divine name or line inside it) are no
        // words of the verse: the reader splits the title off before it
        // counts, and must find the marks on the same words.
        const RenderedVerse verse = renderVerse(
            "<title type=\"psalm\">A Psalm of <divineName>David</divineName>.</title>"
            "<l sID=\"a\" level=\"1\"/><divineName>Lord</divineName>, how are they increased"
            "<l eID=\"a\"/><l sID=\"b\" level=\"2\"/>that trouble me!",
            VerseContext{.verse = 1});
        // The divine name stands in capitals, however the module wrote it.
        QCOMPARE(QString::fromStdString(verse.text),
                 QStringLiteral("[A Psalm of David.] LORD, how are they increased that trouble me!"));
        QCOMPARE(verse.smallCaps.size(), std::size_t(1));
        QCOMPARE(verse.lines.size(), std::size_t(2));

        const auto [text, title] = WordStudyService::splitSuperscription(QString::fromStdString(verse.text));
        QCOMPARE(title, std::optional<QString>(QStringLiteral("A Psalm of David.")));
        QStringList words;
        for (const VerseInteractiveToken &token : tokenizeVerseText(text))
            if (token.isWord)
                words.append(token.text);
        QCOMPARE(words.at(verse.smallCaps.at(0).word).mid(verse.smallCaps.at(0).start,
                                                          verse.smallCaps.at(0).end - verse.smallCaps.at(0).start),
                 QStringLiteral("ORD"));
        QCOMPARE(words.at(verse.lines.at(0).wordIndex), QStringLiteral("LORD"));
        QCOMPARE(words.at(verse.lines.at(1).wordIndex), QStringLiteral("that"));
        QCOMPARE(verse.lines.at(1).level, 2);
    }
};

LECTORIO_TEST(OsisVerseWordsTest)
#include "osis_verse_words_test.moc"
