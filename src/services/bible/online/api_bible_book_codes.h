#pragma once

#include <QString>

#include <optional>

namespace lectorio {

// The USFM code ("GEN") by which the online Scripture service names a book;
// the id is lower-cased first. None for an id outside the 66 books.
[[nodiscard]] std::optional<QString> usfmCodeForBookId(const QString &bookId);
// The book id of a USFM code as the service writes it ("JHN"); none for a
// code outside the 66 books.
[[nodiscard]] std::optional<QString> bookIdForUsfmCode(const QString &code);

} // namespace lectorio
