#include "editions_fixtures.h"

#include "features/insights/application/book_readings.h"
#include "features/insights/application/dss_coverage.h"
#include "features/insights/application/rotherham_notes.h"
#include "features/insights/application/versification_maps.h"
#include "services/bible/bsb_text_basis.h"
#include "support/file_bytes.h"

namespace lectorio::test {

QByteArray editionsFixture(const QString &relative)
{
    return readFileBytes(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/editions/")
                         + relative);
}

void resetEditionLoaders()
{
    BookReadings::resetForTesting();
    DssCoverage::resetForTesting();
    OtVersification::resetForTesting();
    LxxVersification::resetForTesting();
    RotherhamNotes::resetForTesting();
    BsbTextBasis::resetForTesting();
}

} // namespace lectorio::test
