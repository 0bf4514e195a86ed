#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

struct CanonBook {
    QString id;
    QString name;
    int chapterCount = 0;
    friend bool operator==(const CanonBook &, const CanonBook &) = default;
};

// The 66 books with their names and chapter counts, read once from
// "bible/bible-index.json". Only books() loads; the rest answer from what is
// loaded.
class BibleCanon final {
public:
    static BibleCanon &instance();

    QCoro::Task<QList<CanonBook>> books();
    // The books as loaded so far: empty until books() has loaded them.
    [[nodiscard]] QList<CanonBook> loadedBooks() const { return _books.value_or(QList<CanonBook>()); }
    [[nodiscard]] std::optional<CanonBook> byId(const QString &bookId) const;
    [[nodiscard]] QString nameOf(const QString &bookId) const;
    [[nodiscard]] int chapterCount(const QString &bookId) const;
    [[nodiscard]] std::optional<CanonBook> nextAfter(const QString &bookId) const;
    // The first book in canon order, once loaded.
    [[nodiscard]] std::optional<CanonBook> first() const;

private:
    std::optional<QList<CanonBook>> _books;
    QHash<QString, qsizetype> _positions;
};

} // namespace lectorio
