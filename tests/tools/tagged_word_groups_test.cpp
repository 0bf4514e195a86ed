/*
 * Gives short USFM verses to taggedWordGroupsOf and compares the Strong's numbers it returns, in
 * verse order and with repeats. Neighbouring words under one number make a single group, and
 * anything but space between them begins a new one.
 */
#include "support/test_registry.h"
#include "tagged_word_groups.h"

#include <QTest>

using namespace lectorio::bible_import;

// What counts as one occurrence of a Strong's number in a study-source verse.
class TaggedWordGroupsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void countsOneGroupPerOriginalWord_data()
    {
        QTest::addColumn<QByteArray>("usfm");
        QTest::addColumn<QStringList>("groups");
        // Three words in a row carry G0025 with only spaces between them, so the number comes out
        // once, followed by G4675.
        QTest::newRow("a phrase under one number is one word")
            << QByteArray("\\w thou|strong=\"G0025\"\\w* \\w shalt|strong=\"G0025\"\\w* \\w love|strong=\"G0025\"\\w* "
                          "\\w thy|strong=\"G4675\"\\w*")
            << QStringList{"G0025", "G4675"};
        QTest::newRow("punctuation between them keeps two words apart")
            << QByteArray("\\w Holy|strong=\"H6918\"\\w*, \\w holy|strong=\"H6918\"\\w*")
            << QStringList{"H6918", "H6918"};
        // G5485 comes out twice, before and after G0473. The result is a sequence, not a set of
        // the numbers used.
        QTest::newRow("a word between them keeps two words apart")
            << QByteArray("\\w grace|strong=\"G5485\"\\w* \\w for|strong=\"G0473\"\\w* \\w grace|strong=\"G5485\"\\w*")
            << QStringList{"G5485", "G0473", "G5485"};
        // A \w marker alone is not enough: "are" has another attribute and "the" has none, so
        // H0428 is the one number left.
        QTest::newRow("untagged words and added words count nothing")
            << QByteArray("\\w These|strong=\"H0428\"\\w* \\add \\w are|x-src=\"none\"\\w*\\add* \\w the|\\w*")
            << QStringList{"H0428"};
        // The note sits directly between the two words, without any space, and still ends the
        // first group.
        QTest::newRow("a footnote between them keeps two words apart")
            << QByteArray("\\w God|strong=\"H0430\"\\w*\\f + \\ft Heb.\\f* \\w God|strong=\"H0430\"\\w*")
            << QStringList{"H0430", "H0430"};
        // No tag means an empty list, not a list with an empty string in it.
        QTest::newRow("an untagged verse") << QByteArray("\\w Selah|\\w*.") << QStringList{};
    }

    void countsOneGroupPerOriginalWord()
    {
        QFETCH(QByteArray, usfm);
        QFETCH(QStringList, groups);
        QStringList found;
        for (const std::string &strong : taggedWordGroupsOf(usfm.toStdString()))
            found << QString::fromStdString(strong);
        QCOMPARE(found, groups);
    }
};

LECTORIO_TEST(TaggedWordGroupsTest)
#include "tagged_word_groups_test.moc"
