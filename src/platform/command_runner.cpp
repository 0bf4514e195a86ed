#include "platform/command_runner.h"

#include <QProcess>

#include <qcoro/qcoroprocess.h>

namespace lectorio {
namespace {
// A query that hangs counts as failed rather than holding the caller forever.
constexpr int kRunLimitMs = 30'000;
} // namespace

QCoro::Task<std::optional<CommandOutput>> ProcessCommandRunner::run(QString program, QStringList arguments)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProgram(program);
    process.setArguments(arguments);
    if (!co_await qCoro(process).start())
        co_return std::nullopt;
    if (!co_await qCoro(process).waitForFinished(kRunLimitMs)) {
        process.kill();
        process.waitForFinished(1000);
        co_return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        co_return std::nullopt;
    co_return CommandOutput{process.exitCode(), process.readAllStandardOutput()};
}

bool ProcessCommandRunner::startDetached(const QString &program, const QString &commandLine)
{
    QProcess process;
    process.setProgram(program);
#ifdef Q_OS_WIN
    // cmd reads its own quoting; QProcess's would double it.
    process.setNativeArguments(commandLine);
#else
    process.setArguments(QProcess::splitCommand(commandLine));
#endif
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace lectorio
