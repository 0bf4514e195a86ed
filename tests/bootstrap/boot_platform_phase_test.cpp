/*
 * Runs the platform phase of the boot twice in one process and checks the licence entries
 * registered for the reading fonts. Each run gets a fresh deadline and diagnostics, while the
 * registry is reached through static calls and keeps its entries between runs.
 */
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
    // Steps report failures through the diagnostics instead of throwing, so success is read from
    // there.
    co_return !diagnostics.hasCriticalFailure();
}

// Returns every match instead of the first, so a duplicate registration shows up as a size of 2.
QList<LicenceEntry> readingFontEntries(const QString &family = QStringLiteral("KJV1611"))
{
    QList<LicenceEntry> found;
    for (const LicenceEntry &entry : LicenceRegistry::entries())
        if (entry.packages.contains(family))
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
        // No line of the text may start with a space and a dot.
        QVERIFY(!entries[0].text.contains("\n ."));
        // The downloadable families are listed too, once each.
        const QList<LicenceEntry> lora = readingFontEntries(QStringLiteral("Lora"));
        QCOMPARE(lora.size(), 1);
        QVERIFY(lora[0].text.contains("SIL Open Font License"));
        QCOMPARE(readingFontEntries(QStringLiteral("Noto Serif Hebrew")).size(), 1);
    }
};

LECTORIO_TEST(BootPlatformPhaseTest)
#include "boot_platform_phase_test.moc"
