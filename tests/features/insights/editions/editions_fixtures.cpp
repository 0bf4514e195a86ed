/*
 * Finds the fixtures below the source tree named by the LECTORIO_SOURCE_DIR environment variable,
 * reads verses out of them, and clears what the edition loaders keep for the whole process. The
 * verse lookup parses the book's file again at each call and holds nothing between calls, so the
 * loaders are the state a test has to reset.
 */
#include "editions_fixtures.h"

#include "features/insights/application/book_readings.h"
#include "features/insights/application/dss_coverage.h"
#include "features/insights/application/rotherham_notes.h"
#include "features/insights/application/versification_maps.h"
#include "services/bible/bsb_text_basis.h"
#include "support/file_bytes.h"
#include "utils/json.h"

namespace lectorio::test {

QByteArray editionsFixture(const QString &relative)
{
    return readFileBytes(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/editions/")
                         + relative);
}

QString editionsFixtureVerse(const QString &edition, const QString &book, int chapter, int verse)
{
    const Json document = json::parse(editionsFixture(QStringLiteral("bibles/%1/books/%2.json").arg(edition, book)));
    for (const Json &entry : document.at("chapters"))
        if (entry.at("number") == chapter)
            for (const Json &line : entry.at("verses"))
                if (line.at("number") == verse)
                    return json::toQString(line.at("text"));
    // Chapters and verses are matched by their "number" fields, not by position, so a fixture may
    // hold verse 55 without the 54 before it.
    return {};
}

void resetEditionLoaders()
{
    BookReadings::resetForTesting();
    DssCoverage::resetForTesting();
    LxxVersification::resetForTesting();
    RotherhamNotes::resetForTesting();
    BsbTextBasis::resetForTesting();
}

} // namespace lectorio::test
