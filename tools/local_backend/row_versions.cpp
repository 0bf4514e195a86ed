/*
 * Decides whether an incoming row may overwrite a stored one by comparing moments in microseconds.
 * mayReplaceStoredRow converts the row's "updated_at" through rowMomentMicros, which scales whole
 * numbers and sends text to isoMomentMicros. It tests the update time first, then whether the row
 * would undo a deletion.
 */
#include "row_versions.h"

#include <QDateTime>
#include <QRegularExpression>

namespace lectorio::local {
namespace {

std::optional<qint64> isoMomentMicros(const QString &text)
{
    static const QRegularExpression iso(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2}[T ]\d{2}:\d{2}(?::\d{2})?)(?:\.(\d+))?(Z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const QRegularExpressionMatch match = iso.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Brings the zone to the form with a colon: "+02" becomes "+02:00" and "+0230" becomes
    // "+02:30".
    QString zone = match.captured(3);
    if (zone.isEmpty())
        zone = QStringLiteral("Z");
    else if (zone.size() == 3)
        zone += QStringLiteral(":00");
    else if (zone.size() == 5)
        zone.insert(3, QLatin1Char(':'));
    QString whole = match.captured(1);
    whole.replace(QLatin1Char(' '), QLatin1Char('T'));
    const QDateTime moment = QDateTime::fromString(whole + zone, Qt::ISODate);
    if (!moment.isValid())
        return std::nullopt;
    // Pads or cuts the fraction to six digits, so ".5" counts as 500000 microseconds and a seventh
    // digit is dropped.
    const QString fraction = (match.captured(2) + QStringLiteral("000000")).left(6);
    return moment.toMSecsSinceEpoch() * 1000 + fraction.toLongLong();
}

} // namespace

std::optional<qint64> rowMomentMicros(const Json &value)
{
    if (value.is_number_integer())
        return value.get<qint64>() * 1000;
    if (value.is_string())
        return isoMomentMicros(QString::fromStdString(value.get<std::string>()));
    return std::nullopt;
}

bool mayReplaceStoredRow(const StoredVersion &stored, const Json &incoming)
{
    const auto field = [&incoming](const char *key) {
        const auto it = incoming.find(key);
        return it == incoming.end() ? std::optional<Json>() : std::optional<Json>(*it);
    };
    const std::optional<Json> updated = field("updated_at");
    const std::optional<qint64> incomingMicros = updated ? rowMomentMicros(*updated) : std::nullopt;
    // Equal times pass, so repeating the same write is accepted.
    if (stored.updatedMicros && (!incomingMicros || *incomingMicros < *stored.updatedMicros))
        return false;
    // A row that leaves "deleted_at" out keeps the stored one: it revives nothing.
    const std::optional<Json> deleted = field("deleted_at");
    // With a deletion stored at 5000, a row with a null "deleted_at" is refused at 5000 and
    // accepted at 5001.
    const bool revives = stored.deletedMicros && deleted && deleted->is_null();
    // A deletion wins over a change of the same moment.
    return !revives || (incomingMicros && *incomingMicros > *stored.deletedMicros);
}

} // namespace lectorio::local
