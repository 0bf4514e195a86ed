/*
 * Checks the text rules applied to commentary prose: turning Roman chapter numerals into figures,
 * setting long bracketed notes apart, and finding abbreviations that have an explanation. Most
 * cases are table rows of input and expected result, including inputs that must come back
 * unchanged. The functions under test take plain strings, so no window is needed and the order of
 * the tests does not matter.
 */
#include "features/commentaries/application/commentary_glossary.h"
#include "features/commentaries/application/commentary_prose.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class CommentaryProseTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void modernizesReferences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("modern");
        // The Roman chapter and its point become "3:", and the verse list gains a space after the
        // comma.
        QTest::newRow("verse list") << "Gen. iii. 15,16" << "Gen. 3:15, 16";
        // After a semicolon the book is not repeated, so "lv. 1" is read as chapter 55 only
        // because it follows a full reference.
        QTest::newRow("chained") << "Isa. liii. 5; lv. 1" << "Isa. 53:5; 55:1";
        QTest::newRow("space before point") << "Matt. v. 3 ." << "Matt. 5:3.";
        QTest::newRow("chained after list") << "John iii. 16, 17; iv. 1" << "John 3:16, 17; 4:1";
        // Without a verse there is no colon to write, and the point after the numeral stays.
        QTest::newRow("chapter only") << "see Rom. viii. and more" << "see Rom. 8. and more";
        QTest::newRow("numbered book") << "2 Cor. v. 17" << "2 Cor. 5:17";
        QTest::newRow("hebrews") << "Heb. xi. 1" << "Heb. 11:1";
        QTest::newRow("psalm 119") << "Ps. cxix. 105" << "Ps. 119:105";
        QTest::newRow("range with en dash") << "Rom. v. 1\u20135" << "Rom. 5:1\u20135";
        // The numeral must fall below 200: "cxix" is converted in the row above, while "cc" leaves
        // the whole reference alone.
        QTest::newRow("200 is no numeral") << "Ps. cc. 1" << "Ps. cc. 1";
        // Four is written "iv", so "iiii" is not accepted and nothing is rewritten.
        QTest::newRow("non-canonical numeral") << "Gen. iiii. 2" << "Gen. iiii. 2";
        QTest::newRow("plain words") << "Is it so? Kingdom come." << "Is it so? Kingdom come.";
        // The book abbreviation is matched with its capital; in lower case the text is left as it
        // is.
        QTest::newRow("lower-case book") << "gen. iii. 15" << "gen. iii. 15";
    }
    void modernizesReferences()
    {
        QFETCH(QString, text);
        QFETCH(QString, modern);
        QCOMPARE(modernizeReferences(text), modern);
    }

    void romanValues()
    {
        QCOMPARE(romanValue(QStringLiteral("xiv")), std::optional<int>(14));
        // Upper and lower case are both read, and 199 is still accepted: C (100) + XC (90) + IX
        // (9).
        QCOMPARE(romanValue(QStringLiteral("CXCIX")), std::optional<int>(199));
        // Malformed and empty input give no value rather than zero, so callers can tell them from
        // a number.
        QVERIFY(!romanValue(QStringLiteral("IC")));
        QVERIFY(!romanValue(QString()));
    }

    void splitsLongBracketedNotes()
    {
        // The limit applies to the text inside the brackets: 119 characters stay in the prose, 120
        // become a note of their own.
        const QString note119 = QLatin1Char('[') + QString(119, QLatin1Char('n')) + QLatin1Char(']');
        const QString note120 = QLatin1Char('[') + QString(120, QLatin1Char('n')) + QLatin1Char(']');
        QCOMPARE(splitEditorialNotes(QStringLiteral("Before ") + note119 + QStringLiteral(" after.")),
                 (QList<ProseSegment>{{QStringLiteral("Before ") + note119 + QStringLiteral(" after."), false}}));
        // A split trims the prose on either side of the note, and the note keeps its brackets.
        QCOMPARE(splitEditorialNotes(QStringLiteral(" Before ") + note120 + QStringLiteral(" after. ")),
                 (QList<ProseSegment>{{QStringLiteral("Before"), false}, {note120, true}, {QStringLiteral("after."), false}}));
        // No empty segments are added around a note that is the entire text. Empty input, however,
        // still gives one empty segment, so the result is never an empty list here.
        QCOMPARE(splitEditorialNotes(note120), (QList<ProseSegment>{{note120, true}}));
        QCOMPARE(splitEditorialNotes(QString()), (QList<ProseSegment>{{QString(), false}}));
        // Nested brackets never match as a whole.
        const QString nested = QStringLiteral("[a [b] ") + QString(130, QLatin1Char('c')) + QLatin1Char(']');
        QCOMPARE(splitEditorialNotes(nested).size(), 1);
        QVERIFY(!splitEditorialNotes(nested).first().editorialNote);
    }

    void findsFirstUnmarkedGlosses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<QList<qsizetype>>("starts");
        // The first "Heb." is followed by a chapter and verse and is therefore a book name. The
        // second stands before a word and is the gloss, at offset 18.
        QTest::newRow("hebrews then hebrew") << "Heb. 11:1 and the Heb. word" << QStringList{} << QList<qsizetype>{18};
        QTest::newRow("hebrews with roman") << "Heb. xi. 1" << QStringList{} << QList<qsizetype>{};
        // Letters on either side rule out a match, so "LXXX" does not contain "LXX" and "apudx"
        // does not contain "apud".
        QTest::newRow("inside words") << "LXXX apudx" << QStringList{} << QList<qsizetype>{};
        QTest::newRow("after a parenthesis") << "(viz. this)" << QStringList{} << QList<qsizetype>{1};
        // Each abbreviation is reported once per text, at its first place.
        QTest::newRow("first only") << "viz. a viz. b viz." << QStringList{} << QList<qsizetype>{0};
        // "viz." was marked earlier, so it is skipped and only "&c." at offset 7 is reported.
        QTest::newRow("already marked") << "viz. a &c. b" << QStringList{"viz."} << QList<qsizetype>{7};
        QTest::newRow("case matters") << "heb. VIZ." << QStringList{} << QList<qsizetype>{};
        // The hit at 4 covers all of "in loc."; no second hit begins inside it at "loc.".
        QTest::newRow("longest form wins") << "see in loc. and LXX" << QStringList{} << QList<qsizetype>{4, 16};
    }
    void findsFirstUnmarkedGlosses()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, marked);
        QFETCH(QList<qsizetype>, starts);
        const QSet<QString> set(marked.begin(), marked.end());
        QList<qsizetype> found;
        for (const GlossHit &hit : findGlosses(text, set)) {
            // `end` is exclusive, so the range must cut out exactly the abbreviation that the hit
            // names.
            QCOMPARE(text.mid(hit.start, hit.end - hit.start), hit.abbreviation);
            found.append(hit.start);
        }
        QCOMPARE(found, starts);
    }

    void glossaryKnowsEveryForm()
    {
        QCOMPARE(commentaryGlossary().size(), std::size_t(17));
        QCOMPARE(commentaryGlossFor(QStringLiteral("viz."))->expansion, QStringLiteral("videlicet"));
        QCOMPARE(commentaryGlossFor(QStringLiteral("apud"))->meaning, QStringLiteral("as quoted in"));
        // An abbreviation outside the glossary gives an empty result, which must be tested before
        // it is dereferenced.
        QVERIFY(!commentaryGlossFor(QStringLiteral("e.g.")));
    }
};

LECTORIO_TEST(CommentaryProseTest)
#include "commentary_prose_test.moc"
