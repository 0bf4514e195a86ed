#include "shared/widgets/text/elided_text.h"

#include <QFontMetricsF>
#include <QHash>

namespace lectorio {

QString elidedText(const QFont &font, const QString &text, double width)
{
    // Labels of the shell and headers: a few hundred at most; cleared rather than aged.
    constexpr qsizetype kKept = 512;
    static QHash<QString, QString> cut;
    const QString key = font.key() + QChar(0x1F) + QString::number(width, 'g', 10) + QChar(0x1F) + text;
    if (const auto found = cut.constFind(key); found != cut.constEnd())
        return *found;
    if (cut.size() >= kKept)
        cut.clear();
    return *cut.insert(key, QFontMetricsF(font).elidedText(text, Qt::ElideRight, width));
}

} // namespace lectorio
