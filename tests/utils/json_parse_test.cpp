/*
 * Checks decodeJsonMap, which decodes short text before its caller gets control back, and text of
 * kDecodeOnWorkerFrom characters or more on a worker. decodeInto awaits it and writes value, error
 * and done into a Decoded that the caller must keep alive until done is set. Failures must arrive
 * as JsonError on both paths.
 */
#include "utils/json_parse.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QTest>
#include <QThread>

using namespace lectorio;

namespace {

// An object whose JSON text is exactly `length` characters long.
QString objectOfLength(qsizetype length)
{
    // The frame is 8 characters, so length must be at least 8; a length of 10 gives two x.
    const QString frame = QStringLiteral(R"({"k":""})");
    return QStringLiteral(R"({"k":")") + QString(length - frame.size(), QLatin1Char('x')) + QStringLiteral(R"("})");
}

struct Decoded {
    std::optional<Json> value;
    QString error;
    bool done = false;
};

QCoro::Task<> decodeInto(QString text, Decoded *out)
{
    try {
        out->value = co_await decodeJsonMap(text);
    } catch (const JsonError &error) {
        out->error = QString::fromUtf8(error.what());
    }
    // Set on success and after a JsonError alike, so that waiting on it ends either way.
    out->done = true;
}

void decode(const QString &text, Decoded &out)
{
    startDetached(decodeInto(text, &out));
    QTRY_VERIFY_WITH_TIMEOUT(out.done, 10000);
}

} // namespace

class JsonParseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesAtOnceBelowTheThresholdAndOnAWorkerFromIt()
    {
        const QString shortText = objectOfLength(kDecodeOnWorkerFrom - 1);
        const QString longText = objectOfLength(kDecodeOnWorkerFrom);
        QCOMPARE(shortText.size(), 131071);
        QCOMPARE(longText.size(), 131072);

        // Below the threshold the value is there before the caller yields.
        Decoded inline_;
        startDetached(decodeInto(shortText, &inline_));
        QVERIFY(inline_.done);

        Decoded worker;
        startDetached(decodeInto(longText, &worker));
        // The worker's result needs a turn of the event loop to resume decodeInto, so done cannot
        // be set yet here.
        QVERIFY(!worker.done);
        QTRY_VERIFY_WITH_TIMEOUT(worker.done, 10000);

        QVERIFY(inline_.value && worker.value);
        QCOMPARE(json::requireString(*inline_.value, "k").size(), 131071 - 8);
        QCOMPARE(json::requireString(*worker.value, "k").size(), 131072 - 8);
    }

    void nonObjectsAndMalformedTextRaise_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("list") << QStringLiteral("[]");
        QTest::newRow("malformed") << QStringLiteral("{\"a\":");
        // The blanks alone reach the threshold, so this failure comes from the worker path.
        QTest::newRow("long list") << (QStringLiteral("[") + QString(kDecodeOnWorkerFrom, QLatin1Char(' ')) + QStringLiteral("]"));
    }
    void nonObjectsAndMalformedTextRaise()
    {
        QFETCH(QString, text);
        Decoded out;
        decode(text, out);
        QVERIFY(!out.value);
        QVERIFY(!out.error.isEmpty());
    }
};

LECTORIO_TEST(JsonParseTest)
#include "json_parse_test.moc"
