#pragma once

// Word-indexed facts of a verse (side-car lines, quotations and small
// capitals; the words of a mark) turned into token indexes. The tokens come
// as callbacks over the caller's own token list.

#include "services/bible/sidecars/bible_chapter_marks.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>

namespace lectorio {

using TokenIsWord = std::function<bool(int index)>;
using TokenText = std::function<QString(int index)>;
using TokenLength = std::function<int(int index)>;

// Characters start..end-1 inside one token's text.
struct VerseCharRange {
    int start = 0;
    int end = 0;
    friend bool operator==(const VerseCharRange &, const VerseCharRange &) = default;
};

struct SmallCapsForMark {
    QList<VerseCharRange> ranges;
    QString text;
};

// The token index of each word, in word order.
[[nodiscard]] QList<int> wordTable(const TokenIsWord &isWord, int count);
// The token index reached by going on over the punctuation written directly
// after `index`: never over a word or whitespace.
[[nodiscard]] int markEndTokenIndex(const TokenIsWord &isWord, int index, const TokenText &text, int count);
// Every token inside the quoted word ranges, the punctuation closing each included.
[[nodiscard]] QSet<int> quotationTokens(const TokenIsWord &isWord, const QList<QuotationRange> &spans,
                                        const TokenText &text, int count);
// Token index → the runs' character ranges inside it, in input order.
[[nodiscard]] QHash<int, QList<VerseCharRange>> smallCapsByToken(const TokenIsWord &isWord, const TokenLength &length,
                                                                 const QList<SmallCapsRun> &runs, int count);
// The text with every letter that has a one-character upper case upper-cased,
// those letters as ranges (to draw small), the extra ranges merged in by start.
[[nodiscard]] SmallCapsForMark smallCapsForMark(const QString &text, const QList<VerseCharRange> &extra);
// Token index → level where each poetic line begins: at its first word, or
// at the opening quotation marks and brackets standing directly before it.
[[nodiscard]] QMap<int, int> poeticLineStartTokens(const TokenIsWord &isWord, const QList<PoeticLine> &lines,
                                                   const TokenText &text, int count);
// The same, with every level above 0 one deeper when `shift` is set.
[[nodiscard]] QMap<int, int> completeLineStartTokens(bool shift, const TokenIsWord &isWord,
                                                     const QList<PoeticLine> &lines, const TokenText &text, int count);

} // namespace lectorio
