/*
 * Renders the original text of a verse as rich text in a label, with the matched tokens
 * highlighted, and paints the small pill that carries a gloss. The line is turned into HTML once
 * in its constructor, colours included, so a later change of palette needs a new widget; its
 * accessors read back from the label. The pill stores its text and picks up the colours at each
 * paint.
 */
#include "features/lexicon/presentation/widgets/lexeme_concordance_lines.h"

#include "features/lexicon/presentation/widgets/lexicon_scale.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// Writes a colour in CSS form with its alpha to two decimals, so a 0.12 tint stays translucent in
// the markup, as in "rgba(10,20,30,0.12)".
QString concordanceRgba(const QColor &colour)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alphaF(), 0, 'f', 2);
}

} // namespace

LexemeOriginalLine::LexemeOriginalLine(const LexemeOccurrence &occurrence, bool emphasised, bool hebrew, QWidget *parent)
    : QWidget(parent), _label(new QLabel(this))
{
    setObjectName(QStringLiteral("LexemeOriginalLine"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_label);
    const QColor ink = emphasised ? AppColors::text() : AppColors::textSecondary();
    const QColor primary = AppColors::primary();
    QStringList words;
    for (int i = 0; i < occurrence.tokens.size(); ++i) {
        // Escaped before it enters the markup; a "<" or "&" in a form would otherwise be read as
        // HTML.
        const QString form = occurrence.tokens.at(i).displayForm().toHtmlEscaped();
        // The indexes count positions in `tokens`, so this loop must visit the tokens in order and
        // skip none.
        if (occurrence.matchIndexes.contains(i))
            words << QStringLiteral("<span style=\"font-weight:700; color:%1; background-color:%2\">%3</span>")
                         .arg(concordanceRgba(primary), concordanceRgba(lexiconAlpha(primary, 0.12)), form);
        else
            words << form;
    }
    const QString direction = hebrew ? QStringLiteral("rtl") : QStringLiteral("ltr");
    _label->setTextFormat(Qt::RichText);
    _label->setWordWrap(true);
    _label->setFont(kitFont(emphasised ? 15 : 13));
    // The strings go in with a single `arg` call, which replaces the markers in one pass. Chained
    // calls could mistake a "%1" inside the verse for a marker.
    _label->setText(QStringLiteral("<div dir=\"%1\" style=\"line-height:160%; color:%2\">%3</div>")
                        .arg(direction, concordanceRgba(ink), words.join(QLatin1Char(' '))));
    _label->setAlignment(hebrew ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    setLayoutDirection(hebrew ? Qt::RightToLeft : Qt::LeftToRight);
    // Lets presses fall through the label to the widgets beneath, so the text does not block a
    // tappable row that holds it.
    _label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString LexemeOriginalLine::plainText() const
{
    // The round trip through a document drops the tags and turns the escaped characters back.
    return QTextDocumentFragment::fromHtml(_label->text()).toPlainText();
}

QString LexemeOriginalLine::html() const { return _label->text(); }

LexemeSenseChip::LexemeSenseChip(QString gloss, QWidget *parent) : QWidget(parent), _gloss(std::move(gloss))
{
    setObjectName(QStringLiteral("LexemeSenseChip"));
    // The hint is the upper limit: the pill does not grow beyond its text but may be squeezed, and
    // then the gloss is elided.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setFixedHeight(20);
}

QSize LexemeSenseChip::sizeHint() const
{
    // The 14 is the 7 pixels of padding on either side in paintEvent; font and padding must change
    // together in both places.
    return {int(std::ceil(QFontMetricsF(kitFont(10.5, 600)).horizontalAdvance(_gloss))) + 14, 20};
}

void LexemeSenseChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = AppColors::accent();
    painter.setPen(QPen(lexiconAlpha(accent, 0.5), 1));
    painter.setBrush(lexiconAlpha(accent, 0.16));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setFont(kitFont(10.5, 600));
    painter.setPen(accent);
    painter.drawText(QRectF(rect()).adjusted(7, 0, -7, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(_gloss, Qt::ElideRight, width() - 14));
}

} // namespace lectorio
