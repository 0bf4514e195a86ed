#pragma once

// The pieces the journal's small dialogs share: their text buttons and panel.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QPushButton;

namespace lectorio {

class ModalSheet;

// A pill filled in the primary colour, or plain primary text.
[[nodiscard]] QPushButton *journalDialogButton(const QString &label, const QString &name, bool filled);
// A bottom sheet on the scaffold colour whose content closes it with a
// number (an enumerator); none when dismissed.
QCoro::Task<std::optional<int>> showJournalChoiceSheet(QPointer<QWidget> context,
                                                       std::function<QWidget *(ModalSheet &sheet)> build);
// A panel on the surface colour.
[[nodiscard]] QWidget *journalDialogPanel(const QString &name);

} // namespace lectorio
