/*
 * Turns the journal's stored text into entries and back without dropping what it can't read. Text
 * that is no JSON array is handed back whole in unreadableText, while a damaged element ends the
 * reading and moves itself and the rest into keptElements. Writing encodes the entries and splices
 * those kept texts in behind them.
 */
#include "features/journal/application/journal_stored_list.h"

#include "utils/json_array_split.h"

namespace lectorio {
namespace {

// The text of each element from `from` on, as stored where the array splits
// cleanly, else as re-encoded.
QStringList journalElementsFrom(const QString &text, const Json &array, std::size_t from)
{
    QStringList kept;
    const auto runs = splitJsonArray(text, 1);
    // The split is used only when it finds as many elements as the parser did; otherwise index
    // `from` could point at a different element.
    if (runs && std::size_t(runs->size()) == array.size()) {
        for (qsizetype i = qsizetype(from); i < runs->size(); ++i)
            kept.append(runs->at(i).trimmed().toString());
        return kept;
    }
    for (std::size_t i = from; i < array.size(); ++i)
        kept.append(json::dump(array[i]));
    return kept;
}

} // namespace

JournalStoredList readJournalStoredList(const QString &text)
{
    JournalStoredList stored;
    if (text.isEmpty())
        return stored;
    Json array;
    try {
        array = json::parse(text);
    } catch (const std::exception &) {
        stored.unreadableText = text;
        return stored;
    }
    if (!array.is_array()) {
        stored.unreadableText = text;
        return stored;
    }
    stored.entries.reserve(qsizetype(array.size()));
    for (std::size_t i = 0; i < array.size(); ++i) {
        try {
            stored.entries.append(JournalEntry::fromJson(array[i]));
        } catch (const std::exception &) {
            // With five elements and the third damaged, entries holds two and keptElements three.
            stored.keptElements = journalElementsFrom(text, array, i);
            break;
        }
    }
    return stored;
}

QString writeJournalStoredList(const QList<JournalEntry> &entries, const QStringList &keptElements)
{
    Json array = Json::array();
    for (const JournalEntry &entry : entries)
        array.push_back(entry.toJson());
    QString text = json::dump(array);
    if (keptElements.isEmpty())
        return text;
    // Takes off the closing bracket so that elements can be appended as text. With no entries only
    // "[" is left, and the size test below then omits the comma: kept A and B give [A,B].
    text.chop(1);
    for (const QString &element : keptElements) {
        if (text.size() > 1)
            text += QLatin1Char(',');
        text += element;
    }
    text += QLatin1Char(']');
    return text;
}

} // namespace lectorio
