/*
 * Reduces the text to one number and reads that as ARGB, with the theme's primary colour as the
 * way out when parsing fails.
 */
#include "features/study/presentation/widgets/topic_color.h"

#include "theme/app_colors.h"

namespace lectorio {

QColor parseTopicColor(const QString &text)
{
    QString number = text;
    if (const qsizetype hash = number.indexOf(QLatin1Char('#')); hash >= 0)
        number.replace(hash, 1, QStringLiteral("0xFF"));
    number = number.trimmed();
    bool ok = false;
    const bool hex = number.startsWith(QLatin1String("0x")) || number.startsWith(QLatin1String("0X"));
    const qulonglong value = hex ? number.mid(2).toULongLong(&ok, 16) : number.toULongLong(&ok, 10);
    if (!ok)
        return AppColors::primary();
    // Without "#" no alpha is added: "0x3498DB" gets alpha 0.
    return QColor::fromRgba(QRgb(value & 0xFFFFFFFFull));
}

} // namespace lectorio
