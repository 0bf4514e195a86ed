/*
 * Supplies the catalog of theme sets by putting the built-in sets ahead of those read from a JSON
 * asset. The parser checks each entry by itself, so a malformed one is dropped without losing its
 * neighbours. One process-wide loader is shared by load and resetForTesting, while the built-in
 * list is a constant that needs no loading. Sets refer to words by Strong's number as text, and
 * the counts and searches work directly on that text.
 */
#include "features/lexicon/application/lexicon_theme_set.h"

#include "services/lexicon/index/lexicon_file_load.h"
#include "utils/json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace lectorio {
namespace {

using ThemeJson = nlohmann::json;

// Applies to sets from the file, and is checked after unusable numbers have been left out.
constexpr qsizetype kMinimumSetNumbers = 3;

int countWithPrefix(const QStringList &strongs, QChar prefix)
{
    return int(std::count_if(strongs.cbegin(), strongs.cend(), [prefix](const QString &s) { return s.startsWith(prefix); }));
}

std::optional<LexiconThemeSet> themeSetOf(const ThemeJson &object)
{
    if (!object.is_object())
        return std::nullopt;
    const auto id = object.find("id");
    const auto title = object.find("title");
    const auto sub = object.find("sub");
    const auto strongs = object.find("strongs");
    // All four fields must be present with the right type; a set without a subtitle is rejected,
    // though an empty one passes.
    if (id == object.end() || !id->is_string() || title == object.end() || !title->is_string() || sub == object.end() ||
        !sub->is_string() || strongs == object.end() || !strongs->is_array())
        return std::nullopt;
    LexiconThemeSet set{.id = QString::fromStdString(id->get<std::string>()),
                        .title = QString::fromStdString(title->get<std::string>()),
                        .subtitle = QString::fromStdString(sub->get<std::string>())};
    // Non-text and empty entries are skipped before the size check: "G3056", "", 7, "G4487" leaves
    // two numbers, so that set is dropped. Repeated numbers are kept and count.
    for (const ThemeJson &strong : *strongs)
        if (strong.is_string() && !strong.get_ref<const std::string &>().empty())
            set.strongs.push_back(QString::fromStdString(strong.get<std::string>()));
    if (set.strongs.size() < kMinimumSetNumbers)
        return std::nullopt;
    return set;
}

LexiconFileLoad<QList<LexiconThemeSet>> &themeSetLoad()
{
    // Built on the first call and kept for the process, so every caller reaches the same load.
    static LexiconFileLoad<QList<LexiconThemeSet>> load(LexiconThemeCatalog::kAssetPath, parseLexiconThemeSets);
    return load;
}

} // namespace

// Goes by the capital first letter alone: the "love" set below has three H numbers and three G
// numbers.
int LexiconThemeSet::hebrewCount() const { return countWithPrefix(strongs, QLatin1Char('H')); }

int LexiconThemeSet::greekCount() const { return countWithPrefix(strongs, QLatin1Char('G')); }

// The returned reference stays valid for the life of the program, as the list is a local static.
const QList<LexiconThemeSet> &builtInLexiconThemeSets()
{
    static const QList<LexiconThemeSet> sets{
        {QStringLiteral("bespoke:love"), QStringLiteral("The words behind \"love\""),
         QStringLiteral("One English word standing in for several originals"),
         QStringLiteral("English uses one word. The New Testament uses several, and they do not overlap the way the "
                        "popular sermon says they do."),
         {QStringLiteral("G0026"), QStringLiteral("G0025"), QStringLiteral("G5368"), QStringLiteral("H0157"),
          QStringLiteral("H0160"), QStringLiteral("H2617")}},
        {QStringLiteral("bespoke:hell"), QStringLiteral("What \"hell\" is translating"),
         QStringLiteral("Different originals, flattened into one English word"),
         QStringLiteral("Four different originals arrive in English as one word — one of them only once in the whole "
                        "New Testament."),
         {QStringLiteral("H7585"), QStringLiteral("G1067"), QStringLiteral("G0086"), QStringLiteral("G5020")}},
        {QStringLiteral("bespoke:time"), QStringLiteral("Two kinds of time"),
         QStringLiteral("Clock time and right-moment time are separate words"),
         QStringLiteral("Duration and opportunity are different words, and the difference carries weight in the letters."),
         {QStringLiteral("G5550"), QStringLiteral("G2540"), QStringLiteral("H6256"), QStringLiteral("H3117")}},
        {QStringLiteral("bespoke:spirit"), QStringLiteral("Spirit, breath, or wind?"),
         QStringLiteral("One word does all three jobs — in both languages"),
         QStringLiteral("One Hebrew word and one Greek word each cover all three, which is why translators disagree in "
                        "exactly the same places."),
         {QStringLiteral("H7307"), QStringLiteral("G4151"), QStringLiteral("H5397")}},
        {QStringLiteral("bespoke:word"), QStringLiteral("Word — logos and rhēma"),
         QStringLiteral("A popular distinction the text does not always keep"),
         QStringLiteral("Two Greek words, one English word, and a long history of sermons built on the distinction "
                        "between them."),
         {QStringLiteral("G3056"), QStringLiteral("G4487"), QStringLiteral("H1697")}},
    };
    return sets;
}

std::optional<QList<LexiconThemeSet>> parseLexiconThemeSets(const QString &text)
{
    // Unreadable JSON gives nullopt, while readable JSON without a "sets" array gives an empty
    // list, so the two cases can be told apart.
    const std::optional<ThemeJson> read = json::parseUnorderedOrNone(text.toUtf8());
    if (!read)
        return std::nullopt;
    const ThemeJson &root = *read;
    QList<LexiconThemeSet> sets;
    if (!root.is_object())
        return sets;
    const auto array = root.find("sets");
    if (array == root.end() || !array->is_array())
        return sets;
    for (const ThemeJson &object : *array)
        if (std::optional<LexiconThemeSet> set = themeSetOf(object))
            sets.push_back(std::move(*set));
    return sets;
}

QCoro::Task<LexiconThemeCatalog> LexiconThemeCatalog::load()
{
    QCoro::Task<std::shared_ptr<const QList<LexiconThemeSet>>> loading = themeSetLoad().get();
    const std::shared_ptr<const QList<LexiconThemeSet>> fileSets = co_await std::move(loading);
    // This is a copy, so appending the file's sets leaves the shared built-in list unchanged. Sets
    // with the same id are not merged; the built-in one simply comes first.
    LexiconThemeCatalog catalog{.sets = builtInLexiconThemeSets()};
    catalog.sets += *fileSets;
    co_return catalog;
}

void LexiconThemeCatalog::resetForTesting() { themeSetLoad().forget(); }

// Compares the text exactly, so "G26" does not find a set that holds "G0026". The matches are
// copies in catalog order, and the list is empty when no set has the number.
QList<LexiconThemeSet> LexiconThemeCatalog::containing(const QString &strong) const
{
    QList<LexiconThemeSet> found;
    for (const LexiconThemeSet &set : sets)
        if (set.strongs.contains(strong))
            found.push_back(set);
    return found;
}

} // namespace lectorio
