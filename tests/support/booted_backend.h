/*
 * Runs a local backend for as long as the object lives and leads the booting program to it through
 * three environment variables. The object must therefore be made before the boot reads them and
 * outlive the program's use of the server. Two further methods put an audio catalog row and a
 * small downloadable translation on the server for tests that need them.
 */
#pragma once

// A local backend that the real boot reaches while it lives: the program's
// backend address, key and documents folder point at it and at a temporary
// folder, and are put back afterwards.

#include "local_backend.h"
#include "utils/json.h"

#include <QByteArray>
#include <QTemporaryDir>

namespace lectorio::test {

class BootedBackend final {
public:
    // The old values are saved in the initializer list, before the body overwrites them.
    BootedBackend()
        : _previousUrl(qgetenv("SUPABASE_URL")), _previousKey(qgetenv("SUPABASE_PUBLISHABLE_KEY")),
          _previousDocuments(qgetenv("LECTORIO_DOCUMENTS_DIR"))
    {
        local::registerDefaultSchema(_server);
        // Port 0 asks for a free port, so the address can be exported only after the start has
        // succeeded.
        if (!_server.start(0))
            qFatal("the local backend could not listen on loopback");
        qputenv("SUPABASE_URL", _server.url().toString().toUtf8());
        qputenv("SUPABASE_PUBLISHABLE_KEY", _server.options().publishableKey.toUtf8());
        qputenv("LECTORIO_DOCUMENTS_DIR", _documents.path().toUtf8());
    }
    ~BootedBackend()
    {
        // Runs before the members are destroyed, so the environment stops naming the server and
        // folder while both still exist.
        qputenv("SUPABASE_URL", _previousUrl);
        qputenv("SUPABASE_PUBLISHABLE_KEY", _previousKey);
        qputenv("LECTORIO_DOCUMENTS_DIR", _previousDocuments);
    }
    // A copy would restore the same saved values a second time.
    BootedBackend(const BootedBackend &) = delete;
    BootedBackend &operator=(const BootedBackend &) = delete;

    [[nodiscard]] local::LocalBackend &server() { return _server; }

    // A row of bible_audio_catalog whose chapters lie under the "bible-audio" bucket.
    void seedAudioCatalogRow(const QString &id, const QString &translation)
    {
        // The id doubles as the folder name below the bucket, so the audio files must be put under
        // that same id.
        const QString base = _server.url().toString() + QStringLiteral("/storage/v1/object/public/bible-audio/") + id;
        _server.seedRows(QStringLiteral("bible_audio_catalog"),
                         Json::array({Json{{"id", id.toStdString()},
                                           {"translation", translation.toStdString()},
                                           {"name", (id + QStringLiteral(" read aloud")).toStdString()},
                                           {"base_url", base.toStdString()},
                                           {"sort_order", 1}}}));
    }

    // A downloadable translation's files in the "bibles" bucket: Ruth and
    // Jonah, one chapter of two verses each.
    void publishTranslation(const QString &id)
    {
        Json books = Json::array();
        // Ruth gets 8 and Jonah 8 + 24 = 32, their places in the usual order of the Old Testament.
        int order = 8;
        for (const auto &[bookId, name] : {std::pair{"ruth", "Ruth"}, std::pair{"jonah", "Jonah"}}) {
            books.push_back(
                Json{{"id", bookId}, {"name", name}, {"testament", "OT"}, {"order", order}, {"chapterCount", 1}});
            order += 24;
            // The texts name their book, such as "Ruth one" and "Ruth two", so a test can tell
            // which file a verse came from.
            const Json verses = Json::array({Json{{"number", 1}, {"text", std::string(name) + " one"}},
                                             Json{{"number", 2}, {"text", std::string(name) + " two"}}});
            const Json book{{"id", bookId},
                            {"name", name},
                            {"translation", id.toStdString()},
                            {"chapters", Json::array({Json{{"number", 1}, {"verses", verses}}})}};
            // Each book is stored as the loop reaches it, while its entry is collected for the
            // index.
            putTranslationFile(id, QStringLiteral("books/%1.json").arg(QString::fromLatin1(bookId)),
                               QByteArray::fromStdString(book.dump()));
        }
        // Written after the loop, since it lists the books collected there.
        putTranslationFile(id, QStringLiteral("index.json"),
                           QByteArray::fromStdString(
                               Json{{"id", id.toStdString()}, {"translation", id.toStdString()}, {"books", books}}.dump()));
    }

private:
    void putTranslationFile(const QString &id, const QString &path, const QByteArray &data)
    {
        // The full path for Ruth is translations/, the id, then /books/ruth.json.
        _server.putObject(QStringLiteral("bibles"), QStringLiteral("translations/") + id + QLatin1Char('/') + path, data);
    }

    local::LocalBackend _server;
    QTemporaryDir _documents;
    QByteArray _previousUrl;
    QByteArray _previousKey;
    QByteArray _previousDocuments;
};

} // namespace lectorio::test
