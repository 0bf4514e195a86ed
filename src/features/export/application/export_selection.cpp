/*
 * Keeps the chosen content keys so that the list is never empty and "all" always stands alone.
 */
#include "features/export/application/export_selection.h"

namespace lectorio {

bool ExportSelection::shows(const QString &key) const
{
    return key == kExportAll ? holdsAll() : holdsAll() || _keys.contains(key);
}

void ExportSelection::toggle(const QString &key)
{
    if (key == kExportAll) {
        _keys = {kExportAll};
        return;
    }
    _keys.removeAll(kExportAll);
    // From "all", tapping notes, topics, notes, topics gives [notes], [notes, topics], [topics]
    // and then [all] again. Tapping "all" while it is chosen changes nothing.
    if (_keys.contains(key)) {
        _keys.removeAll(key);
        if (_keys.isEmpty())
            _keys = {kExportAll};
    } else {
        _keys << key;
    }
}

QString ExportSelection::includedText() const
{
    return holdsAll() ? QStringLiteral("all content") : _keys.join(QStringLiteral(", "));
}

QString exportConfirmationMessage(const QString &format, const ExportSelection &selection)
{
    return QStringLiteral("Your Bible study will be exported as ") + format.toUpper() + QStringLiteral(" including ")
           + selection.includedText() + QLatin1Char('.');
}

} // namespace lectorio
