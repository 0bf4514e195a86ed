#pragma once

#include <QString>

#include <optional>

namespace lectorio {

// The book id of an upper-case USFM book code among the 80 codes a study
// source may use (the 66 books and the deuterocanon); none for others.
[[nodiscard]] std::optional<QString> bookIdForUsfmCode(QStringView code);

// Whether a book id names a book of that table, and so may build an asset path.
[[nodiscard]] bool isStudyBookId(const QString &bookId);

} // namespace lectorio
