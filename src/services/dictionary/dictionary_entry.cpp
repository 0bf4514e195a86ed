/*
 * Reads a dictionary row into an entry and tells whether a result was reached through another form
 * of the word.
 */
#include "services/dictionary/dictionary_entry.h"

#include "services/dictionary/dictionary_keys.h"

namespace lectorio {

DictionaryEntry DictionaryEntry::fromRow(const Json &row)
{
    json::requireObject(row, "dictionary entry");
    DictionaryEntry entry;
    entry.id = json::stringOr(row, "id");
    entry.headword = json::stringOr(row, "headword");
    entry.partOfSpeech = json::optionalString(row, "pos");
    entry.syllables = json::optionalString(row, "syllables");
    entry.pronunciation = json::optionalString(row, "pronunciation");
    entry.body = json::stringOr(row, "body");
    entry.source = json::stringOr(row, "source");
    return entry;
}

// Only the first entry is compared, so the list must not be empty. Case and outer punctuation do
// not count as a difference.
bool DictionaryResult::viaForm() const
{
    return DictionaryKeys::normalize(entries.front().headword) != DictionaryKeys::normalize(word);
}

} // namespace lectorio
