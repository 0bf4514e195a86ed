#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

class BibleTelemetry;

// A selected word of the reader, as word study keeps it.
struct SelectedReaderWord {
    QString bookId;
    int chapter = 0;
    int verse = 0;
    QString word;
    int tokenIndex = 0;
};

// Whether one selected word has a lexicon entry to open (not a function word).
using LexicalWordTest = std::function<bool(const SelectedReaderWord &)>;

// The sheet a word selection opens: none when a word-study surface was
// already open (a replacement) or nothing is selected; "word" for one
// lexical word, "word_actions" for any other single word or words of one
// verse, "range" for words of several verses.
[[nodiscard]] std::optional<QString> wordSheetOpened(const QList<SelectedReaderWord> &selections,
                                                     bool surfaceWasOpen, const LexicalWordTest &isLexical);

// Counts that opening in reader telemetry.
void countWordSheetOpen(BibleTelemetry &telemetry, const QList<SelectedReaderWord> &selections,
                        bool surfaceWasOpen, const LexicalWordTest &isLexical);

} // namespace lectorio
