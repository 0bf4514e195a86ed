#pragma once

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
    friend bool operator==(const WordStudyOccurrence &, const WordStudyOccurrence &) = default;
};

} // namespace lectorio
