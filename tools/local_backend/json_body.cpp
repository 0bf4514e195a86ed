/*
 * Parses request bodies only after a flat scan has bounded their nesting, so the recursive parser
 * never meets a deeper text. The scan keeps a counter and two flags and does not recurse itself.
 */
#include "json_body.h"

namespace lectorio::local {

JsonTooDeep::JsonTooDeep()
    : std::runtime_error("JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels")
{
}

bool jsonDepthWithin(const QByteArray &text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // An escaped quote does not end the string, so brackets after it stay uncounted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[" passes and "[[[" fails at its third bracket.
            if (++depth > maxDepth)
                return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

Json parseJsonBody(const QByteArray &body)
{
    if (!jsonDepthWithin(body))
        throw JsonTooDeep();
    return Json::parse(body.constBegin(), body.constEnd());
}

} // namespace lectorio::local
