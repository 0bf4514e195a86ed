#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace lectorio {

class WordStudyService final {
public:
    // (text after the "]", left-trimmed; the bracketed superscription,
    // trimmed) when the text starts with "[" and both parts are non-empty;
    // otherwise (the text unchanged, none).
    [[nodiscard]] static std::pair<QString, std::optional<QString>> splitSuperscription(const QString &text);
};

} // namespace lectorio
