/*
 * Checks the verse reference value type: its display text, the verse numbers it expands to,
 * reading it from an in-app Bible link, and its use in hash sets. Link parsing returns an
 * optional, and links that do not name exactly one verse must give nullopt rather than a partial
 * reference. The table rows cover integer limits, where simple arithmetic on verse numbers would
 * overflow.
 */
#include "features/review/application/quiz_verse_ref.h"
#include "support/test_registry.h"

#include <QSet>
#include <QTest>

using namespace lectorio;

// Lets the optional serve as a test data column; it has to stand at global scope, ahead of the
// first use.
Q_DECLARE_METATYPE(std::optional<lectorio::QuizVerseRef>)

class QuizVerseRefTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void referencesNameTheRange()
    {
        const QuizVerseRef range{QStringLiteral("john"), 3, 16, 18};
        QCOMPARE(range.reference(QStringLiteral("John")), QString::fromUtf8("John 3:16\u201318"));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QuizVerseRef{QStringLiteral("john"), 3, 16, 16}).reference(QStringLiteral("John")), QStringLiteral("John 3:16"));
        QCOMPARE(range.toString(), QString::fromUtf8("QuizVerseRef(john 3:16\u201318)"));
    }

    void numbersStopAtFiveAndAtTheEnd_data()
    {
        QTest::addColumn<int>("verse");
        QTest::addColumn<int>("endVerse");
        QTest::addColumn<QList<int>>("numbers");
        // Verses 3 to 12 would be ten numbers; the list ends at 7, after five.
        QTest::newRow("a long range") << 3 << 12 << QList<int>{3, 4, 5, 6, 7};
        QTest::newRow("one verse") << 9 << 9 << QList<int>{9};
        QTest::newRow("a short range") << 1 << 3 << QList<int>{1, 2, 3};
        QTest::newRow("an end before the start") << 9 << 8 << QList<int>{};
        // Here verse + 4 does not fit in an int, and neither does a counter stepped past the end
        // verse.
        QTest::newRow("at the top of int") << 2147483646 << 2147483647 << QList<int>{2147483646, 2147483647};
    }
    void numbersStopAtFiveAndAtTheEnd()
    {
        QFETCH(int, verse);
        QFETCH(int, endVerse);
        QFETCH(QList<int>, numbers);
        QCOMPARE((QuizVerseRef{QStringLiteral("psalms"), 119, verse, endVerse}).numbers(), numbers);
    }

    void readsOneVerseOfABibleLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<std::optional<QuizVerseRef>>("ref");
        // A link names a single verse, so the expected reference ends where it starts.
        const auto verse = [](const char *book, int chapter, int v) {
            return std::optional(QuizVerseRef{QString::fromUtf8(book), chapter, v, v});
        };
        QTest::newRow("a verse link") << "/bible?book=john&chapter=3&verse=16" << verse("john", 3, 16);
        QTest::newRow("keys in another order") << "/bible?verse=1&book=1-samuel&chapter=2" << verse("1-samuel", 2, 1);
        // The %20 is decoded before trimming, which is also why the lone %20 further down counts
        // as a blank book.
        QTest::newRow("the book is trimmed") << "/bible?book=%20romans%20&chapter=8&verse=28" << verse("romans", 8, 28);
        QTest::newRow("no verse") << "/bible?book=john&chapter=3" << std::optional<QuizVerseRef>();
        QTest::newRow("another path") << "/bibles?book=john&chapter=3&verse=16" << std::optional<QuizVerseRef>();
        QTest::newRow("a deeper path") << "/bible/john?book=john&chapter=3&verse=16" << std::optional<QuizVerseRef>();
        QTest::newRow("a confession link") << "/confessions/wsc?section=wsc-1" << std::optional<QuizVerseRef>();
        QTest::newRow("a blank book") << "/bible?book=%20&chapter=3&verse=16" << std::optional<QuizVerseRef>();
        QTest::newRow("a verse that is no number") << "/bible?book=john&chapter=3&verse=x" << std::optional<QuizVerseRef>();
        QTest::newRow("a chapter too large") << "/bible?book=john&chapter=99999999999&verse=1" << std::optional<QuizVerseRef>();
        // One more than the largest int, so the value must be refused, not wrapped.
        QTest::newRow("a verse too large") << "/bible?book=john&chapter=3&verse=2147483648" << std::optional<QuizVerseRef>();
        // The bracket of the IPv6 host is never closed, which makes the URL invalid.
        QTest::newRow("not a link") << "http://[::1" << std::optional<QuizVerseRef>();
    }
    void readsOneVerseOfABibleLink()
    {
        QFETCH(QString, link);
        QFETCH(std::optional<QuizVerseRef>, ref);
        QCOMPARE(QuizVerseRef::parseBibleLink(link), ref);
    }

    void equalReferencesHashAlike()
    {
        const QuizVerseRef a{QStringLiteral("john"), 3, 16, 18};
        // The second entry equals the first and merges with it; the third differs in its end verse
        // alone and stays.
        QSet<QuizVerseRef> set{a, QuizVerseRef{QStringLiteral("john"), 3, 16, 18}, QuizVerseRef{QStringLiteral("john"), 3, 16, 17}};
        QCOMPARE(set.size(), 2);
        QCOMPARE(qHash(a), qHash(QuizVerseRef{QStringLiteral("john"), 3, 16, 18}));
    }
};

LECTORIO_TEST(QuizVerseRefTest)
#include "quiz_verse_ref_test.moc"
