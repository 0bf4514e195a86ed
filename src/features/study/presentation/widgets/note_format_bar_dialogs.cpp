#include "features/study/presentation/widgets/note_format_bar_dialogs.h"

#include "shared/widgets/barrier_dialog.h"
#include "shared/widgets/kit_text.h"
#include "shared/widgets/modal_bottom_sheet.h"
#include "shared/widgets/nav_icon.h"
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
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(_colour.value_or(AppColors::background()));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        if (!_colour)
            paintIcon(painter, QRectF(9, 9, 18, 18), QStringLiteral("format_color_reset"), std::nullopt,
                      AppColors::textMuted(), 18);
    }

private:
    std::optional<QColor> _colour;
};

QWidget *linkPanel(BarrierDialog &dialog, const QString &current)
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("note-link-dialog"));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, AppColors::surface());
    panel->setPalette(palette);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 20, 24, 12);
    column->setSpacing(14);
    column->addWidget(new KitText(QStringLiteral("Link"), {.font = kitFont(20, 700)}));
    auto *field = new QLineEdit(current);
    field->setObjectName(QStringLiteral("note-link-field"));
    field->setPlaceholderText(QStringLiteral("https://\u2026"));
    field->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    column->addWidget(field);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    auto *remove = new QPushButton(QStringLiteral("Remove"));
    remove->setObjectName(QStringLiteral("note-link-remove"));
    remove->setFlat(true);
    remove->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::textMuted().name()));
    auto *save = new QPushButton(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("note-link-save"));
    save->setFlat(true);
    save->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(AppColors::primary().name()));
    actions->addWidget(remove);
    actions->addWidget(save);
    column->addLayout(actions);
    QPointer<BarrierDialog> guard(&dialog);
    const auto saveText = [guard, field] {
        if (guard)
            guard->close(QVariant(field->text().trimmed()));
    };
    QObject::connect(save, &QPushButton::clicked, panel, saveText);
    QObject::connect(field, &QLineEdit::returnPressed, panel, saveText);
    QObject::connect(remove, &QPushButton::clicked, panel, [guard] {
        if (guard)
            guard->close(QVariant(QString()));
    });
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    return panel;
}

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

QString noteColorValue(const QColor &colour)
{
    return QStringLiteral("#%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toLower();
}

QCoro::Task<std::optional<QString>> showNoteLinkDialog(QPointer<QWidget> context, QString currentLink)
{
    BarrierDialogOptions options;
    options.maxWidth = 420;
    // Built before the wait: g++ 12 frees captures of temporaries in an awaited call twice.
    std::function<QWidget *(BarrierDialog &)> build = [currentLink](BarrierDialog &dialog) {
        return linkPanel(dialog, currentLink);
    };
    const std::optional<QVariant> result = co_await showBarrierDialog(context, std::move(build), options);
    if (!result)
        co_return std::nullopt;
    co_return result->toString();
}

QCoro::Task<std::optional<NoteColorChoice>> showNoteColorSheet(QPointer<QWidget> context)
{
    std::function<QWidget *(ModalSheet &)> build = [](ModalSheet &sheet) { return colorPanel(sheet); };
    const std::optional<QVariant> result = co_await showModalBottomSheet(context, std::move(build));
    if (!result)
        co_return std::nullopt;
    if (result->metaType() == QMetaType::fromType<QColor>())
        co_return NoteColorChoice(result->value<QColor>());
    co_return NoteColorChoice(NoteColorCleared{});
}

} // namespace lectorio
