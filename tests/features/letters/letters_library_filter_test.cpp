// What the letters library shows: the three filters in library order, the
// active-filter count, the tradition toggle and order, and recent letters.

#include "features/letters/application/letters_library_filter.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

Letter filterLetter(const QString &id, const QString &title, const QString &author, const QString &tradition,
                    std::optional<QString> recipient = std::nullopt, std::optional<QString> description = std::nullopt)
{
    Letter letter;
    letter.id = id;
    letter.title = title;
    letter.author = author;
    letter.tradition = tradition;
    letter.recipient = std::move(recipient);
    letter.description = std::move(description);
    return letter;
}

LetterLibrary filterLibrary()
{
    LetterLibrary library;
    library.letters = {filterLetter("a", "On Grace", "John Calvin", "Reformed", QStringLiteral("Farel")),
                       filterLetter("b", "To the Romans", "Ignatius", "Patristic"),
                       filterLetter("c", "Table Talk", "Martin Luther", "Lutheran", std::nullopt,
                                    QStringLiteral("A letter about prayer")),
                       filterLetter("d", "Of Prayer", "A. Divine", "reformed")};
    return library;
}

QStringList idsOf(const QList<Letter> &letters)
{
    QStringList ids;
    for (const Letter &letter : letters)
        ids.append(letter.id);
    return ids;
}

} // namespace

class LettersLibraryFilterTest final : public QObject {
    Q_OBJECT
private slots:
    void matchesSearchAndTraditionInLibraryOrder_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("tradition");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("everything") << QString() << QString() << QStringList{"a", "b", "c", "d"};
        QTest::newRow("title") << "grace" << QString() << QStringList{"a"};
        QTest::newRow("author") << "luther" << QString() << QStringList{"c"};
        QTest::newRow("recipient") << "farel" << QString() << QStringList{"a"};
        QTest::newRow("description, inside a word") << "pray" << QString() << QStringList{"c", "d"};
        QTest::newRow("to anywhere") << "to" << QString() << QStringList{"b"};
        QTest::newRow("tradition is case-sensitive") << QString() << "Reformed" << QStringList{"a"};
        QTest::newRow("lower-case tradition") << QString() << "reformed" << QStringList{"d"};
        QTest::newRow("both") << "prayer" << "Lutheran" << QStringList{"c"};
        QTest::newRow("none") << "zwingli" << QString() << QStringList{};
    }

    void matchesSearchAndTraditionInLibraryOrder()
    {
        QFETCH(QString, query);
        QFETCH(QString, tradition);
        QFETCH(QStringList, expected);
        LettersFilter filter;
        filter.query = query;
        if (!tradition.isEmpty())
            filter.traditions.insert(tradition);
        QCOMPARE(idsOf(matchingLetters(filterLibrary(), filter)), expected);
    }

    void kindFollowsTheLettersTopics()
    {
        LetterLibrary library = filterLibrary();
        LettersFilter filter;
        filter.kind = LetterKind::theology;
        const QList<Letter> theology = matchingLetters(library, filter);
        filter.kind = LetterKind::devotional;
        const QList<Letter> devotional = matchingLetters(library, filter);
        // Every letter is of exactly one kind.
        QCOMPARE(theology.size() + devotional.size(), library.letters.size());
        for (const Letter &letter : theology)
            QVERIFY(letterKindFor(letter, library.topics.value(letter.id)) == LetterKind::theology);
    }

    void countsActiveFiltersAndTogglesOneTradition()
    {
        LettersFilter filter;
        QCOMPARE(activeFilterCount(filter), 0);
        filter.view = LettersView::authors;
        QCOMPARE(activeFilterCount(filter), 1);
        filter.kind = LetterKind::devotional;
        QCOMPARE(activeFilterCount(filter), 2);

        toggleLetterTradition(filter, QStringLiteral("Reformed"));
        toggleLetterTradition(filter, QStringLiteral("Lutheran"));
        QCOMPARE(filter.traditions, QSet<QString>{QStringLiteral("Lutheran")});
        QCOMPARE(activeFilterCount(filter), 3);
        toggleLetterTradition(filter, QStringLiteral("Lutheran"));
        QVERIFY(filter.traditions.isEmpty());
    }

    void ordersAndCountsTraditions()
    {
        QList<Letter> letters = filterLibrary().letters;
        letters.prepend(filterLetter("e", "Encyclical", "A Pope", "Roman Catholic"));
        letters.append(filterLetter("f", "Second", "John Calvin", "Reformed"));
        QCOMPARE(libraryTraditions(letters),
                 (QStringList{"Patristic", "Reformed", "Lutheran", "reformed", "Roman Catholic"}));
        const QHash<QString, int> counts = traditionCounts(letters);
        QCOMPARE(counts.value("Reformed"), 2);
        QCOMPARE(counts.value("reformed"), 1);
    }

    void recentIdsMapToLettersSkippingUnknownOnes()
    {
        QCOMPARE(idsOf(recentLettersOf(filterLibrary(), {"c", "gone", "a"})), (QStringList{"c", "a"}));
    }
};

LECTORIO_TEST(LettersLibraryFilterTest)

#include "letters_library_filter_test.moc"
