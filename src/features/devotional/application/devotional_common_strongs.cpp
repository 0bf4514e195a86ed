/*
 * Tests Strong's numbers against a fixed list, after bringing both the list and the question to
 * one spelling.
 */
#include "features/devotional/application/devotional_common_strongs.h"

#include <QSet>
#include <QString>

namespace lectorio {
namespace {

// "g0846" → "G846": one form for the padded and unpadded spellings.
QString normalisedStrongs(QStringView strong)
{
    const QString upper = strong.trimmed().toString().toUpper();
    // Anything but a G or H followed by more text is only trimmed and put in upper case.
    if (upper.size() < 2 || (upper.front() != u'G' && upper.front() != u'H'))
        return upper;
    qsizetype digits = 1;
    // Stops before the last character, so "G000" becomes "G0" and not a bare "G".
    while (digits < upper.size() - 1 && upper.at(digits) == u'0')
        ++digits;
    return upper.front() + upper.mid(digits);
}

const QSet<QString> &commonStrongsSet()
{
    static const QSet<QString> set = [] {
        QSet<QString> values;
        for (const char *raw : {"G3588", "G2532", "G1722", "G1519", "G1537", "G1909", "G3754", "G3756", "G3361",
                                "G1161", "G1063", "G3739", "G846",  "G0846", "G1473", "G4771", "H853",  "H0853",
                                "H834",  "H0834", "H3605", "H4480", "H5921", "H413",  "H0413", "H3808"})
            values.insert(normalisedStrongs(QString::fromLatin1(raw)));
        return values;
    }();
    return set;
}

} // namespace

bool isCommonStrongs(QStringView strong)
{
    return commonStrongsSet().contains(normalisedStrongs(strong));
}

bool isStudiableStrongs(QStringView strong)
{
    // The blank test is needed because an empty string is not in the common set and would
    // otherwise pass.
    return !strong.trimmed().isEmpty() && !isCommonStrongs(strong);
}

} // namespace lectorio
