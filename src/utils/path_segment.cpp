/*
 * Decides whether a name may serve as a single file or folder name, refusing path separators,
 * colons, names made of dots and Windows device names.
 */
#include "utils/path_segment.h"

namespace lectorio {

bool isOnlyDots(const QString &name)
{
    for (const QChar c : name)
        if (c != QLatin1Char('.'))
            return false;
    return true;
}

bool isWindowsDeviceName(const QString &name)
{
    // Only the part before the first dot counts, in any case: "con.txt" and "Com1.log" match,
    // while "COM10" and "COM0" do not.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).toUpper();
    for (const char *device : {"CON", "PRN", "AUX", "NUL"})
        if (stem == QLatin1String(device))
            return true;
    return stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT")))
           && stem[3] >= QLatin1Char('1') && stem[3] <= QLatin1Char('9');
}

bool isSafeFileSegment(const QString &name)
{
    if (name.isEmpty() || isOnlyDots(name) || isWindowsDeviceName(name))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

} // namespace lectorio
