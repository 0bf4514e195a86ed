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

// A shelf kept in an asset: the records under one key, in asset order, read
// anew on every call; any bad part fails the whole load with its error (no
// partial list).
template <typename Record> class AnalyzeAssetShelf {
public:
    [[nodiscard]] const QString &path() const { return _path; }
    [[nodiscard]] QCoro::Task<QList<Record>> load() const { return loadAnalyzeAssetList(_path, _reader, _key, _read); }

protected:
    AnalyzeAssetShelf(QString path, AnalyzeAssetReader reader, const char *key, Record (*read)(const Json &))
        : _path(std::move(path)), _reader(std::move(reader)), _key(key), _read(read)
    {
    }

private:
    QString _path;
    AnalyzeAssetReader _reader;
    const char *_key;
    Record (*_read)(const Json &);
};

} // namespace lectorio
