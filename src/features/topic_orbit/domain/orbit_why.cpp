/*
 * Turns a short reason text into the full sentence shown on a link. The reason is matched by its
 * exact wording, so these literals must stay in step with the callers that supply them.
 */
#include "features/topic_orbit/domain/orbit_why.h"

#include <QRegularExpression>

namespace lectorio {

QString whyPassageTopic(const QString &why, const QString &passage, const QString &topicName)
{
    // Static, so the pattern is built once. "Cited by 3 authors" gives "3 authors cite ...", and
    // "Cited by 1 author" gives "One author cites ...".
    static const QRegularExpression citedBy(QStringLiteral("^Cited by (\\d+) authors?$"));
    if (const QRegularExpressionMatch match = citedBy.match(why); match.hasMatch()) {
        const QString count = match.captured(1);
        const QString who = count.toInt() == 1 ? QStringLiteral("One author cites ") : count + QStringLiteral(" authors cite ");
        return who + passage + QStringLiteral(" on ") + topicName;
    }
    if (why == QStringLiteral("Your topic"))
        return QStringLiteral("You tagged ") + passage + QStringLiteral(" with ") + topicName;
    if (why == QStringLiteral("Cited"))
        return QStringLiteral("Theologians cite ") + passage + QStringLiteral(" on ") + topicName;
    if (why == QStringLiteral("Cited by the Reformers"))
        return QStringLiteral("The Reformers cite ") + passage + QStringLiteral(" on ") + topicName;
    if (why == QStringLiteral("From your AI scan"))
        return QStringLiteral("Your AI scan tagged ") + passage + QStringLiteral(" with ") + topicName;
    if (why == QStringLiteral("AI-tagged"))
        return QStringLiteral("AI-tagged: ") + passage + QStringLiteral(" speaks to ") + topicName;
    // Covers an empty or unknown reason, so the link still gets a sentence.
    return passage + QStringLiteral(" is linked to ") + topicName;
}

QString whyLetterTopic(const QString &author, const QString &topicName, const std::optional<QString> &attestationKind)
{
    // An empty optional equals neither text, so without an attestation kind the result is the "is
    // tagged" sentence at the end.
    if (attestationKind == QStringLiteral("word"))
        return author + QStringLiteral(" uses the word \u201C") + topicName + QStringLiteral("\u201D here");
    if (attestationKind == QStringLiteral("definition"))
        return author + QStringLiteral(" teaches ") + topicName + QStringLiteral(" here without the word");
    return author + QStringLiteral("\u2019s letter is tagged ") + topicName;
}

} // namespace lectorio
