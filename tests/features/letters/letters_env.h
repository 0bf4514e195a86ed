#pragma once

// A device of its own for the letter download tests: preferences, a
// documents folder and a local backend the program's client reaches, with
// the saved-letter stores and the letter services emptied before and after.

#include "models/letters/letter.h"
#include "models/letters/letter_body.h"
#include "support/local_backend_env.h"
#include "support/temp_preferences.h"
#include "utils/json.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace lectorio::test {

class LettersEnv final {
public:
    LettersEnv();
    ~LettersEnv();
    LettersEnv(const LettersEnv &) = delete;
    LettersEnv &operator=(const LettersEnv &) = delete;

    [[nodiscard]] local::LocalBackend &server() { return _backend.server(); }
    [[nodiscard]] PreferenceStore &preferences() { return _preferences.store(); }
    [[nodiscard]] QString documentsPath(const QString &relative) const { return _documents.filePath(relative); }
    [[nodiscard]] QString audioFolder(const QString &bodyId) const
    {
        return documentsPath(QStringLiteral("letter_audio_downloads/") + bodyId);
    }

    // Every clip of the body in the "letter-audio" bucket, each a sox-made MP3.
    void publishNarration(const LetterBody &body);
    // The document in the "letters" bucket and a catalogue row for it, so
    // the full letter library holds its letters.
    void publishCatalogCollection(const QString &id, const QByteArray &document);
    // Writes the document as an installed collection's data file and records its entry.
    QString installCollection(const QString &id, const QByteArray &document, int letterCount = 0);

    // The KJV letters of the test fixtures, and the bodies of their letters.
    [[nodiscard]] static QByteArray apostolicDocument();
    [[nodiscard]] static Json apostolicLetter(const QString &letterId);
    [[nodiscard]] static LetterBody apostolicBody(const QString &letterId);
    [[nodiscard]] static QByteArray clipBytes();

private:
    static void resetServices();

    TempPreferences _preferences;
    QTemporaryDir _documents;
    LocalBackendEnv _backend;
    QByteArray _previousUrl;
    QByteArray _previousDocuments;
};

// A Reformed letter by "A Writer" titled by its id, with the year when given.
[[nodiscard]] Letter datedTestLetter(const QString &id, std::optional<int> year);

// A body of sections holding the given numbers of paragraphs ("s1", "s2", …).
[[nodiscard]] LetterBody bodyWithSections(const QString &id, const QList<int> &paragraphs);

} // namespace lectorio::test
