#pragma once

// The 1902 translation's notes on where the ancient versions read against
// the Masoretic Text, from "assets/readings/rotherham_versions.json", in the
// shape of the BSB text-basis notes.

#include "services/bible/bsb_text_basis.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

class RotherhamNotes final {
public:
    RotherhamNotes() = delete;

    // One read for the process; a missing or invalid file gives no notes,
    // and is not read again.
    [[nodiscard]] static QCoro::Task<BsbTextBasis> load();
    static void resetForTesting();
};

// Every note with the source `rotherham`; throws JsonError only for text that is not JSON.
[[nodiscard]] BsbTextBasis parseRotherhamNotes(const QString &text);

} // namespace lectorio
