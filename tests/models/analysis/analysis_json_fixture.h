#pragma once

#include "utils/json.h"

#include <QString>

namespace lectorio::test {

// JSON written with single quotes for readability in tests: "{'a': 1}".
inline Json quotedJson(const char *text)
{
    return Json::parse(QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')).toStdString());
}

} // namespace lectorio::test
