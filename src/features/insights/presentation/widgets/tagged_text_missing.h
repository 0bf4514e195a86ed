#pragma once

// What a card says where it needs a book's tagged Greek and Hebrew text and
// the device has none: the download that fills it while the pack is not on
// the device, else that the text it has holds no such book, or holds its
// words without the Strong's numbers the card counts by.

#include "services/insights/book_term_scan.h"

#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace lectorio {

class AssetPackStore;
template <typename T> class MemoCell;

// `reads` ends "… reads the tagged Greek and Hebrew text of <book>." for the card, e.g. "Term Frequency".
// Before the store has read the device's packs, the card's loading body, and `reread` runs once the
// read ends: the offer or note is then built at its size instead of growing under the page.
[[nodiscard]] QWidget *taggedTextMissing(AssetPackStore *packs, const QString &bookId, const QString &reads,
                                         const std::function<void()> &reread, bool wordsWithoutNumbers = false);

// The term cards' footnote: the source of the book's tagged text, the Hebrew
// Bible's for the Old Testament, the Greek New Testament's for the New, or
// the KJV's numbers the counts come from.
[[nodiscard]] QString taggedTextCaption(const QString &bookId, TermNumbers numbers = TermNumbers::taggedText);

// Whose numbers the book's scan counts; the tagged text's until the scan is
// read, and then `reread` runs (once for the context).
[[nodiscard]] TermNumbers scannedNumbers(MemoCell<BookTermScan> &scan, QObject *context,
                                         const std::function<void()> &reread);

} // namespace lectorio
