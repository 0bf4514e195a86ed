#include "journey_boot.h"

#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QFile>
#include <QProcess>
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
            || lines[i].contains(QStringLiteral("runtime error:")) || lines[i].startsWith(QStringLiteral("terminate called")))
            failures += lines[i] + QLatin1Char('\n') + (i + 1 < lines.size() ? lines[i + 1] + QLatin1Char('\n') : QString());
    return failures;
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
            QProcess child;
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QStringLiteral("journey-") + stage, data.path()});
            const bool finished = child.waitForFinished(170000);
            const QString output = QString::fromUtf8(child.readAll());
            QVERIFY2(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     qPrintable(stage + QStringLiteral(":\n") + failuresIn(output) + output.right(8000)));
        }
        QVERIFY2(QFile::exists(screenShotPath(screen)), qPrintable(screen));
    }
};

LECTORIO_TEST(JourneysTest)
#include "journey_walk.moc"
