/*
 * Gives a test its own documents folder by redirecting LECTORIO_DOCUMENTS_DIR for the life of one
 * object, and clears the process-wide hymn state at both ends so that nothing carries over between
 * tests.
 */
#pragma once

// Preferences and a documents folder of their own, with the saved-hymns
// store and the score memory emptied before and after.

#include "features/hymns/application/downloaded_hymns_store.h"
#include "features/hymns/application/hymn_scores.h"
#include "support/temp_preferences.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

namespace lectorio::test {

class SavedHymnsEnv final {
public:
    SavedHymnsEnv() : _previousDocuments(qgetenv("LECTORIO_DOCUMENTS_DIR"))
    {
        // Set before the resets, so that they already run with the temporary folder in force.
        qputenv("LECTORIO_DOCUMENTS_DIR", _documents.path().toUtf8());
        DownloadedHymnsStore::instance().resetForTesting();
        HymnScores::resetForTesting();
    }
    ~SavedHymnsEnv()
    {
        // The resets come before the variable is put back, and the temporary folder still exists
        // here because members are destroyed after this body.
        DownloadedHymnsStore::instance().resetForTesting();
        HymnScores::resetForTesting();
        qputenv("LECTORIO_DOCUMENTS_DIR", _previousDocuments);
    }
    SavedHymnsEnv(const SavedHymnsEnv &) = delete;
    SavedHymnsEnv &operator=(const SavedHymnsEnv &) = delete;

    [[nodiscard]] PreferenceStore &preferences() { return _preferences.store(); }
    [[nodiscard]] QString documents() const { return _documents.path(); }
    [[nodiscard]] QString documentsPath(const QString &relative) const { return _documents.filePath(relative); }

private:
    TempPreferences _preferences;
    QTemporaryDir _documents;
    QByteArray _previousDocuments;
};

} // namespace lectorio::test
