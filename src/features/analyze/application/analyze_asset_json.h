#pragma once

// What the two Analyze assets share: how they are read, a passage object and
// a hue name. Readers are strict: any bad element fails the whole load.

#include "features/analyze/application/analyze_enums.h"
#include "services/analysis/passage_ref.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// Reads an asset ("assets/analyze/…") as text; throws when it cannot. Tests serve their own.
using AnalyzeAssetReader = std::function<QCoro::Task<QString>(QString path)>;

[[nodiscard]] QCoro::Task<QString> readBuiltInAnalyzeAsset(QString path);

// "amber", "periwinkle" and "teal" name those hues; any other text gives sky.
[[nodiscard]] AnalyzeHue analyzeHueNamed(const QString &name);

// "bookId", "book", "chapter", "verseStart" (numbers truncated) and an optional "verseEnd".
[[nodiscard]] PassageRef passageRefFromJson(const Json &object);

// Reads the asset at path and every element under key of its root object
// (none when the key is missing or null) with `read`, in order.
template <typename T>
QCoro::Task<QList<T>> loadAnalyzeAssetList(QString path, AnalyzeAssetReader reader, const char *key,
                                           T (*read)(const Json &))
{
    const QString text = co_await reader(path);
    co_return json::optionalList(json::parseObject(text), key, read);
}

} // namespace lectorio
