// What the letters library shows: the three filters in library order, the
// active-filter count, the tradition toggle and order, and recent letters.

#include "features/letters/application/letters_library_filter.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// A recipient or description left out stays nullopt, which is different from an empty text.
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

// Four letters whose order the tests rely on. No topics are set, and "d" spells its tradition in
// lower case, so that it differs from that of "a".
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

// Qt Test runs the private slots as tests. A slot ending in _data isn't a test itself: it supplies
// the rows for the slot of the same name, which then runs once per row.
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
        // Found inside "prayer", in the description of "c" and the title of "d".
        QTest::newRow("description, inside a word") << "pray" << QString() << QStringList{"c", "d"};
        // Just "To the Romans" holds these two characters in a row, and it matches despite its
        // capital.
        QTest::newRow("to anywhere") << "to" << QString() << QStringList{"b"};
        QTest::newRow("tradition is case-sensitive") << QString() << "Reformed" << QStringList{"a"};
        QTest::newRow("lower-case tradition") << QString() << "reformed" << QStringList{"d"};
        // The query alone would keep "c" and "d"; the tradition must hold as well, which leaves
        // "c".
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
        // An empty tradition column leaves the set empty, which lets letters of any tradition
        // through. Inserting the empty text instead would ask for a tradition that no letter has.
        if (!tradition.isEmpty())
            filter.traditions.insert(tradition);
        // Comparing the lists checks the order as well as the ids, so a result sorted in some
        // other way fails.
        QCOMPARE(idsOf(matchingLetters(filterLibrary(), filter)), expected);
    }

    // The folded index finds exactly what a match without case of every text finds.
    void textIndexFindsWhatACaselessMatchFinds_data()
    {
        // The rows carry no expected result: the test gets it by asking letterMatchesSearch about
        // the same letter and query.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::newRow("plain") << "Of Grace and Peace" << "grace";
        QTest::newRow("capitals in the query") << "of grace" << "GRACE";
        // Unicode folds U+212A to a plain "k", so a match can join characters from quite different
        // code ranges.
        QTest::newRow("Kelvin sign") << QString(QChar(0x212A)) + "nox" << "knox";
        QTest::newRow("long s") << QStringLiteral("Bleſſing") << "blessing";
        // The capital sigma and the final form "ς" both fold to "σ", so the last letter matches
        // although its lower-case form differs by position.
        QTest::newRow("final sigma") << QStringLiteral("ΛΟΓΟΣ") << QStringLiteral("λογος");
        // Full case folding would turn "ß" into "ss" and change the length of the text; simple
        // folding keeps it as one character.
        QTest::newRow("sharp s is not ss") << QStringLiteral("Straße") << "strasse";
        QTest::newRow("dotted capital I") << QStringLiteral("İstanbul") << "istanbul";
        // These letters lie above U+FFFF, so a QString stores each as two surrogates. U+10400
        // folds to U+10428, which can't be found by folding the halves separately.
        QTest::newRow("supplementary letters") << QStringLiteral("\U00010400\U00010401") << QStringLiteral("\U00010428");
        // A high surrogate with no partner isn't a valid character, yet the "x" after it must
        // still be treated like any other text.
        QTest::newRow("lone surrogate") << QString(QChar(0xD801)) + "x" << "x";
        // In the first letter the title is "ab" and the author "y". Texts joined without a break
        // would read "aby" and give a false match.
        QTest::newRow("not across two texts") << "ab" << "aby";
        // The null character is part of the text here, so the answer has to come from the letter's
        // own texts and not from whatever an index places between them.
        QTest::newRow("separator in a query") << QString("a") + QChar(0) + "b" << QString(QChar(0));
        QTest::newRow("longer than the text") << "to" << "to the";
    }

    void textIndexFindsWhatACaselessMatchFinds()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QList<Letter> letters;
        // Puts the text into the title, author, recipient and description in turn, one letter for
        // each place, so a field missing from the index shows up as a difference.
        for (int field = 0; field < 4; ++field) {
            Letter letter = filterLetter(QString::number(field), "x", "y", "Reformed");
            // emplace() creates the optional text so that there is something to refer to. Just the
            // chosen branch runs, so an optional field not under test stays nullopt.
            QString &place = field == 0 ? letter.title : field == 1 ? letter.author
                : field == 2 ? letter.recipient.emplace() : letter.description.emplace();
            place = text;
            letters.append(letter);
        }
        // A letter without the row's text, to catch an index that matches too much. In the Kelvin
        // sign row its author "Knox" is a match in its own right.
        letters.append(filterLetter("none", "John", "Knox", "Reformed"));
        // The flags follow the order of the letters. The result may be nullopt, in which case the
        // flags are skipped below and the filtered list alone is checked.
        const std::optional<std::vector<bool>> holds = LetterTextIndex(letters).holding(query);
        LetterLibrary library;
        library.letters = letters;
        LettersFilter filter;
        filter.query = query;
        // The index is built from the same list in the same order as the library, so positions in
        // one stand for the same letters in the other.
        const QList<Letter> indexed = matchingLetters(library, LetterTextIndex(letters), filter);
        for (qsizetype i = 0; i < letters.size(); ++i) {
            const bool expected = letterMatchesSearch(letters.at(i), query);
            if (holds)
                QCOMPARE((*holds)[size_t(i)], expected);
            QCOMPARE(idsOf(indexed).contains(letters.at(i).id), expected);
        }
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
        // value() gives an empty topic list for an id with no entry, so these letters are sorted
        // into a kind without help from topics.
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
        // Choosing a second tradition replaces the first instead of joining it, although the
        // filter stores a set.
        QCOMPARE(filter.traditions, QSet<QString>{QStringLiteral("Lutheran")});
        // The view, the kind and the tradition add one each.
        QCOMPARE(activeFilterCount(filter), 3);
        // Toggling the tradition that is already chosen clears it.
        toggleLetterTradition(filter, QStringLiteral("Lutheran"));
        QVERIFY(filter.traditions.isEmpty());
    }

    void ordersAndCountsTraditions()
    {
        QList<Letter> letters = filterLibrary().letters;
        // Placed first in the list yet expected last in the result, which shows that the order
        // isn't simply that of first appearance.
        letters.prepend(filterLetter("e", "Encyclical", "A Pope", "Roman Catholic"));
        letters.append(filterLetter("f", "Second", "John Calvin", "Reformed"));
        QCOMPARE(libraryTraditions(letters),
                 (QStringList{"Patristic", "Reformed", "Lutheran", "reformed", "Roman Catholic"}));
        const QHash<QString, int> counts = traditionCounts(letters);
        // The letters "a" and "f" make two. The lower-case spelling of "d" is counted apart, as it
        // is in the list of traditions.
        QCOMPARE(counts.value("Reformed"), 2);
        QCOMPARE(counts.value("reformed"), 1);
    }

    void recentIdsMapToLettersSkippingUnknownOnes()
    {
        // The result follows the order of the ids passed in, so "c" comes before "a" although the
        // library holds them the other way round.
        QCOMPARE(idsOf(recentLettersOf(filterLibrary(), {"c", "gone", "a"})), (QStringList{"c", "a"}));
    }
};

LECTORIO_TEST(LettersLibraryFilterTest)

#include "letters_library_filter_test.moc"
