/*
 * Builds the panels for the text dialog and the colour sheet and turns their results into typed
 * answers. Each show function passes a builder to the shared dialog or sheet and awaits it; the
 * panel's buttons close that host with a QVariant, and the coroutine decodes it. Closing without a
 * value means dismissed, which stays distinct from an empty text or the clear swatch.
 */
#include "features/study/presentation/widgets/note_format_bar_dialogs.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/text/literal_label.h"

#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// A round swatch button. Without a colour it is the clear swatch, filled with the background
// colour and marked with a reset icon.
class SwatchCircle final : public QAbstractButton {
public:
    SwatchCircle(std::optional<QColor> colour, QWidget *parent) : QAbstractButton(parent), _colour(colour)
    {
        setFixedSize(36, 36);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(_colour.value_or(AppColors::background()));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        // An 18-pixel icon at offset 9 is centred in the 36-pixel circle: (36 - 18) / 2 = 9.
        if (!_colour)
            paintIcon(painter, QRectF(9, 9, 18, 18), QStringLiteral("format_color_reset"), std::nullopt,
                      AppColors::textMuted(), 18);
    }

private:
    std::optional<QColor> _colour;
};

QPushButton *noteDialogAction(const QString &label, const QString &name, const QColor &colour, bool strong)
{
    auto *button = new QPushButton(literalLabel(label));
    button->setObjectName(name);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("color: %1;%2").arg(colour.name(), strong ? QStringLiteral(" font-weight: 600;") : QString()));
    return button;
}

// Widgets are made without a parent and get one when their layout is attached to the panel. The
// spec is only borrowed during this call, so handlers that run later must copy what they need from
// it.
QWidget *noteTextDialogPanel(BarrierDialog &dialog, const NoteTextDialog &spec)
{
    auto *panel = new QWidget;
    panel->setObjectName(spec.objectName);
    fillBackground(*panel, AppColors::surface());
    auto *column = paddedColumn(panel, QMargins(24, 20, 24, 12), 12);
    column->addWidget(new KitText(spec.title, {.font = kitFont(20, 700)}));
    auto *field = new QLineEdit(spec.text);
    field->setObjectName(spec.fieldName);
    field->setPlaceholderText(spec.hint);
    field->setInputMethodHints(spec.inputHints);
    // textEdited fires for user edits but not for setText, so rewriting the text here does not
    // call the handler again. setText also moves the cursor to the end, hence the saved position:
    // typing "b" between "A" and "C" leaves the cursor after the new "B".
    if (spec.upperCase)
        QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString &text) {
            const int at = field->cursorPosition();
            field->setText(text.toUpper());
            field->setCursorPosition(at);
        });
    column->addWidget(field);
    if (!spec.note.isEmpty())
        column->addWidget(new KitText(spec.note, {.font = kitFont(12), .colour = [] { return AppColors::textMuted(); }}));
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    QPushButton *secondary = noteDialogAction(spec.secondaryLabel, spec.secondaryName,
                                          spec.secondaryMuted ? AppColors::textMuted() : AppColors::text(), false);
    QPushButton *primary = noteDialogAction(spec.primaryLabel, spec.primaryName, AppColors::primary(), true);
    actions->addWidget(secondary);
    actions->addWidget(primary);
    column->addLayout(actions);
    // Handlers hold a guarded pointer because the dialog may already be gone when one runs.
    QPointer<BarrierDialog> guard(&dialog);
    // Shared by the primary button and Enter, so both give the same trimmed text; " abc " closes
    // with "abc".
    const auto finish = [guard, field] {
        if (guard)
            guard->close(QVariant(field->text().trimmed()));
    };
    QObject::connect(primary, &QPushButton::clicked, panel, finish);
    QObject::connect(field, &QLineEdit::returnPressed, panel, finish);
    // Copied out of the spec for the click handler. A set but empty string is a real result, while
    // no value closes the dialog as dismissed.
    const std::optional<QString> secondaryResult = spec.secondaryResult;
    QObject::connect(secondary, &QPushButton::clicked, panel, [guard, secondaryResult] {
        if (!guard)
            return;
        if (secondaryResult)
            guard->close(QVariant(*secondaryResult));
        else
            guard->close();
    });
    // Focus waits for the next event loop pass, because the panel has not yet been returned to the
    // dialog that will show it. With the field as context, the call is dropped if the field is
    // destroyed first.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    return panel;
}

// One circle per swatch in table order, then the clear circle, centred by the stretches on both
// sides. Any click closes the sheet straight away; there is no confirm step.
QWidget *colorPanel(ModalSheet &sheet)
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("note-color-sheet"));
    auto *outer = new QVBoxLayout(panel);
    outer->setContentsMargins(20, 20, 20, 20);
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    row->addStretch();
    QPointer<ModalSheet> guard(&sheet);
    for (const NoteSwatch &swatch : kNoteSwatches) {
        auto *circle = new SwatchCircle(swatch.colour, panel);
        // Spaces become hyphens in the object name, so "light grey" gives
        // "note-swatch-light-grey"; the accessible name keeps the space.
        circle->setObjectName(QStringLiteral("note-swatch-") + QString::fromLatin1(swatch.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        circle->setAccessibleName(QString::fromLatin1(swatch.name));
        const QColor colour = swatch.colour;
        QObject::connect(circle, &QAbstractButton::clicked, panel, [guard, colour] {
            if (guard)
                guard->close(QVariant(colour));
        });
        row->addWidget(circle);
    }
    auto *clear = new SwatchCircle(std::nullopt, panel);
    clear->setObjectName(QStringLiteral("note-swatch-clear"));
    clear->setAccessibleName(QStringLiteral("clear"));
    // Closes with a string where the other swatches close with a QColor. The type of the value is
    // what showNoteColorSheet tests, not its text.
    QObject::connect(clear, &QAbstractButton::clicked, panel, [guard] {
        if (guard)
            guard->close(QVariant(QStringLiteral("clear")));
    });
    row->addWidget(clear);
    row->addStretch();
    outer->addLayout(row);
    return panel;
}

} // namespace

// Each channel is padded to two hex digits, so amber (245, 158, 11) gives "#f59e0b"; without the
// zero fill the last channel would be a single "b".
QString noteColorValue(const QColor &colour)
{
    return QStringLiteral("#%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toLower();
}

// The spec is taken by value so that it lives in the coroutine while the dialog is open, and the
// builder holds its own copy.
QCoro::Task<std::optional<QString>> showNoteTextDialog(QPointer<QWidget> context, NoteTextDialog spec)
{
    BarrierDialogOptions options;
    options.maxWidth = 440;
    // Built before the wait: g++ 12 frees captures of temporaries in an awaited call twice.
    std::function<QWidget *(BarrierDialog &)> build = [spec](BarrierDialog &dialog) { return noteTextDialogPanel(dialog, spec); };
    const std::optional<QVariant> result = co_await showBarrierDialog(context, std::move(build), options);
    // Only a dismissed dialog gives no value; an empty text is passed on as an empty string, which
    // callers can treat as an answer.
    if (!result)
        co_return std::nullopt;
    co_return result->toString();
}

QCoro::Task<std::optional<QString>> showNoteLinkDialog(QPointer<QWidget> context, QString currentLink)
{
    // The secondary result is set to an empty string on purpose: left unset, Remove would look the
    // same as dismissing the dialog and the link would stay. This function is no coroutine itself;
    // it hands over the spec and returns the inner task.
    NoteTextDialog spec{.objectName = QStringLiteral("note-link-dialog"),
                        .title = QStringLiteral("Link"),
                        .fieldName = QStringLiteral("note-link-field"),
                        .hint = QStringLiteral("https://\u2026"),
                        .text = currentLink,
                        .inputHints = Qt::ImhUrlCharactersOnly,
                        .secondaryLabel = QStringLiteral("Remove"),
                        .secondaryName = QStringLiteral("note-link-remove"),
                        .secondaryResult = QString(),
                        .secondaryMuted = true,
                        .primaryLabel = QStringLiteral("Save"),
                        .primaryName = QStringLiteral("note-link-save")};
    return showNoteTextDialog(context, std::move(spec));
}

QCoro::Task<std::optional<NoteColorChoice>> showNoteColorSheet(QPointer<QWidget> context)
{
    std::function<QWidget *(ModalSheet &)> build = [](ModalSheet &sheet) { return colorPanel(sheet); };
    const std::optional<QVariant> result = co_await showModalBottomSheet(context, std::move(build));
    if (!result)
        co_return std::nullopt;
    // The stored type separates the two answers: a QColor is a swatch, and any other value means
    // cleared.
    if (result->metaType() == QMetaType::fromType<QColor>())
        co_return NoteColorChoice(result->value<QColor>());
    co_return NoteColorChoice(NoteColorCleared{});
}

} // namespace lectorio
