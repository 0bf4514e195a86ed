#pragma once

// "Translation Copyrights": the notice of every main translation that has
// one, grouped by where its text comes from.

#include "shared/widgets/shell/drawer_utility_scaffold.h"

#include <QHash>
#include <QStringList>

namespace lectorio {

class AboutTranslationCopyrights final : public QWidget {
    Q_OBJECT
public:
    explicit AboutTranslationCopyrights(QWidget *parent = nullptr);

    // Group titles as written (before upper-casing), in order.
    [[nodiscard]] const QStringList &groupTitles() const { return _groups; }
    // The translation ids listed under a group, in order.
    [[nodiscard]] QStringList idsIn(const QString &group) const { return _ids.value(group); }
    [[nodiscard]] QWidget *apiCreditRow() const { return _apiCredit; }

private:
    QStringList _groups;
    QHash<QString, QStringList> _ids;
    QWidget *_apiCredit = nullptr;
};

} // namespace lectorio
