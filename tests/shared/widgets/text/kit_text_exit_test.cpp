// Kit text's caches at the end of the process: a process that measured,
// laid out and drew kit text on the GUI thread and on a worker thread, then
// lets its application go, exits cleanly, and a cache still answers after a
// worker's caches went with its thread.

#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <QThread>

using namespace lectorio;

namespace {

// Fills every kit text cache of the calling thread; returns what it measured.
double useKitText(const QString &text)
{
    const QFont font = kitFont(15, 600, 0.4);
    KitTextStyle style;
    style.font = font;
    const QStringList lines = KitText::linesFor(text, style, 80);
    KitText widgetless(text, style);
    const QSize hint = widgetless.sizeHint();
    QImage canvas(200, 60, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setFont(font);
    KitTextLine(text).draw(painter, QRectF(0, 0, 200, 30), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    KitText::paint(painter, text, style, QRectF(0, 30, 200, 30));
    return kitTextAdvance(text, font) + double(lines.size()) + hint.width();
}

// "--child kit-text-at-exit": kit text from both threads, then the test
// main's application is destroyed and the process exits.
const bool kKitTextAtExit = test::registerChildMode("kit-text-at-exit", [](const QStringList &) {
    // The program's own face as the application font, as the program sets it.
    const int face = QFontDatabase::addApplicationFont(qEnvironmentVariable("LECTORIO_ASSETS") + "/fonts/inter/Inter-Regular.otf");
    if (face < 0 || QFontDatabase::applicationFontFamilies(face).isEmpty())
        return 4;
    QApplication::setFont(QFont(QFontDatabase::applicationFontFamilies(face).first()));
    const double onGui = useKitText(QStringLiteral("Grace alone, through faith alone"));
    double onWorker = 0;
    // The worker's caches are destroyed when it ends, while the application
    // lives; the GUI thread's are set aside undestroyed as the application ends.
    QThread *worker = QThread::create([&onWorker] { onWorker = useKitText(QStringLiteral("Grace alone, through faith alone")); });
    worker->start();
    worker->wait();
    delete worker;
    return onGui > 0 && qFuzzyCompare(onGui, onWorker) ? 0 : 3;
});

} // namespace

class KitTextExitTest : public QObject {
    Q_OBJECT

private slots:
    void aProcessThatUsedKitTextExitsCleanly()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("kit-text-at-exit")});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, output.constData());
        QVERIFY2(child.exitCode() == 0, output.constData());
    }

    void aThreadThatEndedLeavesTheOthersCachesAnswering()
    {
        const QString text = QStringLiteral("Faith comes by hearing");
        const double before = useKitText(text);
        for (int round = 0; round < 3; ++round) {
            double onWorker = 0;
            QThread *worker = QThread::create([&] { onWorker = useKitText(text); });
            worker->start();
            QVERIFY(worker->wait(30000));
            delete worker;
            QCOMPARE(onWorker, before);
        }
        QCOMPARE(useKitText(text), before);
    }
};

LECTORIO_TEST(KitTextExitTest)

#include "kit_text_exit_test.moc"
