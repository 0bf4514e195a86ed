/*
 * Turns instrument names into file names, and reads kHymnInstruments for the name check and the
 * column list, so a new entry there reaches both.
 */
#include "features/hymns/application/hymn_instruments.h"

#include <QRegularExpression>

namespace lectorio {

QString hymnInstrumentFileName(const QString &instrument)
{
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    // Lower case comes first, since the pattern would replace capitals too.
    return instrument.toLower().replace(others, QStringLiteral("-")) + QStringLiteral(".mp3");
}

bool isRememberedHymnInstrument(const QString &name)
{
    for (const HymnInstrument &instrument : kHymnInstruments)
        if (name == QLatin1String(instrument.name))
            return true;
    return false;
}

QString hymnInstrumentColumns()
{
    QStringList columns;
    for (const HymnInstrument &instrument : kHymnInstruments)
        columns.append(QString::fromLatin1(instrument.column));
    return columns.join(QStringLiteral(", "));
}

} // namespace lectorio
