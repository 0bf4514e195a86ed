#pragma once

// What every dashboard card works on: a book, and a chapter of it or the
// whole book.

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace lectorio {

class InsightsScope final {
public:
    InsightsScope(QString bookId, std::optional<int> chapter = std::nullopt)
        : _bookId(std::move(bookId)), _chapter(chapter)
    {
    }

    [[nodiscard]] const QString &bookId() const { return _bookId; }
    [[nodiscard]] const std::optional<int> &chapter() const { return _chapter; }
    [[nodiscard]] bool isWholeBook() const { return !_chapter; }
    // The whole-book scope of the same book.
    [[nodiscard]] InsightsScope book() const { return InsightsScope(_bookId); }
    [[nodiscard]] InsightsScope withChapter(int chapter) const { return InsightsScope(_bookId, chapter); }
    // "john" or "john 3".
    [[nodiscard]] QString toString() const;

    friend bool operator==(const InsightsScope &, const InsightsScope &) = default;

private:
    QString _bookId;
    std::optional<int> _chapter;
};

[[nodiscard]] size_t qHash(const InsightsScope &scope, size_t seed = 0);

// How the top-terms card ranks: "Most distinctive" or "Most frequent".
enum class InsightsRank { distinctive, frequent };

} // namespace lectorio
