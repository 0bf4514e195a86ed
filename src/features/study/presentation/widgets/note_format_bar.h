#pragma once

// The strip of format buttons under the note editor: it highlights the
// formats at the selection and toggles them on the editor.

#include "utils/json.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <string>

namespace lectorio {

class NoteIconButton;
class NoteTextEdit;

class NoteFormatBar final : public QWidget {
    Q_OBJECT
public:
    explicit NoteFormatBar(NoteTextEdit *editor, QWidget *parent = nullptr);

    // By name: "bold", "italic", "underline", "strike", "header1", "header2",
    // "bullet", "checklist", "quote", "color", "background", "link", "hideKeyboard".
    [[nodiscard]] NoteIconButton *button(const QString &name) const;
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend QCoro::Task<> pickNoteSheetColor(QPointer<NoteFormatBar> bar, std::string attribute);
    friend QCoro::Task<> editNoteLink(QPointer<NoteFormatBar> bar);

    NoteIconButton *addButton(const QString &name, const QString &icon, QWidget *row);
    void toggle(const std::string &name);
    void toggleValued(const std::string &name, const Json &value);
    void toggleChecklist();
    [[nodiscard]] bool isActive(const std::string &name) const;
    [[nodiscard]] bool isValue(const std::string &name, const Json &value) const;

    QPointer<NoteTextEdit> _editor;
    QList<QPair<QString, NoteIconButton *>> _buttons;
};

} // namespace lectorio
