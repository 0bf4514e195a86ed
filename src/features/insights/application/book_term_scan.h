#pragma once

#include <QString>

namespace lectorio {

// The term scans of a book's dashboard.
class BookTermScan final {
public:
    // The book has a corpus to scan: it belongs to the Old or the New Testament.
    [[nodiscard]] static bool hasCorpus(const QString &bookId);
};

} // namespace lectorio
