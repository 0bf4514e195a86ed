#pragma once

namespace lectorio::local {

class LocalBackend;

// dictionary_entries (entries by language and lookup key, an entry standing
// for another through alias_of) and isbe_entries (encyclopedia articles, an
// entry standing for another through redirect_to); read-only for every
// caller.
void registerDictionarySchema(LocalBackend &backend);

} // namespace lectorio::local
