/*
 * Takes reader links apart and builds other links, ids and citations from their query values.
 * Nearly everything goes through readerLinkParts(), which splits a link into path and decoded
 * query, and devotionalLocation() joins them again. When a link lacks what is needed, each
 * function has its own fallback: the input unchanged, no value, or a shorter link.
 */
#include "features/devotional/application/devotional_links.h"

#include "utils/uri_encoding.h"

#include <QUrl>

namespace lectorio {
namespace {

// Added to the first verse, so a passage spans five verses: 16 gives "16-20".
constexpr int kPassageExtraVerses = 4;

struct ReaderLinkParts {
    QString path;
    QueryItems query;

    [[nodiscard]] std::optional<QString> value(const QString &key) const
    {
        // The first item wins when a key is repeated.
        for (const auto &[name, value] : query) {
            if (name == key)
                return value;
        }
        return std::nullopt;
    }
};

std::optional<ReaderLinkParts> readerLinkParts(const QString &link)
{
    if (link.isEmpty() || !QUrl(link).isValid())
        return std::nullopt;
    // The fragment goes first; otherwise it would end up in the last query value. Links rebuilt
    // from these parts therefore carry none.
    const QString withoutFragment = link.section(QLatin1Char('#'), 0, 0);
    const qsizetype mark = withoutFragment.indexOf(QLatin1Char('?'));
    if (mark < 0)
        return ReaderLinkParts{withoutFragment, {}};
    return ReaderLinkParts{withoutFragment.left(mark), decodeQuery(QStringView(withoutFragment).mid(mark + 1))};
}

QString devotionalLocation(const QString &path, const QueryItems &query)
{
    return query.isEmpty() ? path : path + QLatin1Char('?') + encodeQuery(query);
}

std::optional<int> verseNumberOf(const QString &verseLink)
{
    const std::optional<ReaderLinkParts> parts = readerLinkParts(verseLink);
    if (!parts)
        return std::nullopt;
    const std::optional<QString> verse = parts->value(QStringLiteral("verse"));
    // A missing verse and one that does not parse look the same to callers: no value.
    return verse ? parseInteger(*verse) : std::nullopt;
}

QString passageRange(int verse) { return QStringLiteral("%1-%2").arg(verse).arg(verse + kPassageExtraVerses); }

} // namespace

QString chapterCitationOf(const QString &citation)
{
    // "John 3:16" gives "John 3"; a citation without a colon comes back whole, only trimmed.
    return citation.section(QLatin1Char(':'), 0, 0).trimmed();
}

QString chapterLinkOf(const QString &readerLink)
{
    const std::optional<ReaderLinkParts> parts = readerLinkParts(readerLink);
    if (!parts)
        return readerLink;
    const std::optional<QString> book = parts->value(QStringLiteral("book"));
    const std::optional<QString> chapter = parts->value(QStringLiteral("chapter"));
    if (!book || !chapter)
        return readerLink;
    // Only book, chapter and translation are carried over, so the verse and other items drop out,
    // and the path becomes "/bible" whatever it was before.
    QueryItems query{{QStringLiteral("book"), *book}, {QStringLiteral("chapter"), *chapter}};
    if (const std::optional<QString> translation = parts->value(QStringLiteral("translation")))
        query.append({QStringLiteral("translation"), *translation});
    return devotionalLocation(QStringLiteral("/bible"), query);
}

std::optional<QString> passageIdFromBibleLink(const QString &readerLink)
{
    const std::optional<ReaderLinkParts> parts = readerLinkParts(readerLink);
    if (!parts)
        return std::nullopt;
    const std::optional<QString> book = parts->value(QStringLiteral("book"));
    const std::optional<QString> chapter = parts->value(QStringLiteral("chapter"));
    if (!book || !chapter)
        return std::nullopt;
    const std::optional<QString> verse = parts->value(QStringLiteral("verse"));
    // Book "John", chapter "3" and verse "16" give "John_3_16", without a verse "John_3". The
    // values are joined as text and not checked to be numbers.
    QString id = *book + QLatin1Char('_') + *chapter;
    if (verse)
        id += QLatin1Char('_') + *verse;
    return id;
}

QString synthesisLink(const QString &readerLink, int level)
{
    const QString path = QStringLiteral("/devotional/synthesis");
    const QueryItems levelOnly{{QStringLiteral("level"), QString::number(level)}};
    const std::optional<ReaderLinkParts> parts = readerLinkParts(readerLink);
    // Without a usable book and chapter the link still opens the page, with the level alone:
    // "/devotional/synthesis?level=3".
    if (!parts)
        return devotionalLocation(path, levelOnly);
    const std::optional<QString> book = parts->value(QStringLiteral("book"));
    const std::optional<QString> chapter = parts->value(QStringLiteral("chapter"));
    if (!book || !chapter)
        return devotionalLocation(path, levelOnly);
    QueryItems query{{QStringLiteral("book"), *book}, {QStringLiteral("chapter"), *chapter}};
    if (const std::optional<QString> verse = parts->value(QStringLiteral("verse")))
        query.append({QStringLiteral("verse"), *verse});
    query.append(levelOnly);
    return devotionalLocation(path, query);
}

// Widens the citation just as _passageLink() widens the link: "John 3" with verse 16 gives "John
// 3:16-20". Both rest on verseNumberOf(), so without a readable verse neither gets a range.
QString _passageCitation(const QString &chapterCitation, const QString &verseLink)
{
    const std::optional<int> verse = verseNumberOf(verseLink);
    return verse ? chapterCitation + QLatin1Char(':') + passageRange(*verse) : chapterCitation;
}

QString _passageLink(const QString &verseLink)
{
    const std::optional<int> verse = verseNumberOf(verseLink);
    if (!verse)
        return verseLink;
    // The dereference relies on the check above: a verse number was found, so this same link has
    // already been split successfully.
    ReaderLinkParts parts = *readerLinkParts(verseLink);
    // Rewrites the value in place, so the other items keep their values and their order.
    for (auto &[name, value] : parts.query) {
        if (name == QLatin1String("verse"))
            value = passageRange(*verse);
    }
    return devotionalLocation(parts.path, parts.query);
}

DevotionalScriptureDepth scriptureDepth(DevotionalDepth depth, const QString &chapterCitation,
                                        const QString &chapterLink, const QString &verseCitation,
                                        const QString &verseLink)
{
    switch (depth) {
    case DevotionalDepth::verse:
        return {verseLink, verseCitation, 2};
    case DevotionalDepth::passage:
        return {_passageLink(verseLink), _passageCitation(chapterCitation, verseLink), 3};
    case DevotionalDepth::chapter:
        // Leaves the switch for the shared return below, which also gives the function a result
        // for a value outside the listed cases.
        break;
    }
    return {chapterLink, chapterCitation, 4};
}

std::optional<int> leadingVerseOf(const std::optional<QString> &verse)
{
    if (!verse)
        return std::nullopt;
    // Reads back the start of a range such as passageRange() writes: "16-20" gives 16, and a
    // single "16" gives 16 as well.
    return parseInteger(verse->section(QLatin1Char('-'), 0, 0));
}

} // namespace lectorio
