#pragma once

// The studies' passage picker for a letter section's "Link", handed in by the
// composition root. Unset, "Link" picks nothing.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BibleStudyStore;

// Creates the picked passage in the study and gives back its id; none when closed without a pick.
using LetterPassagePicker =
    std::function<QCoro::Task<std::optional<QString>>(QPointer<QWidget> context, QPointer<BibleStudyStore> study)>;
void setLetterPassagePicker(LetterPassagePicker picker);
[[nodiscard]] const LetterPassagePicker &letterPassagePicker();

} // namespace lectorio
