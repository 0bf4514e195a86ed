#pragma once

// Display texts for the ids of the Bible page's activity report.

#include "features/admin/application/admin_report_reading.h"

#include <QString>

#include <span>

namespace lectorio {

// "word_study" reads "Word study": underscores as blanks, trimmed, the first
// character upper-cased; an id that trims to nothing is shown unchanged.
[[nodiscard]] QString readableLabel(const QString &id);

// The table's text for id, else its readable form.
[[nodiscard]] QString bibleLabel(std::span<const admin_json::AdminLabel> table, const QString &id);

// Where the drawer was opened from, the drawer's panels, and the page's actions.
[[nodiscard]] std::span<const admin_json::AdminLabel> bibleSheetSourceLabels();
[[nodiscard]] std::span<const admin_json::AdminLabel> biblePanelLabels();
[[nodiscard]] std::span<const admin_json::AdminLabel> bibleActionLabels();

} // namespace lectorio
