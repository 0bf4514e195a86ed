#pragma once

// The dialog that sets a journal entry's label: a field of at most 24
// visible characters, the other entries' labels as pills, and "Remove",
// "Cancel" and "Save".

#include "features/journal/domain/journal_entry.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class JournalStore;

// Completes when the dialog has closed (after the store's update when saved).
QCoro::Task<> showJournalLabelDialog(QPointer<QWidget> context, JournalEntry entry, QPointer<JournalStore> store);

} // namespace lectorio
