#pragma once

// What the connections and root-family views reach: the lexicon's data, the
// router their rows and cards open pages with, and the reader's font choice.

namespace lectorio {

class LexiconProviders;
class ReadingPreferencesStore;
class Router;

struct LexemeMapServices {
    LexiconProviders *providers = nullptr;
    Router *router = nullptr;
    ReadingPreferencesStore *readingPreferences = nullptr; // none: the default original-language font
};

} // namespace lectorio
