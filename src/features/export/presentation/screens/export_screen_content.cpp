/*
 * Builds the export screen's widgets: a scrolling page with a header, format options, content
 * chips, a summary card and the export button. Small tables of specs and labels drive the loops,
 * and each created option, chip and row is stored in a map under its key or label. The rest of the
 * screen reaches the widgets through those maps, so this has to run before any refresh.
 */
#include "features/export/presentation/screens/export_screen.h"

#include "features/export/presentation/screens/export_screen_widgets.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kExportPageMaxWidth = 720;

// The last field is the format key. "image" and "text" are compared literally when the file is
// named and written, and anything else is treated as PDF, so a new format needs a branch there
// too.
const QList<ExportFormatSpec> &exportFormats()
{
    static const QList<ExportFormatSpec> formats{
        {QStringLiteral("PDF Document"), QStringLiteral("Best for printing and sharing"), QStringLiteral("description"),
         QStringLiteral("pdf")},
        {QStringLiteral("Image (PNG)"), QStringLiteral("Perfect for social media"), QStringLiteral("image"),
         QStringLiteral("image")},
        {QStringLiteral("Plain Text"), QStringLiteral("Easy to copy and paste"), QStringLiteral("share"),
         QStringLiteral("text")},
    };
    return formats;
}

// The last field is the key given to ExportSelection and matched by exportStudySections.
// _refreshCounts looks up these four keys directly, so removing one here would leave it with a
// null chip.
const QList<ExportContentSpec> &exportContents()
{
    static const QList<ExportContentSpec> contents{
        {QStringLiteral("All"), QStringLiteral("check_circle_outline"), kExportAll},
        {QStringLiteral("Topics"), QStringLiteral("tag"), QStringLiteral("topics")},
        {QStringLiteral("References"), QStringLiteral("link"), QStringLiteral("references")},
        {QStringLiteral("Notes"), QStringLiteral("chat_bubble_outline"), QStringLiteral("notes")},
    };
    return contents;
}

// Both the visible text and the keys of _summary; a changed label must also be changed in
// _refreshCounts.
const QStringList kExportSummaryLabels{QStringLiteral("Passages"), QStringLiteral("Topics tagged"),
                                       QStringLiteral("Cross-references"), QStringLiteral("Study notes")};

} // namespace

void ExportScreen::_buildExportScreen()
{
    auto *layout = flushColumn(this);
    auto *scroll = new QScrollArea(this);
    makePlainVerticalScroll(*scroll);
    layout->addWidget(scroll);

    // Has no parent until scroll->setWidget takes ownership at the end.
    auto *page = new QWidget;
    auto *centre = new QHBoxLayout(page);
    centre->setContentsMargins(20, 8, 20, 28);
    auto *body = new QWidget(page);
    // On a page 800 px wide the side margins leave 760 px, of which the body takes 720 and sits
    // centred; on a narrower page it shrinks with the width.
    body->setMaximumWidth(kExportPageMaxWidth);
    centre->addWidget(body);
    auto *column = flushColumn(body, 24);

    auto *header = new QWidget(body);
    auto *headerColumn = flushColumn(header, 4);
    headerColumn->addWidget(new PageHeader(QStringLiteral("Export"), 30, *_router, nullptr, nullptr, header));
    headerColumn->addWidget(new KitText(QStringLiteral("Share your Bible study"),
                                        {.font = kitFont(15), .colour = &AppColors::textSecondary}, header));
    column->addWidget(header);

    auto *formats = new QWidget(body);
    auto *formatColumn = flushColumn(formats, 10);
    for (const ExportFormatSpec &spec : exportFormats()) {
        // The lambda keeps its own copy of the key, so it does not depend on the loop's reference.
        // The option calls setFormat, which then updates the selected look of every option.
        auto *option = new ExportFormatOption(spec, [this, format = spec.format] { setFormat(format); }, formats);
        formatColumn->addWidget(option);
        _formats.insert(spec.format, option);
    }
    column->addWidget(new ExportSection(QStringLiteral("Export Format"), formats, body));

    auto *chips = new QWidget(body);
    auto *wrap = new WrapLayout(10, 10, Qt::AlignLeft, chips);
    for (const ExportContentSpec &spec : exportContents()) {
        auto *chip = new ExportContentChip(spec, [this, key = spec.key] { toggleContent(key); }, chips);
        wrap->addWidget(chip);
        _chips.insert(spec.key, chip);
    }
    column->addWidget(new ExportSection(QStringLiteral("Include Content"), chips, body));

    auto *summary = new DecoratedBox(
        [] {
            // Passed as a function, so the AppColors lookups happen when the box calls it, not
            // while this card is being set up.
            return BoxDecoration{.color = AppColors::surface(), .borderColor = AppColors::border(),
                                 .radii = CornerRadii::all(14)};
        },
        body);
    summary->setObjectName(QStringLiteral("ExportSummaryCard"));
    auto *summaryColumn = paddedColumn(summary, QMargins(0, 4, 0, 4), 0);
    for (const QString &label : kExportSummaryLabels) {
        // The flag is true for the first three labels and false for "Study notes". It compares
        // text, so the labels must stay distinct.
        auto *row = new ExportSummaryRow(label, label != kExportSummaryLabels.constLast(), summary);
        summaryColumn->addWidget(row);
        _summary.insert(label, row);
    }
    column->addWidget(new ExportSection(QStringLiteral("Summary"), summary, body));

    // A click handler cannot await, so the export runs detached; handleExport guards itself
    // against the screen being deleted meanwhile.
    _exportButton = new ExportStudyButton([this] { startDetached(handleExport()); }, body);
    column->addWidget(_exportButton);
    // Takes up spare height below the button, so the sections stay together at the top of a tall
    // window.
    column->addStretch(1);
    // Called once the page has its layout, as QScrollArea requires for the content to be shown.
    scroll->setWidget(page);
    // Must follow setWidget, which switches automatic background filling on for the widget it
    // receives.
    page->setAutoFillBackground(false);
}

} // namespace lectorio
