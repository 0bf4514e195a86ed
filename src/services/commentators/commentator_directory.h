#pragma once

// The built-in roster of the authors whose commentaries the program hosts,
// read once per run from "assets/insights/commentators.json": who an author
// id is, when they wrote and how many entries they left on each book.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class QObject;

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

struct Commentator final {
    QString id;
    QString name;
    // A tradition label shown unchanged, possibly empty.
    QString category;
    // 1 is the first century AD; 0 is undated.
    int century = 0;
    std::optional<QString> portrait;
    // Book id -> entry count, in the asset's order.
    QList<QPair<QString, int>> books;
    int entries = 0;

    // "4th century"; empty when undated.
    [[nodiscard]] QString centuryLabel() const;
    // "4th c."; empty when undated.
    [[nodiscard]] QString centuryShort() const;
    [[nodiscard]] int bookCount() const { return int(books.size()); }
    [[nodiscard]] bool covers(const QString &bookId) const;
    // A late chain compilation quoting the earlier Fathers.
    [[nodiscard]] bool isCompilation() const;

    friend bool operator==(const Commentator &, const Commentator &) = default;
};

// "1st", "2nd", "11th", "23rd".
[[nodiscard]] QString centuryOrdinal(int n);

class CommentatorDirectory final {
public:
    CommentatorDirectory() = default;
    explicit CommentatorDirectory(QList<Commentator> commentators);

    [[nodiscard]] std::optional<Commentator> operator[](const QString &id) const;
    // The commentator's name, else the id read out: "some-author-id" -> "Some Author Id".
    [[nodiscard]] QString nameOf(const QString &id) const;
    // In the asset's order.
    [[nodiscard]] const QList<Commentator> &all() const { return _commentators; }
    [[nodiscard]] bool isEmpty() const { return _commentators.isEmpty(); }

    // The directory of this run: every call shares one read; a failed read
    // gives the empty directory and is forgotten, so the next call reads again.
    static QCoro::Task<CommentatorDirectory> load();
    // For a screen that links to commentators through `CommentatorLookup`:
    // while the lookup is still empty, loads the directory and then runs
    // `rebuild` (when `context` is still there and the lookup then knows
    // commentators), so a screen opened before anything else loaded it links too.
    static void whenLoaded(QObject *context, std::function<void()> rebuild);
    // Tolerant per record; a root or "authors" that is no object gives no
    // commentators. Throws on text that is no JSON.
    [[nodiscard]] static QList<Commentator> parse(const QByteArray &json);
    static void resetLoadForTesting();

    friend bool operator==(const CommentatorDirectory &, const CommentatorDirectory &) = default;

private:
    QList<Commentator> _commentators;
};

} // namespace lectorio
