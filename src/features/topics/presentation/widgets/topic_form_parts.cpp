/*
 * Builds the colour row, text fields, labels and buttons that the topic dialogs are assembled
 * from. The factory functions return widgets without a parent, so the caller has to put them in a
 * layout or otherwise take ownership. Style sheets are filled with the AppColors values current at
 * creation and do not follow later changes by themselves. Each button is named after its label,
 * which is how TopicEditPanel::button finds it.
 */
#include "features/topics/presentation/widgets/topic_form_parts.h"
#include "shared/widgets/text/literal_label.h"

#include "features/topics/application/topic_detail_model.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace lectorio {

TopicColorRow::TopicColorRow(const QString &colour, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("TopicColorRow"));
    auto *row = paddedRow(this, QMargins(0, 6, 0, 6), 12);
    // The decoration is a callback that reads _colour, so setColour needs only to store the text
    // and request a repaint. Text that is not a colour shows the primary colour in the swatch,
    // while the label still shows the text itself.
    _swatch = new DecoratedBox([this] {
        const std::optional<quint32> argb = topicColorOf(_colour);
        return BoxDecoration{.color = argb ? QColor::fromRgba(*argb) : AppColors::primary(),
                             .borderColor = AppColors::border(),
                             .radii = CornerRadii::all(6)};
    });
    _swatch->setFixedSize(28, 28);
    row->addWidget(_swatch);
    _label = new KitText(QString(), {.font = kitFont(14, 600), .wrap = false});
    row->addWidget(_label, 1);
    // Comes last because setColour uses both the label and the swatch.
    setColour(colour);
}

void TopicColorRow::setColour(const QString &colour)
{
    _colour = colour;
    _label->setText(colour.toUpper());
    _swatch->update();
}

namespace {

QString topicFieldStyle(const char *widget)
{
    // The widget's class name becomes the selector, so the border and padding apply to that type
    // of widget and its subclasses, not to other children.
    return QStringLiteral("%1 { border: 1px solid %2; border-radius: 8px; padding: 6px 10px; background: %3; color: %4; }")
        .arg(QString::fromLatin1(widget), AppColors::border().name(), AppColors::background().name(),
             AppColors::text().name());
}

} // namespace

QLineEdit *topicNameField(const QString &text, const QString &hint)
{
    auto *field = new QLineEdit(text);
    field->setPlaceholderText(hint);
    field->setFont(kitFont(15));
    field->setMinimumHeight(40);
    field->setStyleSheet(topicFieldStyle("QLineEdit"));
    return field;
}

QPlainTextEdit *topicDescriptionField(const QString &text, const QString &hint)
{
    auto *field = new QPlainTextEdit(text);
    field->setPlaceholderText(hint);
    field->setFont(kitFont(15));
    // Tab moves on to the next control instead of inserting a tab character, so the dialog stays
    // usable from the keyboard.
    field->setTabChangesFocus(true);
    // Room for three lines of text plus a fixed allowance, read from the font set above, so
    // setFont has to come first. A line spacing of 18.4 gives 77.2, cut to 77.
    field->setFixedHeight(int(QFontMetricsF(field->font()).lineSpacing() * 3 + 22));
    field->setStyleSheet(topicFieldStyle("QPlainTextEdit"));
    return field;
}

QWidget *topicFieldLabel(const QString &text)
{
    return new KitText(text, {.font = kitFont(13, 700), .colour = &AppColors::textSecondary, .wrap = false});
}

QPushButton *topicTextButton(const QString &label, const QColor &colour, bool bold)
{
    auto *button = new QPushButton(literalLabel(label));
    // Uses the label as passed in, not the converted text shown on the button, so lookups work
    // with the plain label. Changing the prefix breaks TopicEditPanel::button.
    button->setObjectName(QStringLiteral("TopicButton:") + label);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; padding: 0 12px; "
                                         "font-weight: %2; }")
                              .arg(colour.name(), bold ? QStringLiteral("700") : QStringLiteral("600")));
    return button;
}

QPushButton *topicFilledButton(const QString &label, int height, int radius)
{
    auto *button = new QPushButton(literalLabel(label));
    button->setObjectName(QStringLiteral("TopicButton:") + label);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(height);
    // The first arg call fills %1 to %3 in one pass and leaves %4 for the radius, although %4
    // stands before %3 in the text. A radius of 12 gives "border-radius: 12px".
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %4px; "
                                         "font-weight: 700; font-size: 15px; padding: 0 18px; } "
                                         "QPushButton:disabled { background: %3; }")
                              .arg(AppColors::primary().name(), AppColors::background().name(), AppColors::border().name())
                              .arg(radius));
    return button;
}

QList<QColor> topicScanRingColors()
{
    // The last colour repeats the first, so a gradient run round a closed ring meets itself
    // without a seam. The values are 0xAARRGGBB, all fully opaque.
    return {QColor::fromRgba(0xFFD9534F), QColor::fromRgba(0xFFE08A3C), QColor::fromRgba(0xFFDCBF45),
            QColor::fromRgba(0xFF5AA96B), QColor::fromRgba(0xFF4A93D1), QColor::fromRgba(0xFF6F68C4),
            QColor::fromRgba(0xFFAE5FBA), QColor::fromRgba(0xFFD9534F)};
}

} // namespace lectorio
