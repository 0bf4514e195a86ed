#pragma once

// The "/add-note" screen: the note of one passage in the editor, or a hint
// when no passage was given.

#include "features/study/presentation/widgets/note_inline_editor.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class Router;

class AppServices;

inline const QString kAddNoteNoPassage = QStringLiteral("Open a passage to take notes on it.");

class AddNoteScreen final : public QWidget {
    Q_OBJECT
public:
    AddNoteScreen(std::optional<QString> passageId, NoteEditorServices services, std::function<void()> onClose,
                  QWidget *parent = nullptr);

    [[nodiscard]] NoteInlineEditor *editor() const { return _editor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    NoteInlineEditor *_editor = nullptr;
};

// The editor's services from the program's container.
// With a router, the insert sheet's "Letters" pushes the letter picker.
[[nodiscard]] NoteEditorServices noteEditorServices(AppServices &services, Router *router = nullptr);

} // namespace lectorio
