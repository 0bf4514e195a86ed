#pragma once

// The format bar's pickers: the link dialog and the colour sheet.

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <array>
#include <optional>
#include <variant>

namespace lectorio {

struct NoteSwatch {
    const char *name;
    QColor colour;
};

// In display order; the colour is also the stored value.
inline const std::array<NoteSwatch, 7> kNoteSwatches{{
    {"light grey", QColor(0xe5, 0xe7, 0xeb)},
    {"amber", QColor(0xf5, 0x9e, 0x0b)},
    {"red", QColor(0xef, 0x44, 0x44)},
    {"pink", QColor(0xec, 0x48, 0x99)},
    {"violet", QColor(0x8b, 0x5c, 0xf6)},
    {"blue", QColor(0x3b, 0x82, 0xf6)},
    {"green", QColor(0x10, 0xb9, 0x81)},
}};

// A dialog of one text field and two actions: the primary one (and Enter)
// closes with the trimmed text, the secondary one with its result.
struct NoteTextDialog {
    QString objectName;
    QString title;
    QString fieldName;
    QString hint;
    QString text;
    Qt::InputMethodHints inputHints = Qt::ImhNone;
    bool upperCase = false;
    QString note; // muted, under the field
    QString secondaryLabel;
    QString secondaryName;
    std::optional<QString> secondaryResult; // none: closes as dismissed
    bool secondaryMuted = false;
    QString primaryLabel;
    QString primaryName;
};
QCoro::Task<std::optional<QString>> showNoteTextDialog(QPointer<QWidget> context, NoteTextDialog spec);

// The trimmed text on Save, the empty string on Remove, none when dismissed.
QCoro::Task<std::optional<QString>> showNoteLinkDialog(QPointer<QWidget> context, QString currentLink);

struct NoteColorCleared {};
using NoteColorChoice = std::variant<QColor, NoteColorCleared>;
// A swatch's colour, the clear swatch, or none when dismissed.
QCoro::Task<std::optional<NoteColorChoice>> showNoteColorSheet(QPointer<QWidget> context);

// "#rrggbb" in lower case, no alpha.
[[nodiscard]] QString noteColorValue(const QColor &colour);

} // namespace lectorio
