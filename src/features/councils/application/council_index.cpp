/*
 * Turns the councils' JSON index into a sorted list with its titles and answers questions about
 * it. load() reads the bundled file once and read() swaps any failure for an empty fallback index,
 * so callers get a usable object either way. Hidden councils stay in allCouncils, but the lookups,
 * the stances and the year range leave them out.
 */
#include "features/councils/application/council_index.h"

#include "config/app_paths.h"

#include <QFile>

#include <algorithm>

namespace lectorio {
namespace {

// Gives the fallback for a missing or non-object meta, an absent key, a value that isn't a string
// and an empty string, so a wrong type here never throws.
QString councilMetaText(const Json &meta, const char *key, const QString &fallback)
{
    if (!meta.is_object())
        return fallback;
    const auto found = meta.find(key);
    if (found == meta.end() || !found->is_string())
        return fallback;
    const QString text = QString::fromStdString(found->get<std::string>());
    return text.isEmpty() ? fallback : text;
}

} // namespace

QString councilCountWord(int count)
{
    static const QStringList words{QStringLiteral("one"),  QStringLiteral("two"),  QStringLiteral("three"),
                                   QStringLiteral("four"), QStringLiteral("five"), QStringLiteral("six"),
                                   QStringLiteral("seven")};
    // Outside 1 to 7 the result is an empty string, which callers must expect before indexing into
    // it.
    return count >= 1 && count <= 7 ? words[count - 1] : QString();
}

CouncilIndex CouncilIndex::fallback() { return CouncilIndex{QStringLiteral("The Councils"), {}, {}, {}}; }

const CouncilIndex &CouncilIndex::load()
{
    // A function-local static is initialised once, even with several threads calling; later
    // changes to the file go unnoticed until the program restarts.
    static const CouncilIndex cached = read(assetPath(QStringLiteral("councils/index.json")));
    return cached;
}

CouncilIndex CouncilIndex::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fallback();
    // Nothing is kept from a parse that throws, so one council that fails to convert costs the
    // whole list.
    try {
        const Json decoded = json::parse(file.readAll());
        if (decoded.is_object())
            return fromJson(decoded);
    } catch (const std::exception &) {
        // Malformed text or a council of the wrong shape: the fallback below.
    }
    return fallback();
}

CouncilIndex CouncilIndex::fromJson(const Json &object)
{
    CouncilIndex index;
    const Json meta = object.contains("meta") ? object.at("meta") : Json();
    // An absent or null list is accepted as empty, while any other non-array throws. Entries that
    // aren't objects are skipped.
    if (const auto list = object.find("councils"); list != object.end() && !list->is_null()) {
        if (!list->is_array())
            throw JsonError(QStringLiteral("councils is not a list"));
        for (const Json &entry : *list)
            if (entry.is_object())
                index.allCouncils.append(Council::fromJson(entry));
    }
    // Stable, so councils with equal ordinals keep their order from the file.
    std::stable_sort(index.allCouncils.begin(), index.allCouncils.end(),
                     [](const Council &a, const Council &b) { return a.ordinal < b.ordinal; });
    index.title = councilMetaText(meta, "title", QStringLiteral("The Seven Councils"));
    index.subtitle = councilMetaText(meta, "subtitle", {});
    index.source = councilMetaText(meta, "source", {});
    return index;
}

QList<Council> CouncilIndex::councils() const
{
    QList<Council> shown;
    for (const Council &council : allCouncils)
        if (!council.hidden)
            shown.append(council);
    return shown;
}

std::optional<Council> CouncilIndex::byId(const QString &id) const
{
    // A hidden council's id gives nullopt, just like an unknown one.
    for (const Council &council : allCouncils)
        if (!council.hidden && council.id == id)
            return council;
    return std::nullopt;
}

std::set<CouncilReceptionStance> CouncilIndex::stancesPresent() const
{
    std::set<CouncilReceptionStance> stances;
    for (const Council &council : councils())
        stances.insert(council.receptionStance);
    return stances;
}

QString CouncilIndex::yearRangeLabel() const
{
    const QList<Council> shown = councils();
    if (shown.isEmpty())
        return {};
    // Compares years because the list is ordered by ordinal. The iterators point into the local
    // copy, which must outlive them.
    const auto [low, high] = std::minmax_element(shown.cbegin(), shown.cend(),
                                                 [](const Council &a, const Council &b) { return a.year < b.year; });
    return QString::number(low->year) + QStringLiteral(" \u2013 ") + QString::number(high->year);
}

QString CouncilIndex::displayTitle() const
{
    const int shown = int(councils().size());
    // The stored title stands when nothing is hidden or everything is. The limit of 8 also
    // guarantees a non-empty word for word[0] below; four shown out of seven give "The First Four
    // Councils".
    if (shown == allCouncils.size() || shown == 0 || shown >= 8)
        return title;
    QString word = councilCountWord(shown);
    word[0] = word[0].toUpper();
    return QStringLiteral("The First ") + word + QStringLiteral(" Councils");
}

} // namespace lectorio
