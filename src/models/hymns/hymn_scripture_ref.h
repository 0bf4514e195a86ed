#pragma once

#include <QString>

#include <optional>

namespace lectorio {

// A Scripture passage a hymn refers to.
struct HymnScriptureRef {
    QString id;
    QString hymnId;
    QString bookId;
    int chapterStart = 0;
    std::optional<int> verseStart;
    std::optional<int> chapterEnd;
    std::optional<int> verseEnd;
    QString refType = QStringLiteral("primary");

    // Book ids compare ignoring case.
    [[nodiscard]] bool covers(const QString &bookId, int chapter, int verse) const;

    friend bool operator==(const HymnScriptureRef &, const HymnScriptureRef &) = default;
};

} // namespace lectorio
