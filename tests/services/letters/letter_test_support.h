#pragma once

// Installed collections, published catalogue collections and saved letters
// for the letter library tests.

#include "services/letters/downloaded_letter_source.h"
#include "services/library/installed_content_env.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace lectorio::test {

// A fixture file of tests/fixtures/letters.
[[nodiscard]] QByteArray letterFixture(const QString &name);

// Writes the document as the collection's data file and installs its entry.
void installLetterCollection(InstalledContentEnv &env, const QString &id, const QString &author,
                             const QByteArray &document, std::optional<QString> portraitPath = std::nullopt);

// Publishes the three-chunk Ignatius list and its chunks; gives the list's address.
QString publishIgnatiusChunks(InstalledContentEnv &env);

// A collection document of one letter whose description is long enough to be
// decoded on a worker, so that a load of it waits.
[[nodiscard]] QByteArray largeLetterCollection(const QString &letterId);

// Saved letters set by the test, newest first as given.
class ListedSavedLetters final : public DownloadedLetterSource {
    Q_OBJECT
public:
    [[nodiscard]] QList<DownloadedLetter> all() const override { return letters; }

    QList<DownloadedLetter> letters;
};

} // namespace lectorio::test
