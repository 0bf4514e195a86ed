#pragma once

// A device of its own for the confession download tests: preferences, a
// documents folder and a local backend the program's client reaches, with the
// confession services and the narration store emptied before and after.

#include "models/confessions/confession_document.h"
#include "support/local_backend_env.h"
#include "support/temp_preferences.h"
#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace lectorio::test {

class ConfessionsEnv final {
public:
    ConfessionsEnv();
    ~ConfessionsEnv();
    ConfessionsEnv(const ConfessionsEnv &) = delete;
    ConfessionsEnv &operator=(const ConfessionsEnv &) = delete;

    [[nodiscard]] local::LocalBackend &server() { return _backend.server(); }
    [[nodiscard]] PreferenceStore &preferences() { return _preferences.store(); }
    [[nodiscard]] QString documentsPath(const QString &relative) const { return _documents.filePath(relative); }
    [[nodiscard]] QString narrationPath(const QString &relative) const
    {
        return documentsPath(QStringLiteral("confession_audio_downloads/") + relative);
    }

    // One recording per section (and per modern section when asked) in "confession-audio".
    void publishNarration(const ConfessionDocument &document, bool modern = false);
    // The documents in the "confessions" bucket with one catalogue row each, in order.
    void publishCatalog(const QList<ConfessionDocument> &documents);

    // A sox-made MP3 of the test fixtures.
    [[nodiscard]] static QByteArray recordingBytes();

private:
    static void resetServices();

    TempPreferences _preferences;
    QTemporaryDir _documents;
    LocalBackendEnv _backend;
    QByteArray _previousUrl;
    QByteArray _previousDocuments;
};

// A document of marked test text: one chapter of sections "<id>-1"…, each
// "Marked test text <n> of <id>."; modern wording on every section when asked.
[[nodiscard]] ConfessionDocument markedTestDocument(const QString &id, int sections, bool modern = false,
                                                    const QString &kind = QStringLiteral("confession"));
[[nodiscard]] Json confessionDocumentToJson(const ConfessionDocument &document);

} // namespace lectorio::test
