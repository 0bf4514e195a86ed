#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// A dated stretch of verses of one book.
struct Pericope {
    QString book;
    int startChapter = 0;
    int startVerse = 0;
    int endChapter = 0;
    int endVerse = 0;
    QString title;
    int era = 1;
    std::optional<int> low;  // earliest year
    std::optional<int> high; // latest year
    QString confidence = QStringLiteral("approximate");
    std::optional<int> amFrom; // years from creation
    std::optional<int> amTo;

    // None when "start" or "end" holds fewer than two elements or "book" is
    // not a non-empty text; a non-number position throws JsonError.
    [[nodiscard]] static std::optional<Pericope> fromJson(const Json &object);

    [[nodiscard]] bool isPrehistory() const;
    [[nodiscard]] std::optional<double> year() const;
    [[nodiscard]] bool hasPlace() const;
    [[nodiscard]] bool isDisputed() const;
    [[nodiscard]] QString countLabel() const;
    [[nodiscard]] QString dateLabel() const;
    [[nodiscard]] QString verseLabel() const;
    [[nodiscard]] QString chapterLabel() const;
    [[nodiscard]] QString bookName() const;
    // Negative when this lies wholly later, positive when the other does, 0 on overlap.
    [[nodiscard]] std::optional<int> yearsFrom(const Pericope &other) const;
};

} // namespace lectorio
