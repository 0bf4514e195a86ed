/*
 * Maps document ids to built-in emblem pictures, and supplies the two alternatives a document can
 * have: a short monogram and a file name for its own artwork. The emblem lookup and the id list
 * both read one fixed table, so a new row reaches both at once. The monogram depends only on the
 * document's metadata, and the artwork name only on its id; neither looks at the table.
 */
#include "features/confessions/application/confession_emblem_art.h"

#include "models/confessions/confession_meta.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <utility>

namespace lectorio {
namespace {

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Rows keep their written order, which is also the order of the id list.
const QList<std::pair<QString, ConfessionEmblemArt>> &emblemTable()
{
    static const QList<std::pair<QString, ConfessionEmblemArt>> table = [] {
        // The file name arrives as a char pointer, not a literal, so it needs fromLatin1; names in
        // the table must stay Latin-1.
        const auto art = [](const char *file, ConfessionEmblemMode mode) {
            return ConfessionEmblemArt{QStringLiteral("assets/confessions/emblems/") + QString::fromLatin1(file), mode};
        };
        using M = ConfessionEmblemMode;
        // Five document ids below share this one picture, so a change here shows on all of them.
        const ConfessionEmblemArt westminster = art("westminster-standards.svg", M::markSvg);
        return QList<std::pair<QString, ConfessionEmblemArt>>{
            {QStringLiteral("apostles-creed"), art("apostles-creed.svg", M::markSvg)},
            {QStringLiteral("nicene-creed"), art("nicene-creed.svg", M::markSvg)},
            {QStringLiteral("athanasian-creed"), art("athanasian-creed.svg", M::markSvg)},
            {QStringLiteral("augsburg-confession"), art("augsburg-confession.png", M::markColor)},
            {QStringLiteral("belgic-confession"), art("belgic-confession.svg", M::markSvg)},
            {QStringLiteral("luthers-small-catechism"), art("luthers-small-catechism.svg", M::markSvg)},
            {QStringLiteral("scots-confession"), art("scots-confession.svg", M::markSvg)},
            {QStringLiteral("thirty-nine-articles"), art("thirty-nine-articles.svg", M::markSvg)},
            {QStringLiteral("canons-of-dort"), art("canons-of-dort.svg", M::markSvg)},
            {QStringLiteral("heidelberg-catechism"), art("heidelberg-catechism.jpg", M::photo)},
            {QStringLiteral("second-helvetic-confession"), art("second-helvetic-confession.jpg", M::photo)},
            {QStringLiteral("french-confession"), art("french-confession.svg", M::markSvg)},
            {QStringLiteral("first-london-baptist-confession"), art("first-london-baptist-confession.svg", M::markSvg)},
            {QStringLiteral("second-london-baptist-confession"), art("second-london-baptist-confession.svg", M::markSvg)},
            {QStringLiteral("westminster-confession"), westminster},
            {QStringLiteral("westminster-larger-catechism"), westminster},
            {QStringLiteral("westminster-shorter-catechism"), westminster},
            {QStringLiteral("directory-public-worship"), westminster},
            {QStringLiteral("form-presbyterial-government"), westminster},
            {QStringLiteral("irish-articles"), art("irish-articles.svg", M::markSvg)},
            {QStringLiteral("savoy-declaration"), art("savoy-declaration.svg", M::markSvg)},
            {QStringLiteral("zwingli-67-articles"), art("zwingli-67-articles.png", M::markColor)},
            {QStringLiteral("consensus-tigurinus"), art("consensus-tigurinus.svg", M::markSvg)},
        };
    }();
    return table;
}

// Compares the whole word without regard to case: "The" and "of" count as small, "Theology" does
// not.
bool isSmallTitleWord(const QString &word)
{
    static const QStringList small{QStringLiteral("of"), QStringLiteral("the"), QStringLiteral("and"),
                                   QStringLiteral("de"), QStringLiteral("a"), QStringLiteral("to")};
    return small.contains(word.toLower());
}

} // namespace

// A linear scan with an exact, case-sensitive match; an unknown id gives none, and the caller has
// to draw something else.
std::optional<ConfessionEmblemArt> confessionEmblemArtFor(const QString &documentId)
{
    for (const auto &[id, art] : emblemTable())
        if (id == documentId)
            return art;
    return std::nullopt;
}

QStringList confessionEmblemDocumentIds()
{
    QStringList out;
    for (const auto &row : emblemTable())
        out.append(row.first);
    return out;
}

QString confessionMonogram(const ConfessionMeta &meta)
{
    const QString abbreviation = meta.abbreviation.trimmed();
    // An abbreviation of five or more characters, or one with an inner space, falls through to the
    // title. Trimming came first, so outer spaces do not disqualify it.
    if (!abbreviation.isEmpty() && abbreviation.size() <= 4 && !abbreviation.contains(QLatin1Char(' ')))
        return abbreviation.toUpper();
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString initials;
    // "The Westminster Confession of Faith" skips "The" and "of" and gives "WCF". Runs of blanks
    // yield no empty words.
    for (const QString &word : meta.title.split(blanks, Qt::SkipEmptyParts)) {
        if (isSmallTitleWord(word))
            continue;
        initials += word.left(1).toUpper();
        if (initials.size() == 3)
            break;
    }
    if (!initials.isEmpty())
        return initials;
    // Reached when the title is empty or holds only small words. With the title "Of the" and the
    // abbreviation "Articles" the result is "A".
    return abbreviation.isEmpty() ? QStringLiteral("✦") : abbreviation.left(1).toUpper();
}

std::optional<QString> confessionArtworkFileName(const QString &documentId)
{
    // One path segment of plain characters: no separators, no "." or "..", no drive or control characters.
    static const QRegularExpression safeSegment(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    // The pattern needs at least one character, so an empty id gives none, and it bars a dot only
    // in first place. "a..b" therefore matches it and is turned away by the separate ".." test.
    if (documentId.size() > 200 || !safeSegment.match(documentId).hasMatch() || documentId.contains(QLatin1String("..")))
        return std::nullopt;
    return QStringLiteral("confession_art_") + documentId + QStringLiteral(".png");
}

} // namespace lectorio
