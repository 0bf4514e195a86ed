#pragma once

// Where a letter author's portrait may be read from. Portrait values come
// from the backend's catalogue: only "http://" and "https://" addresses are
// fetched, and a device file is read only inside the documents folder
// (installed collections' portraits); anything else shows the letter mark.

#include <QString>

#include <optional>

namespace lectorio {

struct LetterPortraitSource final {
    enum class Kind { letterMark, network, file };
    Kind kind = Kind::letterMark;
    QString location; // the address or the resolved file path

    friend bool operator==(const LetterPortraitSource &, const LetterPortraitSource &) = default;
};

[[nodiscard]] LetterPortraitSource letterPortraitSource(const std::optional<QString> &portrait);

} // namespace lectorio
