#pragma once

// One entry of a reader's contents index, shared by the letter, confession
// and journal readers: the widget it points at in the reader's scroll
// content, its label and how contents views draw it.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

struct LetterAnchorRef {
    // The heading or paragraph the entry scrolls to; null while not built.
    QPointer<QWidget> target;
    QString label;
    // Starts a group: more room above and a larger, bolder label.
    bool isHeading = false;
    // The part before the first " · " is bold (the whole label without one).
    bool emphasizeLead = false;
    // Run when the entry is chosen, before the reader scrolls.
    std::function<void()> onTap;
};

} // namespace lectorio
