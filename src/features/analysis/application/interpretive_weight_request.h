#pragma once

// What an interpretive analysis of a verse or a range is asked about.

#include <QString>

namespace lectorio {

struct InterpretiveWeightRequest final {
    QString analysisTranslation; // the translation the analysis reads ("bsb" resolved by the caller)
    QString bookId;
    int chapter = 0;
    QString referenceLabel;
    QString verseText;
    QString readerTranslation; // the reader's own translation, for "Analyzed on …"
    int verse = 0;             // first verse
    int verseEnd = 0;          // only a value past `verse` makes it a range
};

} // namespace lectorio
