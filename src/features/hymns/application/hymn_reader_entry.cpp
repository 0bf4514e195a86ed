#include "features/hymns/application/hymn_reader_entry.h"

#include "utils/uri_encoding.h"

namespace lectorio {

QString hymnReaderRoute(const QString &hymnId, const std::optional<QString> &title)
{
    QString route = QStringLiteral("/hymns/read/") + encodeUriComponent(hymnId);
    if (title)
        route += QStringLiteral("?title=") + encodeQueryComponent(*title);
    return route;
}

bool hymnHasSomethingToRead(const HymnScore &score)
{
    return score.svg.has_value() || !score.lyrics.value_or(QString()).trimmed().isEmpty();
}

} // namespace lectorio
