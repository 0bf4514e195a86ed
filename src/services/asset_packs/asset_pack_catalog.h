#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// Which files under its prefix a pack claims; the two lexicon packs share
// "assets/lexicons/".
enum class AssetPackFileTest { any, definitionFile, indexFile };

// One downloadable pack of large reference data; its files keep the asset
// paths the program would read for built-in data.
struct AssetPack {
    QString id;
    QString title;
    // Ends a sentence saying what the pack is needed for.
    QString neededFor;
    QString description;
    QString assetPrefix;
    AssetPackFileTest fileTest = AssetPackFileTest::any;
    qint64 sizeBytes = 0;
    // An optional pack never counts as missing.
    bool optional = false;
    // Present in the application's assets when the pack ships built in.
    QString sentinelAsset;

    friend bool operator==(const AssetPack &, const AssetPack &) = default;
};

// The pack of the tagged Greek and Hebrew text, which the word study, the
// lexicon and the insights offer where a book's text is missing.
inline const QString kTaggedCorpusPackId = QStringLiteral("tagged-corpus");

// The five packs in catalogue order (the order packFor tries them in).
[[nodiscard]] const QList<AssetPack> &assetPackCatalogue();

// A pack that only tests install (hand-made data under a prefix no catalogue
// pack claims): found by id and by path after the catalogue's, never listed.
void addAssetPackForTesting(AssetPack pack);

// The pack with exactly this id.
[[nodiscard]] std::optional<AssetPack> packById(const QString &id);
// The first pack whose prefix begins the path and whose file test accepts it.
[[nodiscard]] std::optional<AssetPack> packFor(const QString &assetPath);

// One of the five dictionary files of "assets/lexicons/", by the path's last segment.
[[nodiscard]] bool _isDefinitionFile(const QString &assetPath);
[[nodiscard]] bool _isIndexFile(const QString &assetPath);

} // namespace lectorio
