/*
 * Builds one ready-made request with usable values, so a test changes just the fields it is about.
 */
#pragma once

// John 3:14 → Numbers 21:9, a typology link, as the verse sheet asks for it.

#include "features/analysis/application/reference_weight_request.h"

namespace lectorio::test {

// The source range has no end set, while the target starts and ends at verse 9; a test that needs
// a source range assigns sourceVerseEnd itself.
inline ReferenceWeightRequest rwJohnToNumbers(QString targetText = QStringLiteral("the caller's text"))
{
    return {.referenceType = ReferenceType::typology,
            .sourceBookId = QStringLiteral("john"),
            .sourceChapter = 3,
            .sourceLabel = QStringLiteral("John 3:14"),
            .sourceVerseStart = 14,
            .targetBookId = QStringLiteral("numbers"),
            .targetChapter = 21,
            .targetLabel = QStringLiteral("Numbers 21:9"),
            .targetText = std::move(targetText),
            .targetVerseStart = 9,
            .targetVerseEnd = 9,
            .translationId = QStringLiteral("kjv")};
}

} // namespace lectorio::test
