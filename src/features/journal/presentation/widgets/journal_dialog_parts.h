#pragma once

// The pieces the journal's small dialogs share: their text buttons and panel.

#include <QString>

class QPushButton;
class QWidget;

namespace lectorio {

// A pill filled in the primary colour, or plain primary text.
[[nodiscard]] QPushButton *journalDialogButton(const QString &label, const QString &name, bool filled);
// A panel on the surface colour.
[[nodiscard]] QWidget *journalDialogPanel(const QString &name);

} // namespace lectorio
