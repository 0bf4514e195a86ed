#pragma once

// The verse, or short verse range, behind a quiz answer.

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct QuizVerseRef {
    static constexpr int kMaxNumbers = 5;

    QString book; // book id ("genesis", "1-samuel")
    int chapter = 0;
    int verse = 0;
    int endVerse = 0; // equal to verse for a single verse

    // The verse numbers from verse to endVerse, at most five.
    [[nodiscard]] QList<int> numbers() const;
    // "John 3:16", or "John 3:16–18" for a range.
    [[nodiscard]] QString reference(const QString &bookLabel) const;
    // "QuizVerseRef(john 3:16)", for logs.
    [[nodiscard]] QString toString() const;

    // One verse of an in-app link "/bible?book=…&chapter=…&verse=…"; none
    // for another path, a blank book, or a chapter or verse that is not a
    // whole number of int range.
    [[nodiscard]] static std::optional<QuizVerseRef> parseBibleLink(const QString &link);

    bool operator==(const QuizVerseRef &) const = default;
};

[[nodiscard]] size_t qHash(const QuizVerseRef &ref, size_t seed = 0);

} // namespace lectorio
