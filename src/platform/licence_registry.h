#pragma once

// The program's list of third-party licences, shown by the licences page.
// Entries are collected only when the list is read, so registering costs
// nothing at start-up.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace lectorio {

struct LicenceEntry {
    QStringList packages;
    QString text;
};

using LicenceCollector = std::function<QList<LicenceEntry>()>;

class LicenceRegistry final {
public:
    LicenceRegistry() = delete;

    static void addLicence(LicenceCollector collector);
    // Runs every collector, in the order added.
    [[nodiscard]] static QList<LicenceEntry> entries();
};

} // namespace lectorio
