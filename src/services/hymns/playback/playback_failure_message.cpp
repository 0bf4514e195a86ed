/*
 * Builds the failure sentence with one closing full stop: "timed out.." ends as "timed out.", and
 * a cause of nothing but dots is left out.
 */
#include "services/hymns/playback/playback_failure_message.h"

namespace lectorio {

QString playbackFailureMessage(const QString &subject, const QString &cause)
{
    QString reason = cause.trimmed();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    if (reason.isEmpty())
        return QStringLiteral("Couldn't play ") + subject + QLatin1Char('.');
    return QStringLiteral("Couldn't play ") + subject + QStringLiteral(": ") + reason + QLatin1Char('.');
}

} // namespace lectorio
