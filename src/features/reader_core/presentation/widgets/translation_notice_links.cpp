/*
 * Draws and opens three kinds of link to outside pages. Two are tap surfaces that measure their
 * text for the size hint and lay it out again with the same font and offsets when painting, so
 * both places must change together. The third is a plain widget that hosts a bouncing pill and
 * acts on its tap. The publisher and notes links go straight to openWebLink, while the tips link
 * first awaits the page's address in a coroutine and shows a ring meanwhile.
 */
#include "features/reader_core/presentation/widgets/translation_notice_links.h"

#include "config/outside_sites.h"
#include "features/reader_core/application/translation_tips_links.h"
#include "services/links/external_link.h"
#include "shared/widgets/effects/press_bounce.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

// Used for measuring as well as drawing, so that the icon lands right after the text.
QFont publisherLinkFont()
{
    QFont font = kitFont(12, 500);
    font.setUnderline(true);
    return font;
}

QFont noticePillFont() { return kitFont(11.5, 700, 0.3); }

constexpr double kLinkIconSize = 13;
const QString kTipsLabel = QStringLiteral("Translation TIPs");

QString verseText(const QString &bookName, int chapter, int verse)
{
    // The name is joined outside the template, so a percent sign in it is never taken for a
    // placeholder. "John", 3 and 16 give "John 3:16".
    return bookName + QStringLiteral(" %1:%2").arg(chapter).arg(verse);
}

void showCouldNotOpen(QWidget *context, const QString &host)
{
    // The snack bar's task is detached because the callers have nothing to do once it ends.
    startDetached(showSnackBar(context, QStringLiteral("Couldn't open ") + host + QLatin1Char('.')));
}

// The "NET" pill, tinted while pressed.
class NetNotesPill final : public QWidget {
public:
    // The pressed state is fixed for the pill's lifetime; the builder given to PressBounce makes a
    // pill for the state it is passed.
    explicit NetNotesPill(bool pressed) : _pressed(pressed)
    {
        const QFontMetricsF metrics(noticePillFont());
        // The text gets 11 of room on each side, in a fixed height of 26.
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(QStringLiteral("NET")) + 22)), 26);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor accent = AppColors::accent();
        // The inset of 0.75 is half of the pressed outline's 1.5, which leaves room for the stroke
        // at the widget's edge.
        paintPill(painter, QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75),
                  _pressed ? withAlpha(accent, 0.14) : QColor(Qt::transparent), withAlpha(accent, _pressed ? 0.9 : 0.5),
                  _pressed ? 1.5 : 1.0);
        painter.setFont(noticePillFont());
        painter.setPen(accent);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("NET"));
    }

private:
    bool _pressed;
};

} // namespace

// The tap handler reads the stored address when it runs, not when it is made. The shown host is
// taken from the member because the parameter has been moved from by then, which relies on
// _address being declared before _shown.
PublisherNoticeLink::PublisherNoticeLink(QString address, QWidget *parent)
    : TapSurface([this] { (void)openWebLink(QUrl(_address)); }, parent), _address(std::move(address)),
      _shown(publisherDisplayHost(_address))
{
    setObjectName(QStringLiteral("PublisherNoticeLink"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSemantics(this, QStringLiteral("Open ") + _shown, true);
    setAccessibleDescription(QStringLiteral("link"));
}

QSize PublisherNoticeLink::sizeHint() const
{
    const QFontMetricsF metrics(publisherLinkFont());
    // Text, a gap of 4 and the icon of 13, rounded up: text 100.2 wide gives 117.2, so 118.
    return {int(std::ceil(metrics.horizontalAdvance(_shown) + 4 + kLinkIconSize)), int(std::ceil(metrics.height() + 4))};
}

void PublisherNoticeLink::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor colour = isPressed() ? withAlpha(AppColors::accent(), 0.7) : AppColors::accent();
    painter.setFont(publisherLinkFont());
    painter.setPen(colour);
    const QFontMetricsF metrics(publisherLinkFont());
    const double textWidth = metrics.horizontalAdvance(_shown);
    // The text box is 1 wider than the measured text and still ends before the icon, which starts
    // 4 after the text.
    painter.drawText(QRectF(0, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, _shown);
    paintIcon(painter, QRectF(textWidth + 4, 0, kLinkIconSize, height()), QStringLiteral("open_in_new"), std::nullopt,
              colour, kLinkIconSize);
}

// The tap passes this link as a QPointer, so the coroutine can notice when the widget is destroyed
// during the wait.
TranslationTipsLink::TranslationTipsLink(QString bookName, int chapter, int verse, QWidget *parent)
    : TapSurface([this] { startDetached(open(this)); }, parent), _bookName(std::move(bookName)), _chapter(chapter),
      _verse(verse)
{
    setObjectName(QStringLiteral("TranslationTipsLink"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSemantics(this,
                 QStringLiteral("Open Translation Insights & Perspectives for ") + verseText(_bookName, _chapter, _verse)
                     + QStringLiteral(" on ") + translationTipsHost(),
                 true);
    setAccessibleDescription(QStringLiteral("link"));
}

QSize TranslationTipsLink::sizeHint() const
{
    const QFontMetricsF metrics(noticePillFont());
    // From the left: 10 of padding, the icon of 13, a gap of 6, the label and 10 of padding. A
    // label 90 wide gives 129.
    return {int(std::ceil(metrics.horizontalAdvance(kTipsLabel) + 20 + kLinkIconSize + 6)), 26};
}

void TranslationTipsLink::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor accent = AppColors::accent();
    paintPill(painter, QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75),
              isPressed() ? withAlpha(accent, 0.12) : QColor(Qt::transparent), withAlpha(accent, 0.6));
    // The icon ends at 23, so the label starts at 29. The busy ring is centred in the same box,
    // and the label does not move when the two swap.
    const QRectF iconBox(10, 0, kLinkIconSize, height());
    if (_busy) {
        painter.setPen(QPen(accent, 1.6, Qt::SolidLine, Qt::RoundCap));
        const QRectF ring(iconBox.center().x() - 5, iconBox.center().y() - 5, 10, 10);
        // Angles are in sixteenths of a degree: the arc starts at twelve o'clock and runs 270
        // degrees clockwise, leaving the upper left quarter open.
        painter.drawArc(ring, 90 * 16, -270 * 16);
    } else {
        paintIcon(painter, iconBox, QStringLiteral("open_in_new"), std::nullopt, accent, kLinkIconSize);
    }
    painter.setFont(noticePillFont());
    painter.setPen(accent);
    painter.drawText(QRectF(iconBox.right() + 6, 0, width() - iconBox.right() - 6, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     kTipsLabel);
}

// Static, with a guarded pointer instead of `this`, because the widget may be deleted while the
// address is being resolved. One run is allowed at a time, and a tap during it returns without
// emitting finished.
QCoro::Task<> TranslationTipsLink::open(QPointer<TranslationTipsLink> self)
{
    if (self->_busy)
        co_return;
    // Set before the first wait, so that a second tap already finds it.
    self->_busy = true;
    self->update();
    bool opened = false;
    try {
        const QUrl page = co_await resolveTranslationTipsUri(self->_bookName, self->_chapter, self->_verse);
        // This needs no widget, so the page is opened even when the link has been deleted during
        // the wait.
        opened = openWebLink(page);
    } catch (...) {
        // An exception counts as a page that did not open, so the busy state below is still
        // cleared.
        opened = false;
    }
    // From here on members are used, so a link that is gone ends the run without a message or
    // signal.
    if (!self)
        co_return;
    self->_busy = false;
    self->update();
    if (!opened)
        showCouldNotOpen(self, translationTipsHost());
    // Emitted after the busy flag is cleared, so a listener sees isBusy() as false and may start
    // again.
    Q_EMIT self->finished(opened);
}

NetBibleNotesLink::NetBibleNotesLink(QString bookName, int chapter, int verse, QWidget *parent)
    : QWidget(parent), _bookName(std::move(bookName)), _chapter(chapter), _verse(verse)
{
    setObjectName(QStringLiteral("NetBibleNotesLink"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = flushRow(this);
    // The pill only draws; the tap goes to open() through the second callback.
    _bounce = new PressBounce([](bool pressed, bool) -> QWidget * { return new NetNotesPill(pressed); }, [this] { open(); },
                              PressBounceOptions{.pressedScale = 0.94, .hoverScale = 1.03});
    layout->addWidget(_bounce);
    setSemantics(this,
                 QStringLiteral("Open the NET Bible translators' notes for ") + verseText(_bookName, _chapter, _verse)
                     + QStringLiteral(" on ") + translationNotesHost(),
                 true);
    setAccessibleDescription(QStringLiteral("link"));
}

// Works without a wait: the address is built directly, so there is no busy state and `this` can be
// used throughout.
void NetBibleNotesLink::open()
{
    if (!openWebLink(netBibleNotesUri(_bookName, _chapter, _verse)))
        showCouldNotOpen(this, translationNotesHost());
}

} // namespace lectorio
