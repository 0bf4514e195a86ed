/*
 * Feeds raw USFM strings to WordStudyService::cleanDisplayText and compares the result with the
 * plain text left for display. Qt Test runs markupLeavesPlainText once for each row that
 * markupLeavesPlainText_data adds, so a failing row is reported by its name and the others still
 * run. The rows fix both what is removed and how blanks are joined around it.
 */
#include "services/word_study/word_study_service.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class VerseDisplayTextTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void markupLeavesPlainText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("display");
        QTest::newRow("plain") << "In the beginning  God\tcreated" << "In the beginning God created";
        QTest::newRow("footnote removed whole")
            << "the light,\\f + \\fr 1:3 \\ft Or, be light\\f* and there was light"
            << "the light, and there was light";
        QTest::newRow("word markers keep their words")
            << "\\w In|strong=\"H7225\"\\w* \\w the beginning|strong=\"H7225\" x-src=\"kjv\"\\w*"
            << "In the beginning";
        QTest::newRow("nested word marker") << "\\+w  LORD |strong=\"H3068\"\\+w*'s" << "LORD's";
        QTest::newRow("marker without attributes is a marker") << "\\w God\\w* said" << "God said";
        QTest::newRow("added words") << "\\add he\\add* is \\add the\\add* light" << "he is the light";
        QTest::newRow("other markers and asterisks") << "\\p \\v 4 And *God* saw\\nd* it" << "4 And God saw it";
        // The closing \add* turns into a blank rather than nothing, which is why "shepherd" and
        // the semicolon end up apart.
        QTest::newRow("superscription split off")
            << "[A Psalm of David.] The LORD is my \\add shepherd\\add*;" << "The LORD is my shepherd ;";
        QTest::newRow("only a title stays") << "[A Psalm of David.]" << "[A Psalm of David.]";
        QTest::newRow("blanks of every kind") << "\u00A0grace\u2003and\n peace " << "grace and peace";
        QTest::newRow("clean text as it is") << "Jesus wept. \u00C9l dijo" << "Jesus wept. \u00C9l dijo";
        QTest::newRow("one no-break space between words") << "grace\u00A0and" << "grace and";
        QTest::newRow("one blank at the end") << "grace and " << "grace and";
        // A footnote is cut only when it closes on its own line. Here its markers become blanks
        // and its text, x and y, stays.
        QTest::newRow("footnote across a line break stays")
            << "a\\f x\ny\\f* b" << "a x y b";
        // Texts with plain spaces only, where the markers' edges matter.
        QTest::newRow("footnote ends at its first close")
            << "a\\f + \\w x|strong=\"G1\"\\w*\\f* b\\f y\\f* c\\f* d" << "a b c d";
        QTest::newRow("unclosed footnote is a marker") << "a \\f + b" << "a + b";
        QTest::newRow("marker with one blank and no word") << "\\w |a\\w* b" << "|a b";
        QTest::newRow("marker with blanks for a word") << "x\\w  |a\\w*y" << "xy";
        QTest::newRow("word marker closed by the other form")
            << "\\+w LORD|strong=\"H3068\"\\w*, \\w God|strong=\"H430\"\\+w*" << "LORD, God";
        QTest::newRow("word markers back to back") << "\\w a|s\\w*\\w b|s\\w*" << "ab";
        // The backslash ends the word before the bar is reached, so this is no word marker with
        // attributes: \w, \b and \w* each go as plain markers and "|s" is left as text.
        QTest::newRow("word marker with a backslash before the bar")
            << "\\w a\\b|s\\w* c" << "a |s c";
        QTest::newRow("word marker closed by another marker") << "\\w a|s\\nd* b\\w*" << "a|s b";
        // \add is matched without asking for the end of the name, so "ing" is left behind as text.
        QTest::newRow("add prefix of a longer name") << "\\adding \\add* words" << "ing words";
        // Marker names start in lower case: \X and a lone backslash at the end pass through
        // unchanged.
        QTest::newRow("capital after a backslash is text") << "a \\X b\\" << "a \\X b\\";
        QTest::newRow("markers glued to words") << "\\nd*LORD\\nd-x*s" << "LORD s";
        QTest::newRow("only markers") << "  \\p \\add* * " << "";
    }
    void markupLeavesPlainText()
    {
        QFETCH(QString, text);
        QFETCH(QString, display);
        QCOMPARE(WordStudyService::cleanDisplayText(text), display);
    }
};

LECTORIO_TEST(VerseDisplayTextTest)
#include "verse_display_text_test.moc"
