#pragma once

// A verse named by an interaction id "book:chapter:verse", as the reader's
// word selection and the verse sheet both name verses.

#include <QString>

#include <optional>

namespace lectorio {

struct VerseReference {
    QString book;
    int chapter = 0;
    int verse = 0;
    [[nodiscard]] static std::optional<VerseReference> fromInteractionId(const QString &id);
    friend bool operator==(const VerseReference &, const VerseReference &) = default;
};

} // namespace lectorio
