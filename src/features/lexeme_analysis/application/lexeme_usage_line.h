#pragma once

#include "services/lexicon/index/lexeme_index.h"

#include <QString>

#include <optional>

namespace lectorio {

// A one-line note on where in the canon a lexeme is used.
struct LexemeUsageLine final {
    [[nodiscard]] static std::optional<QString> forStrong(const QString &strong, const LexemeIndex &index);
};

} // namespace lectorio
