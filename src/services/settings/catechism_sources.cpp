/*
 * Builds the list of documents offered as catechism sources: the built-in confessions, filtered
 * and sorted, followed by the entries of the stored manifest. The overload without an argument
 * reads and parses the manifest on each call and passes the result to the other one, which itself
 * touches no storage. An installed entry whose id is already listed is dropped, so a built-in
 * document beats an installed one and the earlier of two manifest entries beats the later.
 */
#include "services/settings/catechism_sources.h"

#include "constants/built_in_confessions.h"
#include "platform/preference_store.h"
#include "utils/json.h"

#include <QSet>

#include <algorithm>

namespace lectorio {

namespace {

// Lower ranks sort first; an unknown or empty kind gets 2.
int kindRank(const QString &kind)
{
    if (kind == QLatin1String("catechism")) return 0;
    if (kind == QLatin1String("creed")) return 1;
    return 2;
}

// The id, title and kind of each stored manifest entry; entries that cannot
// be read are left out rather than hiding the built-in options.
QList<CatechismSourceOption> storedInstalledConfessions()
{
    QList<CatechismSourceOption> out;
    if (!PreferenceStore::hasInstance())
        return out;
    try {
        const auto text = PreferenceStore::instance().getString(QStringLiteral("confession_manifest"));
        if (!text || text->isEmpty())
            return out;
        const Json manifest = json::parse(*text);
        if (!manifest.is_array())
            return out;
        for (const Json &entry : manifest) {
            // Each entry has its own try: with the outer one alone, a single bad entry would end
            // the loop and lose those after it.
            try {
                out.push_back({json::requireString(entry, "id"), json::stringOr(entry, "kind"),
                               json::stringOr(entry, "title")});
            } catch (const JsonError &) {
            }
        }
    } catch (const JsonError &error) {
        qWarning("catechism sources: unreadable confession manifest (%s)", error.what());
    } catch (const PreferenceError &error) {
        qWarning("catechism sources: confession manifest unavailable (%s)", error.what());
    }
    return out;
}

} // namespace

QList<CatechismSourceOption> catechismSourceOptions(const QList<CatechismSourceOption> &installed)
{
    QList<CatechismSourceOption> options;
    for (const auto &doc : builtInConfessions()) {
        if (!hiddenConfessionIds().contains(doc.id))
            options.push_back({doc.id, doc.kind, doc.title});
    }
    // Titles compare by code unit, so "Z" sorts before "a"; equal kind and title keep the built-in
    // order.
    std::stable_sort(options.begin(), options.end(), [](const auto &a, const auto &b) {
        const int ra = kindRank(a.kind), rb = kindRank(b.kind);
        if (ra != rb)
            return ra < rb;
        return QString::compare(a.title, b.title) < 0;
    });
    // Hidden built-ins are absent from this set, so the loop below has to test the hidden ids
    // again.
    QSet<QString> seen;
    for (const auto &option : std::as_const(options))
        seen.insert(option.id);
    for (const auto &entry : installed) {
        if (hiddenConfessionIds().contains(entry.id) || seen.contains(entry.id))
            continue;
        seen.insert(entry.id);
        options.push_back(entry);
    }
    return options;
}

QList<CatechismSourceOption> catechismSourceOptions()
{
    return catechismSourceOptions(storedInstalledConfessions());
}

// Rebuilds the whole list per call, manifest parsing included.
QString catechismSourceLabel(const QString &id)
{
    for (const auto &option : catechismSourceOptions()) {
        if (option.id == id)
            return option.title;
    }
    return QStringLiteral("Westminster Shorter Catechism");
}

} // namespace lectorio
