/*
 * Builds the pieces that fill the evidence part of the quiz "why" sheet, from plain headings and
 * notes to lists that wait for a shared result. A waiting widget puts up its spinner, starts a
 * coroutine that holds a QPointer to the widget, and swaps the spinner for rows or a note once the
 * result or an exception arrives. Taps leave through callbacks supplied by the owner, so no code
 * here navigates by itself. Portraits follow the same pattern, with a painted placeholder in place
 * of the spinner.
 */
#include "features/review/presentation/widgets/quiz_why_sections.h"

#include "shared/widgets/buttons/book_text_button.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/images/kit_image_source.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {
namespace {

const QString kVersesFailedNote = QStringLiteral("The verses could not be loaded.");

// Hands over a function rather than a colour, so the muted ink is looked up when the role is
// called and not when the style is built.
ColourRole mutedInk() { return [] { return AppColors::textMuted(); }; }

// Only a limit of exactly 1 switches wrapping off, which keeps captions and source labels on one
// line; the default 0 leaves it on for notes.
KitTextStyle smallMuted(int maxLines = 0)
{
    return {.font = kitFont(12), .colour = mutedInk(), .maxLines = maxLines, .wrap = maxLines != 1};
}

QVBoxLayout *bareColumn(QWidget *owner, int spacing)
{
    auto *column = flushColumn(owner, spacing);
    return column;
}

// The verses as one paragraph, each number small, bold and muted.
QString versesHtml(const QuizVerseLines &lines)
{
    // The colour goes into the HTML as text, so the finished string keeps the shade that was
    // current when it was built.
    const QString muted = AppColors::textMuted().name();
    QString html;
    // Passing all three strings to one arg() call fills the markers in a single pass, so a "%1"
    // inside a verse is not taken for a marker. Escaping makes "<" and "&" in a verse show as
    // characters instead of markup.
    for (const QuizVerseLine &line : lines)
        html += QStringLiteral("<span style=\"font-size:11px; font-weight:700; color:%1\">%2 </span>%3 ")
                    .arg(muted, QString::number(line.number), line.text.toHtmlEscaped());
    return html;
}

// Waits for a passage's lines and shows them, or the note.
class QuizWhyVerses final : public QWidget {
public:
    // The spinner has to exist before await() is called: a result that is already there can carry
    // the coroutine straight into show(), which deletes the spinner.
    explicit QuizWhyVerses(std::shared_ptr<SharedTask<QuizVerseLines>> lines) : _column(bareColumn(this, 0))
    {
        _spinner = new QuizWhySpinner;
        _column->addWidget(_spinner);
        await(this, std::move(lines));
    }

private:
    // Static, with the widget held by QPointer, because the widget may be destroyed during the
    // wait and a plain this would then dangle. The by-value shared_ptr lives in the coroutine
    // frame and keeps the task alive until it answers.
    static QCoro::Task<> await(QPointer<QuizWhyVerses> self, std::shared_ptr<SharedTask<QuizVerseLines>> lines)
    {
        // Stays empty if the wait throws, so a failed load and a passage without lines both end in
        // the same note.
        QuizVerseLines shown;
        try {
            shown = co_await lines->get();
        } catch (...) {
        }
        if (self)
            self->show(shown);
    }
    void show(const QuizVerseLines &lines)
    {
        // Deleting a widget also takes it out of its layout, so what is added next stands alone in
        // the column. The pointer is not reset, which relies on show() running once per widget.
        delete _spinner;
        if (lines.isEmpty()) {
            _column->addWidget(new QuizWhyNote(kVersesFailedNote));
            updateGeometry();
            return;
        }
        auto *text = new QLabel(versesHtml(lines));
        text->setObjectName(QStringLiteral("quizWhyVerses"));
        text->setTextFormat(Qt::RichText);
        text->setWordWrap(true);
        text->setFont(kitFont(15));
        // The palette colours the verse text, while the numbers keep the muted colour from their
        // own span.
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, AppColors::text());
        text->setPalette(palette);
        _column->addWidget(text);
        updateGeometry();
    }

    QVBoxLayout *_column;
    QWidget *_spinner;
};

// One tappable row for one section of a document. The id and section are copied into the tap
// handler, because the row outlives the match list it was built from.
QWidget *confessionRow(const QuizWhyConfessionMatch &match, const ConfessionSection &section,
                       const std::function<void(const QString &, const ConfessionSection &)> &onOpen)
{
    auto *text = new KitText(QuizWhyConfessions::rowText(match.document, section),
                             {.font = kitFont(14.5, 500), .maxLines = 2});
    const QString id = match.document.meta.id;
    return new PressableRow(text, [onOpen, id, section] { if (onOpen) onOpen(id, section); }, QMargins(10, 8, 10, 8),
                            CornerRadii::all(10),
                            match.document.meta.abbreviation + QLatin1Char(' ') + section.label.trimmed());
}

// One commentator's row: portrait at the top left, and beside it name with period, source and
// snippet, taking the remaining width. The handler keeps its own copies of the reference and the
// voice for a tap that comes long after the list is gone.
QWidget *voiceRow(const QuizVerseRef &ref, const CommentaryVoice &voice,
                  const std::function<void(const QuizVerseRef &, const CommentaryVoice &)> &onOpen)
{
    auto *content = new QWidget;
    auto *row = flushRow(content, 12);
    // A missing path becomes an empty string, for which the portrait starts no load and paints its
    // placeholder.
    row->addWidget(new QuizWhyPortrait(voice.portraitPath.value_or(QString())), 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto *name = new QLabel;
    name->setTextFormat(Qt::RichText);
    // Rich text keeps the release of a press for its links by default; the row beneath then never opens.
    name->setTextInteractionFlags(Qt::NoTextInteraction);
    // Author and period are escaped because both are placed inside markup. A period of nothing but
    // spaces is trimmed to empty and adds neither the gap nor the span.
    QString nameHtml = QStringLiteral("<b>%1</b>").arg(voice.author.toHtmlEscaped());
    const QString period = voice.period.value_or(QString()).trimmed();
    if (!period.isEmpty())
        nameHtml += QStringLiteral("&nbsp;&nbsp;<span style=\"font-size:12px; color:%1\">%2</span>")
                        .arg(AppColors::textMuted().name(), period.toHtmlEscaped());
    name->setText(nameHtml);
    name->setFont(kitFont(14.5));
    lines->addWidget(name);
    // A voice without a source label shows its category instead, such as "Puritans", so the line
    // under the name still tells where it belongs.
    lines->addWidget(new KitText(voice.sourceLabel().value_or(QuizWhyTheologians::categoryLabel(voice.category)),
                                 smallMuted(1)));
    lines->addWidget(new KitText(quizWhySnippet(voice), {.font = kitFont(13.5),
                                                         .colour = [] { return AppColors::textSecondary(); },
                                                         .maxLines = 3}));
    row->addLayout(lines, 1);
    return new PressableRow(content, [onOpen, ref, voice] { if (onOpen) onOpen(ref, voice); }, QMargins(10, 8, 10, 8),
                            CornerRadii::all(10), QStringLiteral("Read ") + voice.author + QStringLiteral(" on this passage"));
}

} // namespace

QuizWhyHeading::QuizWhyHeading(const QString &title, QWidget *parent) : QWidget(parent)
{
    bareColumn(this, 0)->addWidget(
        new KitText(title.toUpper(), {.font = kitFont(11.5, 800, 1.2), .colour = mutedInk()}));
}

// The text is kept beside the label that draws it, so text() can answer without searching the
// child widgets.
QuizWhyNote::QuizWhyNote(const QString &text, QWidget *parent) : QWidget(parent), _text(text)
{
    bareColumn(this, 0)->addWidget(new KitText(text, smallMuted()));
}

QuizWhySpinner::QuizWhySpinner(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->addWidget(new LoadingRing(nullptr, 18, 2));
    // The stretch takes up the spare width, which holds the ring at the left edge.
    row->addStretch(1);
}

// --- passages -------------------------------------------------------------

QString QuizWhyScripture::moreNote(int shown, int total)
{
    // With 3 shown of 4, more is 1 and the singular "text" is chosen. With 3 of 3, or a total
    // below the number shown, the result is empty and the constructor adds no note.
    const int more = total - shown;
    if (more <= 0)
        return {};
    return QStringLiteral("+ ") + QString::number(more) + QStringLiteral(" more proof ")
           + (more == 1 ? QStringLiteral("text") : QStringLiteral("texts")) + QStringLiteral(" in this section.");
}

// Lays out all passages at once in their given order. Each QuizWhyVerses waits for its own lines,
// so a slow or failed passage does not hold back the others or change their places.
QuizWhyScripture::QuizWhyScripture(const QuizWhyPassages &passages, const QString &translationLabel,
                                   std::function<void(const QuizVerseRef &)> onOpenVerse, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = bareColumn(this, 6);
    for (const QuizWhyPassage &passage : passages.passages) {
        auto *title = new QLabel;
        title->setObjectName(QStringLiteral("quizWhyPassageTitle"));
        title->setTextFormat(Qt::RichText);
        title->setFont(kitFont(15));
        title->setText(QStringLiteral("<b style=\"color:%1\">%2</b><span style=\"font-size:12px; color:%3\"> · %4</span>")
                           .arg(accentOn(AppColors::surface()).name(), passage.reference.toHtmlEscaped(),
                                AppColors::textMuted().name(), translationLabel.toHtmlEscaped()));
        // The label's text is HTML, so the accessible name is set separately as plain text.
        title->setAccessibleName(passage.reference + QStringLiteral(" · ") + translationLabel);
        column->addWidget(title);
        column->addWidget(new QuizWhyVerses(passage.lines));
        auto *open = new BookTextButton(QStringLiteral("menu_book_outlined"), [] { return accentOn(AppColors::surface()); });
        open->setText(QStringLiteral("Open in the Bible"));
        open->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Copied because the passages argument may be a temporary, while the click handler lives
        // as long as the button.
        const QuizVerseRef ref = passage.ref;
        connect(open, &QAbstractButton::clicked, this, [onOpenVerse, ref] { if (onOpenVerse) onOpenVerse(ref); });
        column->addWidget(open, 0, Qt::AlignLeft);
    }
    const QString more = moreNote(int(passages.passages.size()), passages.total);
    if (!more.isEmpty())
        column->addWidget(new QuizWhyNote(more));
}

// --- confessions ----------------------------------------------------------

QString QuizWhyConfessions::rowText(const ConfessionDocument &document, const ConfessionSection &section)
{
    // Both parts are trimmed before they are compared, so a heading that differs from the label
    // only in outer spaces is not repeated. Label "Preface" with heading " Preface " gives
    // "Preface"; with both empty the row text is empty.
    const QString heading = document.headingFor(section).trimmed();
    const QString label = section.label.trimmed();
    if (heading.isEmpty())
        return label;
    if (!label.isEmpty() && label != heading)
        return label + QStringLiteral(" · ") + heading;
    return heading;
}

// The callback and column are initialised before await() starts, since show() uses both and may
// run before the constructor returns.
QuizWhyConfessions::QuizWhyConfessions(Pending matches,
                                       std::function<void(const QString &, const ConfessionSection &)> onOpen,
                                       QWidget *parent)
    : QWidget(parent), _onOpen(std::move(onOpen)), _column(bareColumn(this, 2))
{
    _column->addWidget(new QuizWhySpinner);
    await(this, std::move(matches));
}

QCoro::Task<> QuizWhyConfessions::await(QPointer<QuizWhyConfessions> self, Pending matches)
{
    // The optional separates three outcomes that show() words differently: no value means the
    // search failed, an empty list means nothing cites the passage, and a filled list gives rows.
    std::optional<QList<QuizWhyConfessionMatch>> shown;
    try {
        shown = co_await matches->get();
    } catch (...) {
    }
    if (self)
        self->show(shown);
}

void QuizWhyConfessions::show(const std::optional<QList<QuizWhyConfessionMatch>> &matches)
{
    // takeAt() hands the layout item to the caller, and deleting the item does not delete its
    // widget, so both are deleted here.
    while (QLayoutItem *item = _column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Set ahead of the branches below, so a failure or an empty result counts as settled too;
    // QuizWhySheet::isSettled() reads this.
    _settled = true;
    // The list replaces the spinner: the sheet grows to it.
    updateGeometry();
    if (!matches) {
        _column->addWidget(new QuizWhyNote(QStringLiteral("The library could not be searched.")));
        return;
    }
    if (matches->isEmpty()) {
        _column->addWidget(new QuizWhyNote(QStringLiteral("No creed or confession cites this passage.")));
        return;
    }
    // Each document gets one caption, followed by a row for each of its matching sections.
    for (const QuizWhyConfessionMatch &match : *matches) {
        auto *caption = new KitText(match.document.meta.abbreviation + QStringLiteral(" · ") + match.document.meta.title,
                                    smallMuted(1));
        caption->setContentsMargins(0, 6, 0, 0);
        _column->addWidget(caption);
        for (const ConfessionSection &section : match.sections)
            _column->addWidget(confessionRow(match, section, _onOpen));
    }
}

// --- commentators ---------------------------------------------------------

QString QuizWhyTheologians::categoryLabel(CommentaryCategory category)
{
    // There is no default case, so a compiler that checks enum switches can point out a category
    // added later without a label.
    switch (category) {
    case CommentaryCategory::puritans: return QStringLiteral("Puritans");
    case CommentaryCategory::westernTheology: return QStringLiteral("Western Theology");
    case CommentaryCategory::byzantineTheology: return QStringLiteral("Byzantine Theology");
    case CommentaryCategory::earlyFathers: return QStringLiteral("Early Fathers");
    case CommentaryCategory::externalWitnesses: return QStringLiteral("External Witnesses");
    }
    return {};
}

QuizWhyTheologians::QuizWhyTheologians(Pending voices,
                                       std::function<void(const QuizVerseRef &, const CommentaryVoice &)> onOpen,
                                       QWidget *parent)
    : QWidget(parent), _onOpen(std::move(onOpen)), _column(bareColumn(this, 2))
{
    _column->addWidget(new QuizWhySpinner);
    await(this, std::move(voices));
}

QCoro::Task<> QuizWhyTheologians::await(QPointer<QuizWhyTheologians> self, Pending voices)
{
    // As with the confessions, no value stands for a failed search, distinct from a result that
    // holds no voices.
    std::optional<QuizWhyVoices> shown;
    try {
        shown = co_await voices->get();
    } catch (...) {
    }
    if (self)
        self->show(shown);
}

void QuizWhyTheologians::show(const std::optional<QuizWhyVoices> &voices)
{
    while (QLayoutItem *item = _column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    _settled = true;
    // The list replaces the spinner: the sheet grows to it.
    updateGeometry();
    if (!voices) {
        _column->addWidget(new QuizWhyNote(QStringLiteral("The commentaries could not be searched.")));
        return;
    }
    // Every row needs the verse reference to open the passage, so a result without one is shown as
    // nothing found, even if it lists voices.
    if (!voices->ref || voices->voices.isEmpty()) {
        _column->addWidget(new QuizWhyNote(QStringLiteral("No commentary on this passage in your library yet.")));
        return;
    }
    for (const CommentaryVoice &voice : voices->voices)
        _column->addWidget(voiceRow(*voices->ref, voice, _onOpen));
}

// --- portrait -------------------------------------------------------------

std::optional<QString> quizWhyPortraitAddress(const QString &path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Backslashes count as separators for this check only; the address returned keeps its own.
    // Whole segments are compared, so "a\..\b" is refused while "a/b..png" passes.
    const QStringList segments = QString(trimmed).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    if (segments.contains(QStringLiteral("..")))
        return std::nullopt;
    // An address that kitImageLocation() cannot place in a known kind is refused before any load
    // starts.
    if (kitImageLocation(trimmed).kind == KitImageLocation::Kind::none)
        return std::nullopt;
    return trimmed;
}

QuizWhyPortrait::QuizWhyPortrait(const QString &path, QWidget *parent) : QWidget(parent)
{
    setFixedSize(kSize, kSize);
    if (const std::optional<QString> address = quizWhyPortraitAddress(path)) {
        // Raised before load() begins, because a load that finishes at once clears the flag, and
        // setting it afterwards would leave it stuck on true.
        _loading = true;
        load(this, *address);
    }
}

// The address is taken by value, since the constructor's local optional is gone once the coroutine
// suspends.
QCoro::Task<> QuizWhyPortrait::load(QPointer<QuizWhyPortrait> self, QString address)
{
    // Asks for 96 pixels for a 38-unit circle, which leaves enough detail for dense screens: at a
    // scale of 2.5 the circle covers 95 device pixels.
    std::optional<QImage> image = co_await loadKitImage(address, QSize(kDecoded, kDecoded));
    if (!self)
        co_return;
    // Cleared whether or not an image came, so a failed load ends with the placeholder and
    // isLoading() false.
    self->_loading = false;
    if (image)
        self->_image = *image;
    self->update();
}

void QuizWhyPortrait::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(0, 0, kSize, kSize);
    QPainterPath circle;
    circle.addEllipse(box);
    if (_image.isNull()) {
        painter.fillPath(circle, AppColors::surfaceLight());
        // Insetting the 38-unit box by 8 on each side leaves 22, which matches the icon size
        // passed here.
        paintIcon(painter, box.adjusted(8, 8, -8, -8), QStringLiteral("person"), std::nullopt, AppColors::textMuted(), 22);
        return;
    }
    // The clip must be set before drawing: the image fills the whole square, and the circle cuts
    // off its corners.
    painter.setClipPath(circle);
    painter.drawImage(box, _image);
}

} // namespace lectorio
