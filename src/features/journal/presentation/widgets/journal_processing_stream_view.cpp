/*
 * Shows the progress of one ingest by swapping a whole child widget for each changed report. The
 * view asks the shared progress store for its entry when constructed and again on each change
 * signal, and rebuilds if the answer differs from what it shows. A report becomes a scrolling page
 * whose sections appear as their fields fill, and no report gives the plain processing view. The
 * row, tally and card widgets take their values at construction and have no setters, so new values
 * reach them through a rebuild.
 */
#include "features/journal/presentation/widgets/journal_processing_stream_view.h"

#include "features/journal/application/journal_ingest_progress_store.h"
#include "features/journal/presentation/widgets/journal_state_views.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

ColourRole streamSecondary()
{
    return [] { return AppColors::textSecondary(); };
}

// The preview text drawn into a layer whose lower part a gradient clears.
class JournalFadedPreviewText final : public QWidget {
public:
    explicit JournalFadedPreviewText(QString text, QWidget *parent = nullptr)
        : QWidget(parent), _text(std::move(text)), _style{.font = kitFont(14), .lineHeight = 1.55}
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Measures the same text and style that paintEvent breaks into lines; changing one without the
    // other would cut off lines or leave empty space at the bottom.
    [[nodiscard]] int heightForWidth(int width) const override { return KitText::heightFor(_text, _style, width); }
    [[nodiscard]] QSize sizeHint() const override { return {300, heightForWidth(300)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal ratio = devicePixelRatioF();
        // The text needs a layer of its own because the fade erases pixels: done directly on the
        // widget, it would also erase the card painted behind. The image is sized in device
        // pixels, so 300 x 100 at ratio 2 takes 600 x 200, while the painter keeps working in
        // logical units.
        QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the finished layer is drawn onto the
            // widget.
            QPainter painter(&layer);
            painter.setFont(_style.font);
            painter.setPen(AppColors::text());
            const double step = fontPixelSize(_style.font) * _style.lineHeight;
            double y = 0;
            for (const QString &line : KitText::linesFor(_text, _style, width())) {
                painter.drawText(QRectF(0, y, width(), step), Qt::AlignLeft | Qt::AlignVCenter, line);
                y += step;
            }
            QLinearGradient fade(0, 0, 0, height());
            fade.setColorAt(0, Qt::black);
            // DestinationIn keeps the drawn text in proportion to the gradient's alpha, so the
            // black itself never shows. At a height of 100 the text is whole down to 72, about
            // half strength at 86 and gone at 100.
            fade.setColorAt(JournalTranscriptPreviewCard::kFadeFrom, Qt::black);
            fade.setColorAt(1, Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            painter.fillRect(QRectF(0, 0, width(), height()), fade);
        }
        QPainter(this).drawImage(QPointF(0, 0), layer);
    }

private:
    QString _text;
    KitTextStyle _style;
};

} // namespace

JournalIngestStatusRow::JournalIngestStatusRow(const JournalIngestProgress &progress, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalIngestStatusRow"));
    auto *row = flushRow(this, 12);
    auto *ring = new LoadingRing(nullptr, 16, 2);
    ring->setFixedSize(18, 18);
    row->addWidget(ring, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    _label = new KitText(progress.label(), {.font = kitFont(14, 600)});
    column->addWidget(_label);
    // Before any words are counted the second line is left out and _words stays null, which
    // shownTexts() checks.
    if (progress.transcriptWords > 0) {
        _words = new KitText(QString::number(progress.transcriptWords) + QStringLiteral(" words transcribed"),
                             {.font = kitFont(12.5), .colour = streamSecondary()});
        column->addWidget(_words);
    }
    row->addLayout(column, 1);
}

QStringList JournalIngestStatusRow::shownTexts() const
{
    QStringList texts{_label->text()};
    if (_words)
        texts.append(_words->text());
    return texts;
}

QString JournalReferenceTally::textFor(int count)
{
    return QString::number(count) + QStringLiteral(" Scripture ")
           + (count == 1 ? QStringLiteral("reference") : QStringLiteral("references")) + QStringLiteral(" found");
}

JournalReferenceTally::JournalReferenceTally(int count, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalReferenceTally"));
    auto *row = flushRow(this, 8);
    row->addWidget(new KitIcon(QStringLiteral("menu_book"), 16, [] { return AppColors::primary(); }));
    _text = new KitText(textFor(count), {.font = kitFont(13, 600), .colour = streamSecondary()});
    row->addWidget(_text, 1);
}

QString JournalReferenceTally::text() const { return _text->text(); }

JournalKeyPointRow::JournalKeyPointRow(const QString &point, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalKeyPointRow"));
    auto *row = new QHBoxLayout(this);
    // The left margin of 15 leaves room for the dot from paintEvent: 5 wide, then a gap of 10
    // before the text. Change the two together.
    row->setContentsMargins(15, 0, 0, 0);
    row->addWidget(new KitText(point, {.font = kitFont(14.5), .lineHeight = 1.45}), 1);
}

void JournalKeyPointRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::primary());
    // Placed from the top rather than centred, so the dot stays beside the first line when a long
    // point wraps.
    painter.drawEllipse(QRectF(0, 7, 5, 5));
}

JournalTranscriptPreviewCard::JournalTranscriptPreviewCard(const QString &preview, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalTranscriptPreviewCard"));
    auto *outer = flushColumn(this);
    auto *card = new DecoratedBox([] { return stainedGlassCardDecoration(14); });
    outer->addWidget(card);
    auto *column = paddedColumn(card, QMargins(16, 16, 16, 16), 8);
    column->addWidget(new KitText(QStringLiteral("FROM THE TRANSCRIPT"),
                                  {.font = kitFont(11, 700, 0.8), .colour = [] { return AppColors::textMuted(); }}));
    column->addWidget(new JournalFadedPreviewText(preview));
}

JournalProcessingStreamView::JournalProcessingStreamView(QString entryId, QWidget *parent)
    : QWidget(parent), _entryId(std::move(entryId)), _slot(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("JournalProcessingStreamView"));
    _slot->setContentsMargins(0, 0, 0, 0);
    // Having this view as the receiver ends the connection when the view is destroyed. The signal
    // may concern other entries too, so follow() looks up its own entry and compares.
    connect(&JournalIngestProgressStore::instance(), &JournalIngestProgressStore::changed, this,
            &JournalProcessingStreamView::follow);
    // Fills the slot at once, with progress already reported or with the plain view, instead of
    // leaving it empty until the next signal.
    follow();
}

void JournalProcessingStreamView::follow()
{
    const std::optional<JournalIngestProgress> progress = JournalIngestProgressStore::instance().progressOf(_entryId);
    // _built is needed for the first call: _shown starts out empty, so an entry without progress
    // would look unchanged and nothing would be built.
    if (_built && progress == _shown)
        return;
    _built = true;
    _shown = progress;
    // buildStream() sets the gap only when there is a transcript preview, so the value from the
    // previous build must be cleared here.
    _previewGap.reset();
    ++_builds;
    // Only the progress store calls this, never a widget of the view.
    delete _current;
    // Deleting the old widget also takes it out of the layout, so the slot holds one widget at a
    // time. On the first build _current is null and the delete does nothing.
    _current = progress ? buildStream(*progress) : new JournalProcessingView;
    _slot->addWidget(_current);
    showNowWithFocus(_current);
}

// Builds the page from top to bottom, each section adding its own space above, so a section left
// out leaves no gap. The result has no parent yet; the caller hands it over by adding it to a
// layout.
QWidget *JournalProcessingStreamView::buildStream(const JournalIngestProgress &progress)
{
    auto *scroll = new QScrollArea;
    makePlainVerticalScroll(*scroll);
    auto *page = new QWidget;
    auto *column = paddedColumn(page, QMargins(20, 12, 20, 32), 0);
    column->addWidget(new JournalIngestStatusRow(progress));
    if (progress.referenceCount > 0) {
        column->addSpacing(16);
        column->addWidget(new JournalReferenceTally(progress.referenceCount));
    }
    if (!progress.title.isEmpty()) {
        column->addSpacing(20);
        auto *title = new KitText(progress.title, {.font = kitFont(22, 700), .lineHeight = 1.25});
        title->setObjectName(QStringLiteral("journal-stream-title"));
        column->addWidget(title);
    }
    if (!progress.overview.isEmpty()) {
        column->addSpacing(12);
        auto *overview = new KitText(progress.overview, {.font = kitFont(15), .lineHeight = 1.5});
        overview->setObjectName(QStringLiteral("journal-stream-overview"));
        column->addWidget(overview);
    }
    if (!progress.keyPoints.isEmpty()) {
        column->addSpacing(18);
        for (const QString &point : progress.keyPoints) {
            column->addWidget(new JournalKeyPointRow(point));
            // The space follows the last point too, so it adds to the gap before the transcript
            // card: 10 + 26 = 36 when hasSummary() is true.
            column->addSpacing(10);
        }
    }
    if (!progress.transcriptPreview.isEmpty()) {
        _previewGap = progress.hasSummary() ? 26 : 18;
        column->addSpacing(*_previewGap);
        column->addWidget(new JournalTranscriptPreviewCard(progress.transcriptPreview));
    }
    // Takes up the spare height, so a page with few sections stays at the top.
    column->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

} // namespace lectorio
