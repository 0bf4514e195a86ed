/*
 * Builds the search pill and reports what the user types through one callback, which may be empty.
 * Typing and the clear button reach that callback by separate paths. The bar does no searching
 * itself: the owner calls setBusy to swap the search glyph for the spinner while it works.
 */
#include "features/topics/presentation/widgets/topics_search_bar.h"

#include "shared/widgets/buttons/search_clear_button.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/cast_shadow.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace lectorio {

TopicsSearchBar::TopicsSearchBar(std::function<void(const QString &)> onChanged, bool busy, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicsSearchBar"));
    // The colours are read inside the function, not captured, so each call yields the current
    // theme's.
    auto *box = new DecoratedBox([] {
        return BoxDecoration{.color = AppColors::surface(), .borderColor = AppColors::border(), .radii = CornerRadii::all(kRadius)};
    });
    auto *row = paddedRow(box, QMargins(22, 14, 16, 14), 6);
    _field = new QLineEdit;
    _field->setObjectName(QStringLiteral("TopicsSearchField"));
    _field->setPlaceholderText(QStringLiteral("Search topics and people..."));
    _field->setFrame(false);
    _field->setFont(kitFont(15));
    _field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; color: %1; }")
                              .arg(AppColors::text().name()));
    // The style sheet names only the text colour, so the placeholder gets its muted one through
    // the palette.
    QPalette palette = _field->palette();
    palette.setColor(QPalette::PlaceholderText, AppColors::textMuted());
    _field->setPalette(palette);
    row->addWidget(_field, 1);
    // Clearing reports an empty string itself, since textEdited is not emitted when a program
    // changes the text.
    row->addWidget(new SearchClearButton(_field, [onChanged] {
        if (onChanged)
            onChanged(QString());
    }));
    _spinner = new LoadingRing(nullptr, 18, 2);
    _glyph = new KitIcon(QStringLiteral("search"), 20, &AppColors::textMuted);
    row->addWidget(_spinner);
    row->addWidget(_glyph);
    // textEdited rather than textChanged: filling the field with setText does not start a search.
    connect(_field, &QLineEdit::textEdited, this, [onChanged](const QString &text) {
        if (onChanged)
            onChanged(text);
    });
    auto *layout = new QHBoxLayout(this);
    // Room for the pill's shadow, which its own bounds would cut.
    layout->setContentsMargins(kShadowRoom, 0, kShadowRoom, kShadowRoom);
    layout->addWidget(box);
    // Cast by a sibling, so typing repaints the pill straight to the screen
    // instead of rendering it offscreen for a shadow effect.
    new CastShadow(*box, [] { return QList<BoxShadow>{BoxShadow{.color = QColor(0, 0, 0, 30), .offset = {0, 6}, .blurRadius = 18}}; },
                   CornerRadii::all(kRadius));
    // Comes after both indicators are in the row, as setBusy touches the two of them.
    setBusy(busy);
}

// Shows exactly one of spinner and glyph, so the row's end never holds both or neither.
void TopicsSearchBar::setBusy(bool busy)
{
    _busy = busy;
    _spinner->setVisible(busy);
    _glyph->setVisible(!busy);
}

} // namespace lectorio
