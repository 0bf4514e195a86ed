/*
 * Reads the patriarchs and a table of named years from one asset, and answers the latest year of
 * death and the year of a mark. Years here count upwards, so the latest is the largest. Only the
 * patriarchs decide whether the index has data; marks alone do not.
 */
#include "features/chronology/application/patriarch_index.h"

#include "utils/json.h"
#include "utils/json_numbers.h"

#include <algorithm>
#include <limits>

namespace lectorio {

PatriarchIndex::PatriarchIndex(ChronologyAssetReader reader) : ChronologyAssetIndex(std::move(reader)) {}

void PatriarchIndex::_clear()
{
    _source.clear();
    _patriarchs.clear();
    _marks.clear();
}

void PatriarchIndex::_read(const QString &text)
{
    const Json root = json::parseObject(text);
    _source = json::stringOr(root, "source");
    if (const Json *figures = json::optionalArray(root, "figures")) {
        for (const Json &item : *figures) {
            if (item.is_object())
                _patriarchs.push_back(Patriarch::fromJson(item));
        }
    }
    const auto marks = root.find("marks");
    if (marks == root.end() || !marks->is_object())
        return;
    for (auto it = marks->begin(); it != marks->end(); ++it) {
        const auto year = it.value().is_number() ? json::truncatedValue(it.value()) : std::nullopt;
        // A mark that is not a number, or does not fit an int, is left out while the others are
        // kept, so mark() gives no value for it.
        if (year && *year >= std::numeric_limits<int>::min() && *year <= std::numeric_limits<int>::max())
            _marks.insert(QString::fromStdString(it.key()), int(*year));
    }
}

int PatriarchIndex::last() const
{
    int latest = 1;
    // With died 900 and diedTo 950 the life counts to 950; without diedTo it counts to 900.
    for (const Patriarch &patriarch : _patriarchs)
        latest = std::max(latest, patriarch.diedTo.value_or(patriarch.died));
    return latest;
}

std::optional<int> PatriarchIndex::mark(const QString &name) const
{
    const auto found = _marks.constFind(name);
    return found == _marks.constEnd() ? std::nullopt : std::optional<int>(*found);
}

} // namespace lectorio
