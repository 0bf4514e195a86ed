/*
 * Reads the two Strong's dictionaries out of their SWORD modules, turns each raw entry into JSON
 * and writes one file per language. A single template walks either module, and the entry function
 * passed to it decides what an entry becomes or that it is left out. Failures surface as
 * exceptions, so a caller gets both dictionaries or none.
 */
#include "strongs_dictionaries.h"

#include "import_files.h"
#include "strongs_dictionary_entries.h"

#include <swmgr.h>
#include <swmodule.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace lectorio::bible_import {
namespace {

using Json = nlohmann::ordered_json;

void writeJsonFile(const std::filesystem::path &path, const Json &value)
{
    writeImportFile(path, value.dump());
}

template <typename EntryOf>
Json dictionaryOf(sword::SWMgr &manager, const char *moduleName, char prefix, EntryOf entryOf)
{
    sword::SWModule *module = manager.getModule(moduleName);
    if (!module)
        throw std::runtime_error(std::string("SWORD module ") + moduleName + " is not installed");
    Json dictionary = Json::object();
    // The usual SWORD loop: assigning TOP moves to the first entry, and stepping past the last one
    // sets the error that `popError` reports and clears.
    for ((*module) = sword::TOP; !module->popError(); (*module)++) {
        const std::string key = strongsIndexKey(prefix, module->getKeyText());
        // An entry marked "Not Used" yields nothing and leaves no key behind.
        if (std::optional<Json> entry = entryOf(std::string_view(module->getRawEntry()), key))
            dictionary[key] = std::move(*entry);
    }
    if (dictionary.empty())
        throw std::runtime_error(std::string("module ") + moduleName + " holds no entry");
    return dictionary;
}

} // namespace

StrongsDictionaries importStrongsDictionaries(sword::SWMgr &manager, const std::filesystem::path &out)
{
    // Both modules are read before either file is written, so an unreadable entry in the second
    // leaves the files of an earlier run as they were.
    Json greek = dictionaryOf(manager, "StrongsGreek", 'G', greekDictionaryEntry);
    Json hebrew = dictionaryOf(manager, "StrongsHebrew", 'H', hebrewDictionaryEntry);
    writeJsonFile(out / "lexicons" / "greek-backup.json", greek);
    writeJsonFile(out / "lexicons" / "hebrew-backup.json", hebrew);
    std::printf("[bible_import] lexicons: %zu Greek and %zu Hebrew entries\n", greek.size(), hebrew.size());
    return {std::move(greek), std::move(hebrew)};
}

} // namespace lectorio::bible_import
