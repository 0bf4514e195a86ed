/*
 * Puts known Bible data where the services will read it and clears their caches, so that a test's
 * answers come from that data. Each rig works by lifetime: its constructor empties the caches and
 * then writes the files, and its destructor empties them again. A test therefore keeps the rig as
 * a local variable for as long as it makes lookups. One rig installs a pack with a manifest, while
 * the other writes loose assets whose English, USFM and Hebrew rows agree on verse and Strong's
 * number.
 */
#include "original_text_rigs.h"

#include "services/lexicon/index/lexeme_tagged_book.h"
#include "services/asset_packs/asset_pack_bundle_probe.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/bible/bsb_text_basis.h"
#include "services/word_study/tagged_text_service.h"
#include "services/word_study/word_study_service.h"
#include "support/run_task.h"

#include <QFile>
#include <QTest>

namespace lectorio::test {

void resetOriginalTextCaches()
{
    AssetPacks::resetForTesting();
    AssetPackBundleProbe::resetForTesting();
    WordStudyService::resetForTesting();
    TaggedTextService::resetForTesting();
    LexemeTaggedBook::instance().resetForTesting();
    BsbTextBasis::resetForTesting();
}

QByteArray wordStudyFixture(const QString &relative)
{
    // With LECTORIO_SOURCE_DIR unset the path starts at /tests/fixtures/, so a badly configured
    // run normally stops at qFatal instead of handing an empty book to a test.
    QFile file(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/") + relative);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(relative));
    return file.readAll();
}

TaggedCorpusPack::TaggedCorpusPack(const QStringList &fixtureBooks, const QList<std::pair<QString, QByteArray>> &extra)
{
    // Clearing comes before the writes, so nothing cached by an earlier test can answer for the
    // new pack.
    resetOriginalTextCaches();
    const std::optional<AssetPack> pack = packById(QStringLiteral("tagged-corpus"));
    QStringList paths;
    for (const QString &book : fixtureBooks) {
        // A bare file name serves twice: TAGNT_john.json is read from the word_study/tagged_text/
        // fixtures and installed as assets/tagged_text/TAGNT_john.json.
        const QString path = QStringLiteral("assets/tagged_text/") + book;
        _data.writePackFile(pack->id, path, wordStudyFixture(QStringLiteral("word_study/tagged_text/") + book));
        paths << path;
    }
    // Extra paths are used as given, so the caller writes the assets/tagged_text/ prefix itself.
    for (const auto &[path, bytes] : extra) {
        _data.writePackFile(pack->id, path, bytes);
        paths << path;
    }
    // The manifest comes last because it needs the full list of paths written above.
    runToEnd(AssetPacks::writeManifest(*pack, paths, 1));
}

TaggedCorpusPack::~TaggedCorpusPack()
{
    // This body runs before _data is destroyed, so books cached from the pack are dropped ahead of
    // the directory they came from.
    resetOriginalTextCaches();
}

BuiltInBsbFixture::BuiltInBsbFixture()
{
    resetOriginalTextCaches();
    _assets.write(QStringLiteral("bible/translations/bsb/index.json"), QByteArrayLiteral(R"({"books": []})"));
    // The verse goes into the JSON unescaped, so kPsalmText must hold no double quote or
    // backslash.
    _assets.write(QStringLiteral("bible/translations/bsb/books/psalms.json"),
                  QStringLiteral(R"({"id":"psalms","name":"Psalms","translation":"bsb","chapters":[{"number":13,)"
                                 R"("verses":[{"number":5,"text":"%1"}]}]})")
                      .arg(kPsalmText)
                      .toUtf8());
    _assets.write(QStringLiteral("bible/translations/bsb/books/genesis.json"),
                  QByteArrayLiteral(R"({"id":"genesis","name":"Genesis","translation":"bsb","chapters":[{"number":4,)"
                                    R"("verses":[{"number":8,"text":"Cain said to his brother Abel."}]}]})"));
    // The words repeat kPsalmText one for one, so change both together. Only "I" and "devotion"
    // carry a number here.
    _assets.write(QStringLiteral("bible/sources/bsb/20-PSAeng-bsb.usfm"),
                  QByteArrayLiteral("\\id PSA hand-made\n\\c 13\n\\v 5 \\w But|\\w* \\w I|strong=\"H0589\"\\w* "
                                    "\\w have|\\w* \\w trusted|\\w* \\w in|\\w* \\w Your|\\w* \\w loving|\\w* "
                                    "\\w devotion|strong=\"H2617\"\\w*; \\w my|\\w* \\w heart|\\w* \\w will|\\w* "
                                    "\\w rejoice|\\w* \\w in|\\w* \\w Your|\\w* \\w salvation|\\w*.\n"));
    _assets.write(QStringLiteral("bible/sources/bsb/02-GENeng-bsb.usfm"),
                  QByteArrayLiteral("\\id GEN hand-made\n\\c 4\n\\v 8 \\w Cain|strong=\"H7014\"\\w* "
                                    "\\w said|strong=\"H0559\"\\w* \\w to|\\w* \\w his|\\w* "
                                    "\\w brother|strong=\"H0251\"\\w* \\w Abel|strong=\"H1893\"\\w*.\n"));
    // A row holds surface, Strong's number, morphology code, gloss and transliteration. Slashes
    // split surface and code alike: HR/Ncmsc/Sp2ms has three parts, as does its word.
    _assets.write(QStringLiteral("tagged_text/TAHOT_psalms.json"),
                  QStringLiteral(R"({"13": {"5": [["וַ/אֲנִ֤י", "H0589", "HC/Pp1bs", "and I", "va-a-ni"],)"
                                 R"( ["בְּ/חַסְדְּ/ךָ֣", "H2617", "HR/Ncmsc/Sp2ms", "in your steadfast love", "be-chas-de-kha"]]}})")
                      .toUtf8());
    _assets.write(QStringLiteral("tagged_text/TAHOT_genesis.json"),
                  QStringLiteral(R"({"4": {"8": [["וַ/יֹּ֥אמֶר", "H0559", "HC/Vqw3ms", "and said", "vai-yo-mer"],)"
                                 R"( ["קַ֖יִן", "H7014", "HNpm", "Cain", "qa-yin"]]}})")
                      .toUtf8());
    _assets.write(QStringLiteral("readings/bsb_text_basis.json"),
                  wordStudyFixture(QStringLiteral("readings/bsb_text_basis.json")));
}

BuiltInBsbFixture::~BuiltInBsbFixture()
{
    resetOriginalTextCaches();
}

} // namespace lectorio::test
