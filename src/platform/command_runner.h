#pragma once

// Outside programs behind a small interface, so that the commands a caller
// builds can be checked without running them.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

struct CommandOutput {
    int exitCode = 0;
    QByteArray standardOutput;
};

class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // Runs the program without input to its end; none when it could not
    // start or did not exit normally.
    virtual QCoro::Task<std::optional<CommandOutput>> run(QString program, QStringList arguments) = 0;
    // Starts a process that outlives this one, its command line after the
    // program given as is; false when it could not start.
    virtual bool startDetached(const QString &program, const QString &commandLine) = 0;
};

// Over QProcess.
class ProcessCommandRunner final : public CommandRunner {
public:
    QCoro::Task<std::optional<CommandOutput>> run(QString program, QStringList arguments) override;
    bool startDetached(const QString &program, const QString &commandLine) override;
};

} // namespace lectorio
