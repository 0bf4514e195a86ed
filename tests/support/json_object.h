#pragma once

#include "utils/json.h"

#include <QByteArray>

namespace lectorio::test {

// A JSON object from test text; text that is not an object fails the test's record.
inline Json obj(const char *text) { return json::parseObject(QByteArray(text)); }

} // namespace lectorio::test
