/*
 * Checks the JSON layer: strict parsing, typed readers that throw JsonError with the path to the
 * bad value, value counting and writing. Reader tests parse a small object first and then ask for
 * its keys. Parsing is compared with the library's own reader for order and repeated keys, and
 * held to a nesting limit of kDepthLimit. One test scans the program's sources instead, so it
 * needs LECTORIO_SOURCE_DIR set.
 */
#include "support/test_registry.h"
#include "utils/json.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace lectorio;

namespace {

// The strict reader's nesting limit, as the local backend's.
constexpr int kDepthLimit = 512;

} // namespace

class JsonTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTypedValues()
    {
        const Json o = json::parseObject(QByteArrayLiteral(R"({"s":"é","i":3,"r":2.5,"b":true,"a":[1],"o":{}})"));
        QCOMPARE(json::requireString(o, "s"), QStringLiteral("é"));
        QCOMPARE(json::requireInt(o, "i"), 3);
        QCOMPARE(json::requireNumber(o, "r"), 2.5);
        // The number reader takes an integer too; the other way round fails, as the next test
        // shows.
        QCOMPARE(json::requireNumber(o, "i"), 3.0);
        QVERIFY(json::requireBool(o, "b"));
        QCOMPARE(json::requireArray(o, "a").size(), 1u);
        QVERIFY(json::requireObjectAt(o, "o").is_object());
    }

    void wrongTypesFailNamingTheKey_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("key");
        // 2.0 and 1e2 are whole in value but written as reals, and the integer reader goes by how
        // the number is written.
        QTest::newRow("real for integer") << QByteArrayLiteral(R"({"n":2.0})") << "n";
        QTest::newRow("exponent for integer") << QByteArrayLiteral(R"({"n":1e2})") << "n";
        QTest::newRow("quoted integer") << QByteArrayLiteral(R"({"n":"3"})") << "n";
        QTest::newRow("missing required") << QByteArrayLiteral(R"({})") << "n";
        QTest::newRow("null required") << QByteArrayLiteral(R"({"n":null})") << "n";
    }
    void wrongTypesFailNamingTheKey()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, key);
        // Parsed outside the try, so a parse error cannot pass for the expected type error.
        const Json o = json::parseObject(text);
        try {
            (void)json::requireInt(o, key.toStdString());
            QFAIL("expected a failure");
        } catch (const JsonError &error) {
            QVERIFY2(QString::fromUtf8(error.what()).startsWith(key + QLatin1Char(':')), error.what());
        }
    }

    void optionalKeysDefaultButStillCheckType()
    {
        const Json o = json::parseObject(QByteArrayLiteral(R"({"gone":null,"bad":"x"})"));
        QCOMPARE(json::intOr(o, "missing", 7), 7);
        // null counts as absent and gives the default; a value of the wrong type throws even where
        // the key is optional.
        QCOMPARE(json::intOr(o, "gone", 7), 7);
        QVERIFY(!json::optionalString(o, "missing"));
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)json::optionalInt(o, "bad"));
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)json::stringListOr(o, "bad"));
    }

    void listErrorsNameTheElement()
    {
        const Json o = json::parseObject(QByteArrayLiteral(R"({"items":[{"n":1},{"n":1.5}]})"));
        try {
            (void)json::requireList(o, "items", [](const Json &e) { return json::requireInt(e, "n"); });
            QFAIL("expected a failure");
        } catch (const JsonError &error) {
            // The path grows as the error passes outward: requireInt reports n, and requireList
            // puts items[1] in front, with indexes from 0.
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("items[1].n: expected integer, got real"));
        }
        QCOMPARE(json::optionalList(o, "none", [](const Json &e) { return json::requireInt(e, "n"); }).size(), 0);
    }

    void int32ReadersRejectOutOfRangeAndNonIntegers()
    {
        const Json o = json::parseObject(
            QByteArrayLiteral(R"({"ok":-5,"big":4294967296,"list":[4,9,3],"bad":[1,2.5],"huge":[1,9999999999]})"));
        QCOMPARE(json::requireInt32(o, "ok"), -5);
        QVERIFY(!json::optionalInt32(o, "missing"));
        // 4294967296 is 2^32, past the int32 maximum of 2147483647, and must throw instead of
        // wrapping to 0.
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)json::requireInt32(o, "big"));
        QCOMPARE(json::optionalInt32List(o, "list"), std::optional<QList<int>>(QList<int>{4, 9, 3}));
        QVERIFY(!json::optionalInt32List(o, "missing"));
        try {
            (void)json::optionalInt32List(o, "bad");
            QFAIL("expected a failure");
        } catch (const JsonError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("bad[1]: expected integer, got real"));
        }
        // The range holds for list elements too: 9999999999 fails though the 1 before it is fine.
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)json::optionalInt32List(o, "huge"));
    }

    void nestedErrorsNameTheOuterKey()
    {
        const auto readN = [](const Json &e) { return json::requireInt(e, "n"); };
        const Json o = json::parseObject(QByteArrayLiteral(R"({"a":{"n":1},"b":{"n":"x"},"c":null,"d":[]})"));
        QCOMPARE(json::requireNested(o, "a", readN), 1);
        QCOMPARE(json::optionalNested(o, "c", readN), std::optional<qint64>());
        QCOMPARE(json::optionalNested(o, "missing", readN), std::optional<qint64>());
        try {
            (void)json::optionalNested(o, "b", readN);
            QFAIL("expected a failure");
        } catch (const JsonError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("b.n: expected integer, got string"));
        }
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)json::requireNested(o, "c", readN));
        // Optional covers null and missing, not a wrong type: d is an array, so this throws.
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)json::optionalNested(o, "d", readN));
    }

    void malformedTextAndNonObjectsRaise()
    {
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)json::parse(QByteArrayLiteral("{")));
        // [] is valid JSON, so the refusal here comes from parseObject wanting an object.
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)json::parseObject(QByteArrayLiteral("[]")));
    }

    // The reader keeps file order and the library reader's answer for a
    // repeated key (first place, last value), in small and large objects.
    void readsAsTheLibraryReaderDoes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QByteArray large = "{";
        // 7919 shares no factor with 3000, so the keys k0 to k2999 come once each in scrambled
        // order: i = 1 gives k1919. A reader that sorted its keys would therefore show up.
        for (int i = 0; i < 3000; ++i)
            large += "\"k" + QByteArray::number((i * 7919) % 3000) + "\":" + QByteArray::number(i) + ",";
        // k5 comes a second time and must keep its first place with this new value, in which the
        // repeated x ends up as 2.
        large += "\"k5\":[{\"x\":1,\"x\":2}],\"last\":null}";
        QTest::newRow("scalars and nesting")
            << QByteArray(R"({"z":1,"a":[true,false,null,-3,18446744073709551615,2.5e3,"\u00e9"],"m":{"b":{},"c":[]}})");
        QTest::newRow("repeated key in a small object") << QByteArray(R"({"b":1,"a":2,"b":{"c":3}})");
        QTest::newRow("repeated keys in a large object") << large;
        // 500 arrays inside the object make 501 levels, just under the limit of 512.
        QByteArray deepFirst = "{\"deep\":" + QByteArray(500, '[') + QByteArray(500, ']');
        for (int i = 0; i < 40; ++i)
            deepFirst += ",\"k" + QByteArray::number(i) + "\":{\"v\":" + QByteArray::number(i) + "}";
        QTest::newRow("a deep value before many keys") << deepFirst + "}";
        QTest::newRow("top-level array") << QByteArray(R"([{"a":1},[2,[3]],"s"])");
        QTest::newRow("scalar") << QByteArray("7");
    }
    void readsAsTheLibraryReaderDoes()
    {
        QFETCH(QByteArray, text);
        const Json expected = Json::parse(text.constBegin(), text.constEnd());
        const Json read = json::parse(text);
        QCOMPARE(read, expected);
        // The dumped text pins key order and number form as well as the values.
        QCOMPARE(read.dump(), expected.dump());
    }

    void nestingPastTheLimitIsRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("readable");
        const auto arrays = [](int levels) { return QByteArray(levels, '[') + QByteArray(levels, ']'); };
        const auto objects = [](int levels) {
            QByteArray text;
            for (int i = 0; i < levels; ++i)
                text += R"({"a":)";
            return text + "1" + QByteArray(levels, '}');
        };
        QTest::newRow("arrays at the limit") << arrays(kDepthLimit) << true;
        QTest::newRow("arrays one past") << arrays(kDepthLimit + 1) << false;
        QTest::newRow("objects at the limit") << objects(kDepthLimit) << true;
        // Far past the limit: a reader that recursed once per level could run out of stack before
        // it refused.
        QTest::newRow("objects 100000 deep") << objects(100000) << false;
        QTest::newRow("arrays 1000000 deep, unclosed") << QByteArray(1000000, '[') << false;
        // Brackets inside a string do not nest, and the escaped quote does not end it; the real
        // depth is 1.
        QTest::newRow("brackets inside strings") << "[\"" + QByteArray(100000, '[') + "\\\"{{\"]" << true;
    }
    void nestingPastTheLimitIsRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, readable);
        if (readable) {
            const Json value = json::parse(text);
            QVERIFY(value.is_array() || value.is_object());
        } else {
            QVERIFY_THROWS_EXCEPTION(JsonError, (void)json::parse(text));
        }
        // The readers that skip what they cannot read refuse the same texts.
        QCOMPARE(json::parseOrNone(text).has_value(), readable);
        QCOMPARE(json::parseUnorderedOrNone(text).has_value(), readable);
    }

    // The text's count of values is the parsed document's, and counting stops past the limit.
    void valuesAreCountedAsTheDocumentHoldsThem_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("values");
        QTest::newRow("a number") << QByteArray(" 12 ") << qint64(1);
        // The outer object and its two empty containers make 3; keys are not counted.
        QTest::newRow("empty containers") << QByteArray(R"({"a": [], "b": {}})") << qint64(3);
        // One array, three objects and three numbers make 7.
        QTest::newRow("tiny objects") << QByteArray(R"([{"n":1},{"n":2},{"n":3}])") << qint64(7);
        // The object, the string, the array and its three elements make 6, whatever the strings
        // hold.
        QTest::newRow("commas, brackets and quotes inside strings")
            << QByteArray("{\"a,[\": \"x,{\\\",y\", \"b\": [true, null, \"]\"]}") << qint64(6);
        QTest::newRow("white space everywhere") << QByteArray("[ 1 ,\n\t[ 2 , { \"k\" : 3 } ] ]") << qint64(6);
    }
    void valuesAreCountedAsTheDocumentHoldsThem()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint64, values);
        QCOMPARE(json::countValues(text, 1000), values);
        QCOMPARE(json::countValues(json::parse(text)), values);
        // With a limit one short, counting stops at the first value past it, which is the total
        // again; a limit of 0 gives 1 in the same way.
        QCOMPARE(json::countValues(text, values - 1), values);
        // The limit is inclusive: exactly values passes and one less throws.
        json::requireValuesWithin(text, values);
        QVERIFY_THROWS_EXCEPTION(JsonError, json::requireValuesWithin(text, values - 1));
        QCOMPARE(json::countValues(text, 0), qint64(1));
    }

    // Outside text read with the library's own reader has no nesting limit:
    // every reader goes through the ones above.
    void noSourceReadsJsonPastTheLimit()
    {
        const QString root = qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/src");
        QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        // Three spellings are searched for: an argument list ending in nullptr, false, a direct
        // Json::parse call and a readOrdered call. It is a plain text search, so a mention inside
        // a comment counts as well.
        const QRegularExpression unlimited(QStringLiteral(R"(nullptr,\s*false\)|\bJson::parse\(|\breadOrdered\()"));
        QStringList found;
        int read = 0;
        while (files.hasNext()) {
            const QString path = files.next();
            // Exempt, so these files may use the searched forms.
            if (path.endsWith(QLatin1String("/utils/json.cpp")) || path.contains(QLatin1String("/utils/ordered_json_reader.")))
                continue;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++read;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = unlimited.globalMatch(text); match.hasNext();)
                found.append(path.mid(root.size() + 1) + QStringLiteral(": ") + match.next().captured());
        }
        // Guards against a wrong or empty directory, where no file read would look like no
        // finding.
        QVERIFY(read > 100);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void writersKeepKeyOrderAndWriteNullForAbsent()
    {
        Json o;
        o["zeta"] = QStringLiteral("z");
        // An empty optional is written as null and keeps its place; the key is not left out.
        o["alpha"] = std::optional<QString>();
        o["mid"] = QStringList{QStringLiteral("a"), QStringLiteral("b")};
        o["int"] = qint64(2);
        // Keys come out in the order they were first assigned, not sorted, so zeta stays ahead of
        // alpha.
        QCOMPARE(json::dump(o), QStringLiteral(R"({"zeta":"z","alpha":null,"mid":["a","b"],"int":2})"));
    }
};

LECTORIO_TEST(JsonTest)
#include "json_test.moc"
