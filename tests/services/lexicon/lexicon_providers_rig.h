#pragma once

// The lexicon providers over the real built indexes, with the lexicon caches
// emptied before and after and packs installed into a temporary folder.

#include "features/lexeme_analysis/application/lexicon_concordance_window.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon_text/application/lexicon_preferences_store.h"
#include "services/bible/reader/translation_store.h"
#include "services/recents/recent_lexemes_store.h"
#include "services/word_study/study_pack_fixtures.h"
#include "shared/state/asset_pack_generation.h"
#include "support/fixture_assets.h"
#include "support/lexicon_test_helpers.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"

#include <QByteArray>
#include <QList>
#include <QSignalSpy>
#include <QString>

#include <optional>
#include <utility>

namespace lectorio::test {

// Empties every cache the lexicon data keeps, now and when it goes.
class LexiconCachesReset final {
public:
    LexiconCachesReset() { reset(); }
    ~LexiconCachesReset() { reset(); }
    LexiconCachesReset(const LexiconCachesReset &) = delete;
    LexiconCachesReset &operator=(const LexiconCachesReset &) = delete;
    static void reset();
};

// The tagged books of a TAGNT or TAHOT file name ("TAGNT_mark.json") as the
// "tagged-corpus" pack's files.
[[nodiscard]] std::pair<QString, QByteArray> taggedBookFile(const QString &fileName, const QByteArray &json);

struct LexiconProvidersRig {
    // The moment the providers' clock stands at.
    static inline const QDateTime kRigNow = QDateTime(QDate(2026, 3, 7), QTime(10, 0));

    LexiconProvidersRig();

    // Installs the hand-made tagged books of tests/fixtures/word_study/tagged_text, alone: the
    // built-in text, which would list the other books' verses, is set aside while the rig lives.
    void installTaggedFixtures();
    void select(const std::optional<QString> &strong) { providers.setSelectedStrong(strong); }

    // The cell's value for the current inputs.
    template <typename T> T valueOf(MemoCell<T> &cell) { return runToEnd(cell.get()); }
    // The value the cell settles on after the change, which must make it evaluate again.
    template <typename T, typename Change> std::optional<T> settledAfter(MemoCell<T> &cell, Change change)
    {
        (void)valueOf(cell);
        QSignalSpy settled(&cell, &MemoCellSignals::changed);
        change();
        if (settled.isEmpty() && !settled.wait(20000))
            return std::nullopt;
        return cell.value();
    }

    LexiconCachesReset caches;
    TempPreferences preferences;
    StudyPackFixtures packs;
    TranslationStore translations;
    LexiconPreferencesStore sourceOrder;
    AssetPackGeneration generation;
    RecentLexemesStore recents;
    LexiconConcordanceWindow window;
    LexiconProviders providers;
    std::optional<FixtureAssets> withoutBuiltInText;
};

} // namespace lectorio::test
