/*
 * Feeds one event stream to SseLineReader in three pieces, cut at many places, and expects the
 * same payloads each time.
 */
#include "support/run_task.h"
#include "services/backend/sse_line_reader.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class SseLineReaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everySplitGivesTheSamePayloads()
    {
        // The comment line and the blank data line give no payload, and "last" has no newline, so
        // it can come out only at finish().
        const QByteArray stream = "data: {\"a\":1}\r\n\r\n: keep-alive\ndata:{\"b\":2}\n  data:   \ndata: last";
        const QList<QByteArray> expected{"{\"a\":1}", "{\"b\":2}", "last"};
        for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
            // When cut2 equals cut the middle piece is empty, which must change nothing.
            for (qsizetype cut2 = cut; cut2 <= stream.size(); cut2 += 7) {
                SseLineReader reader;
                QList<QByteArray> out = reader.feed(stream.left(cut));
                out += reader.feed(stream.mid(cut, cut2 - cut));
                out += reader.feed(stream.mid(cut2));
                out += reader.finish();
                QCOMPARE(out, expected);
            }
        }
    }
};

LECTORIO_TEST(SseLineReaderTest)
#include "sse_line_reader_test.moc"
