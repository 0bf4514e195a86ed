/*
 * Builds the contents of a bottom sheet for one pericope: a header with a subtitle and a settings
 * switch, above a list of tappable passages. The constructor picks one of two bodies by whether
 * the subject is prehistory, and the body also works out the subtitle that the header shows. A tap
 * on a row goes through _chosen(), which closes the sheet and then hands the pericope to the
 * caller's callback. The static open() wraps all this in a modal sheet and finishes when that
 * sheet has closed.
 */
#include "features/chronology/presentation/widgets/meanwhile_sheet.h"

#include "services/chronology/chronology_index.h"
#include "features/chronology/application/chronology_meanwhile.h"
#include "features/chronology/application/chronology_sequence.h"
#include "features/chronology/application/harmony_index.h"
#include "features/chronology/presentation/widgets/chronology_text_fonts.h"
#include "features/chronology/presentation/widgets/meanwhile_row.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/effects/scroll_more_hint.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

QWidget *meanwhileDivider(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    fillBackground(*line, AppColors::borderLight());
    return line;
}

QLabel *meanwhileHeading(const QString &text, QWidget *parent)
{
    QLabel *label = chronologyLabel(text, chronologyFont(11, QFont::ExtraBold, 0.6), AppColors::textMuted(), parent);
    label->setObjectName(QStringLiteral("MeanwhileGroupHeading"));
    label->setContentsMargins(4, 18, 4, 8);
    return label;
}

// The switch and the store are tied both ways: a flip starts a detached write to the store, and
// the store's changed signal sets the switch again, so a change made elsewhere shows here too. The
// callback holds a bare pointer, so the store must outlive the row.
QWidget *timelineToggle(ReadingPreferencesStore &preferences, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = paddedRow(row, QMargins(0, 8, 0, 0), 12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(chronologyLabel(QStringLiteral("Chronological Timeline"), chronologyFont(14.5, QFont::DemiBold),
                                   AppColors::text(), row));
    texts->addWidget(chronologyLabel(QStringLiteral("The date strip beneath the book & chapter"), chronologyFont(12),
                                   AppColors::textMuted(), row));
    layout->addLayout(texts, 1);
    ReadingPreferencesStore *store = &preferences;
    auto *toggle = new KitSwitch(preferences.chronologyRail(),
                                 [store](bool on) { startDetached(store->setChronologyRail(on)); },
                                 QStringLiteral("Chronological Timeline"), row);
    // With toggle as the context object, Qt drops this connection when the switch is destroyed.
    QObject::connect(store, &ReadingPreferencesStore::changed, toggle, [store, toggle] { toggle->setValue(store->chronologyRail()); });
    layout->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

MeanwhileSheet::MeanwhileSheet(Pericope subject, const ChronologyIndex &index, const HarmonyIndex &harmony,
                               ReadingPreferencesStore &preferences, std::function<void()> close, OpenPericope open,
                               QWidget *parent)
    : QWidget(parent), _subject(std::move(subject)), _index(index), _harmony(harmony), _close(std::move(close)),
      _open(std::move(open))
{
    setObjectName(QStringLiteral("MeanwhileSheet"));
    auto *column = flushColumn(this, 0);
    // The body has to be built before the header, because both body methods set _subtitle and
    // _header() reads it. The other way round the subtitle would be blank. The layout order below
    // still puts the header on top.
    QWidget *body = _subject.isPrehistory() ? _beforeRecordBody() : _datedBody();
    column->addWidget(_header(preferences));
    column->addWidget(body, 1);
}

QString MeanwhileSheet::subtitleFor(const Pericope &subject, qsizetype rows)
{
    const QString line = subject.chapterLabel() + QStringLiteral(" · ") + subject.dateLabel();
    if (!subject.hasPlace())
        return line;
    // Stays empty for zero rows, so the line then ends after the date without "0 passages".
    QString count;
    if (rows == 1)
        count = QStringLiteral(" · 1 passage");
    else if (rows > 1)
        count = QStringLiteral(" · %1 passages").arg(rows);
    return QStringLiteral("While ") + line + count;
}

QWidget *MeanwhileSheet::_header(ReadingPreferencesStore &preferences)
{
    auto *header = new QWidget(this);
    auto *layout = paddedColumn(header, QMargins(18, 0, 18, 10), 3);
    layout->addWidget(chronologyLabel(QStringLiteral("Meanwhile"), chronologyFont(20, QFont::ExtraBold), AppColors::text(), header));
    layout->addWidget(chronologyLabel(_subtitle, chronologyFont(12.5), AppColors::textSecondary(), header));
    layout->addSpacing(7);
    layout->addWidget(timelineToggle(preferences, header));
    // The outer widget lets the border run the full width, outside the header's 18 px side
    // margins.
    auto *framed = new QWidget(this);
    auto *frame = flushColumn(framed, 0);
    frame->addWidget(header);
    auto *border = meanwhileDivider(framed);
    // meanwhileDivider() fills its line with the lighter border colour; replacing the Window
    // colour in the palette gives this one the stronger shade.
    QPalette palette = border->palette();
    palette.setColor(QPalette::Window, AppColors::border());
    border->setPalette(palette);
    frame->addWidget(border);
    return framed;
}

QWidget *MeanwhileSheet::_scrolling(QWidget *list)
{
    auto *scroll = new QScrollArea(this);
    makeFramelessVerticalScroll(*scroll);
    // setWidget() takes ownership of the list and turns its autoFillBackground on. It must
    // therefore come before the calls that turn the filling off, or the list would cover the
    // sheet's background.
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    return new ScrollMoreHint(scroll, this);
}

void MeanwhileSheet::_chosen(const Pericope &pericope)
{
    // Copied before _close runs, so the call below does not read a member of a sheet that is being
    // closed.
    const OpenPericope open = _open;
    if (_close)
        _close();
    if (open)
        open(pericope);
}

QWidget *MeanwhileSheet::_datedBody()
{
    const QList<MeanwhileEntry> entries = meanwhileEntries(_subject, _index, _harmony);
    qsizetype rows = 0;
    // Headings are entries too but do not count: two headings and three rows give "3 passages".
    for (const MeanwhileEntry &entry : entries)
        rows += entry.row ? 1 : 0;
    _subtitle = subtitleFor(_subject, rows);
    if (entries.isEmpty()) {
        QLabel *empty = chronologyLabel(QStringLiteral("Nothing else in Scripture is dated to these years."),
                                      chronologyFont(13.5), AppColors::textMuted(), this);
        empty->setContentsMargins(18, 10, 18, 18);
        empty->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return empty;
    }
    auto *list = new QWidget;
    auto *layout = paddedColumn(list, QMargins(14, 2, 14, 18), 0);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i > 0)
            layout->addWidget(meanwhileDivider(list));
        const MeanwhileEntry &entry = entries.at(i);
        if (entry.heading) {
            layout->addWidget(meanwhileHeading(*entry.heading, list));
        } else if (entry.row) {
            // The entries list is gone once this method returns, so the tap callback captures its
            // own copy of the pericope.
            const Pericope pericope = entry.row->pericope;
            layout->addWidget(new MeanwhileRow(*entry.row, [this, pericope] { _chosen(pericope); }, list));
        }
    }
    layout->addStretch(1);
    return _scrolling(list);
}

// Builds the view for a subject the dated record does not reach: an introduction, then up to three
// groups, each left out with its heading when it has no passages.
QWidget *MeanwhileSheet::_beforeRecordBody()
{
    // Zero rows keeps a count out of the subtitle, although passages may be listed below.
    _subtitle = subtitleFor(_subject, 0);
    const QList<MeanwhilePassage> rows = ChronologyMeanwhile::beforeRecordWith(_index, _subject);
    QList<MeanwhilePassage> same;
    QList<MeanwhilePassage> rest;
    for (const MeanwhilePassage &row : rows)
        (_subject.amFrom && row.pericope.amFrom && row.apart == 0 ? same : rest).append(row);

    auto *list = new QWidget;
    auto *layout = paddedColumn(list, QMargins(14, 2, 14, 18), 0);
    QLabel *intro = chronologyLabel(
        _subject.amFrom ? QStringLiteral("The world's record cannot date this passage. The years here are the text's own "
                                         "count: the ages in Genesis 5 and 11, summed from Adam in the Hebrew text.")
                        : QStringLiteral("This passage sits before any date the record can check, so nothing is dated beside it."),
        chronologyFont(13.5), AppColors::textMuted(), list);
    intro->setContentsMargins(4, 10, 4, 2);
    layout->addWidget(intro);
    // Captures by reference, which works because it is only called within this method. The row
    // callbacks inside outlive the call and so capture the pericope by value.
    const auto group = [&](const QString &heading, const QList<MeanwhilePassage> &passages) {
        if (passages.isEmpty())
            return;
        layout->addWidget(meanwhileHeading(heading, list));
        for (qsizetype i = 0; i < passages.size(); ++i) {
            if (i > 0)
                layout->addWidget(meanwhileDivider(list));
            const Pericope pericope = passages.at(i).pericope;
            layout->addWidget(new MeanwhileRow(passages.at(i), [this, pericope] { _chosen(pericope); }, list));
        }
    };
    group(QStringLiteral("The same years, by the count"), same);
    if (const std::optional<Pericope> first = ChronologySequence::firstDated(_index))
        group(QStringLiteral("The record begins"),
              {MeanwhilePassage{.apart = 0, .bookChapters = std::nullopt,
                                .canonIndex = int(_index.books().indexOf(first->book)), .pericope = *first}});
    group(QStringLiteral("Also before the record"), rest);
    layout->addStretch(1);
    return _scrolling(list);
}

QCoro::Task<> MeanwhileSheet::open(QPointer<QWidget> context, ReadingPreferencesStore &preferences, Pericope subject,
                                   double maxHeight, OpenPericope open)
{
    ModalSheetOptions options;
    options.background = AppColors::background();
    options.dragHandle = true;
    options.maxHeight = maxHeight;
    options.maxHeightFraction = 0.88;
    // The builder captures a pointer to the store and later passes it on to the sheet, so the
    // preferences must stay alive for as long as the sheet is shown.
    ReadingPreferencesStore *store = &preferences;
    // Named, not a temporary inside the awaited call: the sheet keeps it until it closes.
    std::function<QWidget *(ModalSheet &)> builder = [store, subject, open](ModalSheet &sheet) -> QWidget * {
        // The close callback is stored in the sheet's content and may run late, so it watches the
        // modal sheet through a QPointer and does nothing once that is gone.
        QPointer<ModalSheet> closing = &sheet;
        return new MeanwhileSheet(subject, ChronologyIndex::instance(), HarmonyIndex::instance(), *store,
                                  [closing] {
                                      if (closing)
                                          closing->close();
                                  },
                                  open);
    };
    auto shown = showModalBottomSheet(context, std::move(builder), std::move(options));
    (void)co_await std::move(shown);
}

} // namespace lectorio
