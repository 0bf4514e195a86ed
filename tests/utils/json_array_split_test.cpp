/*
 * Checks splitJsonArray, which cuts a JSON array's text into runs of whole elements, in order and
 * with their blanks. One test compares the exact runs; the other checks that the runs, parsed in
 * brackets of their own, are readable in just the cases where the whole text is an array. The
 * splitter may therefore miss an error inside an element, as long as parsing the run finds it.
 */
#include "utils/json_array_split.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QTest>

using namespace lectorio;

namespace {

bool parsesWhole(const QString &text)
{
    try {
        return json::parse(text).is_array();
    } catch (const JsonError &) {
        return false;
    }
}

// An empty run becomes [] and passes, so the split of [1,] must not give the gap after the comma
// as a run by itself: the whole text fails to parse.
bool runParses(QStringView run)
{
    try {
        (void)json::parse(QStringLiteral("[") + run.toString() + QStringLiteral("]"));
        return true;
    } catch (const JsonError &) {
        return false;
    }
}

} // namespace

class JsonArraySplitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsKeepTheElementsInOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pieceChars");
        QTest::addColumn<QStringList>("runs");
        QTest::newRow("empty") << "[]" << 1 << QStringList{};
        QTest::newRow("blank inside") << " [ \n ] " << 1 << QStringList{};
        QTest::newRow("one run") << "[1,2,3]" << 100 << QStringList{"1,2,3"};
        QTest::newRow("each element") << "[1, 2 ,3]" << 1 << QStringList{"1", " 2 ", "3"};
        QTest::newRow("nested commas stay") << "[{\"a\":[1,2]},{\"b\":3}]" << 1 << QStringList{"{\"a\":[1,2]}", "{\"b\":3}"};
        QTest::newRow("brackets and quotes in strings")
            << "[\"a,]}\", \"b\\\"[,\", \"c\\\\\"]" << 1
            << QStringList{"\"a,]}\"", " \"b\\\"[,\"", " \"c\\\\\""};
        // A run takes elements until it holds at least 3 characters: 11 is too short and takes in
        // 2, then 33 takes in 4.
        QTest::newRow("short runs join") << "[11,2,33,4]" << 3 << QStringList{"11,2", "33,4"};
    }
    void runsKeepTheElementsInOrder()
    {
        QFETCH(QString, text);
        QFETCH(int, pieceChars);
        QFETCH(QStringList, runs);
        const auto split = splitJsonArray(text, pieceChars);
        QVERIFY(split);
        QStringList got;
        for (QStringView run : *split)
            got.append(run.toString());
        QCOMPARE(got, runs);
    }

    // Splitting never turns a broken array into a readable one.
    void runsParseExactlyWhenTheWholeDoes_data()
    {
        QTest::addColumn<QString>("text");
        for (const char *text : {"[1,2]", "[1,]", "[,1]", "[1,,2]", "[ , ]", "[1 2]", "[1,2", "[1,2]]", "[1,2] x",
                                 "{\"a\":1}", "[{]}", "[{\"a\":[1,2}]", "[\"open, 2]", "[\"a\\\"\", 1]", "1", ""})
            QTest::newRow(text) << QString::fromUtf8(text);
    }
    void runsParseExactlyWhenTheWholeDoes()
    {
        QFETCH(QString, text);
        for (int pieceChars : {0, 1, 2, 4, 100}) {
            const auto split = splitJsonArray(text, pieceChars);
            // No split at all counts as a failed parse, the expected answer for text such as 1 or
            // an object.
            bool allParse = bool(split);
            if (split)
                for (QStringView run : *split)
                    allParse = allParse && runParses(run);
            QVERIFY2(allParse == parsesWhole(text), qPrintable(QStringLiteral("piece %1").arg(pieceChars)));
        }
    }
};

LECTORIO_TEST(JsonArraySplitTest)
#include "json_array_split_test.moc"
