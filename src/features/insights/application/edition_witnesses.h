#pragma once

// How the Hebrew, Aramaic and Greek editions of one chapter read, verse by
// verse, against one base edition: the result of one comparison, read by the
// Editions and Witness map cards.

#include "features/insights/application/book_readings.h"
#include "features/insights/application/chapter_text_basis.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace lectorio {

enum class WitnessReading { agrees, differs, present, absent, notExtant, unavailable };

struct EditionWitness {
    // An edition id, or "qere" / "dss" for the rows no edition text supplies.
    QString id;
    QString label;
    QString name;
    // One entry per compared verse; a verse without one reads as unavailable.
    QMap<int, WitnessReading> readings;
    // The edition's text of each verse as fetched, "" where it gave none.
    QMap<int, QString> texts;
    bool isSynthetic = false;
    // The ancient versions, never compared word by word.
    bool isVersion = false;

    [[nodiscard]] WitnessReading readingAt(int verse) const
    {
        return readings.value(verse, WitnessReading::unavailable);
    }
};

struct EditionWitnesses {
    QString bookId;
    int chapter = 0;
    QList<int> verses;
    QString baseEdition;
    QList<EditionWitness> witnesses;
    BookReadings readings;
    ChapterTextBasis textBasis;
    // The witnesses left out for want of their data, each "the Septuagint: why".
    QStringList notCompared;
    // False when an edition could not be reached or read: the comparison is
    // not kept, so asking again may read more.
    bool complete = true;
};

} // namespace lectorio
