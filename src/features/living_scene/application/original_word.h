#pragma once

// A word or phrase in its source language, as a scene or a keyword shows it.

#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct OriginalWord final {
    QString text; // in its own script, points and marks as written
    QString transliteration;
    QString gloss;
    QStringList strongs;         // "H" or "G" and digits
    bool isHebrew = false;       // set right to left in a Hebrew serif face
    std::optional<QString> echo; // another verse the word echoes

    // What assistive technology reads: "Hebrew: eden, delight."
    [[nodiscard]] QString semanticsLabel() const;

    friend bool operator==(const OriginalWord &, const OriginalWord &) = default;
};

} // namespace lectorio
