/*
 * Shows the colour themes as pages of square swatches and stores a tapped theme at once. The
 * constructor splits the palettes into pages and stacks header, pager and, with more than one
 * page, a footer with dots. Page changes come from the controller into showPage(); the selection
 * mark comes back from the store through followStore(), not from the tap. The swatches have no
 * layout: resizeEvent() sets the pager's height and placeCells() positions them. showThemePicker()
 * puts the whole in a bottom sheet.
 */
#include "features/settings/presentation/widgets/theme_picker_sheet.h"

#include "services/settings/reading_preferences_store.h"
#include "features/settings/presentation/widgets/theme_swatch.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/navigation/pager_nav_footer.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kThemePickerFooterGap = 14;
constexpr int kThemePickerHeaderHeight = 48;
constexpr int kThemeDotSize = 6;
constexpr int kThemeCurrentDotWidth = 18;
constexpr int kThemeDotGap = 6;

// One dot per page, the current one wider and in the primary colour.
class ThemePageDots final : public QWidget {
public:
    ThemePageDots(int count, int current) : _count(count), _current(current)
    {
        setObjectName(QStringLiteral("ThemePageDots"));
        // The width is the same whichever dot is current, so setCurrent() needs no more than a
        // repaint. Three dots take 2 * (6 + 6) + 18 = 42 pixels: two small dots with a gap each,
        // and the wide one.
        setFixedSize((count - 1) * (kThemeDotSize + kThemeDotGap) + kThemeCurrentDotWidth, kThemeDotSize);
    }

    void setCurrent(int current)
    {
        _current = current;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        double x = 0;
        for (int i = 0; i < _count; ++i) {
            const double w = i == _current ? kThemeCurrentDotWidth : kThemeDotSize;
            painter.setBrush(i == _current ? AppColors::primary() : AppColors::border());
            painter.drawRoundedRect(QRectF(x, 0, w, kThemeDotSize), kThemeDotSize / 2.0, kThemeDotSize / 2.0);
            x += w + kThemeDotGap;
        }
    }

private:
    int _count;
    int _current;
};

class ThemePickerCloseButton final : public TapSurface {
public:
    explicit ThemePickerCloseButton(std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setFixedSize(40, 40);
        setToolTip(QStringLiteral("Close"));
        setSemantics(this, QStringLiteral("Close"), true);
        auto *layout = flushRow(this);
        layout->addWidget(new KitIcon(QStringLiteral("close"), 22, &AppColors::textSecondary), 0, Qt::AlignCenter);
    }
};

// The pager tells the layout its two-row height, so a sheet sizing itself
// by its layout gets the room before the first resize.
class ThemePager final : public QStackedWidget {
public:
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return ThemePickerSheet::pagerHeightFor(width); }
};

} // namespace

ThemePickerSheet::ThemePickerSheet(ReadingPreferencesStore &store, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), _store(store), _pager(new ThemePager), _controller(new PageViewController(this))
{
    setObjectName(QStringLiteral("ThemePickerSheet"));
    auto *layout = paddedColumn(this, QMargins(0, 0, 0, kThemePickerFooterGap), 0);

    auto *header = new QWidget;
    header->setFixedHeight(kThemePickerHeaderHeight);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(kSidePadding, 0, 8, 0);
    headerLayout->addWidget(new KitText(QStringLiteral("Color Theme"), {.font = kitFont(17, 700), .wrap = false}), 1,
                            Qt::AlignVCenter);
    headerLayout->addWidget(new ThemePickerCloseButton(std::move(onClose)), 0, Qt::AlignVCenter);
    layout->addWidget(header);

    const QList<BibleThemePalette> &palettes = BibleThemePalette::all();
    // Each page takes the next kPerPage palettes and the last one what is left. pagerHeightFor()
    // gives room for two rows, so kPerPage must not exceed 2 * kColumns or the lower cells would
    // be cut off.
    for (qsizetype start = 0; start < palettes.size(); start += kPerPage) {
        auto *page = new QWidget;
        QList<ThemeSwatch *> swatches;
        for (qsizetype i = start; i < std::min(start + kPerPage, palettes.size()); ++i) {
            // The tap handler holds its own id and a guarded pointer, so it depends neither on the
            // palette list nor on the store still being there.
            const QString id = palettes[i].id;
            QPointer<ReadingPreferencesStore> guard(&_store);
            swatches.append(new ThemeSwatch(palettes[i], palettes[i].id == _store.themeId(),
                                            [guard, id] {
                                                if (guard)
                                                    startDetached(guard->setThemeId(id));
                                            },
                                            page));
        }
        _pages.append(swatches);
        _pager->addWidget(page);
    }
    _controller->attach(_pager);
    connect(_controller, &PageViewController::pageChanged, this, &ThemePickerSheet::showPage);
    layout->addWidget(_pager);
    if (pageCount() > 1)
        layout->addSpacing(kThemePickerFooterGap);
    // The pager and the gap after it must be in the layout by now, since showPage() counts from
    // the pager to place the footer.
    showPage(0);
    connect(&_store, &ReadingPreferencesStore::changed, this, &ThemePickerSheet::followStore);
}

int ThemePickerSheet::pagerHeightFor(int width)
{
    // Cells are square, so the height is two cell widths and one gap, worked out in fractions and
    // rounded at the end. If a cell came to 100.4 and the gap to 10, the result would be 211;
    // placeCells() would cut the cell to 100 and fill 210, so its rows fit.
    const double cell = (width - 2 * kSidePadding - (kColumns - 1) * kGap) / double(kColumns);
    return int(std::lround(cell * 2 + kGap));
}

int ThemePickerSheet::pageCount() const { return int(_pages.size()); }

QList<ThemeSwatch *> ThemePickerSheet::swatchesOnPage(int page) const { return _pages.value(page); }

int ThemePickerSheet::heightForWidth(int width) const
{
    // Adds up what the constructor stacks: header 48, pager, bottom margin 14 and, once there is a
    // footer, the gap of 14 above it and its own height. A change to that layout must be made here
    // too.
    int height = kThemePickerHeaderHeight + pagerHeightFor(width) + kThemePickerFooterGap;
    if (_footer)
        height += kThemePickerFooterGap + _footer->sizeHint().height();
    return height;
}

void ThemePickerSheet::followStore()
{
    // The hidden pages are included, so the old mark goes and the new one appears even when they
    // are on different pages.
    for (const QList<ThemeSwatch *> &page : std::as_const(_pages))
        for (ThemeSwatch *swatch : page)
            swatch->setSelected(swatch->palette().id == _store.themeId());
}

// With several pages, the first call builds the footer and later ones just move its index and
// dots. With a single page there is no footer, and _page is the one thing set.
void ThemePickerSheet::showPage(int page)
{
    _page = page;
    if (pageCount() <= 1)
        return;
    if (_footer) {
        _footer->setIndex(_page);
        static_cast<ThemePageDots *>(_dots)->setCurrent(_page);
        return;
    }
    _dots = new ThemePageDots(pageCount(), _page);
    _footer = new PagerNavFooter({.controller = _controller,
                                  .index = _page,
                                  .count = pageCount(),
                                  .label = QStringLiteral("Swipe"),
                                  .previousTooltip = QStringLiteral("Previous"),
                                  .nextTooltip = QStringLiteral("Next"),
                                  .center = _dots});
    _footer->setObjectName(QStringLiteral("ThemePickerFooter"));
    auto *column = static_cast<QVBoxLayout *>(layout());
    // Two places after the pager, because the gap item lies between them: header 0, pager 1, gap
    // 2, footer 3.
    column->insertWidget(column->indexOf(_pager) + 2, _footer);
}

void ThemePickerSheet::resizeEvent(QResizeEvent *event)
{
    // The sheet's own width serves both steps, as the column has no side margins and the pager is
    // as wide as the sheet.
    _pager->setFixedHeight(pagerHeightFor(width()));
    placeCells();
    QWidget::resizeEvent(event);
}

void ThemePickerSheet::placeCells()
{
    // Whole-pixel cells keep every gap at exactly kGap; the pixels left over
    // are shared by the two sides.
    const int room = width() - 2 * kSidePadding - (kColumns - 1) * kGap;
    const int cell = std::max(1, room / kColumns);
    // If the room were 332 and kColumns 3, a cell would be 110 wide, 2 pixels would be left over
    // and the first column would start 1 pixel further in.
    const int left = kSidePadding + (room - cell * kColumns) / 2;
    for (const QList<ThemeSwatch *> &page : std::as_const(_pages))
        for (qsizetype i = 0; i < page.size(); ++i) {
            const int row = int(i / kColumns);
            const int column = int(i % kColumns);
            page[i]->setGeometry(left + column * (cell + kGap), row * (cell + kGap), cell, cell);
        }
}

QCoro::Task<> showThemePicker(QPointer<QWidget> context, QPointer<ReadingPreferencesStore> store)
{
    // ThemePickerSheet takes the store by reference, so a null pointer has to end here.
    if (!store)
        co_return;
    ReadingPreferencesStore *held = store.data();
    auto builder = [held](ModalSheet &sheet) -> QWidget * {
        QPointer<ModalSheet> guard(&sheet);
        return new ThemePickerSheet(*held, [guard] {
            if (guard)
                guard->close();
        });
    };
    // The result is dropped because a tapped theme has already gone to the store; the wait just
    // keeps this task going until the sheet's own task ends.
    auto sheet = showModalBottomSheet(context, builder, {.dragHandle = false});
    (void)co_await std::move(sheet);
}

} // namespace lectorio
