#pragma once

#include <QString>
#include <QStringList>

namespace lectorio::test {

// What a command-line tool printed (both streams) and how it ended.
struct ToolRun {
    int exitCode = -1;
    QString output;
};

// Runs a tool to its end, in `workingDir` when given; a tool that cannot start or hangs answers -1.
[[nodiscard]] ToolRun runTool(const QString &program, const QStringList &arguments, const QString &workingDir = {});

// Every path under a folder, relative to it, sorted.
[[nodiscard]] QStringList filesUnder(const QString &folder);

// Marks the onboarding done in a data folder, so that the program opens on the reader.
void completeOnboarding(const QString &dataDir);

// What an installed program printed up to its first painted screen, and that
// screen's route (empty when it ended or stalled before painting one).
struct FirstScreen {
    QString route;
    QStringList lines;
};

// Starts an installed executable offscreen on the given data folder, with the
// test build's assets out of its environment so that it finds its own, waits
// for its first screen and ends it.
[[nodiscard]] FirstScreen startInstalled(const QString &executable, const QString &dataDir);

// The lines of a start that report a boot step failing or a missing font or asset.
[[nodiscard]] QStringList troubleLines(const FirstScreen &start);

} // namespace lectorio::test
