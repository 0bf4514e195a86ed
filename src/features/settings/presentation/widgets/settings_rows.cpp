/*
 * Builds the rows of a settings page from options and gives them plain getters and setters. The
 * constructors lay out icon, texts and end widget from left to right, and an optional part that is
 * missing takes neither a widget nor its gap. What a row is built with fixes its shape: the later
 * setters change the text of a badge or subtitle that exists but do not create one. Paint handlers
 * ask AppColors for their colours at each paint instead of keeping them.
 */
#include "features/settings/presentation/widgets/settings_rows.h"

#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kSettingsRowIconSize = 22;
constexpr int kSettingsRowIconGap = 14;

// Gives null for a row without an icon; the callers test for it, so the 14 pixel gap is left out
// too and the texts start at the row's margin.
KitIcon *settingsRowIcon(const std::optional<QString> &name)
{
    return name ? new KitIcon(*name, kSettingsRowIconSize, &AppColors::textSecondary) : nullptr;
}

KitText *settingsRowSubtitle(const QString &text)
{
    auto *subtitle = new KitText(text, {.font = kitFont(13), .colour = &AppColors::textMuted, .wrap = false});
    subtitle->setObjectName(QStringLiteral("SettingsRowSubtitle"));
    return subtitle;
}

} // namespace

SettingsSectionHeader::SettingsSectionHeader(const QString &title, QWidget *tourButton, QWidget *parent)
    : QWidget(parent), _tourButton(tourButton)
{
    setObjectName(QStringLiteral("SettingsSectionHeader:") + title);
    auto *layout = paddedRow(this, QMargins(0, 22, 0, 8), 8);
    // The brackets belong to the shown text, so shownTitle() returns them as well, while the
    // object name and the semantics keep the bare title: "Audio" shows as "[Audio]".
    _title = new KitText(QLatin1Char('[') + title + QLatin1Char(']'),
                         {.font = kitFont(12, 800, 1.2), .colour = &AppColors::textMuted, .wrap = false});
    layout->addWidget(_title);
    if (_tourButton)
        layout->addWidget(_tourButton, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    setSemantics(this, title, false);
}

QString SettingsSectionHeader::shownTitle() const { return _title->text(); }

void SettingsSectionHeader::paintEvent(QPaintEvent *)
{
    // The rule fills the rest of the row after the caption and its button.
    QWidget *last = _tourButton ? _tourButton : static_cast<QWidget *>(_title);
    // QRect::right() is the last pixel inside the widget, so a caption 80 wide at x 0 gives 79 and
    // the rule starts at 89. When that is past the row's end, no rule is drawn.
    const double from = last->geometry().right() + 10.0;
    const double y = _title->geometry().center().y() + 0.5;
    if (from >= width())
        return;
    QPainter painter(this);
    painter.fillRect(QRectF(from, y, width() - from, 1), AppColors::border());
}

SettingsBadge::SettingsBadge(const QString &text, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingsBadge"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    _label = new KitText(text, {.font = kitFont(11, 700, 0.4), .colour = &AppColors::textSecondary, .wrap = false});
    layout->addWidget(_label);
    // The chip keeps the size of its text plus margins and a layout cannot stretch it, so
    // setText() has to call updateGeometry() for a new text to get a new width.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString SettingsBadge::text() const { return _label->text(); }

void SettingsBadge::setText(const QString &text)
{
    _label->setText(text);
    updateGeometry();
}

void SettingsBadge::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel inwards puts the 1 pixel outline on whole pixels: at width 40 the path runs
    // from 0.5 to 39.5 and the stroke covers 0 to 40 without being cut at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, 6, 6);
}

KitText *settingsTrailingValue(const QString &text)
{
    auto *value = new KitText(text, {.font = kitFont(14), .colour = &AppColors::textSecondary, .wrap = false});
    value->setObjectName(QStringLiteral("SettingsTrailing"));
    return value;
}

// The action is copied to TapSurface, not moved, because the constructor reads it again below for
// the chevron and the semantics.
SettingsRow::SettingsRow(SettingsRowOptions options, QWidget *parent)
    : TapSurface(options.action, parent), _trailing(options.trailing)
{
    setObjectName(QStringLiteral("SettingsRow:") + options.title);
    auto *layout = paddedRow(this, QMargins(4, 12, 4, 12), 0);
    if (KitIcon *icon = settingsRowIcon(options.icon)) {
        layout->addWidget(icon, 0, Qt::AlignVCenter);
        layout->addSpacing(kSettingsRowIconGap);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(8);
    _title = new KitText(options.title, {.font = kitFont(16), .colour = &AppColors::text});
    titleLine->addWidget(_title, 0, Qt::AlignVCenter);
    if (options.badge) {
        _badge = new SettingsBadge(*options.badge);
        titleLine->addWidget(_badge, 0, Qt::AlignVCenter);
    }
    titleLine->addStretch(1);
    texts->addLayout(titleLine);
    if (options.subtitle) {
        _subtitle = settingsRowSubtitle(*options.subtitle);
        texts->addWidget(_subtitle);
    }
    layout->addLayout(texts, 1);
    if (_trailing) {
        layout->addSpacing(12);
        layout->addWidget(_trailing, 0, Qt::AlignVCenter);
    }
    // The chevron option is on by default, so the action usually decides: a row without one gets
    // no chevron, whatever the option says.
    if (options.action && options.chevron) {
        layout->addSpacing(6);
        _chevron = new KitIcon(QStringLiteral("chevron_right"), 20, &AppColors::textMuted);
        layout->addWidget(_chevron, 0, Qt::AlignVCenter);
    }
    setSemantics(this, options.title, bool(options.action));
}

QString SettingsRow::title() const { return _title->text(); }

std::optional<QString> SettingsRow::badge() const
{
    return _badge ? std::optional<QString>(_badge->text()) : std::nullopt;
}

std::optional<QString> SettingsRow::subtitle() const
{
    return _subtitle ? std::optional<QString>(_subtitle->text()) : std::nullopt;
}

void SettingsRow::setTitle(const QString &title) { _title->setText(title); }

void SettingsRow::setBadge(const QString &text)
{
    // A row built without a badge ignores the call, so a page that will want one later must pass a
    // text at construction.
    if (_badge)
        _badge->setText(text);
}

void SettingsRow::setSubtitle(const QString &text)
{
    if (_subtitle)
        _subtitle->setText(text);
}

void SettingsRow::paintEvent(QPaintEvent *)
{
    if (isPressed())
        QPainter(this).fillRect(rect(), withAlpha(AppColors::text(), 0.06));
}

SettingsToggleRow::SettingsToggleRow(SettingsToggleRowOptions options, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingsToggleRow:") + options.title);
    auto *layout = paddedRow(this, QMargins(4, 10, 4, 10), 0);
    if (KitIcon *icon = settingsRowIcon(options.icon)) {
        layout->addWidget(icon, 0, Qt::AlignVCenter);
        layout->addSpacing(kSettingsRowIconGap);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = new KitText(options.title, {.font = kitFont(16), .colour = &AppColors::text});
    texts->addWidget(_title);
    if (options.subtitle)
        texts->addWidget(settingsRowSubtitle(*options.subtitle));
    layout->addLayout(texts, 1);
    layout->addSpacing(12);
    // The callback goes straight to the switch and the row keeps no copy of the value: value() and
    // setValue() pass through to the switch.
    _switch = new KitSwitch(options.value, std::move(options.onChanged), options.title);
    layout->addWidget(_switch, 0, Qt::AlignVCenter);
}

QString SettingsToggleRow::title() const { return _title->text(); }

bool SettingsToggleRow::value() const { return _switch->value(); }

void SettingsToggleRow::setValue(bool value) { _switch->setValue(value); }

} // namespace lectorio
