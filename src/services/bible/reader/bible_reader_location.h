#pragma once

// The reader location that opens a verse: "/bible?book=…&chapter=…&verse=…",
// then "translation=…", "drawer=open", "tab=…" and the landing-flash token
// when asked for.

#include "models/study/bible_passage.h"

#include <QString>

#include <optional>

namespace lectorio {

struct BibleOpenOptions {
    // The translation to read it in; the reading translation when absent.
    std::optional<QString> translationId;
    // A verse-sheet tab key ("commentaries", "notes", …).
    std::optional<QString> drawerTab;
    bool flash = true;
    bool openDrawer = false;
};

[[nodiscard]] QString bibleVerseLocation(const QString &bookId, int chapter, int verse,
                                         const BibleOpenOptions &options = {});

// The book id of a saved passage: its reference's book name read as a book,
// else that name lower-cased with blanks as "-" ("1 Samuel" is "1-samuel").
[[nodiscard]] QString passageBookId(const BiblePassage &passage);

} // namespace lectorio
