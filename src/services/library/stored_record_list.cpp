/*
 * Parses one preference as a JSON array and passes its elements to a callback, each under its own
 * error check, so that one bad record does not stop the rest.
 */
#include "services/library/stored_record_list.h"

#include "platform/preference_store.h"

#include <QDebug>

namespace lectorio {

QString unreadableKeyOf(const QString &key) { return key + QStringLiteral("_unreadable"); }

void readStoredRecordList(PreferenceStore &prefs, const QString &key, const std::function<void(const Json &)> &read)
{
    const std::optional<QString> text = prefs.getString(key);
    if (!text || text->isEmpty())
        return;
    Json list;
    try {
        list = json::parse(*text);
    } catch (const JsonError &) {
        // Null is no array, so text that fails to parse and valid JSON of another kind leave
        // through the same branch below.
        list = nullptr;
    }
    if (!list.is_array()) {
        qWarning().noquote() << QStringLiteral("[%1] stored list unreadable; kept aside").arg(key);
        prefs.setString(unreadableKeyOf(key), *text);
        return;
    }
    Json unreadable = Json::array();
    for (const Json &element : list) {
        try {
            json::requireObject(element, "stored element");
            read(element);
        } catch (const JsonError &error) {
            qWarning().noquote() << QStringLiteral("[%1] element skipped: %2").arg(key, QString::fromUtf8(error.what()));
            unreadable.push_back(element);
        }
    }
    // Written once, after the walk; a run that reads every element leaves an earlier backup as it
    // is.
    if (!unreadable.empty())
        prefs.setString(unreadableKeyOf(key), json::dump(unreadable));
}

} // namespace lectorio
