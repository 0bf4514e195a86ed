#include "features/bible_search/application/bible_search_words.h"
#include "support/test_registry.h"

#include <QTest>

#include <string>

using namespace lectorio;

namespace {

// Normal forms laid out as the index lays them: each form then its end mark.
struct WordForms {
    std::string bytes;
    std::vector<qsizetype> starts;

    explicit WordForms(const std::vector<std::string> &forms)
    {
        for (const std::string &form : forms) {
            starts.push_back(qsizetype(bytes.size()));
            bytes += form + '\n';
        }
        starts.push_back(qsizetype(bytes.size()));
    }
};

using Verses = std::optional<std::vector<int>>;

Verses listed(std::vector<int> verses) { return verses; }

} // namespace

Q_DECLARE_METATYPE(Verses)

// The word lists on small forms: which verses hold a word a prefix begins.
class BibleSearchWordsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namesTheVersesHoldingAWordItBegins_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<Verses>("verses");
        QTest::newRow("one word, once a verse") << "lord" << listed({0, 2, 3});
        QTest::newRow("the start of several words") << "lov" << listed({2, 4});
        QTest::newRow("a whole word and longer ones") << "love" << listed({2, 4});
        QTest::newRow("one letter") << "l" << listed({0, 1, 2, 3, 4});
        QTest::newRow("the middle of a word is no start") << "ord" << listed({});
        QTest::newRow("the last word before the end mark") << "said" << listed({0});
        QTest::newRow("past every word") << "zz" << listed({});
        QTest::newRow("before every word") << "aa" << listed({});
        QTest::newRow("bytes outside the letters") << "\xC3\xA9gy" << listed({5});
        QTest::newRow("a space is no word start") << "lord said" << Verses();
        QTest::newRow("nothing is no word start") << "" << Verses();
    }

    void namesTheVersesHoldingAWordItBegins()
    {
        QFETCH(QString, prefix);
        QFETCH(Verses, verses);
        const WordForms forms({" the lord lord said", " the lamb ", " lovely lord ", " lord ", " loveth ",
                               " \xC3\xA9gypt "});
        const BibleSearchWords words = BibleSearchWords::build(forms.bytes, forms.starts);
        QCOMPARE(words.versesWithWordStarting(forms.bytes, prefix.toStdString()), verses);
    }

    // Enough verses that a common start is gathered in a bitmap, a rare one by
    // merging its words' lists: both give each verse once, in order.
    void commonAndRareStartsGiveEachVerseOnceInOrder()
    {
        std::vector<std::string> many;
        std::vector<int> lambs;
        std::vector<int> either;
        for (int i = 0; i < 400; ++i) {
            const bool lamb = i % 97 == 3;
            many.push_back(lamb ? " the lambs and the lamb " : i % 2 ? " then there " : " the people ");
            if (lamb)
                lambs.push_back(i);
            either.push_back(i);
        }
        const WordForms forms(many);
        const BibleSearchWords words = BibleSearchWords::build(forms.bytes, forms.starts);
        QCOMPARE(words.versesWithWordStarting(forms.bytes, "lamb"), listed(lambs));
        QCOMPARE(words.versesWithWordStarting(forms.bytes, "th"), listed(either));
        QVERIFY(words.memoryBytes() > 0);
    }
};

LECTORIO_TEST(BibleSearchWordsTest)
#include "bible_search_words_test.moc"
