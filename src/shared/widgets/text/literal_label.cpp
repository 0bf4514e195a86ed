/*
 * Doubles each "&", so "Reading & Text" becomes "Reading && Text" in the returned copy.
 */
#include "shared/widgets/text/literal_label.h"

namespace lectorio {

QString literalLabel(const QString &text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace lectorio
