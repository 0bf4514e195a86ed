/*
 * Narrows a chapter's verses to a numbered range and reads such a range from route text.
 */
#include "services/devotional/progress/devotional_passage_focus.h"

namespace lectorio {

QList<BibleVerseData> focusVerses(const QList<BibleVerseData> &verses, std::optional<int> first,
                                  std::optional<int> last)
{
    if (!first)
        return verses;
    const int end = last.value_or(*first);
    QList<BibleVerseData> selected;
    for (const BibleVerseData &verse : verses)
        if (verse.number >= *first && verse.number <= end)
            selected.push_back(verse);
    // A reversed range such as 20-16 matches nothing, so it too shows the whole chapter.
    return selected.isEmpty() ? verses : selected;
}

DevotionalFocusRange focusRangeFromRoute(const QString &verseValue)
{
    const QStringList parts = verseValue.trimmed().split(u'-');
    bool ok = false;
    // "-5" splits into an empty part and "5"; the empty start is no number, so there is no range.
    const int start = parts.value(0).trimmed().toInt(&ok);
    if (!ok)
        return {};
    if (parts.size() < 2)
        return {start, start};
    bool endOk = false;
    const int end = parts.value(1).trimmed().toInt(&endOk);
    return {start, endOk ? end : start};
}

} // namespace lectorio
