#pragma once

// The passage picker as a sheet that drops from the top of the window over
// a dimmed barrier.

#include "features/passage_picker/presentation/widgets/bible_passage_picker.h"

#include <QPointer>
#include <QRect>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The sheet's panel in a window of that size: at most 720 wide at the top
// centre, the picker's height up to 92 % of the window.
[[nodiscard]] QRect passagePickerPanelRect(const QSize &window, int preferredHeight, bool searchStage);

// Reads the Bible text and sends the reader through the router; the reading
// translation is the one the reader's route shows, else the translation store's.
[[nodiscard]] PassagePickerEnvironment passagePickerEnvironment(Router &router, AppServices &services);

// Shows the sheet over the context's window; completes when it has closed,
// whatever closed it.
QCoro::Task<> showBiblePassagePicker(QPointer<QWidget> context, PassagePickerEnvironment environment,
                                     PassagePickerStart start);

} // namespace lectorio
