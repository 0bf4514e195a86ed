/*
 * Gives a confession document its tradition labels and answers the other questions from that one
 * list. forMeta looks the id up in a table built once and falls back to the document's own field.
 * The primary label, the matching, the sharing, the joined text and the distinct list all call it,
 * so they can't disagree about a document.
 */
#include "features/confessions/application/confession_traditions.h"

#include "models/confessions/confession_meta.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace lectorio {
namespace {

const QHash<QString, QStringList> &traditionTable()
{
    // Filled on the first call and kept for the rest of the run, so the reference handed out and
    // the iterators into it stay valid.
    static const QHash<QString, QStringList> table = [] {
        const QString ecumenical = QStringLiteral("Ecumenical");
        const QString lutheran = QStringLiteral("Lutheran");
        const QString reformed = QStringLiteral("Reformed");
        // Order counts in these rows: primaryFor takes the first label, so "scots-confession" is
        // "Presbyterian" first and "Reformed" second.
        const QStringList presbyterian{QStringLiteral("Presbyterian"), reformed};
        const QStringList anglican{QStringLiteral("Anglican"), reformed};
        const QStringList baptist{QStringLiteral("Particular Baptist"), reformed};
        return QHash<QString, QStringList>{
            {QStringLiteral("apostles-creed"), {ecumenical}},
            {QStringLiteral("nicene-creed"), {ecumenical}},
            {QStringLiteral("athanasian-creed"), {ecumenical}},
            {QStringLiteral("augsburg-confession"), {lutheran}},
            {QStringLiteral("luthers-small-catechism"), {lutheran}},
            {QStringLiteral("zwingli-67-articles"), {reformed}},
            {QStringLiteral("consensus-tigurinus"), {reformed}},
            {QStringLiteral("french-confession"), {reformed}},
            {QStringLiteral("belgic-confession"), {reformed}},
            {QStringLiteral("heidelberg-catechism"), {reformed}},
            {QStringLiteral("second-helvetic-confession"), {reformed}},
            {QStringLiteral("canons-of-dort"), {reformed}},
            {QStringLiteral("scots-confession"), presbyterian},
            {QStringLiteral("thirty-nine-articles"), anglican},
            {QStringLiteral("irish-articles"), anglican},
            {QStringLiteral("westminster-confession"), presbyterian},
            {QStringLiteral("westminster-larger-catechism"), presbyterian},
            {QStringLiteral("westminster-shorter-catechism"), presbyterian},
            {QStringLiteral("directory-public-worship"), presbyterian},
            {QStringLiteral("form-presbyterial-government"), presbyterian},
            {QStringLiteral("savoy-declaration"), {QStringLiteral("Congregationalist"), reformed}},
            {QStringLiteral("first-london-baptist-confession"), baptist},
            {QStringLiteral("second-london-baptist-confession"), baptist},
        };
    }();
    return table;
}

} // namespace

QStringList ConfessionTraditions::forMeta(const ConfessionMeta &meta)
{
    // A row replaces the document's own field; the two are not merged.
    if (const auto row = traditionTable().constFind(meta.id); row != traditionTable().cend())
        return *row;
    // The field is one label, never split: " Lutheran " becomes {"Lutheran"}, while "Lutheran,
    // Reformed" stays whole and wouldn't match "Reformed". A missing or blank field gives an empty
    // list.
    const QString own = meta.tradition.value_or(QString()).trimmed();
    return own.isEmpty() ? QStringList() : QStringList{own};
}

std::optional<QString> ConfessionTraditions::primaryFor(const ConfessionMeta &meta)
{
    const QStringList labels = forMeta(meta);
    // first() needs a non-empty list, so a document without labels must leave here.
    if (labels.isEmpty())
        return std::nullopt;
    return labels.first();
}

bool ConfessionTraditions::matches(const ConfessionMeta &meta, const QString &label)
{
    return forMeta(meta).contains(label);
}

bool ConfessionTraditions::share(const ConfessionMeta &a, const ConfessionMeta &b)
{
    const QStringList other = forMeta(b);
    const QStringList mine = forMeta(a);
    // One common label is enough: the Westminster and Belgic confessions meet in "Reformed". Two
    // documents without labels share nothing.
    return std::any_of(mine.cbegin(), mine.cend(), [&](const QString &label) { return other.contains(label); });
}

QString ConfessionTraditions::labelFor(const ConfessionMeta &meta) { return forMeta(meta).join(QLatin1Char(' ')); }

QStringList ConfessionTraditions::distinct(const QList<ConfessionMeta> &metas)
{
    // The set drops repeats but has no dependable order, hence the sort below.
    QSet<QString> seen;
    for (const ConfessionMeta &meta : metas)
        for (const QString &label : forMeta(meta))
            seen.insert(label);
    QStringList out(seen.cbegin(), seen.cend());
    // QString's operator< compares UTF-16 code units: character-code order.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace lectorio
