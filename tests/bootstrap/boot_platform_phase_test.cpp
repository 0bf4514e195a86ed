#include "bootstrap/boot_guard.h"
#include "bootstrap/boot_platform_phase.h"
#include "support/run_task.h"
#include "platform/licence_registry.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

QCoro::Task<bool> runPlatformPhase()
{
    BootDeadline deadline(25s);
    BootDiagnostics diagnostics;
    co_await bootPlatform(deadline, diagnostics);
    co_return !diagnostics.hasCriticalFailure();
}

QList<LicenceEntry> readingFontEntries()
{
    QList<LicenceEntry> found;
    for (const LicenceEntry &entry : LicenceRegistry::entries())
        if (entry.packages.contains(QStringLiteral("KJV1611")))
            found.append(entry);
    return found;
}

} // namespace

class BootPlatformPhaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readingFontLicenceRegisteredOncePerProcess()
    {
        QVERIFY(runToEnd(runPlatformPhase()));
        QVERIFY(runToEnd(runPlatformPhase())); // a retried boot
        const QList<LicenceEntry> entries = readingFontEntries();
        QCOMPARE(entries.size(), 1);
        // The licence's own text, line breaks and paragraph gaps kept.
        QVERIFY(entries[0].text.contains("SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007\n"));
        QVERIFY(entries[0].text.contains("\n\nPREAMBLE\nThe goals of the Open Font License (OFL)"));
        QVERIFY(!entries[0].text.contains("\n ."));
    }
};

LECTORIO_TEST(BootPlatformPhaseTest)
#include "boot_platform_phase_test.moc"
