/*
 * Shows the suggested sermons as one horizontal rail per tradition, with a sheet that lists a
 * whole tradition. JournalSuggestedSermons loads the list once, filters it and rebuilds its rows
 * whenever the list or the hidden ids change. The rows group the sermons by tradition and give
 * each rail a short shuffled lead plus the full group for its sheet. A tap on a card calls the
 * pick callback directly, while a pick in the sheet is delivered after the sheet has closed.
 * Stills and sermons arrive asynchronously, so the coroutines hold their widgets through QPointer
 * and check them after each wait.
 */
#include "features/sermons/presentation/widgets/journal_suggested_sermons.h"

#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/images/kit_image_source.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/tradition_colors.h"
#include "utils/async.h"
#include "utils/seeded_random.h"
#include "utils/stable_text_hash.h"
#include "utils/youtube_video_id.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

const QColor kSermonCardInk(0xF8, 0xF4, 0xEC);
constexpr double kSermonCardRadius = 14;

// The order of the rails from top to bottom. A tradition left out here is not dropped:
// sermonsByTradition puts it after the listed ones.
QStringList sermonTraditionOrder()
{
    return {QStringLiteral("Reformed"), QStringLiteral("Lutheran"), QStringLiteral("Anglican"),
            QStringLiteral("Evangelical"), QStringLiteral("Catholic")};
}

// The header of a rail or of the sheet: a dot, the tradition in capitals and its count.
QHBoxLayout *sermonTraditionHeader(const QString &tradition, int count, double nameSize, double countSize, int countWeight)
{
    const QColor colour = traditionColor(tradition);
    // The row has no parent widget yet. Its labels and dot get one when the caller adds the row to
    // a layout that is installed on a widget.
    auto *row = flushRow(nullptr, 8);
    auto *dot = new QWidget;
    dot->setFixedSize(8, 8);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(colour.name()));
    row->addWidget(dot, 0, Qt::AlignVCenter);
    row->addWidget(new KitText(tradition.toUpper(), {.font = kitFont(nameSize, 800, 0.6), .colour = [colour] { return colour; },
                                                     .wrap = false}),
                   0, Qt::AlignVCenter);
    auto *countText = new KitText(QString::number(count), {.font = kitFont(countSize, countWeight),
                                                           .colour = &AppColors::textMuted, .wrap = false});
    countText->setObjectName(QStringLiteral("sermon-tradition-count"));
    row->addWidget(countText, 0, Qt::AlignVCenter);
    return row;
}

// A small bordered pill.
class SermonTraditionPill final : public QWidget {
public:
    // The width is measured with the same font that paintEvent sets, plus 7 pixels on either side;
    // change both fonts together or the text no longer fits.
    SermonTraditionPill() { setFixedSize(int(std::ceil(QFontMetricsF(kitFont(10.5, 600)).horizontalAdvance(kText))) + 14, 18); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        paintPill(painter, QRectF(rect()), Qt::transparent, AppColors::border());
        painter.setFont(kitFont(10.5, 600));
        painter.setPen(AppColors::textSecondary());
        painter.drawText(rect(), Qt::AlignCenter, kText);
    }

private:
    static inline const QString kText = QStringLiteral("Tradition");
};

class SermonSeeAllButton final : public TapSurface {
public:
    explicit SermonSeeAllButton(std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setObjectName(QStringLiteral("sermon-see-all"));
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("See All"));
        setFixedSize(int(std::ceil(QFontMetricsF(kitFont(12.5, 600)).horizontalAdvance(QStringLiteral("See All")))) + 16, 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(kitFont(12.5, 600));
        painter.setPen(isPressed() ? withAlpha(AppColors::primary(), 0.7) : AppColors::primary());
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("See All"));
    }
    // The pressed state shows only as a paler text colour, so each change needs a repaint.
    void pressChanged(bool) override { update(); }
};

// Asks for its content's whole height, so the sheet grows with it up to its limit and scrolls beyond.
class SermonSheetScroll final : public QScrollArea {
public:
    explicit SermonSheetScroll(QWidget *content)
    {
        makePlainVerticalScroll(*this);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(content);
    }
    [[nodiscard]] QSize sizeHint() const override { return widget()->sizeHint(); }
    // Without a zero minimum the sheet could not make this area shorter than its content, and a
    // long list would have nothing to scroll.
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }
};

// Lines of text elided to `maxLines`, drawn from `top`; the height used.
double drawSermonLines(QPainter &painter, const QString &text, const QFont &font, const QRectF &box, int maxLines,
                       double lineHeight)
{
    // The layout is used only to find where lines break; the drawing below places them itself, at
    // a fixed line height that may differ from the font's own.
    const QFontMetricsF metrics(font);
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    int consumed = 0;
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width has to be set before the line is asked for its text range, since it decides
        // where the line ends.
        line.setLineWidth(box.width());
        QString shown = text.mid(line.textStart(), line.textLength());
        consumed = line.textStart() + line.textLength();
        // On the last permitted line with text left over, the whole remainder is elided instead of
        // the wrapped piece. With two lines allowed and text enough for four, line two shows its
        // own start and ends in an ellipsis.
        if (lines.size() == maxLines - 1 && consumed < text.size())
            shown = metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, box.width());
        lines.append(shown.trimmed());
    }
    layout.endLayout();
    painter.setFont(font);
    double y = box.top();
    for (const QString &line : lines) {
        painter.drawText(QRectF(box.left(), y, box.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    return y - box.top();
}

} // namespace

// Kinds without a hue of their own, such as "music" and "documentary", share the grey fallback
// with unknown ones, although sermonKindLabel does name those two.
QColor sermonKindHue(const QString &kind)
{
    static const QHash<QString, QColor> hues{
        {QStringLiteral("sermon"), QColor(0xE0, 0xA6, 0x3C)}, {QStringLiteral("lecture"), QColor(0x7E, 0x9C, 0xD8)},
        {QStringLiteral("debate"), QColor(0xD8, 0x7E, 0x7E)}, {QStringLiteral("qa"), QColor(0x8C, 0xC9, 0x8F)},
        {QStringLiteral("interview"), QColor(0xB4, 0x8F, 0xD8)},
    };
    return hues.value(kind, QColor(0xB9, 0xC0, 0xCC));
}

// Sermons keep their incoming order within a group, and a tradition without sermons gets no group,
// so no rail is ever empty.
QList<std::pair<QString, QList<SuggestedSermon>>> sermonsByTradition(const QList<SuggestedSermon> &sermons)
{
    QList<std::pair<QString, QList<SuggestedSermon>>> groups;
    for (const SuggestedSermon &sermon : sermons) {
        const QString tradition = traditionForSermonChannel(sermon.source);
        auto found = std::find_if(groups.begin(), groups.end(), [&](const auto &group) { return group.first == tradition; });
        if (found == groups.end())
            groups.append(std::pair<QString, QList<SuggestedSermon>>(tradition, QList<SuggestedSermon>{sermon}));
        else
            found->second.append(sermon);
    }
    const QStringList order = sermonTraditionOrder();
    const auto rank = [&order](const QString &tradition) {
        const qsizetype at = order.indexOf(tradition);
        // An unlisted tradition ranks as 5, one past the last listed index of 4. Several of them
        // tie, and the stable sort then keeps them in order of first appearance.
        return at < 0 ? order.size() : at;
    };
    std::stable_sort(groups.begin(), groups.end(),
                     [&rank](const auto &a, const auto &b) { return rank(a.first) < rank(b.first); });
    return groups;
}

SermonStill::SermonStill(const QString &link, Look look, QWidget *parent)
    : QWidget(parent), _address(youtubeThumbnailUrl(link, QStringLiteral("mqdefault"))), _look(look)
{
    // Lets clicks through to the card or row beneath, which handles the tap.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SermonStill::resizeEvent(QResizeEvent *)
{
    // Pictures are requested in device pixels: the 96 by 54 still of a pick row asks for 192 by
    // 108 at a ratio of 2. Without an address, or at zero size, nothing is requested and the
    // placeholder stays.
    const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
    if (!_address || pixels.isEmpty() || pixels == _loadedFor)
        return;
    // Recorded before the load starts, so another resize to the same pixel size does not start it
    // again, even if the first request is still running or has failed.
    _loadedFor = pixels;
    if (const std::optional<QImage> kept = keptKitImage(*_address, pixels)) {
        _picture = *kept;
        return;
    }
    startDetached(load(this, *_address, pixels));
}

// Static, with its arguments taken by value, because the still may be destroyed while the picture
// loads; address and size then live on in the coroutine itself.
QCoro::Task<> SermonStill::load(QPointer<SermonStill> self, QString address, QSize pixels)
{
    QCoro::Task<std::optional<QImage>> loading = loadKitImage(address, pixels);
    const std::optional<QImage> picture = co_await std::move(loading);
    // A failed load leaves what is on show, be it the placeholder or a picture fetched for an
    // earlier size.
    if (!self || !picture)
        co_return;
    self->_picture = *picture;
    self->update();
}

void SermonStill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPainterPath shape = roundedPath(QRectF(rect()), CornerRadii::all(_look.radius));
    painter.setClipPath(shape);
    if (!_picture.isNull()) {
        // The whole picture is stretched to the widget's rectangle, so the proportions are right
        // only if the widget has those of the picture.
        painter.drawImage(QRectF(rect()), _picture);
        return;
    }
    painter.fillPath(shape, _look.placeholder);
    const double side = _look.iconSize;
    paintIcon(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side),
              QStringLiteral("play_circle_outline"), std::nullopt, _look.iconColour, side);
}

// The still fills the top 90 pixels at full width, and paintEvent starts the title 8 below it. The
// 90 stands in both places and has to change in both.
JournalSermonTraditionCard::JournalSermonTraditionCard(SuggestedSermon sermon, QColor color, QWidget *parent)
    : QWidget(parent), _sermon(std::move(sermon)), _color(color)
{
    setObjectName(QStringLiteral("sermon-card"));
    setAccessibleName(_sermon.title);
    setFixedSize(kWidth, kHeight);
    _still = new SermonStill(_sermon.url,
                             {.radius = 0, .placeholder = QColor(0, 0, 0, 64), .iconColour = withAlpha(kSermonCardInk, 0.78)},
                             this);
    _still->setGeometry(0, 0, kWidth, 90);
}

void JournalSermonTraditionCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box(rect());
    BoxDecoration decoration = accentCardDecoration(_color, kSermonCardRadius);
    paintBoxDecoration(painter, box, decoration, false);
    painter.setClipPath(roundedPath(box, CornerRadii::all(kSermonCardRadius)));

    const QFont textFont = kitFont(12.5, 800);
    // A line is 12.5 * 1.15 = 14.375 high, so two title lines take 28.75 and run from 98 to
    // 126.75. The lower line is placed from the bottom edge instead and stays put when the title
    // needs one line.
    const double lineHeight = 12.5 * 1.15;
    painter.setPen(kSermonCardInk);
    const QRectF titleBox(10, 90 + 8, width() - 20, lineHeight * 2);
    drawSermonLines(painter, _sermon.title, textFont, titleBox, 2, lineHeight);
    const QFont lowerFont = kitFont(11);
    painter.setFont(lowerFont);
    painter.setPen(withAlpha(kSermonCardInk, 0.78));
    const QFontMetricsF lowerMetrics(lowerFont);
    painter.drawText(QRectF(10, height() - 10 - lowerMetrics.height(), width() - 20, lowerMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, lowerMetrics.elidedText(lowerLine(), Qt::ElideRight, width() - 20));
}

namespace {

// The kind's badge, drawn over the still.
class SermonKindBadge final : public QWidget {
public:
    // Sized once from its label, with 7 pixels to the left and right and 2 above and below, so the
    // label cannot change later without a new size.
    SermonKindBadge(const QString &label, QColor hue, QWidget *parent) : QWidget(parent), _label(label), _hue(hue)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const QFontMetricsF metrics(kitFont(10, 800));
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(label))) + 14, int(std::ceil(metrics.height())) + 4);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // Half a pixel inwards keeps the one-pixel outline wholly inside the widget; on the edge
        // itself its outer half would be cut off.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(withAlpha(_hue, 0.55), 1));
        painter.setBrush(QColor(0, 0, 0, 115));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(kitFont(10, 800));
        painter.setPen(_hue);
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    QString _label;
    QColor _hue;
};

} // namespace

// Takes two lists: `lead` becomes the cards, while `all` gives the count in the header and the
// contents of the sheet. A group of 25 thus shows 10 cards beside the number 25.
JournalSermonRail::JournalSermonRail(const QString &tradition, QList<SuggestedSermon> lead, QList<SuggestedSermon> all,
                                     SermonPick onPick, QWidget *parent)
    : QWidget(parent), _tradition(tradition), _all(std::move(all))
{
    setObjectName(QStringLiteral("sermon-rail"));
    auto *column = flushColumn(this, 8);
    // Reads _all, not `all`, which was moved from in the initialiser list and no longer holds the
    // sermons.
    QHBoxLayout *header = sermonTraditionHeader(tradition, int(_all.size()), 12.5, 12, 600);
    header->addWidget(new SermonTraditionPill, 0, Qt::AlignVCenter);
    header->addStretch(1);
    // The button's callback checks this pointer before it reads the rail's list and tradition. The
    // sheet gets copies of both, so it does not depend on the rail once it is open.
    QPointer<JournalSermonRail> self(this);
    _seeAll = new SermonSeeAllButton([self, onPick] {
        if (self)
            startDetached(showSermonTraditionSheet(self.data(), onPick, self->_all, self->_tradition));
    });
    header->addWidget(_seeAll, 0, Qt::AlignVCenter);
    column->addLayout(header);

    auto *row = new QWidget;
    auto *cards = flushRow(row, 12);
    const QColor colour = traditionColor(tradition);
    for (const SuggestedSermon &sermon : lead) {
        auto *card = new JournalSermonTraditionCard(sermon, colour);
        // Made after the card has created its still, so it is stacked above that sibling. The move
        // puts its right edge 6 pixels from the card's edge, whatever the label's width.
        auto *badge = new SermonKindBadge(card->badgeText(), card->badgeHue(), card);
        badge->move(JournalSermonTraditionCard::kWidth - 6 - badge->width(), 6);
        _cards.append(card);
        cards->addWidget(new InteractiveCard(card, [onPick, sermon] { onPick(sermon); }, CornerRadii::all(kSermonCardRadius)));
    }
    // Takes up the spare width, so a few cards stay together at the left instead of spreading out.
    cards->addStretch(1);
    row->setFixedHeight(JournalSermonTraditionCard::kHeight);
    auto *strip = new QScrollArea;
    makePlainHorizontalStrip(*strip, row);
    column->addWidget(strip);
}

JournalSermonTraditionRows::JournalSermonTraditionRows(const QList<SuggestedSermon> &sermons, SermonPick onPick,
                                                       quint32 seed, QWidget *parent)
    : QWidget(parent)
{
    auto *column = flushColumn(this, 18);
    for (const auto &[tradition, group] : sermonsByTradition(sermons)) {
        // Mixing the tradition into the seed gives each rail its own sequence. Hiding a sermon in
        // one tradition therefore leaves the other rails in the order they had, as long as the
        // seed passed in is the same.
        SeededRandom random(seed ^ stableTextHash(tradition));
        auto *rail = new JournalSermonRail(tradition, diverseLeadSermons(group, random), group, onPick);
        _rails.append(rail);
        column->addWidget(rail);
    }
}

JournalSuggestedSermons::JournalSuggestedSermons(SermonPick onPick, SuggestedSermonsLoader loader, QWidget *parent)
    : QWidget(parent), _onPick(std::move(onPick)), _seed(quint32(QRandomGenerator::system()->bounded(0x80000000u)))
{
    setObjectName(QStringLiteral("journal-suggested-sermons"));
    _column = flushColumn(this, 0);
    _heading = new KitText(QString(), {.font = kitFont(16, 700)});
    _column->addWidget(_heading);
    _column->addSpacing(4);
    _caption = new KitText(QStringLiteral("We summarize it into cited notes \u2014 no link to paste."),
                           {.font = kitFont(13), .colour = &AppColors::textSecondary});
    _column->addWidget(_caption);
    _column->addSpacing(14);
    // Runs with no sermons yet, which settles the empty state: no rows, and a size hint of zero
    // until the load brings something to show.
    rebuild();
    startDetached(load(this, std::move(loader)));
}

// The loader is taken by value so that it stays alive in this coroutine. Its load() reads its own
// members after waiting, and the widget that started it may be gone by then.
QCoro::Task<> JournalSuggestedSermons::load(QPointer<JournalSuggestedSermons> self, SuggestedSermonsLoader loader)
{
    QCoro::Task<QList<SuggestedSermon>> loading = loader.load();
    QList<SuggestedSermon> sermons = co_await std::move(loading);
    if (!self)
        co_return;
    // The list is stored before rebuild, which reads it through visibleSermons. Hidden ids set
    // while the load was running are applied here too.
    self->_sermons = std::move(sermons);
    self->_loaded = true;
    self->rebuild();
}

void JournalSuggestedSermons::setHeading(const QString &heading)
{
    _headingText = heading;
    _heading->setText(heading);
}

void JournalSuggestedSermons::setHiddenIds(const QSet<QString> &ids)
{
    // An unchanged set returns early, because a rebuild throws away all rails along with their
    // scroll positions.
    if (ids == _hidden)
        return;
    _hidden = ids;
    rebuild();
}

// Filters a copy and leaves _sermons whole, so a sermon returns when its id is no longer hidden.
QList<SuggestedSermon> JournalSuggestedSermons::visibleSermons() const
{
    QList<SuggestedSermon> visible;
    for (const SuggestedSermon &sermon : _sermons) {
        // Channels mapped to this tradition are left out of the rails and of the counts and sheets
        // built from them.
        if (traditionForSermonChannel(sermon.source) == QLatin1String("Orthodox"))
            continue;
        if (!_hidden.isEmpty())
            if (const std::optional<QString> id = youtubeVideoId(sermon.url); id && _hidden.contains(*id))
                continue;
        visible.append(sermon);
    }
    return visible;
}

void JournalSuggestedSermons::rebuild()
{
    // The old rows are hidden at once and deleted later, from the event loop. A pick in one of
    // their cards may have led here, and deleting the rows directly would destroy a widget that is
    // still handling its click.
    if (_rows) {
        _rows->hide();
        _rows->deleteLater();
        _rows = nullptr;
    }
    const QList<SuggestedSermon> visible = visibleSermons();
    if (!visible.isEmpty()) {
        _rows = new JournalSermonTraditionRows(visible, _onPick, _seed);
        _column->addWidget(_rows);
    }
    syncShown();
    updateGeometry();
}

void JournalSuggestedSermons::syncShown()
{
    // Never a window of its own while the screen holds it between pages.
    if (parentWidget())
        setVisible(_rows != nullptr);
}

// Heading and caption exist even without rows, so the layout's own hint would reserve room for
// them above nothing. Both size functions report zero in that case and have to agree.
QSize JournalSuggestedSermons::sizeHint() const { return _rows ? QWidget::sizeHint() : QSize(0, 0); }

int JournalSuggestedSermons::heightForWidth(int width) const { return _rows ? QWidget::heightForWidth(width) : 0; }

SermonPickRow::SermonPickRow(SuggestedSermon sermon, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _sermon(std::move(sermon)), _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("sermon-pick-row"));
    setAccessibleName(_sermon.title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height is the still's 54 pixels plus 12 above and below. The text is centred in it by
    // paintEvent.
    setFixedHeight(78);
    auto *still = new SermonStill(_sermon.url, {.radius = 8, .placeholder = AppColors::background(),
                                                .iconColour = AppColors::textMuted(), .iconSize = 22},
                                  this);
    still->setGeometry(12, 12, 96, 54);
}

void SermonPickRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box(rect());
    paintBoxDecoration(painter, box, stainedGlassCardDecoration(kSermonCardRadius), false);
    // Text starts after margin, still and gap, at 120, and ends before the gap, icon and margin,
    // 40 from the right edge. A row 360 wide leaves it the 200 pixels from 120 to 320.
    const double left = 12 + 96 + 12;
    const double right = width() - 12 - 18 - 10;
    const QFont titleFont = kitFont(15, 700);
    const double titleLine = QFontMetricsF(titleFont).height();
    const QString byline = _sermon.byline();
    const QFont bylineFont = kitFont(12.5);
    const QFontMetricsF bylineMetrics(bylineFont);
    // Estimated from the title's width on a single line, because the block has to be centred
    // before anything is drawn. The byline's position rests on this number, not on the height that
    // drawSermonLines returns.
    const int titleLines = QFontMetricsF(titleFont).horizontalAdvance(_sermon.title) > right - left ? 2 : 1;
    const double textHeight = titleLines * titleLine + (byline.isEmpty() ? 0 : 2 + bylineMetrics.height());
    const double top = (height() - textHeight) / 2;
    painter.setPen(AppColors::text());
    drawSermonLines(painter, _sermon.title, titleFont, QRectF(left, top, right - left, titleLine * 2), 2, titleLine);
    if (!byline.isEmpty()) {
        painter.setFont(bylineFont);
        painter.setPen(AppColors::textSecondary());
        painter.drawText(QRectF(left, top + titleLines * titleLine + 2, right - left, bylineMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, bylineMetrics.elidedText(byline, Qt::ElideRight, right - left));
    }
    paintIcon(painter, QRectF(width() - 12 - 18, (height() - 18) / 2, 18, 18), QStringLiteral("auto_awesome"),
              std::nullopt, AppColors::primary(), 18);
}

void SermonPickRow::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the row cancels the tap. The callback comes last, as it may close the
    // sheet this row belongs to.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
}

QCoro::Task<> showSermonTraditionSheet(QPointer<QWidget> context, SermonPick onPick, QList<SuggestedSermon> sermons,
                                       QString tradition)
{
    // Shared between this coroutine and the callbacks of the rows, and empty until a row is
    // tapped. Closing the sheet in another way leaves it empty, and nothing is picked.
    auto picked = std::make_shared<std::optional<SuggestedSermon>>();
    std::function<QWidget *(ModalSheet &)> build = [sermons, tradition, picked](ModalSheet &sheet) -> QWidget * {
        auto *list = new QWidget;
        list->setObjectName(QStringLiteral("sermon-tradition-sheet"));
        auto *column = paddedColumn(list, QMargins(16, 0, 16, 20), 10);
        QHBoxLayout *header = sermonTraditionHeader(tradition, int(sermons.size()), 13, 12, 700);
        header->addStretch(1);
        column->addLayout(header);
        QPointer<ModalSheet> guard(&sheet);
        for (const SuggestedSermon &sermon : sermons)
            column->addWidget(new SermonPickRow(sermon, [guard, picked, sermon] {
                // The pick is stored before the close, because the coroutine reads it once the
                // sheet has finished. A tap that comes after the sheet is gone does nothing.
                if (!guard)
                    return;
                *picked = sermon;
                guard->close(QVariant(true));
            }));
        return new SermonSheetScroll(list);
    };
    ModalSheetOptions options{.background = AppColors::background(), .topRadius = 20, .maxHeightFraction = 0.75};
    QCoro::Task<std::optional<QVariant>> showing = showModalBottomSheet(std::move(context), std::move(build), options);
    co_await std::move(showing);
    // Runs after the sheet has closed, so whatever the callback opens does not appear on top of
    // it.
    if (*picked && onPick)
        onPick(**picked);
}

} // namespace lectorio
