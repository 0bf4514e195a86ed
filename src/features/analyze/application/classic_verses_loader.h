#pragma once

// Reads the "Classic verses" shelf from its built-in asset.

#include "features/analyze/application/analyze_asset_json.h"
#include "features/analyze/application/featured_verse.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

inline const QString kClassicVersesAsset = QStringLiteral("assets/analyze/classic_verses.json");

class ClassicVersesLoader final {
public:
    explicit ClassicVersesLoader(QString path = kClassicVersesAsset,
                                 AnalyzeAssetReader reader = readBuiltInAnalyzeAsset);

    [[nodiscard]] const QString &path() const { return _path; }
    // The verses in asset order, read anew on every call; any bad part fails
    // the whole load with its error (no partial list).
    [[nodiscard]] QCoro::Task<QList<FeaturedVerse>> load() const;

    [[nodiscard]] static FeaturedVerse _verseFromJson(const Json &object);
    [[nodiscard]] static ThemeShare _shareFromJson(const Json &object);

private:
    QString _path;
    AnalyzeAssetReader _reader;
};

} // namespace lectorio
