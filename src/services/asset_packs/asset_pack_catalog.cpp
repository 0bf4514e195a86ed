/*
 * Describes the downloadable packs and finds the one that an id or an asset path belongs to.
 * Lookups walk the fixed catalogue first and then the packs added by tests, and the first match
 * wins. Two packs share the lexicon prefix, so their file tests split that folder between them.
 * Results are copies, since the combined list lives only for the duration of the lookup.
 */
#include "services/asset_packs/asset_pack_catalog.h"

#include <QStringList>

namespace lectorio {

const QList<AssetPack> &assetPackCatalogue()
{
    // The entries are filled by position, so they must follow the order of AssetPack's fields; the
    // bool after the size is `optional`. The size is more than a label: the downloader derives
    // from it how many bytes a pack may bring in, so a pack that grows needs its number raised
    // here.
    static const QList<AssetPack> packs{
        {kTaggedCorpusPackId, QStringLiteral("Tagged Greek & Hebrew text"),
         QStringLiteral("word study and the Lexicon concordance"),
         QStringLiteral("The tagged original text behind word study and the concordance."),
         QStringLiteral("assets/tagged_text/"), AssetPackFileTest::any, 27232370, false,
         QStringLiteral("assets/tagged_text/TAGNT_1-john.json")},
        {QStringLiteral("lexicon-indexes"), QStringLiteral("Lexicon indexes"),
         QStringLiteral("the Lexicon charts, canon strip and word finder"),
         QStringLiteral("Counts, charts, the canon strip and the word finder."), QStringLiteral("assets/lexicons/"),
         AssetPackFileTest::indexFile, 6660817, false, QStringLiteral("assets/lexicons/lexeme_index.json")},
        {QStringLiteral("lexicon-definitions"), QStringLiteral("Greek & Hebrew dictionaries"),
         QStringLiteral("offline lexicon definitions"),
         QStringLiteral("Strong's, Abbott-Smith, Tyndale (TBESH) and BDB definitions."),
         QStringLiteral("assets/lexicons/"), AssetPackFileTest::definitionFile, 26260829, false,
         QStringLiteral("assets/lexicons/greek-primary.json")},
        {QStringLiteral("word-study-sources"), QStringLiteral("Word-study source text"),
         QStringLiteral("mapping English words back to the original text"),
         QStringLiteral("The tagged KJV, BSB and WEB that map English words to the originals."),
         QStringLiteral("assets/bible/sources/"), AssetPackFileTest::any, 49043625, false,
         QStringLiteral("assets/bible/sources/kjv/73-JHNeng-kjv2006.usfm")},
        {QStringLiteral("plates"), QStringLiteral("Bible illustrations"),
         QStringLiteral("artwork beside the passages that inspired it"),
         QStringLiteral("Artwork and historical maps beside the passages they depict."),
         QStringLiteral("assets/plates/"), AssetPackFileTest::any, 25520886, true,
         QStringLiteral("assets/plates/index.json")},
    };
    return packs;
}

namespace {

QList<AssetPack> &testPacks()
{
    static QList<AssetPack> packs;
    return packs;
}

// The catalogue's packs, then those tests added.
QList<AssetPack> knownPacks() { return assetPackCatalogue() + testPacks(); }

} // namespace

// Adding the same id twice keeps the first pack, so several tests can install it without creating
// duplicates. Only the test packs are compared; one that reuses a catalogue id is added, but
// packById() still finds the catalogue's.
void addAssetPackForTesting(AssetPack pack)
{
    for (const AssetPack &known : testPacks())
        if (known.id == pack.id)
            return;
    testPacks().push_back(std::move(pack));
}

std::optional<AssetPack> packById(const QString &id)
{
    for (const AssetPack &pack : knownPacks())
        if (pack.id == id)
            return pack;
    return std::nullopt;
}

bool _isDefinitionFile(const QString &assetPath)
{
    static const QStringList definitions{
        QStringLiteral("greek-backup.json"), QStringLiteral("greek-primary.json"), QStringLiteral("hebrew-backup.json"),
        QStringLiteral("hebrew-bdb.json"), QStringLiteral("hebrew-primary.json")};
    // Only the text after the last slash is compared, exactly and with case, so the folder must
    // have been checked by the caller, as packFor() does with the prefix.
    return definitions.contains(assetPath.section(QLatin1Char('/'), -1));
}

// Whatever is not a dictionary counts as an index file, so a new dictionary has to be added to the
// list above or packFor() assigns it to the indexes pack.
bool _isIndexFile(const QString &assetPath) { return !_isDefinitionFile(assetPath); }

std::optional<AssetPack> packFor(const QString &assetPath)
{
    for (const AssetPack &pack : knownPacks()) {
        if (!assetPath.startsWith(pack.assetPrefix))
            continue;
        switch (pack.fileTest) {
        case AssetPackFileTest::any:
            return pack;
        case AssetPackFileTest::definitionFile:
            if (_isDefinitionFile(assetPath))
                return pack;
            // A refusal moves on to the next pack: "assets/lexicons/hebrew-bdb.json" fails the
            // index test of "lexicon-indexes" and is then taken by "lexicon-definitions".
            break;
        case AssetPackFileTest::indexFile:
            if (_isIndexFile(assetPath))
                return pack;
            break;
        }
    }
    return std::nullopt;
}

} // namespace lectorio
