#pragma once

#include <QString>

#include <optional>

namespace lectorio {

// The USFM code ("GEN") by which the online Scripture service names a book;
// the id is lower-cased first. None for an id outside the 66 books.
[[nodiscard]] std::optional<QString> usfmCodeForBookId(const QString &bookId);

} // namespace lectorio
