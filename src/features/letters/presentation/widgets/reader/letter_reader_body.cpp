#include "features/letters/presentation/widgets/reader/letter_reader_body.h"

#include "features/letters/application/letter_scripture_refs.h"
#include "features/letters/presentation/widgets/reader/letter_anchor_links.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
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
// line's baseline; the lines keep the paragraph's spacing.
class LetterDropCapParagraph final : public QWidget {
public:
    LetterDropCapParagraph(QChar cap, const QString &rest, const LetterReaderBodyLook &look)
    {
        setObjectName(QStringLiteral("LetterDropCapParagraph"));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        _document.setDocumentMargin(0);
        const QFont font = letterReadingFont(look, look.fontSize);
        _document.setDefaultFont(font);
        QTextCursor cursor(&_document);
        const QFont capFont = letterReadingFont(look, look.fontSize * 3.3, 600);
        // Every line at the paragraphs' pitch (1.55); the cap rises above the
        // first line into the block's top margin.
        QTextBlockFormat block;
        const double pitch = look.fontSize * 1.55;
        block.setLineHeight(pitch, QTextBlockFormat::FixedHeight);
        block.setTopMargin(std::max(0.0, QFontMetricsF(capFont).ascent() - QFontMetricsF(font).ascent()));
        cursor.setBlockFormat(block);
        QTextCharFormat capFormat;
        capFormat.setFont(capFont);
        capFormat.setForeground(QColor::fromRgba(LetterReaderBody::kDropCapColour));
        // 6 px after the cap.
        capFormat.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        capFormat.setFontLetterSpacing(6);
        cursor.insertText(QString(cap), capFormat);
        QTextCharFormat body;
        body.setFont(font);
        body.setForeground(AppColors::textSecondary());
        cursor.insertText(rest, body);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        _document.setTextWidth(width);
        return int(std::ceil(_document.size().height()));
    }
    [[nodiscard]] QSize sizeHint() const override { return {320, heightForWidth(320)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        _document.setTextWidth(width());
        _document.drawContents(&painter);
    }

private:
    mutable QTextDocument _document;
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

} // namespace lectorio
