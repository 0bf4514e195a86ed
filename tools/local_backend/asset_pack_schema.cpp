/*
 * Fills the backend's object store with small sample packs. Builder functions return plain Json,
 * and putPackFile serialises each value, stores it under its pack's name and hands back the size.
 * The seeding function adds those sizes up and then writes a files.json per pack, naming the
 * paths, the version and the total. The study pack takes another way: it goes to the second bucket
 * as one object, without such a list.
 */
#include "local_backend.h"

namespace lectorio::local {
namespace {

const QString kPacks = QStringLiteral("asset-packs");
const QString kSamples = QStringLiteral("samples");

// Compact UTF-8 without indentation. nlohmann's dump throws on text that is not valid UTF-8, so
// the Greek and Hebrew literals below need this source to be compiled as UTF-8.
QByteArray dumped(const Json &value) { return QByteArray::fromStdString(value.dump()); }

// Stores one file of a pack; answers its size.
qint64 putPackFile(LocalBackend &backend, const char *packId, const char *path, const Json &content)
{
    // Serialised once, so the size returned is that of the very bytes stored.
    const QByteArray bytes = dumped(content);
    // The key is the pack id, a slash and the path, such as "plates/assets/plates/index.json".
    // Both parts are read as Latin-1, so keep them to plain ASCII.
    backend.putObject(kPacks, QString::fromLatin1(packId) + QLatin1Char('/') + QString::fromLatin1(path), bytes);
    return bytes.size();
}

// The list a pack publishes, saying what its files hold and how large they are together.
void putFileList(LocalBackend &backend, const char *packId, int version, const Json &files, qint64 bytes,
                 const char *description)
{
    // The size returned here is dropped: "bytes" covers the listed files and not files.json
    // itself.
    putPackFile(backend, packId, "files.json",
                Json{{"version", version}, {"files", files}, {"bytes", bytes}, {"description", description}});
}

Json greekEntry()
{
    return Json{{"G26", Json{{"lemma", "ἀγάπη"}, {"gloss", "love"}, {"definition", "love, goodwill"}}}};
}

Json hebrewEntry()
{
    return Json{{"H2617", Json{{"lemma", "חֶסֶד"}, {"gloss", "lovingkindness"}, {"definition", "goodness, kindness"}}}};
}

// A passage of a single verse: its one entry in "verses" repeats the id, reference and text of the
// passage, so the two cannot drift apart.
Json samplePassage(const char *id, const char *book, int chapter, int verse, const char *text)
{
    const Json reference{{"book", book}, {"chapter", chapter}, {"verseStart", verse}};
    // nlohmann reads a brace list of pairs that each begin with a string as an object, so
    // Json::array is spelled out where a list is meant.
    return Json{{"id", id},
                {"reference", reference},
                {"text", text},
                {"verses", Json::array({Json{{"id", id}, {"reference", reference}, {"text", text}}})},
                {"translationId", "kjv"}};
}

Json samplePack()
{
    const char *john = "For God so loved the world, that he gave his only begotten Son, that whosoever believeth "
                       "in him should not perish, but have everlasting life.";
    const char *romans = "But God commendeth his love toward us, in that, while we were yet sinners, Christ died for us.";
    // The link and the note point at passages by id: "john_3_16" stands in the passage, in
    // fromPassageId and in passageId, and the three must change together. The times are constants,
    // so each seeding writes the same bytes.
    return Json{
        {"format", "study-pack-v1"},
        {"passages", Json::array({samplePassage("john_3_16", "John", 3, 16, john),
                                  samplePassage("romans_5_8", "Romans", 5, 8, romans)})},
        {"references", Json::array({Json{{"id", "sample-link-1"},
                                         {"fromPassageId", "john_3_16"},
                                         {"toPassageId", "romans_5_8"},
                                         {"type", "parallel"},
                                         {"createdAt", 1735689600000}}})},
        {"notes", Json::array({Json{{"id", "sample-note-1"},
                                    {"passageId", "john_3_16"},
                                    {"title", "The measure of love"},
                                    {"content", "Love is shown in the giving of the Son."},
                                    {"topicIds", Json::array()},
                                    {"createdAt", 1735689600000},
                                    {"updatedAt", 1735689600000}}})},
    };
}

} // namespace

void registerAssetPackSchema(LocalBackend &backend)
{
    backend.registerBucket(kPacks, true);
    backend.registerSignedInBucket(kSamples);
}

void seedSampleAssetPacks(LocalBackend &backend, int lexiconDefinitionsVersion)
{
    // These paths are relative to the pack and must match the ones given to putPackFile below;
    // nothing else ties the list to the files.
    Json definitions = Json::array({"assets/lexicons/greek-primary.json", "assets/lexicons/hebrew-bdb.json"});
    qint64 definitionBytes = putPackFile(backend, "lexicon-definitions", "assets/lexicons/greek-primary.json", greekEntry());
    definitionBytes += putPackFile(backend, "lexicon-definitions", "assets/lexicons/hebrew-bdb.json", hebrewEntry());
    // Version 1 lists two files; 2 or higher adds a third with the same entry as the primary Greek
    // one, which raises the byte total too.
    if (lexiconDefinitionsVersion >= 2) {
        definitions.push_back("assets/lexicons/greek-backup.json");
        definitionBytes += putPackFile(backend, "lexicon-definitions", "assets/lexicons/greek-backup.json", greekEntry());
    }
    // Written after the files, since only then is their total known.
    putFileList(backend, "lexicon-definitions", lexiconDefinitionsVersion, definitions, definitionBytes,
                "Sample entries of the Greek and Hebrew dictionaries: agape and chesed.");

    const qint64 taggedBytes = putPackFile(
        backend, "tagged-corpus", "assets/tagged_text/TAGNT_1-john.json",
        Json{{"book", "1-john"}, {"verses", Json::array({Json{{"ref", "1Jn.4.8"}, {"words", Json::array({"ὁ", "θεὸς", "ἀγάπη"})}}})}});
    putFileList(backend, "tagged-corpus", 1, Json::array({"assets/tagged_text/TAGNT_1-john.json"}), taggedBytes,
                "A sample of the tagged Greek text: one verse of 1 John.");

    // The pack has one file, so its size is already the total.
    const qint64 plateBytes = putPackFile(
        backend, "plates", "assets/plates/index.json",
        Json{{"plates", Json::array({Json{{"id", "sample-plate"}, {"title", "The sower"}, {"refs", Json::array({"matthew 13:3"})}}})}});
    putFileList(backend, "plates", 1, Json::array({"assets/plates/index.json"}), plateBytes,
                "A sample index of one illustration, The sower, with no artwork files.");

    // The key is the bare file name, with no pack id before it.
    backend.putObject(kSamples, QStringLiteral("onboarding-sample-pack.json"), dumped(samplePack()));
}

} // namespace lectorio::local
