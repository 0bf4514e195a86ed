/*
 * Draws the rows of the insert sheet and runs two modal pickers that answer through coroutines.
 * The rows are buttons that paint themselves at fixed offsets, which must agree with the heights
 * they report. The lexicon dialog is a text prompt described by a spec, while the commentary
 * picker fills a bottom sheet with one row per entry and returns the index of the row clicked. An
 * empty result means that nothing was chosen.
 */
#include "features/study/presentation/widgets/note_ref_pickers.h"

#include "features/study/presentation/widgets/note_format_bar_dialogs.h"
#include "models/commentary/commentary_category_label.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"

#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {
namespace {

QFont rowTitleFont() { return kitFont(15, 600); }
QFont rowSubtitleFont() { return kitFont(13); }

void paintSpinner(QPainter &painter, const QRectF &box)
{
    painter.save();
    painter.setPen(QPen(AppColors::primary(), 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. This one
    // starts at the top and runs 270 degrees clockwise, leaving the upper left quarter open. The
    // box shrinks by 1, half the pen width, so the stroke stays inside it.
    painter.drawArc(box.adjusted(1, 1, -1, -1), 90 * 16, -270 * 16);
    painter.restore();
}

// One commentary entry as a clickable card with heading, category and at most three lines of
// preview. The preview wraps, so the height depends on the width, and hasHeightForWidth makes the
// layout ask for it.
class CommentaryRow final : public QAbstractButton {
public:
    // The middle dot appears only together with a non-empty work; otherwise the heading is just
    // the author.
    CommentaryRow(const CommentaryEntry &entry, QString preview, QWidget *parent)
        : QAbstractButton(parent), _heading(entry.author + (entry.work && !entry.work->isEmpty() ? QStringLiteral(" \u00B7 ") + *entry.work : QString())),
          _category(commentaryCategoryLabel(entry.category)), _preview(std::move(preview))
    {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(_heading);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override { return {320, 22 + 18 + previewHeight(300) + 24}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // 22 and 18 add up to the 40 at which paintEvent starts the preview, 24 is the inner margin of
    // 12 above and below, and 32 the margin of 16 on both sides. A preview 54 high thus gives a
    // row of 118.
    [[nodiscard]] int heightForWidth(int width) const override { return 22 + 18 + previewHeight(width - 32) + 24; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(AppColors::surfaceLight());
        // The half pixel puts the one-pixel outline on whole pixels. The other 4 at top and bottom
        // keep stacked cards apart, as the list itself adds no spacing.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 4.5, -0.5, -4.5), 10, 10);
        const QRectF inner = QRectF(rect()).adjusted(16, 12, -16, -12);
        painter.setFont(kitFont(14, 700));
        painter.setPen(AppColors::text());
        painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(kitFont(14, 700)).elidedText(_heading, Qt::ElideRight, inner.width()));
        painter.setFont(kitFont(12, 600));
        painter.setPen(AppColors::primary());
        painter.drawText(QRectF(inner.left(), inner.top() + 20, inner.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                         _category);
        KitTextStyle style{.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); }, .maxLines = 3};
        // Font and line limit must match those in previewHeight, or the painted text could run
        // past the height that was measured for it.
        const QStringList lines = KitText::linesFor(_preview, style, inner.width());
        painter.setFont(style.font);
        painter.setPen(AppColors::textSecondary());
        const double step = QFontMetricsF(style.font).lineSpacing();
        // Drawing at a point sets the baseline, so the ascent is added to put the top of the first
        // line at 40. Each further line sits one line spacing lower.
        for (qsizetype i = 0; i < lines.size(); ++i)
            painter.drawText(QPointF(inner.left(), inner.top() + 40 + QFontMetricsF(style.font).ascent() + i * step),
                             lines[i]);
    }

private:
    // The floor of 40 keeps a very narrow row from measuring text in a negative width: a row 20
    // wide would otherwise ask for -12.
    [[nodiscard]] int previewHeight(int width) const
    {
        return KitText::heightFor(_preview, {.font = kitFont(13), .maxLines = 3}, qMax(40, width));
    }

    QString _heading;
    QString _category;
    QString _preview;
};

} // namespace

InsertSourceRow::InsertSourceRow(QString icon, QString imageAsset, QString title, QString subtitle, QWidget *parent)
    : QAbstractButton(parent), _icon(std::move(icon)), _imageAsset(std::move(imageAsset)), _title(std::move(title)),
      _subtitle(std::move(subtitle))
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(_title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize InsertSourceRow::sizeHint() const { return {320, 58}; }

void InsertSourceRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    const QRectF iconBox(4, (height() - 24) / 2.0, 24, 24);
    // A given image asset takes precedence over the icon name.
    if (!_imageAsset.isEmpty())
        paintIcon(painter, iconBox, QString(), _imageAsset, AppColors::primary(), 24);
    else
        paintIcon(painter, iconBox, _icon, std::nullopt, AppColors::primary(), 24);
    const double left = iconBox.right() + 14;
    // At a width of 320 the text starts at 42 and is 246 wide, so it ends at 288, just before the
    // chevron at 294. The 32 has to grow if the chevron does.
    const double textWidth = width() - left - 32;
    painter.setFont(rowTitleFont());
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(left, 9, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter, _title);
    painter.setFont(rowSubtitleFont());
    painter.setPen(AppColors::textMuted());
    painter.drawText(QRectF(left, 29, textWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(rowSubtitleFont()).elidedText(_subtitle, Qt::ElideRight, textWidth));
    paintIcon(painter, QRectF(width() - 26, (height() - 20) / 2.0, 20, 20), QStringLiteral("chevron_right"), std::nullopt,
              AppColors::textMuted(), 20);
}

InsertPreviewRow::InsertPreviewRow(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("insert-preview-row"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The enabled state simply follows busy, so setBusy(false) also enables a row that was disabled
// for another reason.
void InsertPreviewRow::setBusy(bool busy)
{
    _busy = busy;
    setEnabled(!busy);
    update();
}

QSize InsertPreviewRow::sizeHint() const { return {320, 48}; }

void InsertPreviewRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintTintedBox(painter, QRectF(rect()).adjusted(0, 2, 0, -2), 12, AppColors::primary(), 0.12);
    painter.setFont(kitFont(15, 700));
    painter.setPen(AppColors::primary());
    // The right inset of 44 ends the text 8 before the plus or spinner, which starts 36 from the
    // edge.
    const QRectF textBox = QRectF(rect()).adjusted(16, 0, -44, 0);
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(kitFont(15, 700)).elidedText(text(), Qt::ElideRight, textBox.width()));
    const QRectF mark(width() - 36, (height() - 20) / 2.0, 20, 20);
    if (_busy)
        paintSpinner(painter, mark);
    else
        paintIcon(painter, mark, QStringLiteral("add"), std::nullopt, AppColors::primary(), 20);
}

// Passes on the dialog's own task instead of awaiting it. The text is not checked for a leading G
// or H here, so that is left to the caller.
QCoro::Task<std::optional<QString>> showLexiconRefDialog(QPointer<QWidget> context)
{
    NoteTextDialog spec{.objectName = QStringLiteral("lexicon-ref-dialog"),
                        .title = QStringLiteral("Lexicon entry"),
                        .fieldName = QStringLiteral("lexicon-ref-field"),
                        .hint = QStringLiteral("Strong\u2019s no. \u2014 e.g. G2316 or H0430"),
                        .inputHints = Qt::ImhUppercaseOnly,
                        .upperCase = true,
                        .note = QStringLiteral("Greek (G) or Hebrew (H) Strong\u2019s number. Requires a connection."),
                        .secondaryLabel = QStringLiteral("Cancel"),
                        .secondaryName = QStringLiteral("lexicon-ref-cancel"),
                        .primaryLabel = QStringLiteral("Look up"),
                        .primaryName = QStringLiteral("lexicon-ref-lookup")};
    return showNoteTextDialog(context, std::move(spec));
}

// The parameters are taken by value because they have to live in the coroutine frame until the
// sheet closes.
QCoro::Task<std::optional<int>> showCommentaryRefSheet(QPointer<QWidget> context, QList<CommentaryEntry> entries,
                                                        QString reference, std::function<QString(const QString &)> modernize)
{
    ModalSheetOptions options;
    options.maxHeightFraction = 0.6;
    // The lambda holds its own copies, so building the panel does not depend on the caller's data.
    // An empty modernize shows the entry's text as it is.
    std::function<QWidget *(ModalSheet &)> build = [entries, reference, modernize](ModalSheet &sheet) -> QWidget * {
            auto *panel = new QWidget;
            panel->setObjectName(QStringLiteral("commentary-ref-sheet"));
            auto *column = paddedColumn(panel, QMargins(20, 4, 20, 16), 8);
            column->addWidget(new KitText(QStringLiteral("Commentaries \u00B7 ") + reference, {.font = kitFont(18, 700)}));
            auto *scroll = new QScrollArea;
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            auto *list = new QWidget;
            auto *rows = flushColumn(list, 0);
            // A click on a row whose sheet is already gone then does nothing instead of reaching a
            // deleted object.
            QPointer<ModalSheet> guard(&sheet);
            // Row i stands for entries[i], and i is what a click returns. Filtering or sorting the
            // rows here would require mapping the index back.
            for (qsizetype i = 0; i < entries.size(); ++i) {
                const QString text = modernize ? modernize(entries[i].text) : entries[i].text;
                auto *row = new CommentaryRow(entries[i], text.trimmed(), list);
                row->setObjectName(QStringLiteral("commentary-row-%1").arg(i));
                QObject::connect(row, &QAbstractButton::clicked, list, [guard, i] {
                    if (guard)
                        guard->close(QVariant(int(i)));
                });
                rows->addWidget(row);
            }
            // Takes up the spare height, so a short list stays at the top instead of spreading
            // out.
            rows->addStretch();
            scroll->setWidget(list);
            scroll->setMinimumHeight(320);
            column->addWidget(scroll, 1);
            return panel;
    };
    const std::optional<QVariant> result = co_await showModalBottomSheet(context, std::move(build), options);
    // The first entry has index 0, so a sheet closed without a choice must be reported by the
    // empty optional and not by a number.
    if (!result)
        co_return std::nullopt;
    co_return result->toInt();
}

} // namespace lectorio
