/*
 * Checks the lookup keys that DictionaryKeys derives from a tapped or typed word. Each test feeds
 * a table of words through one function: normalize() cleans the text, candidates() adds possible
 * base forms by language, and nounForms() adds singulars and plurals. The lists are compared
 * exactly, so the order of the forms is part of what is tested, and many expected forms are
 * deliberately not real words, because the rules cut endings without knowing the vocabulary.
 */
#include "services/dictionary/dictionary_keys.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class DictionaryKeysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void normalize_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("normalized");
        // Outer spaces and quotes go, but the curly apostrophe inside the word stays and becomes a
        // straight one.
        QTest::newRow("curly quotes around a possessive") << "  \u201cGod\u2019s\u201d " << "god's";
        // Marks at the edge are cut even where they belong to the spelling, as in 'tis.
        QTest::newRow("opening curly quote and backtick") << "\u2018tis`" << "tis";
        QTest::newRow("inner apostrophe kept") << "o`er" << "o'er";
        QTest::newRow("hyphens at the edges") << "--well-known--" << "well-known";
        QTest::newRow("underscores are word characters") << "_note_" << "_note_";
        QTest::newRow("Greek letters") << "\u1f00\u03b3\u03ac\u03c0\u03b7." << "\u1f00\u03b3\u03ac\u03c0\u03b7";
        QTest::newRow("Cyrillic upper case") << "\u00ab\u0421\u041b\u041e\u0412\u041e\u00bb" << "\u0441\u043b\u043e\u0432\u043e";
        // Digits count as word characters, so the colon between them is kept while the brackets
        // are cut.
        QTest::newRow("digits") << "(3:16)" << "3:16";
        QTest::newRow("only punctuation") << "\u2014?!" << "";
    }
    void normalize()
    {
        QFETCH(QString, word);
        QFETCH(QString, normalized);
        QCOMPARE(DictionaryKeys::normalize(word), normalized);
    }

    // The cleaned word comes first, followed by its stems, often with a variant that has an e
    // added.
    void englishCandidates_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("candidates");
        // Turning -ied into -y gives "carry"; cutting only -ed gives "carri", and with an e
        // "carrie".
        QTest::newRow("past tense in -ied") << "carried" << QStringList{"carried", "carry", "carri", "carrie"};
        // Cutting -ing leaves "stopp", then "stoppe" with an e, and last "stop" with the doubled
        // letter halved.
        QTest::newRow("doubled consonant") << "stopping" << QStringList{"stopping", "stopp", "stoppe", "stop"};
        QTest::newRow("archaic -eth") << "goeth" << QStringList{"goeth", "go", "goe"};
        QTest::newRow("archaic -est") << "lovest" << QStringList{"lovest", "lov", "love"};
        QTest::newRow("archaic -est keeps a stem") << "knowest" << QStringList{"knowest", "know", "knowe"};
        // Cutting -edst gives "bless" and "blesse", cutting -st gives "blessed". The ss is not
        // halved.
        QTest::newRow("archaic -edst") << "blessedst" << QStringList{"blessedst", "bless", "blesse", "blessed"};
        QTest::newRow("adverb in -ily") << "happily" << QStringList{"happily", "happy", "happi", "happie"};
        QTest::newRow("adverb in -bly")
            << "comfortably" << QStringList{"comfortably", "comfortab", "comfortabe", "comfortable"};
        QTest::newRow("noun in -iness") << "holiness" << QStringList{"holiness", "holy", "holi"};
        QTest::newRow("noun in -ness") << "darkness" << QStringList{"darkness", "dark"};
        QTest::newRow("agent noun") << "writer" << QStringList{"writer", "writ", "write"};
        // Lower-cased first; then both the plural and the singular get an -or spelling.
        QTest::newRow("British spelling") << "Colours" << QStringList{"colours", "colour", "colors", "color"};
        QTest::newRow("possessive") << "God's" << QStringList{"god's", "god"};
        QTest::newRow("possessive in curly quotes") << "\u201cGod\u2019s\u201d" << QStringList{"god's", "god"};
        QTest::newRow("double l is not cut") << "fell" << QStringList{"fell"};
        QTest::newRow("plural in -ies") << "cities" << QStringList{"cities", "city", "citi", "citie"};
        // Too short to look up: the list is empty and does not hold even the word itself. Text of
        // two words gets the same answer.
        QTest::newRow("one letter") << "a" << QStringList{};
        QTest::newRow("two words") << "two words" << QStringList{};
        QTest::newRow("nothing") << "  " << QStringList{};
    }
    void englishCandidates()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, candidates);
        QCOMPARE(DictionaryKeys::candidates(QStringLiteral("en"), word), candidates);
        // Every language but Spanish takes the English rules.
        QCOMPARE(DictionaryKeys::candidates(QStringLiteral("fr"), word), candidates);
    }

    // Pronouns attached to a verb are cut here, and a stem that keeps an accent is also offered
    // without it.
    void spanishCandidates_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("candidates");
        // "melo" would leave two letters, so the shorter "lo" is cut.
        QTest::newRow("imperative with pronoun") << "d\u00edmelo" << QStringList{"d\u00edmelo", "d\u00edme", "dime"};
        // Cutting -es, -s and -les in turn gives the three stems.
        QTest::newRow("infinitive with pronoun")
            << "hablarles" << QStringList{"hablarles", "hablarl", "hablarle", "hablar"};
        QTest::newRow("plural in -ces") << "cruces" << QStringList{"cruces", "cruc", "cruce", "cruz"};
        QTest::newRow("plural in -s") << "D\u00e1melos" << QStringList{"d\u00e1melos", "d\u00e1melo", "d\u00e1me", "dame"};
        // Cutting -la as a pronoun would leave only "te".
        QTest::newRow("short word keeps its ending") << "tela" << QStringList{"tela"};
        QTest::newRow("two words") << "d\u00edmelo ya" << QStringList{};
    }
    void spanishCandidates()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, candidates);
        QCOMPARE(DictionaryKeys::candidates(QStringLiteral("es"), word), candidates);
    }

    // Works in both directions: a singular gains plurals and a plural its possible singulars.
    // Plain -s is added even where -es is right, hence "boxs" before "boxes".
    void nounForms_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("forms");
        QTest::newRow("-x") << "box" << QStringList{"box", "boxs", "boxes"};
        QTest::newRow("-y") << "city" << QStringList{"city", "citys", "cities"};
        QTest::newRow("-ies") << "cities" << QStringList{"cities", "city", "citi", "citie"};
        // Cutting -es gives "church", cutting only -s gives "churche".
        QTest::newRow("-ches") << "churches" << QStringList{"churches", "church", "churche"};
        QTest::newRow("-sh") << "dish" << QStringList{"dish", "dishs", "dishes"};
        // A final ss is not read as a plural, so no form with a single s appears.
        QTest::newRow("-ss") << "glass" << QStringList{"glass", "glasss"};
        QTest::newRow("plain") << "angel" << QStringList{"angel", "angels"};
        QTest::newRow("plain plural") << "Angels" << QStringList{"angels", "angel"};
        // The comma goes and the apostrophe is straightened; cutting the possessive gives "lord",
        // which then gets its plural.
        QTest::newRow("possessive") << "Lord\u2019s," << QStringList{"lord's", "lord", "lords"};
        QTest::newRow("two words") << "the lord" << QStringList{};
    }
    void nounForms()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, forms);
        QCOMPARE(DictionaryKeys::nounForms(word), forms);
    }
};

LECTORIO_TEST(DictionaryKeysTest)
#include "dictionary_keys_test.moc"
