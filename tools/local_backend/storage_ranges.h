#pragma once

// Byte ranges on storage reads, so that streamed recordings can be probed
// (HEAD) and sought (Range: bytes=...).

#include "http_message.h"

namespace lectorio::local {

// A successful read as the request's Range header asks: 206 with one byte
// range, 416 for a range outside the object, the whole object otherwise
// (also for several ranges at once). Every answer says "Accept-Ranges: bytes".
[[nodiscard]] HttpResponse applyByteRange(const HttpRequest &request, HttpResponse response);

// GET and HEAD read an object; HEAD answers the same head without a body.
[[nodiscard]] bool isObjectRead(const HttpRequest &request);

} // namespace lectorio::local
