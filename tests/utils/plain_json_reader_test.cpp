/*
 * Holds a quick JSON reader to the verdicts of the full one: for each readable text both must give
 * the same values of the same types, and for each malformed text both must refuse. Large objects
 * are the exception, valid text that the quick reader declines and the full one reads. The tables
 * of named texts feed Qt Test's data slots, each of which runs before the test of the same name
 * and gives it one run per row.
 */
#include "support/test_registry.h"
#include "utils/plain_json_reader.h"

#include <QTest>

using namespace lectorio;

namespace {

std::optional<Json> readPlain(const QByteArray &text)
{
    return json::readPlain(std::string_view(text.constData(), std::size_t(text.size())));
}

// Equal values of equal types all the way down (an unsigned 3 is not a signed 3).
bool sameTyped(const Json &a, const Json &b)
{
    if (a.type() != b.type())
        return false;
    if (a.is_object()) {
        if (a.size() != b.size())
            return false;
        // With the sizes equal, the second iterator cannot run past its end. The keys are compared
        // in step, so they must also come in the same order.
        auto other = b.begin();
        for (auto it = a.begin(); it != a.end(); ++it, ++other)
            if (it.key() != other.key() || !sameTyped(it.value(), other.value()))
                return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameTyped(a[i], b[i]))
                return false;
        return true;
    }
    return a == b;
}

QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// Every counted entry ends in a comma, so the tail must be an entry of its own for the text to be
// valid: count 2 with the tail "k0":99 gives {"k0":0,"k1":1,"k0":99}.
QByteArray objectOfKeys(int count, const QByteArray &tail)
{
    QByteArray text = "{";
    for (int i = 0; i < count; ++i)
        text += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
    return text + tail + "}";
}

using Texts = QList<std::pair<const char *, QByteArray>>;

// Valid JSON of every kind the quick reader reads.
Texts readableTexts()
{
    // The integer rows sit at the edges of the types: 9223372036854775807 is the largest signed
    // 64-bit value, 18446744073709551615 the largest unsigned one, and the next number up fits
    // neither. The last row has 16 entries but 15 different keys, since k0 comes twice.
    return {
        {"object", QByteArray(R"({"a":"x","b":[1,2,{"c":null}],"d":{"e":true,"f":false}})")},
        {"spaces", (QByteArray(" \t\r\n") + R"({ "a" : [ 1 , 2 ] , "b" : { } , "c" : [ ] })" + "\n ")},
        {"escapes", QByteArray(R"({"s":"q\" b\\ s\/ \b\f\n\r\t end"})")},
        {"unicode escapes", QByteArray(R"({"s":"caf\u00e9 \u2014 \ud834\udd1e \u0000 nul"})")},
        {"raw utf-8", QByteArray("{\"s\":\"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9D\x84\x9E\"}")},
        {"integers", QByteArray(R"([0,-0,7,-7,9223372036854775807,-9223372036854775808])")},
        {"past signed", QByteArray(R"([18446744073709551615,-9223372036854775809])")},
        {"past unsigned", QByteArray(R"([18446744073709551616])")},
        {"reals", QByteArray(R"([1.5,-0.25,1e3,2E-2,6.02e+23,0.1])")},
        {"repeated key", QByteArray(R"({"a":1,"b":2,"a":3})")},
        {"scalar root", QByteArray(R"("only")")},
        {"deepest", nested(json::kMaxDepth)},
        {"sixteen keys", objectOfKeys(15, "\"k0\":99")},
    };
}

// Text the full reader refuses.
Texts malformedTexts()
{
    // 1e400 is beyond the largest double, about 1.8e308. The last row is one level deeper than the
    // deepest readable one, so the two tables pin the depth limit from both sides.
    return {
        {"empty", QByteArray("")},
        {"trailing comma", QByteArray(R"({"a":1,})")},
        {"missing colon", QByteArray(R"({"a" 1})")},
        {"unclosed", QByteArray(R"({"a":[1)")},
        {"text after", QByteArray(R"({"a":1} x)")},
        {"leading zero", QByteArray(R"([01])")},
        {"bare point", QByteArray(R"([1.])")},
        {"bare exponent", QByteArray(R"([1e])")},
        {"plus sign", QByteArray(R"([+1])")},
        {"overflowing real", QByteArray(R"([1e400])")},
        {"control character", QByteArray("[\"a\nb\"]")},
        {"unknown escape", QByteArray(R"(["\x"])")},
        {"short unicode escape", QByteArray(R"(["\u12"])")},
        {"lone high surrogate", QByteArray(R"(["\ud834 x"])")},
        {"lone low surrogate", QByteArray(R"(["\udd1e"])")},
        {"misspelt literal", QByteArray(R"([tru])")},
        {"too deep", nested(json::kMaxDepth + 1)},
    };
}

void addTextRows(const Texts &texts)
{
    QTest::addColumn<QByteArray>("text");
    for (const auto &[name, text] : texts)
        QTest::newRow(name) << text;
}

} // namespace

class PlainJsonReaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsWhatTheFullReaderReads_data()
    {
        addTextRows(readableTexts());
    }
    void readsWhatTheFullReaderReads()
    {
        QFETCH(QByteArray, text);
        const std::optional<Json> quick = readPlain(text);
        const std::optional<Json> full = json::parseOrNone(text);
        // A failed check returns from the test, so neither optional is dereferenced while empty.
        QVERIFY(full);
        QVERIFY(quick);
        QVERIFY2(sameTyped(*quick, *full), (quick->dump() + " against " + full->dump()).c_str());
    }

    // None where the full reader refuses too, so a caller that falls back
    // to it keeps its verdict.
    void leavesMalformedTextToTheFullReader_data()
    {
        addTextRows(malformedTexts());
    }
    void leavesMalformedTextToTheFullReader()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!readPlain(text));
        QVERIFY(!json::parseOrNone(text));
    }

    // A large object (here repeating a key) is valid JSON the quick reader
    // leaves to the full one rather than keep both entries of a key.
    void leavesALargeObjectToTheFullReader()
    {
        // These 18 entries all have different keys, so it is the size that sends them to the full
        // reader; 16 entries are still read.
        QVERIFY(!readPlain(objectOfKeys(17, "\"last\":1")));
        const QByteArray text = objectOfKeys(20, "\"k3\":99");
        QVERIFY(!readPlain(text));
        const std::optional<Json> full = json::parseOrNone(text);
        QVERIFY(full);
        // The 21 entries hold 20 different keys: k3 is first 3 and then 99, and the later value
        // stands.
        QCOMPARE(full->size(), std::size_t(20));
        QCOMPARE(full->at("k3").get<int>(), 99);
    }
};

LECTORIO_TEST(PlainJsonReaderTest)
#include "plain_json_reader_test.moc"
