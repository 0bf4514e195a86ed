#pragma once

#include "features/lexicon/application/lexeme_chip.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The originals English flattens into the same word as a lexeme: a curated
// set holding it, else the originals behind its top rendering.
struct LexemePeerGroup final {
    static constexpr int kMaxPerLanguage = 6;

    static QCoro::Task<std::optional<ResolvedThemeSet>> resolve(QString strong, QString translationId);
};

} // namespace lectorio
