/*
 * Builds the search pill from a decorated box that holds a frameless line edit, a clear button and
 * a painted glyph. Every change of text, typed, cleared or set by code, passes through the one
 * textChanged connection, which updates the clear button and then calls onChanged. The pending row
 * is independent of the pill and has no state after construction.
 */
#include "features/confessions/presentation/widgets/confessions_search_pill.h"

#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace lectorio {
namespace {

constexpr double kSearchPillRadius = 27;
// Room below the pill for its shadow, which its own bounds would cut.
constexpr int kSearchPillShadowRoom = 18;

// The pill's 20 px search glyph in the muted colour.
class SearchPillIcon final : public QWidget {
public:
    SearchPillIcon() { setFixedSize(20, 20); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintIcon(painter, QRectF(rect()), QStringLiteral("search"), std::nullopt, AppColors::textMuted(), 20);
    }
};

} // namespace

ConfessionsSearchPill::ConfessionsSearchPill(QString hint, std::function<void(const QString &)> onChanged,
                                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionsSearchPill"));
    // The decoration is passed as a function, so the colours are read when the box calls it and
    // not here.
    auto *box = new DecoratedBox([] {
        return BoxDecoration{.color = AppColors::surface(),
                             .borderColor = AppColors::border(),
                             .radii = CornerRadii::all(kSearchPillRadius),
                             .shadows = {BoxShadow{.color = QColor(0, 0, 0, 30), .offset = {0, 6}, .blurRadius = 18}}};
    });
    auto *row = paddedRow(box, QMargins(10 + 16, 16, 10 + 8, 16), 0);
    _field = new QLineEdit;
    _field->setObjectName(QStringLiteral("ConfessionsSearchField"));
    _field->setPlaceholderText(hint);
    _field->setFrame(false);
    _field->setFont(kitFont(15));
    _field->setTextMargins(0, 0, 0, 0);
    // The frame and background are dropped so that the box behind shows through. The text colour
    // is written into the sheet once, at construction.
    _field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; color: %1; }")
                              .arg(AppColors::text().name()));
    // The sheet names no colour for the hint, so that one goes through the palette. Working on a
    // copy leaves the other palette roles as they were.
    QPalette palette = _field->palette();
    palette.setColor(QPalette::PlaceholderText, AppColors::textMuted());
    _field->setPalette(palette);
    row->addWidget(_field, 1);
    // Only clears the field: hiding the button and telling onChanged follow from textChanged, so
    // neither is done here.
    _clear = new PaintedIconButton(QSize(28, 28),
                                   PaintedIconLook{.icon = QStringLiteral("close"), .iconSize = 20,
                                                   .iconColour = AppColors::textMuted()},
                                   [this] { _field->clear(); });
    _clear->setTip(QStringLiteral("Clear search"));
    // A new field is empty and has sent no textChanged yet, so the button must be hidden by hand
    // at first.
    _clear->setVisible(false);
    row->addWidget(_clear);
    row->addSpacing(6);
    row->addWidget(new SearchPillIcon);
    // The button is switched before the callback runs, so onChanged already sees the right
    // clearShown(). Unlike textEdited, textChanged also fires for setText.
    connect(_field, &QLineEdit::textChanged, this, [this, onChanged](const QString &text) {
        _clear->setVisible(!text.isEmpty());
        if (onChanged)
            onChanged(text);
    });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, kSearchPillShadowRoom);
    layout->addWidget(box);
}

// Asks for the button's own hidden flag. isVisible() would be false as long as the window is not
// on screen, even with text in the field.
bool ConfessionsSearchPill::clearShown() const { return !_clear->isHidden(); }

ConfessionsPendingRow::ConfessionsPendingRow(const QString &text, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionsPendingRow"));
    auto *row = paddedRow(this, QMargins(0, 24, 0, 24), 10);
    row->addWidget(new LoadingRing(nullptr, 16, 2));
    // The stretch gives the text all the spare width, which keeps the ring at the left edge.
    row->addWidget(new KitText(text, {.font = kitFont(14), .colour = &AppColors::textMuted, .wrap = false}), 1);
}

} // namespace lectorio
