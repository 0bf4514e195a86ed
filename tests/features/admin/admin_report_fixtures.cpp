/*
 * Loads hand-made reports by file name from the source tree that LECTORIO_SOURCE_DIR points to,
 * and turns a raised JsonError into its message for comparison.
 */
#include "admin_report_fixtures.h"

#include <QDir>
#include <QFile>

namespace lectorio::test {

Json adminFixture(const QString &name)
{
    QFile file(
        QDir(qEnvironmentVariable("LECTORIO_SOURCE_DIR")).filePath(QStringLiteral("tests/fixtures/admin/") + name));
    if (!file.open(QIODevice::ReadOnly))
        throw JsonError(QStringLiteral("missing fixture ") + file.fileName());
    return json::parse(file.readAll());
}

std::optional<QString> readFailure(const std::function<void()> &read)
{
    try {
        read();
    } catch (const JsonError &error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

} // namespace lectorio::test
