/*
 * Builds the table of actions, their descriptions and their keys, and answers questions from it.
 * The table is made anew on each call, with Qt asked for the platform's bindings each time, so no
 * state is kept between calls. A key lookup searches the table, while the text form works on a row
 * the caller already holds.
 */
#include "shared/desktop/keyboard_shortcuts.h"

#include <QStringList>

namespace lectorio {

namespace {

// The platform's keys for `key`, then `extra` where the platform has none of them; never a bare
// Backspace, which a text field or note needs for itself.
QList<QKeySequence> standard(QKeySequence::StandardKey key, QList<QKeySequence> extra = {})
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    // Where a platform binds Back to both Alt+Left and Backspace, only Alt+Left stays.
    keys.removeAll(QKeySequence(Qt::Key_Backspace));
    // Each extra is tested by itself and goes after the platform's keys. If Quit already has
    // Ctrl+Q, the list keeps that one entry; if it has none, Ctrl+Q becomes the only one.
    for (const QKeySequence &sequence : extra)
        if (!keys.contains(sequence))
            keys.append(sequence);
    return keys;
}

} // namespace

QList<KeyboardShortcut> keyboardShortcuts()
{
    return {
        {KeyboardAction::find, QStringLiteral("Search this screen, or the Bible"), standard(QKeySequence::Find)},
        {KeyboardAction::previousChapter, QStringLiteral("Previous chapter (in the reader)"),
         {QKeySequence(Qt::Key_Left)}},
        {KeyboardAction::nextChapter, QStringLiteral("Next chapter (in the reader)"), {QKeySequence(Qt::Key_Right)}},
        {KeyboardAction::zoomIn, QStringLiteral("Larger reading text"),
         standard(QKeySequence::ZoomIn, {QKeySequence(Qt::CTRL | Qt::Key_Equal)})},
        {KeyboardAction::zoomOut, QStringLiteral("Smaller reading text"), standard(QKeySequence::ZoomOut)},
        {KeyboardAction::back, QStringLiteral("Back"), standard(QKeySequence::Back)},
        {KeyboardAction::dismiss, QStringLiteral("Close the sheet, pane or dialog on top"),
         {QKeySequence(Qt::Key_Escape)}},
        {KeyboardAction::close, QStringLiteral("Close the sheet or pane on top (from anywhere)"),
         standard(QKeySequence::Close)},
        {KeyboardAction::nextControl, QStringLiteral("Next or previous control"),
         {QKeySequence(Qt::Key_Tab), QKeySequence(Qt::SHIFT | Qt::Key_Tab)}},
        {KeyboardAction::activate, QStringLiteral("Use the focused control"),
         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Space)}},
        // Desktops without a keyboard scheme of their own (a bare window manager) bind no key to it.
        {KeyboardAction::fullScreen, QStringLiteral("Full screen"),
         standard(QKeySequence::FullScreen, {QKeySequence(Qt::Key_F11)})},
        {KeyboardAction::quit, QStringLiteral("Quit Lectorio"),
         standard(QKeySequence::Quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)})},
    };
}

QList<QKeySequence> keysFor(KeyboardAction action)
{
    // The first matching row wins, so a second row for the same action would never be found here.
    for (const KeyboardShortcut &shortcut : keyboardShortcuts())
        if (shortcut.action == action)
            return shortcut.keys;
    return {};
}

QString keysText(const KeyboardShortcut &shortcut)
{
    QStringList texts;
    for (const QKeySequence &keys : shortcut.keys)
        texts.append(keys.toString(QKeySequence::NativeText));
    // A mouse button has no key sequence, so it is added as words: a row holding Alt+Left reads
    // "Alt+Left or the mouse's Back button".
    if (shortcut.action == KeyboardAction::back)
        texts.append(QStringLiteral("the mouse's Back button"));
    return texts.join(QStringLiteral(" or "));
}

} // namespace lectorio
