/*
 * Turns up to 48 return addresses of the running thread into text lines, newest call first.
 */
#include "utils/stack_trace.h"

#include <QStringList>

#include <execinfo.h>

#include <cstdlib>

namespace lectorio {

QString currentStackTrace()
{
    constexpr int kMaxFrames = 48;
    void *frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    char **symbols = backtrace_symbols(frames, count);
    if (!symbols)
        return QString();
    QStringList lines;
    // Frame 0 is this function.
    for (int i = 1; i < count; ++i)
        lines.append(QString::fromLocal8Bit(symbols[i]));
    // One block holds the array and its strings, so a single free releases both.
    std::free(symbols);
    return lines.join(QLatin1Char('\n'));
}

} // namespace lectorio
