#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>

namespace sword {
class SWMgr;
}

namespace lectorio::bible_import {

struct StrongsDictionaries {
    nlohmann::ordered_json greek;
    nlohmann::ordered_json hebrew;
};

// Writes <out>/lexicons/greek-backup.json and hebrew-backup.json from the
// modules StrongsGreek and StrongsHebrew and returns them; throws when one is
// missing or an entry cannot be read.
StrongsDictionaries importStrongsDictionaries(sword::SWMgr &manager, const std::filesystem::path &out);

} // namespace lectorio::bible_import
