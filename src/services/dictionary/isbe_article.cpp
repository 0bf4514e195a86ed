/*
 * Builds an article from a backend row, which must be an object before its text fields are read.
 */
#include "services/dictionary/isbe_article.h"

namespace lectorio {

IsbeArticle IsbeArticle::fromRow(const Json &row, std::optional<QString> viaHeadword)
{
    json::requireObject(row, "encyclopedia entry");
    return IsbeArticle{json::stringOr(row, "id"), json::stringOr(row, "headword"), json::stringOr(row, "body"),
                       std::move(viaHeadword)};
}

} // namespace lectorio
