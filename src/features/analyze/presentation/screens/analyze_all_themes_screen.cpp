/*
 * Fills the page body with one tappable row per theme. The constructor starts the load in
 * AnalyzeHomeSubPage, which calls showHome once the data has arrived. Rows are built anew on each
 * showHome and are found again through the current body, so no separate list of them has to be
 * kept in step.
 */
#include "features/analyze/presentation/screens/analyze_all_themes_screen.h"

#include "features/analyze/application/analyze_theme_index.h"
#include "features/analyze/presentation/widgets/analyze_card_style.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

class ThemeRowSwatch final : public QWidget {
public:
    explicit ThemeRowSwatch(AnalyzeHue hue) : _hue(hue) { setFixedSize(12, 12); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(analyzeHueArgb(_hue)));
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
    }

private:
    AnalyzeHue _hue;
};

} // namespace

QString AnalyzeThemeRow::countText(int count)
{
    // Only exactly 1 is singular, so 0 reads "0 analyses".
    return QString::number(count) + (count == 1 ? QStringLiteral(" analysis") : QStringLiteral(" analyses"));
}

AnalyzeThemeRow::AnalyzeThemeRow(ThemeIndexEntry entry, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _entry(std::move(entry))
{
    setObjectName(QStringLiteral("AnalyzeThemeRow"));
    auto *target = new TapSurface(std::move(onTap));
    _tapTarget = target;
    auto *targetLayout = flushColumn(target);
    auto *card = new DecoratedBox(analyzeCardDecoration(&AppColors::surface, 14));
    // Lets clicks on the card and its children fall through to the TapSurface beneath, which holds
    // the callback.
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = paddedRow(card, QMargins(14, 14, 14, 14), 0);
    row->addWidget(new ThemeRowSwatch(_entry.hue), 0, Qt::AlignVCenter);
    row->addSpacing(10);
    // The stretch of 1 gives the name the spare width, which keeps the count and icon at the
    // right.
    row->addWidget(new KitText(_entry.name, {.font = kitFont(14, 800), .colour = &AppColors::text, .wrap = false}), 1,
                   Qt::AlignVCenter);
    row->addWidget(new KitText(countText(_entry.count), {.font = kitFont(12, 700), .colour = &AppColors::textMuted,
                                                         .wrap = false}),
                   0, Qt::AlignVCenter);
    row->addSpacing(6);
    row->addWidget(new KitIcon(QStringLiteral("filter_list"), 16, &AppColors::textMuted), 0, Qt::AlignVCenter);
    targetLayout->addWidget(card);
    auto *layout = new QVBoxLayout(this);
    // The gap of 10 below lies outside the tap target, so a tap between two rows hits neither.
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(target);
}

AnalyzeAllThemesScreen::AnalyzeAllThemesScreen(Router &router, AnalyzeHomeLoader loader, QWidget *parent)
    : AnalyzeHomeSubPage(QStringLiteral("All themes"), router, std::move(loader), parent)
{
    setObjectName(QStringLiteral("AnalyzeAllThemesScreen"));
    // Must run here and not in the base constructor: showHome is pure virtual there, and a load
    // that finished at once would call it before this class exists.
    startFirstLoad();
}

void AnalyzeAllThemesScreen::showHome(const AnalyzeHomeData &homeData)
{
    QList<ThemeIndexEntry> entries = analyzeThemeIndex(homeData);
    // The index computed from the home data comes first; the one stored in it is used only when
    // the computed one is empty.
    if (entries.isEmpty())
        entries = homeData.themeIndex;
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("AnalyzeAllThemesList"));
    makePlainVerticalScroll(*scroll);
    auto *content = new QWidget;
    auto *column = paddedColumn(content, QMargins(20, 8, 20, 32), 0);
    // The row callbacks outlive this call, so each copies its name and holds the router weakly;
    // once the router is destroyed a tap has no effect.
    QPointer<Router> router = this->router();
    for (const ThemeIndexEntry &entry : std::as_const(entries)) {
        const QString name = entry.name;
        column->addWidget(new AnalyzeThemeRow(entry, [router, name] {
            if (router)
                router->popWithResult(name);
        }));
    }
    column->addStretch(1);
    scroll->setWidget(content);
    setBody(scroll);
}

QList<AnalyzeThemeRow *> AnalyzeAllThemesScreen::rows() const
{
    // Empty when there is no body or the body holds no rows, as after a failed load.
    return body() ? body()->findChildren<AnalyzeThemeRow *>() : QList<AnalyzeThemeRow *>();
}

} // namespace lectorio
