// The letters timeline: centuries, English ordinals, and the flat list of
// headers, rows and gaps by expansion.

#include "features/letters/application/letters_authors.h"
#include "features/letters/application/letters_timeline.h"
#include "features/letters/letters_env.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {


// Turns the items into short texts that can be compared as one list. A header becomes century,
// count and state, so "16:2-" is a closed sixteenth century with two letters; a letter becomes its
// id.
QStringList describe(const QList<LettersTimelineItem> &items)
{
    QStringList out;
    for (const LettersTimelineItem &item : items) {
        switch (item.kind) {
        case LettersTimelineItem::Kind::header:
            out.append(QStringLiteral("%1:%2%3").arg(item.century).arg(item.count).arg(item.expanded ? "+" : "-"));
            break;
        case LettersTimelineItem::Kind::letter: out.append(item.letter.id); break;
        case LettersTimelineItem::Kind::gap: out.append(QStringLiteral("gap")); break;
        }
    }
    return out;
}

} // namespace

class LettersTimelineTest final : public QObject {
    Q_OBJECT
private slots:
    void centuriesAndOrdinals()
    {
        // A century ends with its hundredth year: 100 is still in the first and 101 opens the
        // second. (year - 1) / 100 + 1 gives the same, with 1601 becoming 17.
        QCOMPARE(letterCentury(100), 1);
        QCOMPARE(letterCentury(101), 2);
        QCOMPARE(letterCentury(1517), 16);
        QCOMPARE(letterCentury(1601), 17);
        // The last digit decides the ending, except for numbers ending in 11, 12 or 13: hence
        // "21st" but "11th" and "111th".
        const QStringList ordinals{"1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st", "22nd", "23rd", "111th"};
        // Dropping the two-letter ending gives the number back, so "22nd" is read as 22 and must
        // come out as "22nd" again.
        for (const QString &expected : ordinals)
            QCOMPARE(englishOrdinal(expected.chopped(2).toInt()), expected);
    }

    void groupsDatedLettersByCentury()
    {
        // Out of year order on purpose, with one undated letter that must appear in no century.
        const QList<Letter> letters{datedTestLetter("b", 1601), datedTestLetter("none", std::nullopt),
                                    datedTestLetter("c", 1540), datedTestLetter("a", 1520)};
        // A closed century still shows its header with the full count and its gap; just the letter
        // rows are missing.
        QCOMPARE(describe(lettersTimelineItems(letters, {}, false)), (QStringList{"16:2-", "gap", "17:1-", "gap"}));
        // Opening 16 lists 1520 before 1540, although the input has them reversed, and leaves 17
        // closed.
        QCOMPARE(describe(lettersTimelineItems(letters, {16}, false)),
                 (QStringList{"16:2+", "a", "c", "gap", "17:1-", "gap"}));
        // The last argument opens all centuries, even with an empty set of opened ones.
        QCOMPARE(describe(lettersTimelineItems(letters, {}, true)),
                 (QStringList{"16:2+", "a", "c", "gap", "17:1+", "b", "gap"}));
        QVERIFY(lettersTimelineItems({datedTestLetter("none", std::nullopt)}, {}, false).isEmpty());
    }

    void authorsGroupByTraditionInLibraryOrderThenFirstAppearance()
    {
        // datedTestLetter makes these Reformed, so "a", "b" and "c" share a tradition while "d"
        // and "e" get their own below.
        Letter a = datedTestLetter("a", 1520);
        a.author = QStringLiteral("Calvin");
        Letter b = datedTestLetter("b", 1521);
        b.author = QStringLiteral("Beza");
        Letter c = datedTestLetter("c", 1522);
        c.author = QStringLiteral("Calvin");
        Letter d = datedTestLetter("d", 1523);
        d.tradition = QStringLiteral("Puritan");
        Letter e = datedTestLetter("e", 200);
        e.tradition = QStringLiteral("Patristic");
        const QList<LettersTraditionGroup> groups =
            lettersByTraditionAndAuthor({d, a, b, c, e}, {"Patristic", "Reformed"});
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups.at(0).tradition, QStringLiteral("Patristic"));
        QCOMPARE(groups.at(1).authors.size(), 2);
        // Calvin appears before Beza in the input and stays first; sorting by name would swap
        // them.
        QCOMPARE(groups.at(1).authors.at(0).author, QStringLiteral("Calvin"));
        // The letters "a" and "c" land in one author entry although Beza's letter stands between
        // them.
        QCOMPARE(groups.at(1).authors.at(0).letters.size(), 2);
        QCOMPARE(groups.at(2).tradition, QStringLiteral("Puritan"));
        // Reformed has Calvin with two letters and Beza with one. The next check covers the
        // singular forms.
        QCOMPARE(traditionAuthorsSummary(groups.at(1)), QStringLiteral("Reformed · 2 authors · 3 letters"));
        QCOMPARE(traditionAuthorsSummary(groups.at(0)), QStringLiteral("Patristic · 1 author · 1 letter"));
    }
};

LECTORIO_TEST(LettersTimelineTest)

#include "letters_timeline_test.moc"
