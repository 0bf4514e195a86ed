/*
 * Brackets a test with empty lexicon caches and supplies tagged books from the source tree, whose
 * root is read from LECTORIO_SOURCE_DIR.
 */
#include "lexicon_fixtures.h"

#include <QFile>

namespace lectorio::test {

LexiconFixtures::LexiconFixtures() { resetLexiconCaches(); }

// The body runs before the members are destroyed, so the caches are emptied while both temporary
// folders still exist.
LexiconFixtures::~LexiconFixtures() { resetLexiconCaches(); }

void LexiconFixtures::writeTaggedBook(const QString &fileName)
{
    write(QStringLiteral("tagged_text/") + fileName, fixtureFile(QStringLiteral("tagged_text/") + fileName));
}

QByteArray LexiconFixtures::fixtureFile(const QString &relative)
{
    QFile file(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/word_study/") + relative);
    // qFatal ends the process, so a caller never continues with empty bytes.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(relative));
    return file.readAll();
}

} // namespace lectorio::test
