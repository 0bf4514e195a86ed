#pragma once

// The reader's marks turned into a decoration per token of one verse, and
// the marks found under one token. Newer marks override older underline and
// ink colours, flags add up, and spans pile up oldest first.

#include "features/reader_core/application/reader_marks/verse_mark_style.h"
#include "features/reader_core/application/verse_token_assembly.h"
#include "services/bible/original_text/verse_tokens.h"

#include <QHash>
#include <QList>

#include <optional>

namespace lectorio {

struct VerseMarkContext {
    int chapterVerseCount = 0;
    QString translationId;
    int verse = 0;
    double washOpacity = 0.24;
    std::optional<QString> selectedMarkId;
    // Shown on the selected mark instead of its own animation while the picker tries one.
    std::optional<MarkupAnimation> preview;
    MarkInkOnBackground inkOn;
};

// The token index of each word of the verse.
[[nodiscard]] QList<int> verseWordTokens(const QList<VerseInteractiveToken> &tokens);

// The tokens a placement covers: from its first word's token to its last
// word's, and on over the punctuation written directly after it.
struct MarkTokenRange {
    int first = 0;
    int last = -1;
    [[nodiscard]] bool contains(int token) const { return token >= first && token <= last; }
};
[[nodiscard]] MarkTokenRange markTokenRange(const MarkPlacement &placement, const QList<VerseInteractiveToken> &tokens,
                                            const QList<int> &wordTokens);

[[nodiscard]] QHash<int, VerseMarkDecoration> verseMarkDecorations(const QList<Markup> &chapterMarks,
                                                                   const QList<VerseInteractiveToken> &tokens,
                                                                   const VerseMarkContext &context);
// The marks covering a token, newest first; none where the token has no decoration.
[[nodiscard]] QList<Markup> marksAtToken(const QList<Markup> &chapterMarks, int tokenIndex,
                                         const QList<VerseInteractiveToken> &tokens, const VerseMarkContext &context);

} // namespace lectorio
