/*
 * Turns the text of the two plate files into rows and captions, keeping no state between calls. An
 * odd entry is dropped on its own, while a wrong overall shape throws.
 */
#include "features/plates/application/plate_index_codec.h"

namespace lectorio {

QList<Json> decodePlateIndexRows(const QString &text)
{
    const Json whole = json::parseObject(text);
    const auto plates = whole.find("plates");
    if (plates == whole.end() || plates->is_null())
        return {};
    if (!plates->is_array())
        throw JsonError(std::string("plates: expected an array"));
    // Rows keep the file's order; skipped items leave no gap, so a row's position may differ from
    // its place in the array.
    QList<Json> rows;
    for (const Json &row : *plates)
        if (row.is_object())
            rows.push_back(row);
    return rows;
}

QHash<QString, QString> decodePlateCaptions(const QString &text)
{
    const Json whole = json::parseObject(text);
    QHash<QString, QString> captions;
    for (auto it = whole.begin(); it != whole.end(); ++it) {
        if (!it.value().is_string())
            continue;
        const QString caption = json::toQString(it.value()).trimmed();
        if (!caption.isEmpty())
            captions.insert(QString::fromStdString(it.key()), caption);
    }
    return captions;
}

} // namespace lectorio
