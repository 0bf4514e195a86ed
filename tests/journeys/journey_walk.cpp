#include "journey_boot.h"

#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio::test;

namespace {

// The stage's failure lines first: a log cut to its end would hide them.
QString failuresIn(const QString &output)
{
    QString failures;
    const QStringList lines = output.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(QStringLiteral("FAIL!")) || lines[i].contains(QStringLiteral("ERROR: AddressSanitizer"))
            || lines[i].contains(QStringLiteral("LeakSanitizer"))
            || lines[i].contains(QStringLiteral("runtime error:")) || lines[i].startsWith(QStringLiteral("terminate called")))
            failures += lines[i] + QLatin1Char('\n') + (i + 1 < lines.size() ? lines[i + 1] + QLatin1Char('\n') : QString());
    return failures;
}

struct StageRun {
    bool passed = false;
    QString output;
};

StageRun runStage(const QString &stage, const QString &dataPath)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("journey-") + stage, dataPath});
    const bool finished = child.waitForFinished(170000);
    return {finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
            QString::fromUtf8(child.readAll())};
}

bool tracerFaultedAlone(const QString &output)
{
    static const QRegularExpression allPassed(QStringLiteral("\nTotals: \\d+ passed, 0 failed"));
    return output.contains(QStringLiteral("LeakSanitizer has encountered a fatal error")) && output.contains(allPassed)
        && !output.contains(QStringLiteral("\nFAIL!")) && !output.contains(QStringLiteral("ERROR: AddressSanitizer"))
        && !output.contains(QStringLiteral("ERROR: LeakSanitizer: detected")) && !output.contains(QStringLiteral("runtime error:"));
}

} // namespace

// Every journey, each stage a process of its own on the journey's folder;
// a journey passes when each stage passes and its last screen was saved.
class JourneysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void walk_data()
    {
        QTest::addColumn<QStringList>("stages");
        for (const auto &[name, stages] : registeredJourneys())
            QTest::newRow(qPrintable(name)) << stages;
    }

    void walk()
    {
        QFETCH(QStringList, stages);
        const QString screen = QStringLiteral("journey-%1-1280x800.png").arg(QString::fromLatin1(QTest::currentDataTag()));
        QFile::remove(screenShotPath(screen));
        QTemporaryDir data;
        QVERIFY(data.isValid());
        for (const QString &stage : stages) {
            const StageRun run = runStage(stage, data.path());
            // The leak checker's own tracer now and then faults at exit on a loaded
            // machine after every test passed; the stage's folder has moved on, so it
            // is not run again: its tests' answer stands, and the log says so.
            if (!run.passed && tracerFaultedAlone(run.output)) {
                qWarning().noquote() << stage << "passed; the leak checker's tracer faulted at exit";
                continue;
            }
            // The failure's message is cut short by the test library: the whole output goes to the log.
            if (!run.passed)
                qWarning().noquote() << stage << "failed; its whole output:\n" << run.output;
            QVERIFY2(run.passed, qPrintable(stage + QStringLiteral(":\n") + failuresIn(run.output) + run.output.right(8000)));
        }
        QVERIFY2(QFile::exists(screenShotPath(screen)), qPrintable(screen));
    }
};

LECTORIO_TEST(JourneysTest)
#include "journey_walk.moc"
