/*
 * Builds the cards, notes and labels that catalogue lists are made of. CatalogRowCard lays itself
 * out once, with an empty fixed box at its trailing end, and subclasses then fill it through the
 * protected setters. setControl is the one with state: it keeps, updates or replaces the widget in
 * that box. The free functions return widgets without a parent, so the caller has to place them in
 * a layout or own them.
 */
#include "shared/widgets/catalog/catalog_row_parts.h"

#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr double kCatalogRowRadius = 10;

// Handed to DecoratedBox as a function, so the theme colours are read when it is called and not
// frozen in a constant.
BoxDecoration borderedCatalogBox()
{
    return {.color = AppColors::surface(), .borderColor = AppColors::borderLight(), .radii = CornerRadii::all(kCatalogRowRadius)};
}

} // namespace

// Until the first setControl the control box is empty and controlButton() is null, while control()
// already returns a default look whose kind is button.
CatalogRowCard::CatalogRowCard(const QString &title, const QString &subtitle, QWidget *parent) : QWidget(parent)
{
    auto *box = new DecoratedBox(&borderedCatalogBox);
    auto *row = paddedRow(box, QMargins(14, 12, 10, 12), 12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new KitText(title, {.font = kitFont(15, 700), .wrap = false}));
    _subtitle = new KitText(subtitle, {.font = kitFont(13), .colour = &AppColors::textSecondary});
    texts->addWidget(_subtitle);
    _status = new KitText(QString(), {.font = kitFont(12), .colour = &AppColors::textMuted});
    _status->setObjectName(QStringLiteral("CatalogRowStatus"));
    texts->addWidget(_status);
    row->addLayout(texts, 1);
    _controlBox = new QWidget;
    // The fixed 40 by 40 box keeps the text column's width the same whether it holds the 34-pixel
    // ring, a 24-pixel icon or the full-size button.
    _controlBox->setFixedSize(kControlSize, kControlSize);
    auto *controlLayout = new QVBoxLayout(_controlBox);
    controlLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_controlBox, 0, Qt::AlignVCenter);
    auto *layout = new QVBoxLayout(this);
    // The gap of 10 below is part of the card, so stacked cards stay apart even in a column with
    // no spacing, such as the one from libraryScrollPage.
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(box);
}

QString CatalogRowCard::statusText() const { return _status->text(); }

QString CatalogRowCard::subtitleText() const { return _subtitle->text(); }

void CatalogRowCard::setSubtitle(const QString &text)
{
    if (_subtitle->text() != text)
        _subtitle->setText(text);
}

// Text, flag and colour are set together, so an ordinary status after an error also brings back
// the muted colour and clears statusIsError().
void CatalogRowCard::setStatus(const QString &text, bool error)
{
    _error = error;
    _status->setText(text);
    _status->setColour(error ? ColourRole(&appErrorColour) : ColourRole(&AppColors::textMuted));
}

// Takes one of three paths: ring to ring changes nothing, button to button updates the existing
// widget, and any other change builds a new one. On the first path the new look is dropped whole,
// so control() still returns the earlier one.
void CatalogRowCard::setControl(CatalogControlLook look)
{
    // A ring that keeps turning is left alone, so progress ticks do not restart it.
    if (_controlView && _look.kind == CatalogControlLook::Kind::spinner && look.kind == CatalogControlLook::Kind::spinner)
        return;
    // A button that stays a button changes in place: a press or the keys on it are not lost to a new one.
    if (_button && look.kind == CatalogControlLook::Kind::button) {
        // Stored before use: `look` is emptied by the move, so the lines below must read from
        // _look.
        _look = std::move(look);
        _button->setLook({.icon = _look.icon, .iconSize = 24, .iconColour = _look.colour()});
        _button->setAction(_look.action);
        _button->setTip(_look.tip);
        return;
    }
    _look = std::move(look);
    // Not a plain delete, because the old button's own action may be what led here, and a widget
    // must not be destroyed inside its own event handler. On the first call _controlView is still
    // null.
    discardWidgetLater(_controlView);
    // _button points at the same widget as _controlView. Left set, it would make controlButton()
    // return the discarded button, and the next button look would be applied to that one.
    _button = nullptr;
    switch (_look.kind) {
    case CatalogControlLook::Kind::spinner:
        // The ring has no size of its own; centred in the box it would be none.
        _controlView = new LoadingRing(nullptr, kSpinnerSize, 3);
        _controlView->setFixedSize(kSpinnerSize, kSpinnerSize);
        break;
    case CatalogControlLook::Kind::mark: {
        auto *mark = new KitIcon(_look.icon, 24, _look.colour);
        mark->setToolTip(_look.tip);
        _controlView = mark;
        break;
    }
    case CatalogControlLook::Kind::button: {
        _button = new PaintedIconButton(QSize(kControlSize, kControlSize),
                                        {.icon = _look.icon, .iconSize = 24, .iconColour = _look.colour()}, _look.action);
        _button->setTip(_look.tip);
        _controlView = _button;
        break;
    }
    }
    // Adding the view to the layout also makes _controlBox its parent and owner.
    _controlBox->layout()->addWidget(_controlView);
    _controlBox->layout()->setAlignment(_controlView, Qt::AlignCenter);
    // A layout shows what it is given a turn later; a press in that turn would find nothing.
    _controlView->show();
}

// `column` is purely an output: its old value is overwritten. The layout belongs to the page and
// the page to the scroll area, so the caller owns just the returned area.
QScrollArea *libraryScrollPage(QVBoxLayout *&column)
{
    auto *scroll = new QScrollArea;
    makeFramelessVerticalScroll(*scroll);
    scroll->viewport()->setAutoFillBackground(false);
    auto *page = new QWidget;
    column = new QVBoxLayout(page);
    column->setSpacing(0);
    // The page needs its layout before this call; QScrollArea does not show a widget properly
    // whose layout is added afterwards.
    scroll->setWidget(page);
    // QScrollArea::setWidget turns filling on; the page shows the screen's ground.
    page->setAutoFillBackground(false);
    return scroll;
}

QWidget *catalogNote(const QString &icon, const QString &text, QWidget *extra)
{
    auto *box = new DecoratedBox(&borderedCatalogBox);
    box->setObjectName(QStringLiteral("CatalogNote"));
    auto *row = paddedRow(box, QMargins(14, 12, 14, 12), 12);
    // Aligned to the top, so the icon stays beside the first line when the text runs over several.
    row->addWidget(new KitIcon(icon, 22, &AppColors::primary), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(10);
    auto *body = new KitText(text, {.font = kitFont(13), .colour = &AppColors::textSecondary});
    body->setObjectName(QStringLiteral("CatalogNoteText"));
    column->addWidget(body);
    if (extra)
        column->addWidget(extra);
    row->addLayout(column, 1);
    return box;
}

QWidget *catalogSectionLabel(const QString &text)
{
    // The letters themselves are changed, so the widget holds the capitals and not the spelling
    // the caller passed.
    auto *label = new KitText(text.toUpper(), {.font = kitFont(11, 700, 1.2), .colour = &AppColors::textMuted, .wrap = false});
    label->setObjectName(QStringLiteral("CatalogSectionLabel"));
    return label;
}

QWidget *catalogFootnote(const QString &text)
{
    return new KitText(text, {.font = kitFont(12), .colour = &AppColors::textMuted});
}

} // namespace lectorio
