/*
 * Makes the inputs of the letter tests: fixture bytes, a collection written to disk and then
 * registered with the storage service, a collection published in chunks, and a generated document
 * of one oversized letter. Documents travel as plain bytes, so what one helper returns can be
 * handed straight to the installer.
 */
#include "letter_test_support.h"

#include "services/library/letter_storage_service.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "utils/json.h"

namespace lectorio::test {

QByteArray letterFixture(const QString &name) { return InstalledContentEnv::fixtureFile(QStringLiteral("letters/") + name); }

void installLetterCollection(InstalledContentEnv &env, const QString &id, const QString &author,
                             const QByteArray &document, std::optional<QString> portraitPath)
{
    // The path depends on the id alone, so installing the same id again overwrites the earlier
    // data file.
    const QString path = env.documentsPath(QStringLiteral("letters/") + id + QStringLiteral("/index.compact.json"));
    if (!writeFileBytes(path, document))
        qFatal("cannot write %s", qPrintable(path));
    // The file is written first, so the entry refers to a complete document as soon as it is
    // installed.
    runToEnd(LetterStorageService::instance().install(LetterCollectionManifestEntry{
        .id = id, .author = author, .portraitPath = std::move(portraitPath), .dataPath = path, .installedAt = 1}));
}

QString publishIgnatiusChunks(InstalledContentEnv &env)
{
    for (const char *part : {"ignatius.part1.json", "ignatius.part2.json", "ignatius.part3.json"})
        env.publish("letters", QStringLiteral("ignatius/") + part, letterFixture(part));
    QByteArray list = letterFixture("ignatius.chunks.json");
    // The list fixture has {base} where the chunks' address belongs. It is filled in here because
    // that address comes from the environment of the running test.
    list.replace("{base}", env.publicUrl("letters", "ignatius").toUtf8());
    return env.publish("letters", "ignatius/index.chunks.json", list);
}

QByteArray largeLetterCollection(const QString &letterId)
{
    Json letter = Json::object();
    letter["id"] = letterId;
    letter["title"] = "A long letter (test text)";
    letter["author"] = "Test Author";
    letter["tradition"] = "Test";
    letter["description"] = std::string(140000, 'x');
    Json document = Json::object();
    document["letters"] = Json::array({letter});
    return json::dumpUtf8(document);
}

} // namespace lectorio::test
