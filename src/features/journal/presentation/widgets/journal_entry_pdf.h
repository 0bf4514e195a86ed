#pragma once

// A journal entry as a PDF document: US Letter pages holding the title, a
// facts line, a rule, the user's notes and the transcript; and the way the
// document leaves the program (a save dialog under its file name).

#include "features/journal/domain/journal_entry.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

// Noto Sans when it can be registered, the default fonts otherwise; throws
// std::runtime_error when the document cannot be written.
QCoro::Task<QByteArray> buildJournalEntryPdf(JournalEntry entry);

class JournalPdfShare {
public:
    virtual ~JournalPdfShare() = default;

    virtual QCoro::Task<QByteArray> build(JournalEntry entry);
    // In the documents folder; an alert says why when the bytes cannot be written.
    virtual QCoro::Task<> save(QPointer<QWidget> context, QByteArray bytes, QString fileName);

    // The system's save dialog unless a test set its own (null restores it).
    [[nodiscard]] static JournalPdfShare &current();
    static void setCurrentForTesting(JournalPdfShare *share);
};

} // namespace lectorio
