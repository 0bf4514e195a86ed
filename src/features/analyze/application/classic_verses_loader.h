/*
 * Binds the generic asset shelf to FeaturedVerse: the constructor hands the base class a path, a
 * reader, the name "verses" and the converter for one entry, and loading itself is inherited.
 */
#pragma once

// Reads the "Classic verses" shelf from its built-in asset.

#include "features/analyze/application/analyze_asset_json.h"
#include "features/analyze/application/featured_verse.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

inline const QString kClassicVersesAsset = QStringLiteral("assets/analyze/classic_verses.json");

class ClassicVersesLoader final : public AnalyzeAssetShelf<FeaturedVerse> {
public:
    // Both arguments can be replaced, to read another path or go through another reader.
    explicit ClassicVersesLoader(QString path = kClassicVersesAsset,
                                 AnalyzeAssetReader reader = readBuiltInAnalyzeAsset)
        : AnalyzeAssetShelf(std::move(path), std::move(reader), "verses", &_verseFromJson)
    {
    }

    [[nodiscard]] static FeaturedVerse _verseFromJson(const Json &object);
    [[nodiscard]] static ThemeShare _shareFromJson(const Json &object);
};

} // namespace lectorio
