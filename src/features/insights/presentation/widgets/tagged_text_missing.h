#pragma once

// What a card says where it needs a book's tagged Greek and Hebrew text and
// the device has none: the download that fills it while the pack is not on
// the device, else that the text it has holds no such book, or holds its
// words without the Strong's numbers the card counts by.

#include <QString>

class QWidget;

namespace lectorio {

class AssetPackStore;

// `reads` ends "… reads the tagged Greek and Hebrew text of <book>." for the card, e.g. "Term Frequency".
[[nodiscard]] QWidget *taggedTextMissing(AssetPackStore *packs, const QString &bookId, const QString &reads,
                                         bool wordsWithoutNumbers = false);

// The term cards' footnote: the source of the book's tagged text, the Hebrew
// Bible's for the Old Testament, the Greek New Testament's for the New.
[[nodiscard]] QString taggedTextCaption(const QString &bookId);

} // namespace lectorio
