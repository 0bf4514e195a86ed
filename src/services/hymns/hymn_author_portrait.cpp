/*
 * Builds public storage addresses for pictures from an author's name or a hymn's traditions. The
 * addresses are only text: no request is made to see whether the picture exists. Names are matched
 * against a replaceable table, traditions against a fixed list. The two hymn functions try these
 * sources in opposite order, and nullopt means that neither matched.
 */
#include "services/hymns/hymn_author_portrait.h"

#include "services/session/supabase_config.h"

#include <QRegularExpression>

namespace lectorio {
namespace {

const QStringList kCoveredTraditions{QStringLiteral("lutheran"), QStringLiteral("reformed"), QStringLiteral("anglican"),
                                     QStringLiteral("catholic"), QStringLiteral("african american")};

QList<AuthorPortraitRow> &portraitTable()
{
    // Constructed on first use, so the table can be filled or read whatever the order of static
    // initialisation.
    static QList<AuthorPortraitRow> rows;
    return rows;
}

QString publicObjectUrl(const QString &bucketPath)
{
    return SupabaseConfig::url().toString() + QStringLiteral("/storage/v1/object/public/") + bucketPath;
}

// The slug of the first tradition that has a cover.
std::optional<QString> coveredTraditionSlug(const QStringList &traditions)
{
    static const QRegularExpression outsideSlug(QStringLiteral("[^a-z0-9]+"));
    for (const QString &tradition : traditions) {
        const QString lower = tradition.toLower();
        // The whole name must match, ignoring case. "African American" is found as "african
        // american" and becomes the slug "african-american"; a longer name that merely contains a
        // listed one is passed over.
        if (kCoveredTraditions.contains(lower))
            return QString(lower).replace(outsideSlug, QStringLiteral("-"));
    }
    return std::nullopt;
}

std::optional<QString> traditionCoverUrl(const QStringList &traditions, const QString &suffix)
{
    const auto slug = coveredTraditionSlug(traditions);
    if (!slug)
        return std::nullopt;
    return publicObjectUrl(QStringLiteral("hymnal-covers/traditions/") + *slug + suffix);
}

} // namespace

void setAuthorPortraitTable(QList<AuthorPortraitRow> rows)
{
    portraitTable() = std::move(rows);
}

std::optional<QString> authorPortraitUrl(const std::optional<QString> &name)
{
    if (!name || name->isEmpty())
        return std::nullopt;
    const QString lower = name->toLower();
    // Table order decides: a short fragment placed before a longer one that contains it wins for
    // both. An empty fragment would match every name.
    for (const AuthorPortraitRow &row : portraitTable())
        if (lower.contains(row.fragment))
            return publicObjectUrl(QStringLiteral("commentaries/portraits/") + row.slug + QStringLiteral("-128.jpg"));
    return std::nullopt;
}

std::optional<QString> hymnPictureUrl(const std::optional<QString> &author, const QStringList &traditions)
{
    if (auto portrait = authorPortraitUrl(author))
        return portrait;
    return traditionCoverUrl(traditions, QStringLiteral(".jpg"));
}

std::optional<QString> hymnBackgroundUrl(const std::optional<QString> &author, const QStringList &traditions)
{
    if (auto cover = traditionCoverUrl(traditions, QStringLiteral("-wide.jpg")))
        return cover;
    return authorPortraitUrl(author);
}

} // namespace lectorio
