/*
 * Shows a passage's reference above its text in a box of fixed height, with the text scrolling
 * when it is too long. Everything is decided once in the constructor, so another passage needs a
 * new box. The accessors read back from the text widgets.
 */
#include "features/study/presentation/widgets/passage_preview_box.h"

#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/reference_format.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

PassagePreviewBox::PassagePreviewBox(const BiblePassage &passage, int height, QWidget *parent)
    : DecoratedBox([] { return stainedGlassCardDecoration(10); }, parent)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *column = paddedColumn(this, QMargins(14, 12, 8, 10), 6);
    _reference = new KitText(formatReference(passage),
                             {.font = kitFont(12, 700), .colour = [] { return AppColors::textSecondary(); }, .wrap = false});
    column->addWidget(_reference);
    const QString text = passage.text.trimmed();
    // Whitespace alone counts as empty; that branch returns early and makes no scroll area.
    _empty = text.isEmpty();
    if (_empty) {
        _text = new KitText(QStringLiteral("No verse text available."),
                            {.font = kitFont(14), .colour = [] { return AppColors::textMuted(); }});
        column->addWidget(_text);
        column->addStretch(1);
        return;
    }
    _text = new KitText(text, {.font = kitFont(14), .lineHeight = 1.45});
    auto *page = new QWidget;
    auto *pageColumn = new QVBoxLayout(page);
    // Keeps the text 8 pixels clear of the scroll bar, which is always on.
    pageColumn->setContentsMargins(0, 0, 8, 0);
    pageColumn->addWidget(_text);
    // Keeps a short text at the top instead of centred in the page.
    pageColumn->addStretch(1);
    _scroll = new QScrollArea;
    makePlainVerticalScroll(*_scroll);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _scroll->setWidget(page);
    page->setAutoFillBackground(false);
    keepPageFittedToViewport(*_scroll);
    column->addWidget(_scroll, 1);
}

QString PassagePreviewBox::reference() const { return _reference->text(); }
// For an empty passage this is the "No verse text available." message, not an empty string.
QString PassagePreviewBox::shownText() const { return _text->text(); }

} // namespace lectorio
