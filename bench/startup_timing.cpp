// Starts the real program offscreen several times and reports the median time
// from process start to the first painted frame, and each boot step's median;
// past onboarding the first frame is the full navigation frame around the
// reader ("first frame: N ms").
//
//   startup_timing [runs]   (default 9)

#include "platform/preference_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Launches the program as a child process, reads its boot trace from the output and prints medians
// for three starting states: an empty data folder, a used one, and one with onboarding marked as
// done. Each launch yields one record, and a list of records is summed up per state. The two
// states that reuse a folder get an unrecorded launch first, so their figures leave out the work
// of filling it.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    if (n == 0)
        return 0;
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A first-frame time of -1 means the frame was not seen; such a run still counts in the total but
// not in the frame median.
struct Run {
    double firstFrameMs = -1;
    QMap<QString, double> steps;
};

// The fresh folder belongs to this call and is declared before the process, so it is removed only
// after the child has ended.
Run runOnce(bool freshData, const QString &dataDir)
{
    Run run;
    QTemporaryDir fresh;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LECTORIO_BOOT_TRACE", "1");
    env.insert("LECTORIO_DATA_DIR", freshData ? fresh.path() : dataDir);
    if (!env.contains("LECTORIO_ASSETS"))
        env.insert("LECTORIO_ASSETS", LECTORIO_ASSETS_DIR);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);

    // A line such as "[boot] trace step fonts 12.5" gives the key "fonts" and the value 12.5.
    static const QRegularExpression stepLine(QStringLiteral("^\\[boot\\] trace step (\\S+) ([0-9.]+)$"));
    QElapsedTimer clock;
    // Started before the launch, so the cost of creating the process is included.
    clock.start();
    process.start(LECTORIO_EXECUTABLE, {});
    QByteArray pending;
    while (run.firstFrameMs < 0 && clock.elapsed() < 30000) {
        // Waits only for what is left of the 30 seconds: after 12 s, at most 18 s more. A timeout
        // or a child that exits ends the loop with the time still at -1.
        if (!process.waitForReadyRead(30000 - int(clock.elapsed())))
            break;
        pending += process.readAll();
        qsizetype end;
        // A read may stop in the middle of a line, so only complete lines are taken and the rest
        // stays for the next read.
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (line == QLatin1String("[boot] trace first frame")) {
                run.firstFrameMs = double(clock.nsecsElapsed()) / 1e6;
                break;
            }
            const auto m = stepLine.match(line);
            if (m.hasMatch())
                run.steps.insert(m.captured(1), m.captured(2).toDouble());
            else if (line.startsWith(QLatin1String("[boot]")))
                std::fprintf(stderr, "  %s\n", qPrintable(line));
        }
    }
    process.kill();
    process.waitForFinished();
    return run;
}

double report(const char *title, const QList<Run> &runs)
{
    QList<double> frames;
    QMap<QString, QList<double>> steps;
    for (const Run &run : runs) {
        if (run.firstFrameMs >= 0)
            frames.append(run.firstFrameMs);
        for (auto it = run.steps.cbegin(); it != run.steps.cend(); ++it)
            steps[it.key()].append(it.value());
    }
    std::printf("%s: %lld of %lld runs painted; median to first frame %.1f ms (min %.1f, max %.1f)\n", title,
                qint64(frames.size()), qint64(runs.size()), median(frames),
                frames.isEmpty() ? 0 : *std::min_element(frames.begin(), frames.end()),
                frames.isEmpty() ? 0 : *std::max_element(frames.begin(), frames.end()));
    for (auto it = steps.cbegin(); it != steps.cend(); ++it)
        std::printf("  %-26s %8.3f ms\n", qPrintable(it.key()), median(it.value()));
    return median(frames);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number reads as 0 and is raised to 1, so at least one run is made.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;

    QList<Run> fresh;
    for (int i = 0; i < runs; ++i)
        fresh.append(runOnce(true, {}));
    report("fresh data folder", fresh);

    QTemporaryDir kept;
    runOnce(false, kept.path());
    QList<Run> warm;
    for (int i = 0; i < runs; ++i)
        warm.append(runOnce(false, kept.path()));
    report("existing data folder", warm);

    // Onboarding done: the first frame is the shell with the reader.
    QTemporaryDir onboarded;
    // The store is a temporary that is destroyed at the end of this statement, before the child
    // opens the same file.
    lectorio::PreferenceStore::open(QDir(onboarded.path()).filePath(QStringLiteral("preferences.sqlite")))
        ->setBool(QStringLiteral("intro_completed_v1"), true);
    runOnce(false, onboarded.path());
    QList<Run> framed;
    for (int i = 0; i < runs; ++i)
        framed.append(runOnce(false, onboarded.path()));
    const double firstFrame = report("past onboarding", framed);
    std::printf("first frame: %.1f ms\n", firstFrame);
    return 0;
}
