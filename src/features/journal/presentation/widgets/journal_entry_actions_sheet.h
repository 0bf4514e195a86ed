#pragma once

// A journal entry's actions: the sheet of a long press, and carrying out
// the chosen action through the journal store; the lock's gate; the delete
// confirmation. A lock hides an entry in the journal; it encrypts nothing.

#include "features/journal/application/journal_entry_actions.h"

#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class JournalStore;

class JournalActionRowTile final : public TapSurface {
    Q_OBJECT
public:
    JournalActionRowTile(JournalEntryActionRow row, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const JournalEntryActionRow &row() const { return _row; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressChanged(bool pressed) override;

private:
    JournalEntryActionRow _row;
};

inline const QString kJournalPdfFailed = QStringLiteral("Couldn't build the PDF.");

// The chosen action; none when dismissed.
QCoro::Task<std::optional<JournalEntryAction>> showJournalEntryActionsSheet(QPointer<QWidget> context, JournalEntry entry);
QCoro::Task<> runJournalEntryAction(QPointer<QWidget> context, QPointer<JournalStore> store, JournalEntry entry,
                                    JournalEntryAction action);
// True when the user may see or unlock a locked entry: the platform's
// prompt where it has one, at once where it has none (as on this desktop).
QCoro::Task<bool> journalEntryAuthGate();
// True when the user chose "Delete" and the entry was removed.
QCoro::Task<bool> confirmDeleteJournalEntry(QPointer<QWidget> context, QPointer<JournalStore> store, JournalEntry entry);

} // namespace lectorio
