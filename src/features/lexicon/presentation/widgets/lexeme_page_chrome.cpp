/*
 * Draws the page's tab bar and the bar that names the word. LexemeTabBar makes a button for each
 * entry of lexemeTabs() and passes a tap on with that button's tab; it does not change its own
 * marking, since the current tab is fixed when the buttons are made. Buttons and bar share the
 * `top` flag, which selects between two layouts: icon beside the label with an underline, or icon
 * above the label with equal widths. LexemeSubBar puts its detail line together once from the
 * dossier, so another word needs another bar.
 */
#include "features/lexicon/presentation/widgets/lexeme_page_chrome.h"

#include "features/lexicon/presentation/widgets/lexicon_view_toggles.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>
#include <QVBoxLayout>

namespace lectorio {

namespace {

QString lexemeTabIcon(LexemeTab tab)
{
    switch (tab) {
    case LexemeTab::overview:
        return QStringLiteral("dashboard_outlined");
    case LexemeTab::data:
        return QStringLiteral("bar_chart");
    case LexemeTab::map:
        return QStringLiteral("hub");
    case LexemeTab::occurrences:
        return QStringLiteral("format_list_bulleted");
    }
    return {};
}

} // namespace

// This list decides which tabs get a button and in what order; a value added to the enum stays out
// of the bar until it is added here, and also needs its icon and label.
QList<LexemeTab> lexemeTabs()
{
    return {LexemeTab::overview, LexemeTab::data, LexemeTab::map, LexemeTab::occurrences};
}

// The label is drawn, measured for the width and used as the accessible name, so a change here
// reaches all three. Note that the map tab reads "Connections".
QString lexemeTabLabel(LexemeTab tab)
{
    switch (tab) {
    case LexemeTab::overview:
        return QStringLiteral("Overview");
    case LexemeTab::data:
        return QStringLiteral("Data");
    case LexemeTab::map:
        return QStringLiteral("Connections");
    case LexemeTab::occurrences:
        return QStringLiteral("Occurrences");
    }
    return {};
}

LexemeTabButton::LexemeTabButton(LexemeTab tab, bool current, bool top, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _tab(tab), _current(current), _top(top)
{
    setAccessibleName(lexemeTabLabel(tab));
}

// The top form is measured in the bold weight even when the tab is not current, so a tab is
// equally wide in both states and its neighbours do not shift. A label 60.2 wide gives 61 + 17 for
// the icon + 6 for the gap + 28 for the sides = 112. The bottom form gives a plain starting size,
// which the bar's stretch then evens out.
QSize LexemeTabButton::sizeHint() const
{
    if (!_top)
        return {90, 54};
    const QFontMetricsF metrics(kitFont(13.5, 700));
    return {int(std::ceil(metrics.horizontalAdvance(lexemeTabLabel(_tab)))) + 17 + 6 + 28, 46};
}

void LexemeTabButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor ink = _current ? AppColors::primary() : AppColors::textMuted();
    const QString label = lexemeTabLabel(_tab);
    if (_top) {
        const QFont font = kitFont(13.5, _current ? 700 : 500);
        const double textWidth = QFontMetricsF(font).horizontalAdvance(label);
        // Centres icon, gap and label as one block: in a width of 112 with a label of 60, the
        // block is 83 wide and starts at 14.5.
        const double left = (width() - (17 + 6 + textWidth)) / 2.0;
        paintIcon(painter, QRectF(left, (height() - 17) / 2.0, 17, 17), lexemeTabIcon(_tab), std::nullopt, ink, 17);
        painter.setFont(font);
        painter.setPen(ink);
        // The label starts after the icon's 17 and the gap's 6; the 2 extra pixels of width keep a
        // fractional text width from being clipped.
        painter.drawText(QRectF(left + 23, 0, textWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
        if (_current) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(AppColors::primary());
            painter.drawRect(QRectF(0, height() - 2, width(), 2));
        }
        return;
    }
    paintIcon(painter, QRectF((width() - 19) / 2.0, 8, 19, 19), lexemeTabIcon(_tab), std::nullopt, ink, 19);
    QFont font = kitFont(10.5, _current ? 700 : 500);
    const double room = width() - 6;
    const double natural = QFontMetricsF(font).horizontalAdvance(label);
    // Shrinks a label that is too wide in proportion to the room: at a width of 60 the room is 54,
    // and a label 63 wide goes from 10.5 to 9 pixels. The cast rounds down, so the result errs on
    // the small side, and 7 is the lowest size even if the label still does not fit.
    if (natural > room)
        font.setPixelSize(std::max(7, int(10.5 * room / natural)));
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(3, 30, room, 18), Qt::AlignCenter, label);
}

// bottomInset counts for the bottom form alone, where it keeps the buttons clear of the lower
// edge; its fraction is dropped.
LexemeTabBar::LexemeTabBar(LexemeTab current, bool top, std::function<void(LexemeTab)> onTab, double bottomInset,
                           QWidget *parent)
    : QWidget(parent), _top(top)
{
    setObjectName(QStringLiteral("LexemeTabBar"));
    // One pixel is left free on the side where paintEvent draws the border line, below the buttons
    // on top and above them at the bottom, so that the buttons do not cover it.
    auto *row = paddedRow(this, QMargins(top ? kLexemeBarInset : 0, top ? 0 : 1, top ? kLexemeBarInset : 0, top ? 1 : int(bottomInset)), top ? 4 : 0);
    for (const LexemeTab tab : lexemeTabs()) {
        auto *button = new LexemeTabButton(tab, tab == current, top, [onTab, tab] { if (onTab) onTab(tab); }, this);
        // At the bottom the buttons share the width equally; on top they keep the width of their
        // size hint, and the stretch added after the loop holds them to the left.
        row->addWidget(button, top ? 0 : 1);
        _buttons << button;
    }
    if (top)
        row->addStretch(1);
}

// The border line lies on the side facing the page body: the lower edge of a top bar, the upper
// edge of a bottom one.
void LexemeTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::surface());
    painter.fillRect(_top ? QRect(0, height() - 1, width(), 1) : QRect(0, 0, width(), 1), AppColors::border());
}

LexemeSubBar::LexemeSubBar(const LexemeDossier &dossier, LexiconDepth depth, std::function<void(LexiconDepth)> onDepth,
                           QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LexemeSubBar"));
    auto *row = paddedRow(this, QMargins(16, 8, 12, 9), 10);
    _headword = new KitText(dossier.headword(), KitTextStyle{kitFont(18, 600), {}, 0, false}, this);
    // A number beginning with H, in either case, stands for a Hebrew word, so its headword is laid
    // out from right to left.
    if (dossier.strong.startsWith(QLatin1Char('H'), Qt::CaseInsensitive))
        _headword->setLayoutDirection(Qt::RightToLeft);
    row->addWidget(_headword, 0, Qt::AlignVCenter);
    // Parts that are absent are left out before joining, so no separator is left dangling: without
    // a transliteration and without stats the line is the number alone.
    QStringList parts;
    if (!dossier.transliteration().isEmpty())
        parts << dossier.transliteration();
    parts << dossier.displayStrong();
    if (dossier.stats)
        parts << QString::number(dossier.stats->record.count) + QStringLiteral("×");
    _detail = new KitText(parts.join(QStringLiteral(" · ")),
                          KitTextStyle{kitFont(11.5), [] { return AppColors::textMuted(); }, 0, false}, this);
    // With its width hint ignored, a long detail line cannot widen the bar or push the depth
    // switch out; it gets what the headword and the switch leave over.
    _detail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(_detail, 1, Qt::AlignVCenter);
    row->addWidget(makeLexiconDepthToggle(depth, std::move(onDepth), true, this), 0, Qt::AlignVCenter);
}

void LexemeSubBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::surface());
    painter.fillRect(QRect(0, height() - 1, width(), 1), AppColors::border());
}

} // namespace lectorio
