#pragma once

// The tagged text the original-text tests read: the hand-made tagged books
// installed as the "tagged-corpus" pack over the real KJV and WEB, or a
// small built-in BSB (text, study source, tagged books, text-basis notes).

#include "support/fixture_assets.h"
#include "support/temp_data_dir.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

namespace lectorio::test {

// Empties every cache the alignment reads.
void resetOriginalTextCaches();
[[nodiscard]] QByteArray wordStudyFixture(const QString &relative);

class TaggedCorpusPack final {
public:
    // Installs the fixture tagged books (file names under tagged_text/) and
    // any extra files (asset path, bytes).
    explicit TaggedCorpusPack(const QStringList &fixtureBooks,
                              const QList<std::pair<QString, QByteArray>> &extra = {});
    ~TaggedCorpusPack();
    TaggedCorpusPack(const TaggedCorpusPack &) = delete;
    TaggedCorpusPack &operator=(const TaggedCorpusPack &) = delete;

private:
    TempDataDir _data;
};

// A BSB of its own: Psalm 13:5 and Genesis 4:8, with their study sources,
// tagged Hebrew (with morphology) and the readings fixture's notes.
class BuiltInBsbFixture final {
public:
    BuiltInBsbFixture();
    ~BuiltInBsbFixture();
    BuiltInBsbFixture(const BuiltInBsbFixture &) = delete;
    BuiltInBsbFixture &operator=(const BuiltInBsbFixture &) = delete;

    static inline const QString kPsalmText =
        QStringLiteral("But I have trusted in Your loving devotion; my heart will rejoice in Your salvation.");

private:
    TempDataDir _data;
    FixtureAssets _assets;
};

} // namespace lectorio::test
