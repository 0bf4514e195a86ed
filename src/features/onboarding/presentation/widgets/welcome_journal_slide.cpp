/*
 * Builds an onboarding slide that shows a journal entry filled with fixed sample content under a
 * header and two source pills. A tab change travels from the tab controller through _onTab to
 * _body, which makes a fresh widget, and on to showBody, which swaps it in under a key. The
 * references tab repeats that pattern one level down, with mode pills driving a second switch.
 * Heights travel the other way: a changed body raises a layout request, the switch passes it on,
 * and the surrounding height box follows. Rows that paint their own text measure and paint with
 * the same styles and offsets, so those pairs must change together.
 */
#include "features/onboarding/presentation/widgets/welcome_journal_slide.h"


#include "features/journal/application/journal_tab_controller.h"
#include "features/journal/presentation/widgets/journal_cited_rows.h"
#include "features/journal/presentation/widgets/journal_references_view.h"
#include "features/journal/presentation/widgets/journal_segmented_grid.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/navigation/feature_tour_slide_header.h"
#include "features/onboarding/presentation/widgets/tour_showcase_card.h"
#include "shared/widgets/navigation/tour_slide_scroll.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/equal_width_figures.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace lectorio {

namespace {

// Also the basis for size hints before layout: less the card's 16 on each side it gives 428.
constexpr int kJournalSlideMaxWidth = 460;
// Sets both the left gutter and the least height of a row; with the gap of 10, text starts at x
// 32.
constexpr int kRefCircle = 22;
// A function rather than a constant, because the quiz hands its address to KitIcon as the colour
// source.
QColor rightAnswerColour() { return QColor(0x6F, 0xCF, 0x97); }

// Returns a widget without a parent, so the caller must place it or delete it. The layout comes
// back through the pointer and already belongs to the widget. Spacing is zero, so gaps come from
// the rows' own margins or from explicit spacers.
QWidget *journalColumn(QVBoxLayout **layout)
{
    auto *body = new QWidget;
    *layout = new QVBoxLayout(body);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(0);
    return body;
}

// A source pill of the header: an icon and a label on a bordered ground.
class _SourceChip final : public QWidget {
public:
    _SourceChip(QString icon, QString label) : _icon(std::move(icon)), _label(std::move(label))
    {
        setObjectName(QStringLiteral("JournalSourceChip:") + _label);
        // Measured once, here, which needs _label to be set already; the initialiser list sees to
        // that. The pill would not grow if the label changed later.
        setFixedSize(sizeHint());
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        const QFont font = kitFont(13, 700);
        // The width is left pad, icon, gap, text and right pad: a label 80.3 wide gives 52 + 80.3,
        // rounded up to 133 so that the last letter fits. The height takes the taller of icon and
        // text line plus 9 above and below. paintEvent repeats the 14, 16 and 8, so change them in
        // both places.
        return {int(std::ceil(14 + 16 + 8 + kitTextAdvance(_label, font) + 14)),
                std::max(16, int(std::ceil(KitText::lineStep({.font = font})))) + 18};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // A pen of width 1 straddles its path; half a pixel of inset keeps the whole stroke inside
        // the widget instead of clipping its outer half.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(withAlpha(AppColors::surface(), 0.5));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        paintIcon(painter, QRectF(14, (height() - 16) / 2.0, 16, 16), _icon, std::nullopt, AppColors::primary(), 16);
        // The rectangle runs to the widget's right edge, over the right padding, so a small
        // measuring difference does not cut the text.
        KitText::paint(painter, _label,
                       {.font = kitFont(13, 700), .wrap = false, .alignment = Qt::AlignLeft | Qt::AlignVCenter},
                       QRectF(14 + 16 + 8, 0, width() - 14 - 16 - 8, height()));
    }

private:
    QString _icon;
    QString _label;
};

// A bullet of the summary: a small primary dot beside the text.
class _Bullet final : public QWidget {
public:
    explicit _Bullet(const QString &text)
    {
        auto *row = new QHBoxLayout(this);
        // The left 15 holds the 5 wide dot and a gap of 10. The bottom 7 separates the bullets,
        // since the column around them has no spacing.
        row->setContentsMargins(15, 0, 0, 7);
        row->addWidget(new KitText(text, {.font = kitFont(14), .colour = &AppColors::textSecondary, .lineHeight = 1.5}));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary());
        // Centred at y 10.5, half of the first text line's 14 × 1.5 = 21. The fixed position keeps
        // the dot beside the first line when the text wraps.
        painter.drawEllipse(QRectF(0, 8, 5, 5));
    }
};

// A transcript line's time, 2 down, in figures of one width so the times line up.
class _TimeStamp final : public QWidget {
public:
    explicit _TimeStamp(QString time) : _time(std::move(time))
    {
        // With a fixed 44 and the row's gap of 8, the words of each line start at x 52 whatever
        // the time's length, so "2:40" and "10:07" share one text edge.
        setFixedSize(44, 2 + int(std::ceil(KitText::lineStep({.font = kitFont(12, 700)}))));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        drawEqualWidthFigures(painter, QRectF(0, 2, width(), height() - 2), _time, kitFont(12, 700),
                              AppColors::textMuted());
    }

private:
    QString _time;
};

// One transcript line: its time in a narrow column beside the words.
QWidget *_TimedRow(const QString &time, const QString &text)
{
    auto *row = new QWidget;
    // The bottom 14 is the gap to the next line of the transcript, carried by the row itself.
    auto *line = paddedRow(row, QMargins(0, 0, 0, 14), 8);
    // Top alignment holds the time at the first line of words that wrap; the stretch of 1 on the
    // text gives it all the remaining width.
    line->addWidget(new _TimeStamp(time), 0, Qt::AlignTop);
    line->addWidget(new KitText(text, {.font = kitFont(14), .colour = &AppColors::textSecondary, .lineHeight = 1.58}), 1);
    return row;
}

// An answer of the quiz, shown already marked.
class _QuizOption final : public QWidget {
public:
    _QuizOption(int number, const QString &text, bool right) : _right(right)
    {
        setObjectName(QStringLiteral("JournalQuizOption:%1").arg(number));
        // The bottom 22 is 12 of padding inside the box plus 10 of empty space below it, the gap
        // to the next answer. paintEvent leaves the same 10 unpainted.
        auto *row = paddedRow(this, QMargins(14, 12, 14, 22), 8);
        // The number is filled in first and the text last, so a percent sign followed by a digit
        // in an answer would not be taken for a placeholder.
        _text = new KitText(QStringLiteral("%1.  %2").arg(number).arg(text),
                            {.font = kitFont(14, 600),
                             // The green darkened where a light palette would wash it out.
                             .colour = right ? ColourRole([] { return readableHueOn(rightAnswerColour(), AppColors::surface()); })
                                             : ColourRole(&AppColors::text),
                             .lineHeight = 1.4});
        row->addWidget(_text, 1);
        // The mark takes its width from the text's share, so the right answer may wrap earlier
        // than the others.
        if (right)
            row->addWidget(new KitIcon(QStringLiteral("check_circle"), 18, &rightAnswerColour), 0,
                           Qt::AlignVCenter);
    }

    [[nodiscard]] bool isRight() const { return _right; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(_right ? rightAnswerColour() : AppColors::border(), 1.5));
        painter.setBrush(AppColors::surface());
        // The 0.75 is half the 1.5 pen, keeping the stroke inside. At the bottom the 10 of outer
        // gap is added: a widget 60 high has its border's outer edge at 50.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -10.75), 12, 12);
    }

private:
    bool _right;
    KitText *_text;
};

QFont refRowFont(int weight = 400) { return kitFont(14, weight); }

} // namespace

JournalPreviewSwitch::JournalPreviewSwitch(QWidget *parent) : KeyedSlideSwitcher(kFade, 0.0, parent)
{
    // Lets the parent's layout ask for a height at the width it grants, instead of relying on the
    // hint alone.
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
}

// Takes over a body that has no parent yet. The key says whether the content is really new: when
// it equals the current key, the body passed in is discarded and the one on display keeps its
// state.
void JournalPreviewSwitch::showBody(QWidget *body, const QString &key)
{
    // Content is tested as well, so an empty switch accepts its first body whatever the key.
    if (key == this->key() && content()) {
        body->deleteLater();
        return;
    }
    // Both pictures of the fade are taken at the new body's height.
    const int h = body->heightForWidth(width());
    // Before the first layout the width may be 0, and a body without height-for-width answers -1;
    // in both cases the present size is kept. The resize must precede show(), or the pictures
    // would have the old body's height.
    if (width() > 0 && h > 0)
        resize(width(), h);
    // The filter lets later height changes inside the body reach askForHeight; it is installed
    // only when show() reports success.
    if (show(body, key))
        body->installEventFilter(this);
    askForHeight();
}

int JournalPreviewSwitch::heightForWidth(int width) const
{
    if (!content())
        return 0;
    const int h = content()->heightForWidth(width);
    // A negative answer is Qt's sign for "no height-for-width", so the content's preferred height
    // stands in. A real height of 0 is kept.
    return h >= 0 ? h : content()->sizeHint().height();
}

QSize JournalPreviewSwitch::sizeHint() const
{
    // Before layout there is no width to measure wrapped text at, so 460 - 32 = 428 is assumed.
    const int w = width() > 0 ? width() : kJournalSlideMaxWidth - 32;
    return {w, heightForWidth(w)};
}

bool JournalPreviewSwitch::eventFilter(QObject *watched, QEvent *event)
{
    // A replaced body can still carry this filter; comparing with content() ignores its requests.
    // The event is then passed on to the base class, not swallowed.
    if (watched == content() && event->type() == QEvent::LayoutRequest)
        askForHeight();
    return KeyedSlideSwitcher::eventFilter(watched, event);
}

void JournalPreviewSwitch::askForHeight()
{
    // The box holding this switch (it has no layout) listens for this request.
    updateGeometry();
    // Addressed to the switch itself, so a filter watching it can see the request. Posting delays
    // it until control returns to the event loop, after showBody has finished. For the inner
    // switch of the references tab, updateGeometry() also invalidates its parent's layout; the
    // resulting request on that parent is what the outer switch's filter catches.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

const QList<_RefRowData> &journalPreviewPassages()
{
    // Built on first use and shared by reference afterwards. The number of rows must match the
    // passages count given to the pills, and the last flag belongs on the final row alone, because
    // it ends the connecting line.
    static const QList<_RefRowData> rows{
        {ReferenceKind::referenced, QStringLiteral("Genesis 50:20"), QStringLiteral("2:55"),
         QStringLiteral("Brothers' evil against Joseph; God meant it for good."), false},
        {ReferenceKind::quoted, QStringLiteral("Genesis 1:1\u20132"), QStringLiteral("10:07"),
         QStringLiteral("Earth formless, empty, dark \u2014 akin to non-being before the Spirit moved."), false},
        {ReferenceKind::referenced, QStringLiteral("2 Peter 1:4"), QStringLiteral("8:31"),
         QStringLiteral("Believers become partakers of the divine nature."), false},
        {ReferenceKind::quoted, QStringLiteral("Matthew 6:10"), QStringLiteral("14:53"),
         QStringLiteral("Lord's Prayer: kingdom come, will done on earth."), true},
    };
    return rows;
}

_RefRow::_RefRow(_RefRowData row, QWidget *parent) : QWidget(parent), _row(std::move(row))
{
    setObjectName(QStringLiteral("JournalPreviewRefRow:") + _row.reference);
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
}

QString _RefRow::headline() const
{
    // The order of prefix, one space, reference and time is relied on by layOutRefHeadline, which
    // finds the reference by counting characters. An empty prefix drops its space too.
    const QString prefix = journalReferencePrefix(_row.kind);
    return (prefix.isEmpty() ? QString() : prefix + QLatin1Char(' ')) + _row.reference + QStringLiteral("  \u00B7  ") +
           _row.time;
}

namespace {

const KitTextStyle &refNoteStyle()
{
    // One style for measuring and painting the note, so that the height reserved is the height
    // drawn.
    static const KitTextStyle style{.font = kitFont(13), .colour = &AppColors::textSecondary, .lineHeight = 1.45};
    return style;
}

// The headline's runs: the label muted, the reference in the kind's colour and bold, the time muted.
double layOutRefHeadline(QTextLayout &layout, const _RefRowData &row, const QString &text, double width)
{
    const QString prefix = journalReferencePrefix(row.kind);
    // Where the reference starts in the headline: a prefix of 6 characters plus its space gives 7,
    // and "2 Peter 1:4" then covers the next 11. Without a prefix it starts at 0. A change to
    // headline() that moves the reference must be followed here, or the bold would fall on the
    // wrong characters.
    const int lead = prefix.isEmpty() ? 0 : int(prefix.size()) + 1;
    layout.setText(text);
    layout.setFont(refRowFont());
    QTextLayout::FormatRange reference;
    reference.start = lead;
    reference.length = int(row.reference.size());
    reference.format.setFontWeight(700);
    // The kind's colour, darkened where the palette is light enough to lose it.
    reference.format.setForeground(readableHueOn(journalReferenceHue(row.kind), AppColors::surface()));
    layout.setFormats({reference});
    const double step = 14 * 1.35;
    layout.beginLayout();
    double y = 0;
    // createLine() returns an invalid line once the text is used up, which ends the loop.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y + (step - line.height()) / 2));
        y += step;
    }
    layout.endLayout();
    return std::ceil(y);
}

} // namespace

int _RefRow::heightForWidth(int width) const
{
    // The gutter of 22 + 10 comes off first, so 428 leaves 396 for text. At least 1 is kept for
    // very narrow widths.
    const int textWidth = std::max(1, width - kRefCircle - 10);
    QTextLayout layout;
    const int headlineHeight = int(layOutRefHeadline(layout, _row, headline(), textWidth));
    const int note = KitText::heightFor(_row.note, refNoteStyle(), textWidth);
    // A one-line headline is 19 high, so with a note of 19 the row needs 1 + 19 + 3 + 19 + 16 =
    // 58, or 42 if it is last. The 16 between rows lies inside the row so that the connecting line
    // can cross it unbroken. The circle's 22 is the minimum.
    return std::max(1 + headlineHeight + 3 + note + (_row.last ? 0 : 16), kRefCircle);
}

QSize _RefRow::sizeHint() const { return {kJournalSlideMaxWidth - 32, heightForWidth(kJournalSlideMaxWidth - 32)}; }

void _RefRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor hue = journalReferenceHue(_row.kind);
    // The line joins this circle to the next row's; the last row has none.
    if (!_row.last)
        painter.fillRect(QRectF(kRefCircle / 2.0 - 1, kRefCircle, 2, height() - kRefCircle), AppColors::border());
    // Inset by half the pen, so the ring's outer edge touches the 22 square exactly; the line
    // drawn above starts at that square's lower edge.
    const QRectF circle(0.75, 0.75, kRefCircle - 1.5, kRefCircle - 1.5);
    painter.setPen(QPen(hue, 1.5));
    painter.setBrush(AppColors::surface());
    painter.drawEllipse(circle);
    paintIcon(painter, QRectF(5, 5, 12, 12), journalReferenceIcon(_row.kind), std::nullopt, hue, 12);

    // The same gutter and text width as in heightForWidth; if they differed, the text could wrap
    // to more lines than the row has room for.
    const double left = kRefCircle + 10;
    const double textWidth = std::max(1.0, width() - left);
    QTextLayout layout;
    const double headlineHeight = layOutRefHeadline(layout, _row, headline(), textWidth);
    // Replaces the circle's pen before the headline is drawn. It colours the prefix and the time,
    // while the reference keeps the colour set in its own format.
    painter.setPen(AppColors::textMuted());
    layout.draw(&painter, QPointF(left, 1));
    const double noteTop = 1 + headlineHeight + 3;
    KitText::paint(painter, _row.note, refNoteStyle(),
                   QRectF(left, noteTop, textWidth, KitText::heightFor(_row.note, refNoteStyle(), int(textWidth))));
}

namespace {

QWidget *_ScriptureTimeline()
{
    QVBoxLayout *column = nullptr;
    QWidget *body = journalColumn(&column);
    body->setObjectName(QStringLiteral("JournalScriptureTimeline"));
    for (const _RefRowData &row : journalPreviewPassages())
        column->addWidget(new _RefRow(row));
    return body;
}

QWidget *citedRows(const QList<JournalListRow *> &rows, const QString &name)
{
    // Adding the rows to the column makes them children of the returned body, so they live and die
    // with it.
    QVBoxLayout *column = nullptr;
    QWidget *body = journalColumn(&column);
    body->setObjectName(name);
    for (JournalListRow *row : rows)
        column->addWidget(row);
    return body;
}

} // namespace

QWidget *JournalTheologiansPreview()
{
    // Titles arrive as QString because they hold dashes outside Latin-1; the icon and link are
    // plain ASCII, which the Latin-1 conversion handles.
    const auto row = [](const char *icon, const QString &title, const char *quote, const char *link) {
        return new JournalCitationRow(QString::fromLatin1(icon), {title, QString::fromUtf8(quote), QString::fromLatin1(link)},
                                      {}, true);
    };
    return citedRows(
        {row("menu_book", QStringLiteral("Augustine \u2014 Enchiridion  \u00B7  4:12"),
             "God judged it better to bring good out of evil than to suffer no evil to exist.", "Read in Letters"),
         row("menu_book", QStringLiteral("John Calvin \u2014 Institutes I.xvii  \u00B7  12:40"),
             "Providence does not merely permit evil; it governs it.", "More from this author in Letters"),
         row("shield", QStringLiteral("Westminster Assembly \u2014 Confession 5.4  \u00B7  21:08"),
             "God ordains whatsoever comes to pass, yet is not the author of sin.", "Open in Confessions")},
        QStringLiteral("JournalTheologiansPreview"));
}

QWidget *JournalWordsPreview()
{
    // All three texts are QString, as the Hebrew, the Greek and the transliterations lie outside
    // Latin-1.
    const auto row = [](const QString &word, const QString &line, const QString &meaning) {
        return new JournalWordRow(QStringLiteral("translate"), {word, line, meaning}, {}, true);
    };
    return citedRows(
        {row(QStringLiteral("\u05D7\u05B8\u05E9\u05B7\u05C1\u05D1"),
             QStringLiteral("\u1E25\u0101shav \u00B7 Hebrew \u00B7 Genesis 50:20 \u00B7 3:20"),
             QStringLiteral("To devise, reckon \u2014 one verb for both the brothers\u2019 plotting and God\u2019s design.")),
         row(QStringLiteral("\u03B8\u03AD\u03BB\u03B7\u03BC\u03B1"),
             QStringLiteral("thel\u0113ma \u00B7 Greek \u00B7 Matthew 6:10 \u00B7 15:10"),
             QStringLiteral("Will \u2014 not a wish, but what is purposed and carried out."))},
        QStringLiteral("JournalWordsPreview"));
}

QWidget *JournalTopicsPreview()
{
    // All three texts are converted as Latin-1, which suits the ASCII used here; a curly quote or
    // a long dash would come out garbled.
    const auto row = [](const char *topic, const char *time, const char *line) {
        return new JournalWordRow(QStringLiteral("sell"),
                                  {QString::fromLatin1(topic), QString::fromLatin1(time), QString::fromLatin1(line)}, {},
                                  true);
    };
    return citedRows({row("Providence", "2:55", "What men mean for evil, God turns for the good of His people."),
                      row("Union with Christ", "8:31", "Partaking of the divine nature grounds the whole sermon."),
                      row("Prayer", "14:53", "Praying the kingdom down into everyday obedience.")},
                     QStringLiteral("JournalTopicsPreview"));
}

QWidget *JournalSummaryPreview()
{
    QVBoxLayout *column = nullptr;
    QWidget *body = journalColumn(&column);
    body->setObjectName(QStringLiteral("JournalSummaryPreview"));
    column->addWidget(new KitText(QStringLiteral("The argument in brief"), {.font = kitFont(17, 700), .lineHeight = 1.35}));
    // The column adds no spacing of its own, so the gaps between heading, paragraph and bullets
    // are set one by one.
    column->addSpacing(8);
    column->addWidget(new KitText(
        QStringLiteral("Evil is real, yet God sovereignly bends it toward redemption \u2014 never its author, always its "
                       "master. The cross is the proof: the worst act in history became the means of salvation."),
        {.font = kitFont(14), .colour = &AppColors::textSecondary, .lineHeight = 1.6}));
    column->addSpacing(12);
    for (const QString &bullet :
         {QStringLiteral("Joseph: \u201Cyou meant evil\u2026 God meant it for good.\u201D"),
          QStringLiteral("Creation brings order out of formless darkness."),
          QStringLiteral("The kingdom comes \u2014 God\u2019s will done on earth.")})
        column->addWidget(new _Bullet(bullet));
    return body;
}

QWidget *JournalTranscriptPreview()
{
    QVBoxLayout *column = nullptr;
    QWidget *body = journalColumn(&column);
    body->setObjectName(QStringLiteral("JournalTranscriptPreview"));
    column->addWidget(_TimedRow(QStringLiteral("2:40"),
                                QStringLiteral("The question every sufferer asks is simple: if God is good, why this?")));
    column->addWidget(_TimedRow(QStringLiteral("2:55"),
                                QStringLiteral("Turn to Genesis fifty. Joseph tells his brothers: you meant evil against "
                                               "me, but God meant it for good.")));
    column->addWidget(_TimedRow(QStringLiteral("10:07"), QStringLiteral("Genesis opens with the earth formless and void, "
                                                                       "darkness over the face of the deep.")));
    return body;
}

QWidget *JournalQuizPreview()
{
    QVBoxLayout *column = nullptr;
    QWidget *body = journalColumn(&column);
    body->setObjectName(QStringLiteral("JournalQuizPreview"));
    column->addWidget(new KitText(QStringLiteral("Question 1 of 3"), {.font = kitFont(15, 800)}));
    column->addSpacing(10);
    column->addWidget(new KitText(QStringLiteral("What does Joseph's story reveal about God and evil?"),
                                  {.font = kitFont(15), .lineHeight = 1.5}));
    column->addSpacing(14);
    // The number is both shown and used in the object name, so it must stay unique within the
    // quiz. The answers need no spacers, since each carries its own gap below.
    column->addWidget(new _QuizOption(1, QStringLiteral("God is surprised by evil and reacts to it."), false));
    column->addWidget(new _QuizOption(2, QStringLiteral("God sovereignly means it for good."), true));
    column->addWidget(new _QuizOption(3, QStringLiteral("Evil is only an illusion."), false));
    return body;
}

JournalReferencesPreview::JournalReferencesPreview(QWidget *parent) : QWidget(parent), _body(new JournalPreviewSwitch)
{
    setObjectName(QStringLiteral("JournalReferencesPreview"));
    auto *column = flushColumn(this, 0);
    // Runs while the column is still empty, so inserting at position 0 puts the pills above the
    // spacer and body added next.
    rebuildPills(std::nullopt);
    column->addSpacing(14);
    column->addWidget(_body);
    // Must agree with the starting value of _mode: setMode ignores a request for the mode already
    // held, so a mismatch here could not be corrected by choosing that mode.
    _body->showBody(_ScriptureTimeline(), QStringLiteral("passages"));
}

void JournalReferencesPreview::rebuildPills(std::optional<JournalRefsMode> previous)
{
    // The pills are rebuilt for each change and told both the new and the previous mode. The
    // counts are literals and must match the rows built by the preview functions: 4, 3, 2 and 3. A
    // choice is queued, not run at once, because setMode replaces the very widget whose callback
    // is running. With this object as context, a pending call is dropped if the preview is
    // destroyed first.
    auto *pills = new JournalRefsModePills(
        _mode, previous,
        {{JournalRefsMode::passages, 4}, {JournalRefsMode::theologians, 3}, {JournalRefsMode::words, 2},
         {JournalRefsMode::topics, 3}},
        [this](JournalRefsMode mode) { QMetaObject::invokeMethod(this, [this, mode] { setMode(mode); }, Qt::QueuedConnection); });
    auto *column = static_cast<QVBoxLayout *>(layout());
    // Later calls swap in place, which keeps the pills above the spacer and body; the first call
    // has nothing to replace.
    if (_pills)
        replaceLayoutWidget(*column, _pills, pills);
    else
        column->insertWidget(0, pills);
    _pills = pills;
}

void JournalReferencesPreview::setMode(JournalRefsMode mode)
{
    if (mode == _mode)
        return;
    // _mode must change before the pills are rebuilt, since rebuildPills reads it as the current
    // mode; the old value survives only in this local.
    const JournalRefsMode previous = std::exchange(_mode, mode);
    rebuildPills(previous);
    // Each mode has its own key. If two shared one, showBody would take the second body for the
    // first and throw it away.
    switch (mode) {
    case JournalRefsMode::passages: _body->showBody(_ScriptureTimeline(), QStringLiteral("passages")); break;
    case JournalRefsMode::theologians: _body->showBody(JournalTheologiansPreview(), QStringLiteral("theologians")); break;
    case JournalRefsMode::words: _body->showBody(JournalWordsPreview(), QStringLiteral("words")); break;
    case JournalRefsMode::topics: _body->showBody(JournalTopicsPreview(), QStringLiteral("topics")); break;
    }
}

JournalEntryPreview::JournalEntryPreview(QWidget *parent)
    : QWidget(parent), _tabs(new JournalTabController(this)), _grid(nullptr),
      _heightBox(new AnimatedHeightBox(kHeightEase)), _bodySwitch(new JournalPreviewSwitch)
{
    setObjectName(QStringLiteral("JournalEntryPreview"));
    // Set before the signal is connected at the end of the constructor, so it does not run _onTab;
    // the first body is shown explicitly instead.
    _tabs->setAnimationValue(2);
    auto *fill = flushColumn(this);
    auto *card = new DecoratedBox(&tourShowcaseCardDecoration);
    fill->addWidget(card);
    auto *column = paddedColumn(card, QMargins(16, 16, 16, 16), 0);
    column->addWidget(new KitText(QStringLiteral("Why God Allows Evil: Kingdom Theodicy"), {.font = kitFont(16, 800)}));
    column->addSpacing(12);
    _grid = new JournalSegmentedGrid(*_tabs);
    column->addWidget(_grid);
    column->addSpacing(14);
    // Covers changes within one tab too, such as the references going from four passages to two
    // words.
    _heightBox->setEasesChildResizes(true);
    _heightBox->setChild(_bodySwitch);
    column->addWidget(_heightBox);
    // The key is the tab number as text, the same form _onTab uses, so a signal repeating the
    // current tab leaves the body in place.
    _bodySwitch->showBody(_body(_tabs->index()), QString::number(_tabs->index()));
    connect(_tabs, &JournalTabController::indexChanged, this, &JournalEntryPreview::_onTab);
}

QWidget *JournalEntryPreview::_body(int tab)
{
    // Index 2, and any index not listed, gives the references. A new widget is made on each call,
    // so coming back to that tab starts it at the passages again instead of the mode last chosen.
    switch (tab) {
    case 0: return JournalSummaryPreview();
    case 1: return JournalTranscriptPreview();
    case 3: return JournalQuizPreview();
    default: return new JournalReferencesPreview;
    }
}

// The body is built before showBody compares keys, so a repeated index costs one widget that is
// made and then discarded.
void JournalEntryPreview::_onTab(int tab) { _bodySwitch->showBody(_body(tab), QString::number(tab)); }

WelcomeJournalSlide::WelcomeJournalSlide(QWidget *parent) : QWidget(parent), _preview(new JournalEntryPreview)
{
    setObjectName(QStringLiteral("WelcomeJournalSlide"));
    auto *content = new QWidget;
    auto *column = flushColumn(content, 0);
    // _JournalHeader
    column->addWidget(new FeatureTourSlideHeader(
        QStringLiteral("graphic_eq"), QStringLiteral("Take the sermon home"),
        QStringLiteral("Paste a YouTube link or record the room \u2014 the Journal transcribes any sermon, lecture, or "
                       "Bible study, then pins every Scripture, theologian, and Greek or Hebrew word the speaker cited "
                       "to the second they said it \u2014 and quizzes you on it.")));
    column->addSpacing(16);
    auto *sources = new QWidget;
    // A wrapping row, so the second pill can move below the first on a narrow screen, with 10
    // between them either way.
    auto *wrap = flushWrap(sources, 10, 10, Qt::AlignHCenter);
    wrap->addWidget(new _SourceChip(QStringLiteral("link"), QStringLiteral("Paste a link")));
    wrap->addWidget(new _SourceChip(QStringLiteral("mic"), QStringLiteral("Record")));
    column->addWidget(sources);
    column->addSpacing(20);
    // The preview was created without a parent; joining this column gives it one, and with it an
    // owner.
    column->addWidget(_preview);
    _scroll = TourSlideScroll::filling(this, content, kJournalSlideMaxWidth, QMargins(20, 18, 20, 18));
}

} // namespace lectorio
