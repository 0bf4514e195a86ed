#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace lectorio {

enum class HymnKind { hymn, psalm, canticle, doxology };

// "psalm", "canticle" and "doxology" name their kinds; any other text is a hymn.
[[nodiscard]] HymnKind hymnKindNamed(std::string_view name);

// One hymn text.
struct Hymn {
    QString id;
    QString title;
    std::optional<QString> firstLine;
    std::optional<QString> author;
    std::optional<int> yearWritten;
    std::optional<QString> meter;
    HymnKind kind = HymnKind::hymn;
    std::optional<int> psalmNumber;
    std::optional<QString> lyrics;
    int version = 1;

    friend bool operator==(const Hymn &, const Hymn &) = default;
};

} // namespace lectorio
