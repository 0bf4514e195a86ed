#pragma once

#include <filesystem>

namespace sword {
class SWMgr;
}

namespace lectorio::bible_import {

// Writes <out>/lexicons/greek-backup.json and hebrew-backup.json from the
// modules StrongsGreek and StrongsHebrew; throws when one is missing or an
// entry cannot be read.
void importStrongsDictionaries(sword::SWMgr &manager, const std::filesystem::path &out);

} // namespace lectorio::bible_import
