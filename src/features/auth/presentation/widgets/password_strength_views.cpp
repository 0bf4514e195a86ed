/*
 * Shows how good a new password is in two separate ways. The meter judges the password itself:
 * setPassword counts the rules it satisfies, maps the count to a level and stores the count and
 * colour that paintEvent reads later. The checklist judges nothing: its caller hands it finished
 * requirements, and it spreads them over reusable rows in a two-column grid.
 */
#include "features/auth/presentation/widgets/password_strength_views.h"

#include "features/auth/application/password_rules.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>

namespace lectorio {
namespace {

constexpr int kBarHeight = 6;
constexpr int kBarGap = 4;
constexpr int kLabelSlot = 52;
constexpr int kLabelGap = 10;
constexpr int kMeterHeight = 18;
constexpr int kRequirementColumnGap = 12;

} // namespace

// The empty flag is checked first, so an empty password gets no name and an invalid colour, while
// a non-empty one that meets no rule is already "Weak". From there 0 to 2 rules are "Weak", 3
// "Fair", 4 "Good" and anything above "Strong".
_Strength _strength(int satisfied, bool empty)
{
    if (empty)
        return {};
    if (satisfied <= 2)
        return {QStringLiteral("Weak"), QColor(0xE7, 0x4C, 0x3C)};
    if (satisfied == 3)
        return {QStringLiteral("Fair"), QColor(0xE0, 0x89, 0x2B)};
    if (satisfied == 4)
        return {QStringLiteral("Good"), QColor(0x8B, 0xC3, 0x4A)};
    return {QStringLiteral("Strong"), QColor(0x2E, 0xCC, 0x71)};
}

_StrengthMeter::_StrengthMeter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StrengthMeter"));
    setFixedHeight(kMeterHeight);
    auto *row = flushRow(this);
    row->addStretch(1);
    _label = new KitText(QString(), {.font = kitFont(12, 600), .wrap = false, .alignment = Qt::AlignRight | Qt::AlignVCenter});
    _label->setFixedWidth(kLabelSlot);
    row->addWidget(_label, 0, Qt::AlignVCenter);
    // Starts in the empty state by the same path as later changes; it needs _label, so it comes
    // last.
    setPassword(QString());
}

void _StrengthMeter::setPassword(const QString &password)
{
    const int satisfied = password.isEmpty() ? 0 : satisfiedRuleCount(password);
    const _Strength strength = _strength(satisfied, password.isEmpty());
    _filled = satisfied;
    _colour = strength.color;
    _label->setText(strength.label);
    const QColor colour = _colour;
    // The invalid colour of an empty password selects the muted theme colour. A level's colour is
    // captured by value, because the role outlives this call.
    _label->setColour(colour.isValid() ? ColourRole([colour] { return colour; }) : ColourRole(&AppColors::textMuted));
    update();
}

QString _StrengthMeter::label() const { return _label->text(); }

void _StrengthMeter::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    // The bars share what the label's slot and its gap leave. At a width of 300 the span is 300 -
    // 52 - 10 = 238, and five bars with four gaps of 4 are (238 - 16) / 5 = 44.4 wide each.
    const double span = width() - kLabelSlot - kLabelGap;
    const double bar = (span - kBarGap * (kBars - 1)) / kBars;
    const double top = (height() - kBarHeight) / 2.0;
    for (int i = 0; i < kBars; ++i) {
        // With 3 rules met, bars 0 to 2 take the level's colour and bars 3 and 4 the theme's
        // border colour, read anew at each paint.
        painter.setBrush(i < _filled ? _colour : AppColors::border());
        painter.drawRoundedRect(QRectF(i * (bar + kBarGap), top, bar, kBarHeight), kBarHeight / 2.0, kBarHeight / 2.0);
    }
}

_RequirementRow::_RequirementRow(QWidget *parent) : QWidget(parent)
{
    auto *row = flushRow(this, 6);
    _icon = new KitIcon(QStringLiteral("radio_button_unchecked"), 16, &AppColors::textMuted);
    row->addWidget(_icon, 0, Qt::AlignVCenter);
    _label = new KitText(QString(), {.font = kitFont(12.5), .colour = &AppColors::textMuted, .wrap = false});
    _label->setMinimumWidth(0);
    row->addWidget(_label, 1, Qt::AlignVCenter);
}

void _RequirementRow::setRequirement(const PasswordRequirement &requirement)
{
    _requirement = requirement;
    // A row is reused for other rules, so its object name follows the label it currently shows.
    setObjectName(QStringLiteral("Requirement:") + requirement.label);
    _label->setText(requirement.label);
    _icon->setName(requirement.met ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"));
    _icon->setColour(requirement.met ? ColourRole(&AppColors::primary) : ColourRole(&AppColors::textMuted));
    _label->setColour(requirement.met ? ColourRole(&AppColors::textSecondary) : ColourRole(&AppColors::textMuted));
}

PasswordRequirements::PasswordRequirements(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PasswordRequirements"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kRequirementColumnGap);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

// Rows are added when needed and never removed; surplus ones are hidden. After five requirements,
// a list of three keeps all five rows and hides the last two.
void PasswordRequirements::setRequirements(const QList<PasswordRequirement> &requirements)
{
    // The cast relies on the constructor having installed a QGridLayout.
    auto *grid = static_cast<QGridLayout *>(layout());
    while (_rows.size() < requirements.size()) {
        auto *row = new _RequirementRow(this);
        // The index before appending gives the cell: the fifth row has index 4 and goes to grid
        // row 2, column 0.
        grid->addWidget(row, int(_rows.size()) / 2, int(_rows.size()) % 2);
        _rows.append(row);
    }
    for (qsizetype i = 0; i < _rows.size(); ++i) {
        _rows[i]->setVisible(i < requirements.size());
        if (i < requirements.size())
            _rows[i]->setRequirement(requirements[i]);
    }
}

QList<PasswordRequirement> PasswordRequirements::requirements() const
{
    QList<PasswordRequirement> shown;
    // isHidden() tells only whether the row itself was hidden. isVisible() would also be false
    // while a parent is not shown yet, and the list would come back empty.
    for (_RequirementRow *row : _rows)
        if (!row->isHidden())
            shown.append(row->requirement());
    return shown;
}

} // namespace lectorio
