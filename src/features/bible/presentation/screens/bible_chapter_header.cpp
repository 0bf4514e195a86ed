/*
 * Lays out the reader's header row and keeps it fitting as the window changes. The title chooses
 * between the full and the short book name from its current width each time it paints, so a resize
 * needs no extra call. The row's right margin depends on the shell's layout and is checked again
 * on show, on a change of parent and on resize.
 */
#include "features/bible/presentation/screens/bible_chapter_header.h"

#include "features/bible/presentation/widgets/reader_books_panel_button.h"
#include "features/reader_core/presentation/translation/translation_pill.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/shell/assistant_orb_metrics.h"
#include "shared/widgets/shell/drawer_toggle_button.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/reference_format.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace lectorio {
namespace {

// The title, the chapter and the chevron as one tap target.
class HeaderTitleTarget final : public TapSurface {
public:
    using TapSurface::TapSurface;
};

} // namespace

AdaptiveBookTitle::AdaptiveBookTitle(QString name, QFont font, QWidget *parent)
    : QWidget(parent), _name(std::move(name)), _font(std::move(font))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Clicks pass through to the tap target that holds the title; the chapter and the chevron do
    // the same.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A name exactly as wide as the space still counts as fitting. A name 120 wide stays whole at 120
// and is abbreviated at 119.
QString AdaptiveBookTitle::shownNameFor(const QString &name, const QFont &font, std::optional<double> width)
{
    if (!width || QFontMetricsF(font).horizontalAdvance(name) <= *width)
        return name;
    return abbreviateBookName(name);
}

QSize AdaptiveBookTitle::sizeHint() const
{
    const QFontMetricsF metrics(_font);
    // Rounded up, so the preferred size is never narrower than the text. An advance of 120.3 asks
    // for 121; cut down to 120 the name would not fit, and the abbreviation would show even with
    // room to spare.
    return {int(std::ceil(metrics.horizontalAdvance(_name))), int(std::ceil(metrics.height()))};
}

// A minimum width of 0 lets the layout squeeze the title below its full name, which is what brings
// the abbreviation into play.
QSize AdaptiveBookTitle::minimumSizeHint() const { return {0, sizeHint().height()}; }

void AdaptiveBookTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(_font);
    painter.setPen(AppColors::text());
    const QFontMetricsF metrics(_font);
    // The short name is elided too, as it may still be wider than the widget.
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(shownName(), Qt::ElideRight, width()));
}

QFont BibleChapterHeader::titleFont() { return kitFont(22, 700); }

BibleChapterHeader::BibleChapterHeader(const QString &bookName, int chapter, const QString &translationId,
                                       std::optional<QString> secondTranslationId, Actions actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BibleChapterHeader"));
    auto *row = _row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 16, 8);
    row->setSpacing(8);
    // One of the two shows: the menu button on narrow windows, the books panel's on the desktop.
    row->addWidget(new DrawerToggleButton(this));
    _booksButton = new ReaderBooksPanelButton(this);
    row->addWidget(_booksButton);

    _target = new HeaderTitleTarget(std::move(actions.openPassagePicker), this);
    // The whole target is described as one text, such as "John 3", rather than as separate parts.
    setSemantics(_target, bookName + QLatin1Char(' ') + QString::number(chapter), true);
    auto *titleRow = flushRow(_target, 6);
    _title = new AdaptiveBookTitle(bookName, titleFont(), _target);
    _chapter = new KitText(QString::number(chapter), {.font = titleFont(), .wrap = false}, _target);
    _chapter->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *chevron = new KitIcon(QStringLiteral("expand_more"), 22, [] { return AppColors::textMuted(); }, _target);
    chevron->setObjectName(QStringLiteral("HeaderChevron"));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleRow->addWidget(_title, 0);
    titleRow->addWidget(_chapter, 0);
    titleRow->addWidget(chevron, 0, Qt::AlignVCenter);
    // The stretch takes the surplus width, so title, chapter and chevron stay together at the left
    // while the empty space to their right still belongs to the tap target.
    titleRow->addStretch(1);
    row->addWidget(_target, 1);

    _pill = new TranslationPill(translationId, std::move(secondTranslationId), std::move(actions.openTranslationPicker),
                                this);
    row->addWidget(_pill, 0, Qt::AlignVCenter);
    // The margins set above are only a start; this picks the right one for the current shell and
    // needs _row.
    keepClearOfAssistantOrb();
}

bool BibleChapterHeader::event(QEvent *event)
{
    // A window resized across the desktop width brings the orb or takes it away.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange || event->type() == QEvent::Resize)
        keepClearOfAssistantOrb();
    return QWidget::event(event);
}

void BibleChapterHeader::keepClearOfAssistantOrb()
{
    const int right = useDesktopShell(ShellMetrics::of(this)) ? 16 : AssistantOrbMetrics::kTrailingClearance;
    // Set only when it differs, since new margins make the layout run again and this is called on
    // every resize.
    if (_row->contentsMargins().right() != right)
        _row->setContentsMargins(12, 8, right, 8);
}

QString BibleChapterHeader::chapterText() const { return _chapter->text(); }

} // namespace lectorio
