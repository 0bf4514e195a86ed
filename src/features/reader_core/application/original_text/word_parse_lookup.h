#pragma once

#include "features/reader_core/application/original_text/word_parse.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

struct WordParseLookup final {
    WordParseLookup() = delete;

    // The parse of the word with that number in the verse, read from the
    // tagged text. Chapter and verse are in the numbering of the translation
    // read ("wlc" and "aleppo" number the Hebrew way). An empty surface picks
    // the verse's first token of the number. None for an empty number, no
    // token, or a code that decodes to no part of speech; failures of the
    // tagged text reach the caller.
    [[nodiscard]] static QCoro::Task<std::optional<WordParse>> find(QString bookId, int chapter, QString surface,
                                                                    QString strong, int verse,
                                                                    QString translationId = {});
};

} // namespace lectorio
