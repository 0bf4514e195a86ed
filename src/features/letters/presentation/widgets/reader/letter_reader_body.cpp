#include "features/letters/presentation/widgets/reader/letter_reader_body.h"

#include "features/letters/application/letter_scripture_refs.h"
#include "features/letters/presentation/widgets/reader/letter_anchor_links.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

QFont letterReadingFont(const LetterReaderBodyLook &look, double size, std::optional<int> weight = std::nullopt)
{
    QFont font = kitFont(size);
    return applyReadingFont(look.fontFamily, font, weight.value_or(look.fontWeight));
}

// The first paragraph with its opening letter large, gold and on the first
// line's baseline; every line keeps the paragraphs' pitch (1.55) and the
// cap rises above the first line into room of its own.
class LetterDropCapParagraph final : public QWidget {
public:
    LetterDropCapParagraph(QChar cap, QString rest, const LetterReaderBodyLook &look)
        : _cap(cap), _rest(std::move(rest)), _font(letterReadingFont(look, look.fontSize)),
          _capFont(letterReadingFont(look, look.fontSize * 3.3, 600)), _pitch(look.fontSize * 1.55)
    {
        setObjectName(QStringLiteral("LetterDropCapParagraph"));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        QTextLayout layout(_rest, _font);
        return int(std::ceil(_room() + _lay(layout, width) * _pitch));
    }
    [[nodiscard]] QSize sizeHint() const override { return {320, heightForWidth(320)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QTextLayout layout(_rest, _font);
        _lay(layout, width());
        const QFontMetricsF metrics(_font);
        // The first line's baseline, as the lines below place theirs.
        const double baseline = _room() + (_pitch - metrics.height()) / 2 + metrics.ascent();
        painter.setFont(_capFont);
        painter.setPen(QColor::fromRgba(LetterReaderBody::kDropCapColour));
        painter.drawText(QPointF(0, baseline), QString(_cap));
        painter.setPen(AppColors::textSecondary());
        layout.draw(&painter, QPointF(0, 0));
    }

private:
    [[nodiscard]] double _room() const
    {
        return std::max(0.0, QFontMetricsF(_capFont).ascent() - QFontMetricsF(_font).ascent() - (_pitch - QFontMetricsF(_font).height()) / 2);
    }
    [[nodiscard]] double _indent() const { return QFontMetricsF(_capFont).horizontalAdvance(_cap) + 6; }
    // Lays the lines out and answers how many there are.
    int _lay(QTextLayout &layout, int width) const
    {
        const QFontMetricsF metrics(_font);
        layout.beginLayout();
        int count = 0;
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            const double indent = count == 0 ? _indent() : 0;
            line.setLineWidth(std::max(1.0, width - indent));
            line.setPosition(QPointF(indent, _room() + count * _pitch + (_pitch - metrics.height()) / 2));
            ++count;
        }
        layout.endLayout();
        return std::max(1, count);
    }

    QChar _cap;
    QString _rest;
    QFont _font;
    QFont _capFont;
    double _pitch;
};

} // namespace

LetterReaderBody::LetterReaderBody(const LetterBody &body, const QString &letterId,
                                   const QList<LetterScriptureRef> &refs, const LetterReaderAnchors &anchors,
                                   LetterReaderBodyLook look, LetterReaderContext context, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LetterReaderBody"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const bool headings = letterHasHeadings(body);
    const KitTextStyle paragraphStyle{.font = letterReadingFont(look, look.fontSize),
                                      .colour = &AppColors::textSecondary, .lineHeight = 1.55};
    QFont headingFont = letterReadingFont(look, look.fontSize * 0.85, 700);
    headingFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    int paragraphNumber = 0;
    for (int i = 0; i < body.sections.size(); ++i) {
        const LetterSection &section = body.sections[i];
        const QList<LetterScriptureRef> sectionRefs = letterRefsOfSection(refs, section.id);
        if (section.label) {
            auto *heading = new KitText(*section.label, {.font = headingFont, .colour = &AppColors::text});
            heading->setObjectName(QStringLiteral("LetterSectionHeading"));
            if (anchors.headingKeys.contains(i))
                _targets.insert(anchors.headingKeys.value(i), heading);
            column->addWidget(heading);
            column->addSpacing(6);
        }
        if (headings && look.showLinks) {
            auto *row = new LetterAnchorLinks(letterId, section.id, section.label.value_or(QStringLiteral("Section")).trimmed(),
                                              sectionRefs, context);
            _linkRows.append(row);
            column->addWidget(row);
        }
        for (int j = 0; j < section.paragraphs.size(); ++j) {
            ++paragraphNumber;
            if (!headings && look.showLinks) {
                auto *row = new LetterAnchorLinks(letterId, section.id + QStringLiteral("::p") + QString::number(j),
                                                  QStringLiteral("Paragraph ") + QString::number(paragraphNumber),
                                                  j == 0 ? sectionRefs : QList<LetterScriptureRef>{}, context);
                _linkRows.append(row);
                column->addWidget(row);
            }
            const QString &text = section.paragraphs[j];
            QWidget *paragraph = nullptr;
            const std::optional<QChar> cap = i == 0 && j == 0 ? letterDropCap(text) : std::nullopt;
            if (cap) {
                _dropCap = cap;
                paragraph = new LetterDropCapParagraph(*cap, text.mid(1), look);
            } else {
                paragraph = new KitText(text, paragraphStyle);
                paragraph->setObjectName(QStringLiteral("LetterParagraph"));
            }
            const QString key = letterParagraphKey(i, j);
            if (anchors.paragraphKeys.contains(key))
                _targets.insert(anchors.paragraphKeys.value(key), paragraph);
            column->addWidget(paragraph);
            column->addSpacing(8);
        }
        column->addSpacing(18);
    }
}

void LetterReaderBody::setNarrated(const std::optional<QString> &paragraphKey)
{
    QWidget *next = paragraphKey ? _targets.value(*paragraphKey) : nullptr;
    if (next == _narrated)
        return;
    if (auto *text = qobject_cast<KitText *>(_narrated.data()))
        text->setColour(&AppColors::textSecondary);
    _narrated = next;
    if (auto *text = qobject_cast<KitText *>(next))
        text->setColour(&AppColors::text);
    update();
}

void LetterReaderBody::paintEvent(QPaintEvent *)
{
    if (!_narrated || !_narrated->isVisible())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = AppColors::primary();
    tint.setAlphaF(0.09);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(_narrated->geometry()).adjusted(0, -5, 0, 5), 8, 8);
}

} // namespace lectorio
