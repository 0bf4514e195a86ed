/*
 * Checks splitJsonObject, which cuts an object's text into members: a decoded key and the value's
 * own text, still unparsed. Expected members are written as key=value strings, and the values are
 * also parsed and compared with a full parse of the same text. A second table lists texts that
 * must give no result.
 */
#include "utils/json_object_split.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QTest>

#include <algorithm>

using namespace lectorio;

namespace {

// "key=value" for each member, in order.
QStringList membersOf(const std::vector<JsonMember> &members)
{
    QStringList read;
    for (const JsonMember &member : members)
        read << QString::fromStdString(member.key + "=" + std::string(member.value));
    return read;
}

} // namespace

class JsonObjectSplitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void membersAreTheValuesTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("members");
        QTest::newRow("empty") << " { \n } " << QStringList{};
        // Blanks around a value are dropped, but numbers keep their spelling: -2.5e3 is not
        // rewritten.
        QTest::newRow("scalars") << "{\"a\": 1, \"b\":true ,\"c\" : null,\"d\":-2.5e3}"
                                 << QStringList{"a=1", "b=true", "c=null", "d=-2.5e3"};
        QTest::newRow("nested values whole") << "{\"a\": {\"x\": [1, {\"y\": 2}]}, \"b\": [[], {}]}"
                                             << QStringList{"a={\"x\": [1, {\"y\": 2}]}", "b=[[], {}]"};
        // Brackets, braces and escaped quotes inside strings must not end a value or change its
        // depth.
        QTest::newRow("brackets and quotes in strings")
            << "{\"a\": \"}],{\\\"\", \"b\": [\"\\\\\", \"]\"], \"c\": {\"k]\": \"v}\"}}"
            << QStringList{"a=\"}],{\\\"\"", "b=[\"\\\\\", \"]\"]", "c={\"k]\": \"v}\"}"};
        QTest::newRow("escaped keys are read") << "{\"\\u00e1\": 1, \"a\\\"b\": 2}" << QStringList{"á=1", "a\"b=2"};
        // Both members are kept, in order; the split does not fold repeats.
        QTest::newRow("a repeated key twice") << "{\"a\": 1, \"a\": 2}" << QStringList{"a=1", "a=2"};
    }
    void membersAreTheValuesTexts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, members);
        const std::string utf8 = text.toStdString();
        const std::optional<std::vector<JsonMember>> split = splitJsonObject(utf8);
        QVERIFY(split);
        QCOMPARE(membersOf(*split), members);
        // Each value's text parses to the document's value under its key.
        const nlohmann::json whole = nlohmann::json::parse(utf8, nullptr, false, true);
        // A key that occurs twice is skipped, because the parsed document holds one value for it:
        // with a as 1 and then 2, the first member could not match.
        for (const JsonMember &member : *split)
            if (std::count_if(split->begin(), split->end(), [&](const JsonMember &m) { return m.key == member.key; }) == 1)
                QCOMPARE(nlohmann::json::parse(member.value), whole.at(member.key));
    }

    void whatIsNoObjectIsNone_data()
    {
        QTest::addColumn<QString>("text");
        // A readable start is not enough: a trailing x, a second closing brace or a comma before
        // the brace refuses the whole text, as does a broken escape in a key.
        for (const char *text : {"", "  ", "[1, 2]", "\"a\"", "1", "{", "{\"a\": 1", "{\"a\" 1}", "{\"a\":}", "{a: 1}",
                                 "{\"a\": 1,}", "{,}", "{\"a\": 1 \"b\": 2}", "{\"a\": [1, 2}", "{\"a\": {\"b\": 1]}",
                                 "{\"a\": \"open}", "{\"a\": 1} x", "{\"a\": 1}}", "{\"\\u12\": 1}"})
            QTest::newRow(text) << QString::fromUtf8(text);
    }
    void whatIsNoObjectIsNone()
    {
        QFETCH(QString, text);
        QVERIFY(!splitJsonObject(text.toStdString()));
    }
};

LECTORIO_TEST(JsonObjectSplitTest)
#include "json_object_split_test.moc"
