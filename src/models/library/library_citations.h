#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

inline constexpr auto kLibraryCitationPendingText =
    "Citation pending — the edition this text was taken from has not been recorded yet.";

// The printed edition or dataset one Library text was taken from.
struct LibraryCitation {
    QString id;
    QString title;
    std::optional<QString> period;
    QString source;
    std::optional<QString> sourceUrl;

    [[nodiscard]] bool isPending() const { return source == QString::fromUtf8(kLibraryCitationPendingText); }
    friend bool operator==(const LibraryCitation &, const LibraryCitation &) = default;
};

struct LibraryShelf {
    QString title;
    std::optional<QString> note;
    QList<LibraryCitation> citations;
    friend bool operator==(const LibraryShelf &, const LibraryShelf &) = default;
};

// Every shelf's citations; complete only when each catalogue was fetched.
struct LibraryCitations {
    QList<LibraryShelf> shelves;
    bool complete = false;
    friend bool operator==(const LibraryCitations &, const LibraryCitations &) = default;
};

} // namespace lectorio
