/*
 * Turns an entry's notes into a scrollable column of widgets and draws the embed cards among them.
 * The content is parsed into items, each item becomes one view wrapped in its own bottom spacing,
 * and headings and Bible embeds are also recorded as anchors for the reader. A change of content
 * or of the reading preferences runs the whole rebuild again, since fonts are fixed when the views
 * are made. Embed cards keep a copy of their block and of the actions, and call those actions when
 * clicked.
 */
#include "features/journal/presentation/widgets/journal_summary_read_view.h"

#include "services/bible/reader/translation_store.h"
#include "features/journal/presentation/widgets/journal_reader_scroll.h"
#include "services/settings/reading_preferences_store.h"
#include "services/study/notes/note_image_attachments.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/text/runs_paragraph.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

// An explicit weight overrides the preference, and the same weight goes both to the base font and
// to applyReadingFont so the two agree. At the default size of 17, a scale of 1.12 gives 19.04.
QFont journalReadingFont(const ReadingPreferencesStore *reading, double scale, std::optional<int> weight)
{
    const double size = reading ? reading->fontSize() : 17.0;
    const int readingWeight = reading ? reading->fontWeight() : 400;
    return applyReadingFont(reading ? reading->fontFamily() : QString(), kitFont(size * scale, weight.value_or(readingWeight)),
                            weight.value_or(readingWeight));
}

namespace {

constexpr double kEmbedPadding = 12;
constexpr double kEmbedTextLeft = 15;
constexpr int kEmbedImageMaxHeight = 420;

// The four fonts of one rebuild. At a reading size of 17 they are 17 for the body, 19.04 for later
// headings, 22.44 for the first heading and 16.15 for embed snapshots.
struct JournalReadFonts {
    QFont body;
    QFont heading;
    QFont firstHeading;
    QFont small;
};

JournalReadFonts journalReadFonts(const ReadingPreferencesStore *reading)
{
    return {journalReadingFont(reading, 1.0), journalReadingFont(reading, 1.12, 700), journalReadingFont(reading, 1.32, 700),
            journalReadingFont(reading, 0.95)};
}

// Styled runs laid out at 1.6 line height: bold runs in the text colour, the rest secondary.
RunsParagraph *journalRunsText(const QList<NoteReaderSpan> &spans, QFont font)
{
    // The spans are joined into one string so that they wrap as a single paragraph, and each range
    // starts at the length reached before its span is added. Spans "God " and "is" give the ranges
    // 0 to 4 and 4 to 6.
    QString text;
    QList<QTextLayout::FormatRange> ranges;
    QList<bool> bold;
    for (const NoteReaderSpan &span : spans) {
        QTextLayout::FormatRange range;
        range.start = int(text.size());
        range.length = int(span.text.size());
        if (span.bold)
            range.format.setFontWeight(QFont::Bold);
        range.format.setFontItalic(span.italic);
        range.format.setFontUnderline(span.underline);
        ranges.append(range);
        bold.append(span.bold);
        text += span.text;
    }
    // An item without spans still gets one empty range, and bold gets an entry with it: the
    // colouring below indexes both lists with the same i.
    if (ranges.isEmpty()) {
        ranges.append({0, int(text.size()), {}});
        bold.append(false);
    }
    // Colours are looked up each time this function runs instead of being stored in the ranges, so
    // a later call picks up the theme's current colours. It works on a copy and leaves the
    // captured ranges unchanged.
    return new RunsParagraph(text, std::move(font), 1.6, [ranges, bold] {
        QList<QTextLayout::FormatRange> coloured = ranges;
        for (qsizetype i = 0; i < coloured.size(); ++i)
            coloured[i].format.setForeground(bold[i] ? AppColors::text() : AppColors::textSecondary());
        return coloured;
    });
}

// The left margin of 15 keeps the text clear of the dot, which is painted at x 0 to 5 and y 9 to
// 14 and so stays beside the first line however many lines follow.
class JournalReadBullet final : public QWidget {
public:
    JournalReadBullet(const QList<NoteReaderSpan> &spans, const QFont &font, QWidget *parent = nullptr) : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(15, 0, 0, 0);
        row->addWidget(journalRunsText(spans, font));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary());
        painter.drawEllipse(QRectF(0, 9, 5, 5));
    }
};

// Reads any JSON number through double, so 3 and 3.0 both give 3 and a fraction is cut off. A
// missing key, a string or a ref that is not an object gives no value. The contains test must come
// first, because ref is const and looking up an absent key in it is not allowed.
std::optional<int> journalRefInt(const Json &ref, const char *key)
{
    if (!ref.is_object() || !ref.contains(key) || !ref[key].is_number())
        return std::nullopt;
    return int(ref[key].get<double>());
}

KitTextStyle journalEmbedLabelStyle()
{
    return {.font = kitFont(12.5, 700, 0.2), .colour = [] { return AppColors::primary(); }};
}

} // namespace

// A missing verseEnd makes a single verse: verseStart 16 alone gives 16 to 16. The numbers are not
// checked against the book, so a chapter or verse that doesn't exist passes through.
std::optional<LetterScriptureRef> journalEmbedScripture(const NoteBlock &block)
{
    const Json &ref = block.ref;
    if (!ref.is_object() || !ref.contains("bookId") || !ref["bookId"].is_string())
        return std::nullopt;
    const std::optional<int> chapter = journalRefInt(ref, "chapter");
    const std::optional<int> verseStart = journalRefInt(ref, "verseStart");
    if (!chapter || !verseStart)
        return std::nullopt;
    LetterScriptureRef scripture;
    scripture.bookId = QString::fromStdString(ref["bookId"].get<std::string>());
    scripture.chapterStart = *chapter;
    scripture.verseStart = *verseStart;
    scripture.verseEnd = journalRefInt(ref, "verseEnd").value_or(*verseStart);
    return scripture;
}

// Cuts at the last " (", so "John 3:16 (KJV)" is cut at index 9 to "John 3:16". Anything after
// that bracket goes too. A label that begins with " (" is kept whole, as cutting it would leave
// nothing to show.
QString journalEmbedAnchorLabel(const QString &label)
{
    const qsizetype cut = label.lastIndexOf(QStringLiteral(" ("));
    return cut > 0 ? label.left(cut) : label;
}

// The image is read once here and kept; when the file is missing or can't be decoded, _image stays
// null and both measuring and painting use the fallback box. The small font is set on the widget
// because heightForWidth and paintEvent take it from font().
JournalReadEmbedCard::JournalReadEmbedCard(NoteBlock block, JournalEmbedActions actions, QFont smallFont, QWidget *parent)
    : QWidget(parent), _block(std::move(block)), _actions(std::move(actions))
{
    setObjectName(QStringLiteral("JournalReadEmbedCard"));
    setFont(smallFont);
    if (_block.source == NoteEmbedSource::image) {
        if (const std::optional<QString> file = noteImageFile(_block.ref))
            _image = QImage(*file);
    } else if (_block.source == NoteEmbedSource::bible || _block.source == NoteEmbedSource::analysis) {
        setCursor(Qt::PointingHandCursor);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // This comes after the image is loaded, as shownLabel chooses its text by whether _image is
    // null.
    setAccessibleName(shownLabel());
}

QString JournalReadEmbedCard::shownLabel() const
{
    if (_block.source == NoteEmbedSource::image && _image.isNull() && _block.label.trimmed().isEmpty())
        return QStringLiteral("Attached image");
    return _block.label;
}

bool JournalReadEmbedCard::hasHeightForWidth() const { return true; }

// Gives the height the layout must reserve for what paintEvent draws. An 800 by 600 image at width
// 400 takes 300; a 300 by 900 one would take 1200 and is held to 420. An image that can't be shown
// takes a fixed 56.
int JournalReadEmbedCard::heightForWidth(int width) const
{
    if (_block.source == NoteEmbedSource::image) {
        if (_image.isNull())
            return 56;
        return std::min(kEmbedImageMaxHeight, int(std::lround(double(width) * _image.height() / _image.width())));
    }
    // The same width and label style are used in paintEvent. Change them in both places, or the
    // lines wrap differently from the height reserved: at width 400 the text has 373.
    const double textWidth = width - kEmbedTextLeft - kEmbedPadding;
    int height = int(2 * kEmbedPadding) + KitText::heightFor(_block.label, journalEmbedLabelStyle(), textWidth);
    const QString snapshot = _block.snapshot.trimmed();
    if (!snapshot.isEmpty())
        height += 4 + KitText::heightFor(snapshot, {.font = font(), .lineHeight = 1.6}, textWidth);
    return height;
}

QSize JournalReadEmbedCard::sizeHint() const { return {400, heightForWidth(400)}; }

void JournalReadEmbedCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!_image.isNull()) {
        // When the height was capped, the image is narrower than the card, so it is centred across
        // and kept at the top. A 300 by 900 image in a box of about 400 by 420 is drawn about 140
        // wide with 130 on either side.
        const QSizeF shown = QSizeF(_image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        const QRectF target(box.left() + (box.width() - shown.width()) / 2, box.top(), shown.width(), shown.height());
        QPainterPath clip;
        clip.addRoundedRect(target, 12, 12);
        painter.setClipPath(clip);
        painter.drawImage(target, _image);
        return;
    }
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(box, 12, 12);
    if (_block.source == NoteEmbedSource::image) {
        paintIcon(painter, QRectF(14, (height() - 20) / 2.0, 20, 20), QStringLiteral("image"), std::nullopt,
                  AppColors::textMuted(), 20);
        painter.setPen(AppColors::textSecondary());
        painter.setFont(kitFont(13));
        painter.drawText(QRectF(44, 0, width() - 56, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(kitFont(13)).elidedText(shownLabel(), Qt::ElideRight, width() - 56));
        return;
    }
    // The accent stripe is a plain rectangle clipped to the card's rounded outline, so it follows
    // the corners. The save and restore around it keep the clip from applying to the text drawn
    // later.
    QPainterPath stripe;
    stripe.addRoundedRect(box, 12, 12);
    painter.save();
    painter.setClipPath(stripe);
    painter.fillRect(QRectF(0, 0, 3, height()), AppColors::primary());
    painter.restore();
    const double textWidth = width() - kEmbedTextLeft - kEmbedPadding;
    const KitTextStyle labelStyle = journalEmbedLabelStyle();
    painter.setFont(labelStyle.font);
    painter.setPen(AppColors::primary());
    double y = kEmbedPadding;
    const double labelStep = QFontMetricsF(labelStyle.font).height();
    for (const QString &line : KitText::linesFor(_block.label, labelStyle, textWidth)) {
        painter.drawText(QRectF(kEmbedTextLeft, y, textWidth, labelStep), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += labelStep;
    }
    const QString snapshot = _block.snapshot.trimmed();
    if (snapshot.isEmpty())
        return;
    // The same gap of 4 is added in heightForWidth, and there too only when the trimmed snapshot
    // has text.
    y += 4;
    const KitTextStyle small{.font = font(), .lineHeight = 1.6};
    painter.setFont(small.font);
    painter.setPen(AppColors::textSecondary());
    // Snapshot lines advance by 1.6 times the font's pixel size, matching the line height given
    // for measuring, and each line is centred in its step: 15 pixels gives steps of 24.
    const double step = fontPixelSize(small.font) * 1.6;
    for (const QString &line : KitText::linesFor(snapshot, small, textWidth)) {
        painter.drawText(QRectF(kEmbedTextLeft, y, textWidth, step), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += step;
    }
}

void JournalReadEmbedCard::mouseReleaseEvent(QMouseEvent *event)
{
    // The click counts on release inside the card, so pressing and then moving off it before
    // letting go cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        activate();
}

// Does nothing for an image embed, for a Bible embed whose ref lacks a book, chapter or first
// verse, or when the matching action is not set. If the translation store is gone, the passage is
// still opened, with an empty translation id for the receiver to handle.
void JournalReadEmbedCard::activate()
{
    if (_block.source == NoteEmbedSource::bible) {
        const std::optional<LetterScriptureRef> scripture = journalEmbedScripture(_block);
        if (scripture && _actions.openScripture)
            _actions.openScripture(*scripture, _actions.translations ? _actions.translations->translationId() : QString());
    } else if (_block.source == NoteEmbedSource::analysis && _actions.openAnalysis) {
        _actions.openAnalysis(_block);
    }
}

// Without a preferences store the view is built with the default font and no signal is connected.
// The slot layout has to exist before the first rebuild, which adds to it.
JournalSummaryReadView::JournalSummaryReadView(std::optional<QString> content, JournalEmbedActions actions,
                                               QPointer<ReadingPreferencesStore> reading, QWidget *parent)
    : QWidget(parent), _content(std::move(content)), _actions(std::move(actions)), _reading(std::move(reading)),
      _slot(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("JournalSummaryReadView"));
    _slot->setContentsMargins(0, 0, 0, 0);
    if (_reading)
        connect(_reading, &ReadingPreferencesStore::changed, this, &JournalSummaryReadView::rebuild);
    rebuild();
}

void JournalSummaryReadView::setContent(const std::optional<QString> &content)
{
    // Equal content keeps the present widgets, and with them the reader's scroll position. Absent
    // content and an empty string count as different here and cause a rebuild.
    if (content == _content)
        return;
    _content = content;
    rebuild();
}

QString JournalSummaryReadView::emptyText() const { return _items.isEmpty() ? kJournalReadEmpty : QString(); }

// The embed is tested before the kind, so an item that carries one becomes a card whatever its
// kind says. The caller owns the returned widget until a layout takes it.
QWidget *JournalSummaryReadView::itemView(const NoteReaderItem &item, bool firstHeading) const
{
    const JournalReadFonts fonts = journalReadFonts(_reading);
    if (item.embed)
        return new JournalReadEmbedCard(*item.embed, _actions, fonts.small);
    switch (item.kind) {
    case NoteReaderLineKind::heading: {
        auto *heading = new KitText(item.text(), {.font = firstHeading ? fonts.firstHeading : fonts.heading,
                                                  .lineHeight = 1.35});
        heading->setObjectName(QStringLiteral("journal-read-heading"));
        return heading;
    }
    case NoteReaderLineKind::bullet:
        return new JournalReadBullet(item.spans, fonts.body);
    case NoteReaderLineKind::paragraph:
        break;
    }
    // Paragraphs leave the switch and arrive here, sharing the run layout that bullets use for
    // their text.
    return journalRunsText(item.spans, fonts.body);
}

// Replaces all the shown widgets. _reader is cleared before the items are parsed so that it stays
// null when there are none, and the focus place is read before the old view is hidden so that it
// can be passed on to the new one.
void JournalSummaryReadView::rebuild()
{
    const int focus = focusPlaceWithin(_current);
    hideAndDeleteLater(_current);
    _reader = nullptr;
    _items = buildNoteReaderItems(_content);
    if (_items.isEmpty()) {
        auto *empty = new KitText(kJournalReadEmpty, {.font = kitFont(14), .colour = [] { return AppColors::textMuted(); },
                                                     .alignment = Qt::AlignCenter});
        empty->setObjectName(QStringLiteral("journal-read-empty"));
        _current = empty;
        _slot->addWidget(empty, 1);
        showNowWithFocus(empty, focus);
        return;
    }
    QList<LetterAnchorRef> anchors;
    QList<QWidget *> views;
    bool headingSeen = false;
    for (const NoteReaderItem &item : std::as_const(_items)) {
        // An embed is never treated as a heading, even if its kind is heading, so it can't use up
        // the larger first heading font.
        const bool heading = !item.embed && item.kind == NoteReaderLineKind::heading;
        QWidget *view = itemView(item, heading && !headingSeen);
        headingSeen = headingSeen || heading;
        // The space belongs to the item above it: 14 after a paragraph, 12 after a card, 10 after
        // a heading and 7 between bullets, which also leaves 7 between the last bullet and what
        // follows.
        int below = 14;
        if (item.embed)
            below = 12;
        else if (heading)
            below = 10;
        else if (item.kind == NoteReaderLineKind::bullet)
            below = 7;
        // The margin sits in a wrapper, and the wrapper is also the anchor's target, so the view
        // list and the anchors name the same widgets.
        auto *spaced = new QWidget;
        auto *column = new QVBoxLayout(spaced);
        column->setContentsMargins(0, 0, 0, below);
        column->addWidget(view);
        views.append(spaced);
        if (heading)
            anchors.append({.target = spaced, .label = item.text(), .isHeading = true});
        else if (item.embed && item.embed->source == NoteEmbedSource::bible)
            anchors.append({.target = spaced, .label = journalEmbedAnchorLabel(item.embed->label)});
    }
    // Anchors hold plain pointers into views, so both lists must come from the same pass and go to
    // the same reader.
    _reader = new JournalReaderScroll(anchors, views, QMargins(20, 8, 20, 84));
    _current = _reader;
    _slot->addWidget(_reader, 1);
    showNowWithFocus(_reader, focus);
}

} // namespace lectorio
