#pragma once

// A processed sermon's summary as its note document: title, overview, key
// points, the Scripture it lists as KJV embeds, themes and application.

#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

struct JournalSummary;

// The encoded note document, or empty text when the summary yields no block.
QCoro::Task<QString> buildJournalContentDoc(JournalSummary summary);

} // namespace lectorio
