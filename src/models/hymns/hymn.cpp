#include "models/hymns/hymn.h"

namespace lectorio {

HymnKind hymnKindNamed(const QString &name)
{
    if (name == QLatin1String("psalm"))
        return HymnKind::psalm;
    if (name == QLatin1String("canticle"))
        return HymnKind::canticle;
    if (name == QLatin1String("doxology"))
        return HymnKind::doxology;
    return HymnKind::hymn;
}

QString hymnKindName(HymnKind kind)
{
    switch (kind) {
    case HymnKind::psalm:
        return QStringLiteral("psalm");
    case HymnKind::canticle:
        return QStringLiteral("canticle");
    case HymnKind::doxology:
        return QStringLiteral("doxology");
    case HymnKind::hymn:
        break;
    }
    return QStringLiteral("hymn");
}

} // namespace lectorio
