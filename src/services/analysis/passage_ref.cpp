/*
 * Builds the display text of picked passages, one in full or several shortened and joined.
 */
#include "services/analysis/passage_ref.h"

#include "utils/reference_format.h"

#include <QStringList>

namespace lectorio {

QString PassageRef::label() const
{
    QString text = book + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verseStart);
    // An end equal to the start reads as a single verse, the same as no end.
    if (verseEnd && *verseEnd != verseStart)
        text += QChar(0x2013) + QString::number(*verseEnd);
    return text;
}

QString joinedShortLabels(const QList<PassageRef> &passages)
{
    QStringList labels;
    labels.reserve(passages.size());
    for (const PassageRef &passage : passages)
        labels.push_back(abbreviateReferenceLabel(passage.label()));
    return labels.join(QStringLiteral(" + "));
}

} // namespace lectorio
