#pragma once

// The summary object the sermon ingest returns: the texts of the summary
// document and the lists the reference envelope stores.

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio {

struct JournalSummary final {
    QString title;
    QString summary;
    QStringList keyPoints;
    QStringList scriptureReferences;
    QStringList themes;
    QString application;
    // The envelope's objects, as the service sent them.
    QList<Json> references;
    QList<Json> citations;
    QList<Json> words;
    QList<Json> topics;
    QString mainText;

    // Lists of another JSON type read as empty; a text field of another type throws JsonError.
    [[nodiscard]] static JournalSummary fromJson(const Json &object);

    friend bool operator==(const JournalSummary &, const JournalSummary &) = default;
};

} // namespace lectorio
