#pragma once

#include <QList>
#include <QString>

namespace lectorio {

// A document that may be chosen as the standing source of catechism content.
struct CatechismSourceOption {
    QString id;
    QString kind;
    QString title;

    friend bool operator==(const CatechismSourceOption &, const CatechismSourceOption &) = default;
};

// The built-in documents (catechisms, then creeds, then the rest, each by
// title), then the installed ones in manifest order; council texts and the
// Baptist confessions never become options.
[[nodiscard]] QList<CatechismSourceOption> catechismSourceOptions(const QList<CatechismSourceOption> &installed);
// The same with the installed confession manifest as stored now.
[[nodiscard]] QList<CatechismSourceOption> catechismSourceOptions();

// The title of the option with this id, else "Westminster Shorter Catechism".
[[nodiscard]] QString catechismSourceLabel(const QString &id);

} // namespace lectorio
