#pragma once

#include "models/lexicon/lexicon_entry_record.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// Finds the lexicon entry of a Strong's number ("G0026", "H0430"), for
// readers that need only that (note embeds); the lexicon service answers it.
class LexiconStrongLookup {
public:
    virtual ~LexiconStrongLookup() = default;
    // None when no installed lexicon has the number.
    virtual QCoro::Task<std::optional<LexiconEntryRecord>> lookupByStrong(QString strong) = 0;
};

} // namespace lectorio
