#pragma once

// Built-in assets and the application-support folder pointed at temporary
// folders, with the lexicon caches emptied before and after.

#include "support/fixture_assets.h"
#include "support/lexicon_test_helpers.h"
#include "support/temp_data_dir.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio::test {

class LexiconFixtures final {
public:
    LexiconFixtures();
    ~LexiconFixtures();
    LexiconFixtures(const LexiconFixtures &) = delete;
    LexiconFixtures &operator=(const LexiconFixtures &) = delete;

    // Writes a built-in asset ("lexicons/lexeme_index.json").
    void write(const QString &relative, const QByteArray &bytes) { _assets.write(relative, bytes); }
    // Copies a tagged book of tests/fixtures/word_study/tagged_text into the built-in assets.
    void writeTaggedBook(const QString &fileName);

    [[nodiscard]] static QByteArray fixtureFile(const QString &relative);

private:
    TempDataDir _data;
    FixtureAssets _assets;
};

} // namespace lectorio::test
