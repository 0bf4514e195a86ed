#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace lectorio {

// Every Greek edition bit: a token the file gives no mask for is in all nine.
inline constexpr int kAllGreekEditions = 511;

// One tagged word of the original-language text.
struct LexemeToken final {
    QString form; // as tagged: "/" between morphemes, "\" before a suffix
    QString strong;
    QString morph;
    QString gloss;
    QString translit;
    int editions = kAllGreekEditions;

    [[nodiscard]] QString displayForm() const;
    friend bool operator==(const LexemeToken &, const LexemeToken &) = default;
};

struct LexemeVerse final {
    int chapter = 0;
    int verse = 0;
    QList<LexemeToken> tokens; // empty only for a verse the tagged text lacks
    friend bool operator==(const LexemeVerse &, const LexemeVerse &) = default;
};

// A tagged form for display: cut before its first "\", without "/", without
// its trailing run of characters that are neither letters nor marks.
[[nodiscard]] QString lexemeDisplayForm(QStringView form);

} // namespace lectorio
