#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio {

// One verse in which a studied word occurs.
struct WordStudyOccurrence final {
    QString bookId;
    QString bookName;
    int chapter = 0;
    int verse = 0;
    QString text;      // the verse for display
    QString testament; // "OT", "NT", "AP" or other
    // The distinct words of the verse that render the studied word, sorted;
    // for a Latin verse the lemma's forms.
    QStringList renderings;
    // Each occurrence of the studied word in the verse: the words tied to it,
    // in order ("thou shalt love"); empty where the source gives only the
    // distinct words above.
    QList<QStringList> renderingGroups;
    friend bool operator==(const WordStudyOccurrence &, const WordStudyOccurrence &) = default;
};

} // namespace lectorio
