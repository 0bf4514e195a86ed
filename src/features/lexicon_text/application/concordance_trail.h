#pragma once

// A concordance trail: a walk through the verses in which a word occurs,
// one stop after another, with the way back to where it began.

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct ConcordanceTrail {
    QString headword;
    std::optional<QString> strong; // as displayed, without leading zeros
    // A reader location ("/bible?book=…") or the word page ("/lexicon/…").
    std::optional<QString> returnRoute;
    std::optional<QString> returnLabel;
    std::optional<int> total;
    // The book the trail keeps to, when it keeps to one.
    std::optional<QString> scopeLabel;
};

struct ConcordanceTrailVerse {
    QString bookId;
    QString bookName;
    int chapter = 0;
    int verse = 0;
    QString snippet; // may be empty: the row fetches the verse then

    // "Romans 8:28"
    [[nodiscard]] QString reference() const
    {
        return bookName + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
    }
    friend bool operator==(const ConcordanceTrailVerse &, const ConcordanceTrailVerse &) = default;
};

} // namespace lectorio
