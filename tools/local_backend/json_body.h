#pragma once

// Request bodies read as JSON, with a bound on how deeply they nest: the
// readers and writers of nested values recurse, so a body of tens of
// thousands of levels would end the server.

#include "http_message.h"

#include <stdexcept>

namespace lectorio::local {

constexpr int kMaxJsonDepth = 512;

// A body nested deeper than kMaxJsonDepth; answered with 400.
class JsonTooDeep : public std::runtime_error {
public:
    JsonTooDeep();
};

// Whether no array or object in the text lies deeper than maxDepth; the text
// need not be valid JSON.
[[nodiscard]] bool jsonDepthWithin(const QByteArray &text, int maxDepth = kMaxJsonDepth);

// The body as JSON. Throws JsonTooDeep, or Json::parse_error when malformed.
[[nodiscard]] Json parseJsonBody(const QByteArray &body);

} // namespace lectorio::local
