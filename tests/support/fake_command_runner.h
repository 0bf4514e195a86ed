#pragma once

// Outside programs answered from a table: each run is recorded and answered
// with the output given for its arguments (none: the program failed).

#include "platform/command_runner.h"

#include <QHash>
#include <QList>

namespace lectorio::test {

class FakeCommandRunner final : public CommandRunner {
public:
    struct Call {
        QString program;
        QStringList arguments;
    };
    struct Detached {
        QString program;
        QString commandLine;
    };

    QCoro::Task<std::optional<CommandOutput>> run(QString program, QStringList arguments) override
    {
        runs.append({program, arguments});
        const QString key = (QStringList{program} + arguments).join(QLatin1Char(' '));
        co_return answers.contains(key) ? std::optional<CommandOutput>(answers.value(key)) : std::nullopt;
    }

    bool startDetached(const QString &program, const QString &commandLine) override
    {
        detached.append({program, commandLine});
        return startSucceeds;
    }

    // The answer to the program with these arguments, joined by spaces.
    void answer(const QString &commandLine, CommandOutput output) { answers.insert(commandLine, std::move(output)); }

    QHash<QString, CommandOutput> answers;
    QList<Call> runs;
    QList<Detached> detached;
    bool startSucceeds = true;
};

} // namespace lectorio::test
