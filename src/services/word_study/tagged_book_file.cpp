/*
 * Builds the asset path of a tagged book only after both ids pass their checks, since both become
 * part of the file name.
 */
#include "services/word_study/tagged_book_file.h"

#include "services/bible/translation_ids.h"
#include "services/word_study/usfm_book_codes.h"

namespace lectorio {

std::optional<QString> taggedBookAssetPath(const QString &sourceCode, const QString &bookId)
{
    if (!isStudyBookId(bookId) || !isSafePathId(sourceCode))
        return std::nullopt;
    return QStringLiteral("assets/tagged_text/") + sourceCode + QLatin1Char('_') + bookId + QStringLiteral(".json");
}

} // namespace lectorio
