#pragma once

// The program's keys: one table that the window's shortcuts are made from
// and that Settings lists, so that the list never says what the keys do not.

#include <QKeySequence>
#include <QList>
#include <QString>

namespace lectorio {

enum class KeyboardAction {
    quit,
    close,
    dismiss,
    find,
    back,
    zoomIn,
    zoomOut,
    fullScreen,
    previousChapter,
    nextChapter,
    nextControl,
    activate,
};

struct KeyboardShortcut {
    KeyboardAction action;
    QString description;
    QList<QKeySequence> keys;
};

// Every shortcut, in the order the list shows them, with this platform's keys.
[[nodiscard]] QList<KeyboardShortcut> keyboardShortcuts();
[[nodiscard]] QList<QKeySequence> keysFor(KeyboardAction action);
// The keys as the list writes them ("Ctrl+Q", "Alt+Left or Back button").
[[nodiscard]] QString keysText(const KeyboardShortcut &shortcut);

} // namespace lectorio
