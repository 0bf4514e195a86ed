#pragma once

// The program's command line: --help and --version answer on the terminal
// and end the run, an option it does not know is an error, and a
// "lectorio://" link (or a link to the website's open page) is what to open.

#include <QStringList>

#include <optional>

namespace lectorio {

enum class UnknownOptions {
    // Before the application exists: Qt's own options (-platform, -style, …) are still in the
    // list; they are passed over, anything else unknown is an error.
    besideToolkitOptions,
    // After Qt took its own options: whatever is left unknown is an error.
    rejected,
};

// The exit code when the command line ends the run before any window, having printed what it
// asked for (0: --help, --help-all with Qt's own options too, --version) or what was wrong with
// it and the usage (2); none to go on.
[[nodiscard]] std::optional<int> answerCommandLine(const QStringList &arguments, UnknownOptions unknown);

} // namespace lectorio
