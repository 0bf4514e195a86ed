/*
 * Lays out concordance verses as tappable rows with one-pixel dividers, followed by the number of
 * verses left and a button for more. For each occurrence the list resolves the book name, looks up
 * a sense for the verse and builds a row, which arranges its lines by depth. The list does not
 * load anything: the button calls the handler it was given, and the remainder is worked out from
 * the total and the rows built.
 */
#include "features/lexicon/presentation/widgets/lexeme_concordance_list.h"

#include "features/lexeme_analysis/presentation/widgets/lexeme_concordance_lines.h"
#include "features/lexeme_analysis/presentation/widgets/lexicon_scale.h"
#include "features/lexeme_analysis/presentation/widgets/lexicon_text_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

// Compares the label as a whole string with the senses' references, so it must be spelt just as
// they are. Where two senses cite the same verse, the first one wins.
std::optional<QString> lexemeSenseOf(const std::optional<LexemeCopyEntry> &copy, const QString &label)
{
    if (!copy)
        return std::nullopt;
    for (const LexemeSense &sense : copy->secondarySenses())
        if (sense.refs.contains(label))
            return sense.gloss;
    return std::nullopt;
}

// 12 shown of 30 gives "18 more verses". An unknown total gives none, as does a list already shown
// in full.
std::optional<QString> lexemeRemainingVerses(std::optional<int> total, int shown)
{
    if (!total)
        return std::nullopt;
    // More shown than the total counts as nothing left. The inner maximum keeps the upper bound
    // from falling below 0, since std::clamp is undefined when its bounds are reversed.
    const int left = std::clamp(*total - shown, 0, std::max(0, *total));
    if (left <= 0)
        return std::nullopt;
    return QString::number(left) + (left == 1 ? QStringLiteral(" more verse") : QStringLiteral(" more verses"));
}

// The header comes first, then the two texts in an order set by the depth. The parts that depend
// on the data, namely the sense, the parsing and the English, stay out of the layout when there is
// nothing to show.
LexemeConcordanceRow::LexemeConcordanceRow(const LexemeOccurrence &occurrence, LexiconDepth depth,
                                           const QString &bookName, bool hebrew, std::optional<QString> sense,
                                           std::function<void()> onOpen, QWidget *parent)
    : TapSurface(std::move(onOpen), parent), _label(bookName + QLatin1Char(' ') + occurrence.reference())
{
    setObjectName(QStringLiteral("LexemeConcordanceRow:") + _label);
    setAccessibleName(_label);
    auto *column = paddedColumn(this, QMargins(8, 10, 8, 10), 4);
    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    const auto primary = [] { return AppColors::primary(); };
    header->addWidget(new KitText(_label, KitTextStyle{kitFont(12, 700), primary, 1, false}, this));
    header->addWidget(new KitIcon(QStringLiteral("chevron_right"), 14,
                                  [] { return lexiconAlpha(AppColors::primary(), 0.7); }, this));
    if (sense) {
        _sense = new LexemeSenseChip(*sense, this);
        header->addWidget(_sense);
    }
    const bool scholar = depth == LexiconDepth::scholar;
    // Parsing codes appear at scholar depth alone, with the raw codes in the tooltip. They take
    // the spare width of the header; without them a stretch does, which keeps the label and icon
    // together at the left.
    if (scholar && !occurrence.parsingCodes().isEmpty()) {
        _parsing = new KitText(occurrence.parsingCodes().join(QStringLiteral(" · ")),
                               KitTextStyle{kitFont(11), [] { return AppColors::textMuted(); }, 1, false}, this);
        _parsing->setToolTip(occurrence.rawParsingCodes().join(QStringLiteral(" · ")));
        header->addWidget(_parsing, 1);
    } else {
        header->addStretch(1);
    }
    column->addLayout(header);
    _originalFirst = scholar;
    _original = new LexemeOriginalLine(occurrence, scholar, hebrew, this);
    // A verse without English leaves `_english` null, which both branches below check before
    // adding it.
    if (!occurrence.english.isEmpty())
        _english = new KitText(occurrence.english,
                               KitTextStyle{kitFont(scholar ? 13 : 14),
                                            scholar ? ColourRole([] { return AppColors::textSecondary(); }) : ColourRole(),
                                            0, true, 1.45},
                               this);
    // Scholar depth puts the original first and larger; otherwise the English leads. The same two
    // widgets are used, and just their place, size and emphasis differ.
    if (scholar) {
        column->addWidget(_original);
        if (_english)
            column->addWidget(_english);
    } else {
        if (_english)
            column->addWidget(_english);
        column->addWidget(_original);
    }
}

void LexemeConcordanceRow::paintEvent(QPaintEvent *)
{
    // At rest the row paints no background of its own, and the tint appears only while it is
    // pressed.
    if (!isPressed())
        return;
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lexiconAlpha(AppColors::primary(), 0.08));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

LexemeConcordanceList::LexemeConcordanceList(LexemeConcordanceInputs inputs, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LexemeConcordanceList"));
    auto *column = flushColumn(this);
    // The one-pixel gaps between rows are the dividers the list paints.
    column->setSpacing(1);
    for (const LexemeOccurrence &occurrence : inputs.occurrences) {
        const QString name = inputs.names.nameOf(occurrence.bookId);
        // The handler and the whole occurrence are copied into the lambda, since `inputs` does not
        // outlive the constructor.
        const auto onOpen = inputs.onOpen;
        auto *row = new LexemeConcordanceRow(
            occurrence, inputs.depth, name, inputs.hebrew,
            lexemeSenseOf(inputs.copy, name + QLatin1Char(' ') + occurrence.reference()),
            [onOpen, occurrence] { if (onOpen) onOpen(occurrence); }, this);
        _rows << row;
        column->addWidget(row);
    }
    // Counts the rows just built, so it has to follow the loop. With nothing remaining the
    // constructor stops here, and neither the note nor the button is made.
    _remaining = lexemeRemainingVerses(inputs.total, int(_rows.size()));
    if (!_remaining)
        return;
    column->addSpacing(11);
    column->addWidget(new KitText(*_remaining, KitTextStyle{kitFont(12), [] { return AppColors::textMuted(); }}, this));
    column->addSpacing(8);
    _showMore = new LexiconTextButton(QStringLiteral("Show more"), true, inputs.onShowMore, this);
    column->addWidget(_showMore, 0, Qt::AlignLeft);
}

void LexemeConcordanceList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Starts at the second row, so no line is drawn above the first. Each line fills the pixel
    // just above its row, which is the layout spacing of 1; without that spacing it would fall
    // behind the row before.
    for (qsizetype i = 1; i < _rows.size(); ++i)
        painter.fillRect(QRect(0, _rows.at(i)->geometry().top() - 1, width(), 1), AppColors::borderLight());
}

} // namespace lectorio
