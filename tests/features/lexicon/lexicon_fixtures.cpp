#include "lexicon_fixtures.h"

#include "features/lexicon/application/lexeme_copy.h"
#include "features/lexicon/application/lexeme_index.h"
#include "features/lexicon/application/lexeme_tagged_book.h"
#include "features/lexicon/application/lexicon_finder_index.h"
#include "features/lexicon/application/lexicon_theme_set.h"
#include "features/lexicon/application/root_family_index.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/lexicon/lexicon_service.h"

#include <QFile>

namespace lectorio::test {
namespace {

void resetLexiconCaches()
{
    AssetPacks::resetForTesting();
    LexemeIndex::resetForTesting();
    LexemeCopy::resetForTesting();
    LexemeTaggedBook::instance().resetForTesting();
    LexiconFinderIndex::resetForTesting();
    RootFamilyIndex::resetForTesting();
    LexiconThemeCatalog::resetForTesting();
    LexiconService::resetForTesting();
}

} // namespace

LexiconFixtures::LexiconFixtures() { resetLexiconCaches(); }

LexiconFixtures::~LexiconFixtures() { resetLexiconCaches(); }

void LexiconFixtures::writeTaggedBook(const QString &fileName)
{
    write(QStringLiteral("tagged_text/") + fileName, fixtureFile(QStringLiteral("tagged_text/") + fileName));
}

QByteArray LexiconFixtures::fixtureFile(const QString &relative)
{
    QFile file(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/word_study/") + relative);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(relative));
    return file.readAll();
}

} // namespace lectorio::test
