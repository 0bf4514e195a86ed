/*
 * Builds a strip of buttons whose clicks become formatSelection calls on the editor, where a null
 * Json value clears an attribute. No format state is kept here: toggles and highlights alike ask
 * the editor for its selection style at that moment. The simple formats apply at once, while
 * colour, background and link start coroutines that wait for a sheet or dialog and then apply the
 * answer. Clicks on format buttons, finished dialogs and the editor's cursor, selection, format
 * and text signals all lead to refresh, which sets the highlights again.
 */
#include "features/study/presentation/widgets/note_format_bar.h"

#include "features/study/presentation/widgets/note_format_bar_dialogs.h"
#include "features/study/presentation/widgets/note_icon_button.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace lectorio {

namespace {

// The colour is looked up in each paint, so nothing has to be updated here if the palette returns
// another one.
class BarDivider final : public QWidget {
public:
    explicit BarDivider(QWidget *parent) : QWidget(parent) { setFixedSize(1, 22); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::border()); }
};

} // namespace

// The attribute name is held by value because it is used after the wait, when the click that
// passed it has long returned.
QCoro::Task<> pickNoteSheetColor(QPointer<NoteFormatBar> bar, std::string attribute)
{
    const std::optional<NoteColorChoice> choice = co_await showNoteColorSheet(bar.get());
    // The bar or its editor can be destroyed while the sheet is open, so both are tested again
    // after the wait. A dismissed sheet leaves the formatting as it was.
    if (!bar || !bar->_editor || !choice)
        co_return;
    // A picked swatch is stored as text, amber as "#f59e0b" for instance; the clear swatch arrives
    // as the other variant type and removes the attribute.
    if (const QColor *colour = std::get_if<QColor>(&*choice))
        bar->_editor->formatSelection(attribute, noteColorValue(*colour).toStdString());
    else
        bar->_editor->formatSelection(attribute, Json());
    bar->refresh();
}

QCoro::Task<> editNoteLink(QPointer<NoteFormatBar> bar)
{
    if (!bar || !bar->_editor)
        co_return;
    const Json style = bar->_editor->selectionStyle();
    const auto link = style.find("link");
    // A link attribute that is absent or not a string opens the dialog with an empty field.
    const QString current = link != style.end() && link->is_string() ? json::toQString(*link) : QString();
    const std::optional<QString> result = co_await showNoteLinkDialog(bar.get(), current);
    if (!bar || !bar->_editor || !result)
        co_return;
    // An empty result removes the link, so saving a blank field does the same as pressing Remove.
    bar->_editor->formatSelection("link", result->isEmpty() ? Json() : Json(result->toStdString()));
    bar->refresh();
}

NoteFormatBar::NoteFormatBar(NoteTextEdit *editor, QWidget *parent) : QWidget(parent), _editor(editor)
{
    setObjectName(QStringLiteral("note-format-bar"));
    auto *outer = paddedRow(this, QMargins(4, 2, 4, 2), 4);
    auto *scroll = new QScrollArea(this);
    auto *row = new QWidget;
    // The row needs its layout before the first addButton call, since addButton places a button
    // only when the parent already has one.
    auto *rowLayout = flushRow(row, 0);
    addButton(QStringLiteral("bold"), QStringLiteral("format_bold"), row);
    addButton(QStringLiteral("italic"), QStringLiteral("format_italic"), row);
    addButton(QStringLiteral("underline"), QStringLiteral("format_underlined"), row);
    addButton(QStringLiteral("strike"), QStringLiteral("strikethrough_s"), row);
    addButton(QStringLiteral("header1"), QStringLiteral("title"), row);
    addButton(QStringLiteral("header2"), QStringLiteral("text_fields"), row);
    addButton(QStringLiteral("bullet"), QStringLiteral("format_list_bulleted"), row);
    addButton(QStringLiteral("checklist"), QStringLiteral("checklist"), row);
    addButton(QStringLiteral("quote"), QStringLiteral("format_quote"), row);
    addButton(QStringLiteral("color"), QStringLiteral("format_color_text"), row);
    addButton(QStringLiteral("background"), QStringLiteral("border_color"), row);
    addButton(QStringLiteral("link"), QStringLiteral("link"), row);
    rowLayout->addStretch();
    // A bar too narrow for every button scrolls them sideways, with no bar drawn under them.
    makePlainHorizontalStrip(*scroll, row);
    outer->addWidget(scroll, 1);
    outer->addWidget(new BarDivider(this));
    NoteIconButton *hide = addButton(QStringLiteral("hideKeyboard"), QStringLiteral("keyboard_hide"), this);

    // The null and read-only test here is what lets the toggle methods use _editor without
    // checking it. The lookup by name needs the button to have been added already. For the colour
    // and link buttons this refresh runs before an answer exists, which is why their coroutines
    // refresh again.
    const auto wire = [this](const QString &name, auto action) {
        connect(button(name), &QAbstractButton::clicked, this, [this, action] {
            if (_editor && !_editor->isReadOnly())
                action();
            refresh();
        });
    };
    wire(QStringLiteral("bold"), [this] { toggle("bold"); });
    wire(QStringLiteral("italic"), [this] { toggle("italic"); });
    wire(QStringLiteral("underline"), [this] { toggle("underline"); });
    wire(QStringLiteral("strike"), [this] { toggle("strike"); });
    wire(QStringLiteral("header1"), [this] { toggleValued("header", 1); });
    wire(QStringLiteral("header2"), [this] { toggleValued("header", 2); });
    wire(QStringLiteral("bullet"), [this] { toggleValued("list", "bullet"); });
    wire(QStringLiteral("checklist"), [this] { toggleChecklist(); });
    wire(QStringLiteral("quote"), [this] { toggle("blockquote"); });
    wire(QStringLiteral("color"), [this] { startDetached(pickNoteSheetColor(this, "color")); });
    wire(QStringLiteral("background"), [this] { startDetached(pickNoteSheetColor(this, "background")); });
    wire(QStringLiteral("link"), [this] { startDetached(editNoteLink(this)); });
    // Format buttons refuse focus, so the widget being typed in still holds it when this one is
    // clicked, and clearing its focus ends the input.
    connect(hide, &QAbstractButton::clicked, this, [] {
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
    });
    if (editor) {
        connect(editor, &QTextEdit::cursorPositionChanged, this, &NoteFormatBar::refresh);
        connect(editor, &QTextEdit::selectionChanged, this, &NoteFormatBar::refresh);
        connect(editor, &QTextEdit::currentCharFormatChanged, this, &NoteFormatBar::refresh);
        connect(editor, &QTextEdit::textChanged, this, &NoteFormatBar::refresh);
    }
    // Sets the first highlights. It looks up every format button by name, so it has to follow the
    // addButton calls.
    refresh();
}

// Registers the button under its name for later lookup and gives it a prefixed object name,
// "format-bold" for "bold". The accessible name set here replaces the icon name that the button's
// constructor uses when there is no label.
NoteIconButton *NoteFormatBar::addButton(const QString &name, const QString &icon, QWidget *row)
{
    auto *button = new NoteIconButton(icon, 20, {}, row);
    button->setObjectName(QStringLiteral("format-") + name);
    button->setAccessibleName(name);
    if (row->layout())
        row->layout()->addWidget(button);
    _buttons.append({name, button});
    return button;
}

// A linear search over the short list, null for an unknown name. wire and refresh use the result
// unchecked, so a name they mention must have been added in the constructor.
NoteIconButton *NoteFormatBar::button(const QString &name) const
{
    for (const auto &[key, button] : _buttons)
        if (key == name)
            return button;
    return nullptr;
}

// Presence decides: whatever non-null value the attribute has, it counts as active. That suits
// colours and links, whose values vary.
bool NoteFormatBar::isActive(const std::string &name) const
{
    if (!_editor)
        return false;
    const Json style = _editor->selectionStyle();
    const auto it = style.find(name);
    return it != style.end() && !it->is_null();
}

// Tells apart buttons that share one attribute: with "header" at 2, the header2 button matches and
// header1 does not.
bool NoteFormatBar::isValue(const std::string &name, const Json &value) const
{
    if (!_editor)
        return false;
    const Json style = _editor->selectionStyle();
    const auto it = style.find(name);
    return it != style.end() && *it == value;
}

void NoteFormatBar::toggle(const std::string &name) { _editor->formatSelection(name, isActive(name) ? Json() : Json(true)); }

// Choosing another value replaces the current one instead of clearing it. With "header" at 1, the
// header2 button sets 2, and pressing it again clears the attribute.
void NoteFormatBar::toggleValued(const std::string &name, const Json &value)
{
    _editor->formatSelection(name, isValue(name, value) ? Json() : value);
}

void NoteFormatBar::toggleChecklist()
{
    // Ticked and unticked items both count as a checklist, so pressing the button on either
    // removes the list. From a bullet list or plain text it starts with "unchecked".
    const bool active = isValue("list", "unchecked") || isValue("list", "checked");
    _editor->formatSelection("list", active ? Json() : Json("unchecked"));
}

void NoteFormatBar::refresh()
{
    // Runs on each cursor move and keystroke; setHighlighted returns early when nothing changed,
    // so only buttons that change state repaint.
    const auto set = [this](const QString &name, bool on) { button(name)->setHighlighted(on); };
    set(QStringLiteral("bold"), isActive("bold"));
    set(QStringLiteral("italic"), isActive("italic"));
    set(QStringLiteral("underline"), isActive("underline"));
    set(QStringLiteral("strike"), isActive("strike"));
    set(QStringLiteral("header1"), isValue("header", 1));
    set(QStringLiteral("header2"), isValue("header", 2));
    set(QStringLiteral("bullet"), isValue("list", "bullet"));
    set(QStringLiteral("checklist"), isValue("list", "unchecked") || isValue("list", "checked"));
    set(QStringLiteral("quote"), isActive("blockquote"));
    set(QStringLiteral("color"), isActive("color"));
    set(QStringLiteral("background"), isActive("background"));
    set(QStringLiteral("link"), isActive("link"));
}

void NoteFormatBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surfaceLight());
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

} // namespace lectorio
