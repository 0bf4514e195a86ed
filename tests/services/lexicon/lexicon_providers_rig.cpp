/*
 * Empties the shared lexicon caches and wires the providers to stores the rig owns, with their
 * clock fixed at kRigNow. A test builds the rig, may install the tagged fixtures, then selects a
 * number and reads cells.
 */
#include "lexicon_providers_rig.h"

#include "support/lexicon_test_helpers.h"
#include "services/word_study/tagged_text_service.h"
#include "services/word_study/word_study_service.h"

namespace lectorio::test {

void LexiconCachesReset::reset()
{
    // The finder index, the root families and the dictionaries only ever
    // come from the built assets here: they stay loaded, which keeps the
    // tests quick.
    AssetPacks::resetForTesting();
    LexemeIndex::resetForTesting();
    LexemeCopy::resetForTesting();
    LexemeTaggedBook::instance().resetForTesting();
    LexiconThemeCatalog::resetForTesting();
    WordStudyService::resetForTesting();
    TaggedTextService::resetForTesting();
    LexiconConcordanceWindow::instance().reset();
}

std::pair<QString, QByteArray> taggedBookFile(const QString &fileName, const QByteArray &json)
{
    return {QStringLiteral("assets/tagged_text/") + fileName, json};
}

// The providers keep addresses of other members, so those must be declared before `providers` in
// the struct: they are then built earlier and destroyed later.
LexiconProvidersRig::LexiconProvidersRig()
    : recents(UserKeys::session()),
      providers({.translations = &translations,
                 .preferences = &sourceOrder,
                 .generation = &generation,
                 .recents = &recents,
                 .viewStatePreferences = &preferences.store(),
                 .window = &window,
                 .clock = [] { return kRigNow; }})
{
}

void LexiconProvidersRig::installTaggedFixtures()
{
    // The built-in text is set aside before the pack is installed, so no read in between can mix
    // the two.
    withoutBuiltInText.emplace(QStringList{QStringLiteral("tagged_text")});
    packs.install(QStringLiteral("tagged-corpus"), QStringLiteral("tagged_text"), QStringLiteral("assets/tagged_text/"));
}

} // namespace lectorio::test
