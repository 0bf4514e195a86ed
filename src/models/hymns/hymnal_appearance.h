#pragma once

#include <QString>

#include <optional>

namespace lectorio {

// One hymn's place in one hymnal, with the hymnal's recordings of it.
struct HymnalAppearance {
    QString hymnalShortCode;
    QString hymnId;
    std::optional<QString> tuneShortCode;
    std::optional<QString> hymnNumber;
    std::optional<QString> audioUrl;
    std::optional<QString> audioUrlPiano;
    std::optional<QString> audioUrlOrgan;

    friend bool operator==(const HymnalAppearance &, const HymnalAppearance &) = default;
};

} // namespace lectorio
