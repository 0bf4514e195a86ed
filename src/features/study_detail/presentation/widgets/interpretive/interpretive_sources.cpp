/*
 * Builds the evidence and the source list that stand under a study's interpretive analysis.
 * Evidence entries with text become rows of a panel, each with an icon and with detail widgets
 * chosen by the entry's label. InterpretiveSources draws a loading ring, starts a detached
 * coroutine for the remote lists, and rebuilds its body when they arrive or when the store reports
 * a change. Each rebuild joins the kept remote lists with fresh store lookups, turns them into
 * groups, and swaps in a new body of cards whose tiles can unfold. Pointers into the old body must
 * be reset on every rebuild.
 */
#include "features/study_detail/presentation/widgets/interpretive/interpretive_sources.h"

#include "features/analysis/presentation/widgets/analysis_linked_text.h"
#include "features/analysis/presentation/widgets/analysis_progress_parts.h"
#include "services/study/bible_study_store.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_views.h"
#include "platform/motion_preference.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/pills/colour_dot.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

constexpr int kSourceUnfoldMs = 200;

KitTextStyle interpretiveEvidenceStyle()
{
    return {.font = kitFont(13.5), .colour = &AppColors::textSecondary, .lineHeight = 1.45};
}

// Labels are matched exactly, case included, so a label that differs in spelling gets the general
// "notes" icon.
QString interpretiveEvidenceIcon(const QString &label)
{
    if (label == QLatin1String("Genre"))
        return QStringLiteral("menu_book");
    if (label == QLatin1String("Grammar"))
        return QStringLiteral("spellcheck");
    if (label == QLatin1String("Context"))
        return QStringLiteral("timeline");
    if (label == QLatin1String("Cross-references"))
        return QStringLiteral("link");
    if (label == QLatin1String("OT / NT usage"))
        return QStringLiteral("compare_arrows");
    return QStringLiteral("notes");
}

// A dot set down from the top of its line, beside text that wraps.
QWidget *interpretiveLineDot(const QColor &colour, int diameter, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    // The top margin puts the dot's centre about 10 px down, near the middle of the first text
    // line. A diameter of 6 gives 10 - 3 = 7; a diameter of 5 gives 10 - 2 = 8, because the
    // division is between integers.
    column->setContentsMargins(2, 10 - diameter / 2, 4, 0);
    column->addWidget(new ColourDot(colour, diameter, box));
    column->addStretch(1);
    return box;
}

// A skeleton line: a link icon and a pill bar, short of the right edge by the margin.
QWidget *interpretiveSkeletonLine(int rightMargin, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *row = paddedRow(line, QMargins(0, 0, rightMargin, 0), 8);
    row->addWidget(new KitIcon(QStringLiteral("link"), 16, [] { return AppColors::textMuted(); }, line));
    // A local class is enough here because it only overrides painting and has no signals or slots.
    // The colour is read at each paint, and the radius of 5 is half the fixed height of 10, which
    // rounds the ends fully.
    class Bar final : public QWidget {
    public:
        explicit Bar(QWidget *parent) : QWidget(parent) { setFixedHeight(10); }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            SmoothPainter painter(this);
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(AppColors::primary(), 0.12));
            painter.drawRoundedRect(QRectF(rect()), 5, 5);
        }
    };
    row->addWidget(new Bar(line), 1);
    return line;
}

} // namespace

InterpretiveGenreBadge::InterpretiveGenreBadge(QString label, QWidget *parent) : QWidget(parent), _label(std::move(label))
{
    setObjectName(QStringLiteral("InterpretiveGenreBadge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize InterpretiveGenreBadge::sizeHint() const
{
    // The width is rounded up so the last letter is not cut, then 10 px are added on each side: a
    // text 41.3 wide gives 42 + 20 = 62. The font must stay the same as the one set in paintEvent,
    // or the label no longer fits its pill.
    return {int(std::ceil(QFontMetricsF(kitFont(12, 700)).horizontalAdvance(_label))) + 20, 24};
}

void InterpretiveGenreBadge::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(AppColors::primary(), 0.12));
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    painter.setPen(AppColors::text());
    painter.setFont(kitFont(12, 700));
    painter.drawText(rect(), Qt::AlignCenter, _label);
}

// Picks the form of the detail by label and falls back to one linked paragraph of the whole text.
// The widgets come back without a parent, so the caller has to place them in a parent or delete
// them.
QList<QWidget *> interpretiveEvidenceDetail(const QString &label, const QString &text, const VerseActionsServices &services)
{
    if (label == QLatin1String("Genre")) {
        const EvidenceGenreSplit genre = splitEvidenceGenre(text);
        // A badge is used only when text remains after the genre. With nothing left over, the code
        // falls through and shows the full text as a plain paragraph.
        if (!genre.rest.isEmpty()) {
            auto *badgeRow = new QWidget;
            auto *row = flushRow(badgeRow);
            row->addWidget(new InterpretiveGenreBadge(genre.label, badgeRow));
            row->addStretch(1);
            return {badgeRow, new AnalysisLinkedText(genre.rest, interpretiveEvidenceStyle(), services)};
        }
    }
    if (label == QLatin1String("Cross-references")) {
        const QStringList parts = evidenceCrossReferenceParts(text);
        // Up to three references read well enough as one paragraph; three parts stay together,
        // while four become four bullet lines.
        if (parts.size() > 3) {
            QList<QWidget *> lines;
            for (const QString &part : parts) {
                auto *line = new QWidget;
                line->setObjectName(QStringLiteral("InterpretiveBulletLine"));
                auto *row = flushRow(line, 4);
                row->addWidget(interpretiveLineDot(AppColors::textMuted(), 5, line));
                row->addWidget(new AnalysisLinkedText(part, interpretiveEvidenceStyle(), services), 1);
                lines.append(line);
            }
            return lines;
        }
    }
    return {new AnalysisLinkedText(text, interpretiveEvidenceStyle(), services)};
}

bool interpretiveHasEvidence(const QList<EvidenceRow> &evidence)
{
    // This uses the same test as the filter in makeInterpretiveEvidencePanel, so it is true
    // exactly when that function returns a panel. A value of nothing but spaces counts as text in
    // both.
    return std::any_of(evidence.begin(), evidence.end(), [](const EvidenceRow &row) { return !row.value.isEmpty(); });
}

QWidget *makeInterpretiveEvidencePanel(const QList<EvidenceRow> &evidence, const VerseActionsServices &services,
                                       QWidget *parent)
{
    QList<AnalysisEvidenceRow> rows;
    for (const EvidenceRow &entry : evidence)
        if (!entry.value.isEmpty())
            rows.append({entry.label, interpretiveEvidenceIcon(entry.label),
                         interpretiveEvidenceDetail(entry.label, entry.value, services)});
    // Callers must be ready for null, which is returned before any panel is made. This also covers
    // a list whose entries are all empty.
    if (rows.isEmpty())
        return nullptr;
    auto *panel = new AnalysisEvidencePanel(rows, QStringLiteral("Evidence"), parent);
    panel->setObjectName(QStringLiteral("InterpretiveEvidencePanel"));
    return panel;
}

InterpretiveEvidencePreview::InterpretiveEvidencePreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InterpretiveEvidencePreview"));
    auto *column = flushColumn(this, 12);
    column->addWidget(makeInterpretiveSectionLabel(QStringLiteral("Evidence"), this));
    // The right margins grow by 28 px from line to line, so the bars end in steps like lines of
    // text of different lengths.
    for (const int margin : {0, 28, 56})
        column->addWidget(interpretiveSkeletonLine(margin, this));
}

// The header is built for every row, but the chevron, the unfolding box and the turn animation
// exist only for an expandable one. Their accessors return null otherwise, so callers have to
// check.
InterpretiveSourceRowTile::InterpretiveSourceRowTile(InterpretiveSourceRow row, QWidget *parent)
    : QWidget(parent), _row(std::move(row))
{
    setObjectName(QStringLiteral("InterpretiveSourceRowTile"));
    auto *column = paddedColumn(this, QMargins(0, 4, 0, 4), 6);
    // The tap handler holds a guarded pointer, so a tap handled after the tile is gone does
    // nothing. Rows without a detail pass an empty function instead of a handler.
    QPointer<InterpretiveSourceRowTile> self(this);
    auto *header = new TapSurface(_row.expandable() ? std::function<void()>([self] {
        if (self)
            self->toggle();
    })
                                                    : std::function<void()>{},
                                  this);
    _header = header;
    auto *line = flushRow(header, 8);
    line->addWidget(interpretiveLineDot(AppColors::primary(), 6, header));
    // Title and subtitle wrap as one paragraph; both parts are escaped.
    QString html = QStringLiteral("<span style='font-weight:600;color:%1'>%2</span>")
                       .arg(AppColors::text().name(), _row.title.toHtmlEscaped());
    // Both values go in through a single arg call, which fills the places in one pass. A subtitle
    // that itself contains "%1" is therefore shown as written and not replaced.
    if (!_row.subtitle.isEmpty())
        html += QStringLiteral("<span style='font-size:12px;color:%1'>&nbsp;&nbsp;\u00B7&nbsp;&nbsp;%2</span>")
                    .arg(AppColors::textMuted().name(), _row.subtitle.toHtmlEscaped());
    _title = new QLabel(html, header);
    _title->setObjectName(QStringLiteral("InterpretiveSourceTitle"));
    _title->setTextFormat(Qt::RichText);
    _title->setWordWrap(true);
    _title->setFont(kitFont(13.5));
    // The label covers most of the header, so it lets mouse events through; otherwise it could
    // take the taps meant for the surface below it.
    _title->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(_title, 1);
    if (_row.expandable()) {
        _chevron = new KitIcon(QStringLiteral("expand_more"), 20, [] { return AppColors::textMuted(); }, header);
        line->addWidget(_chevron, 0, Qt::AlignTop);
    }
    column->addWidget(header);
    if (_row.expandable()) {
        _unfold = new AnimatedHeightBox(std::chrono::milliseconds(kSourceUnfoldMs), this);
        _unfold->setObjectName(QStringLiteral("InterpretiveSourceDetail"));
        column->addWidget(_unfold);
        _turn = new AnimationController(std::chrono::milliseconds(kSourceUnfoldMs), this);
        // The chevron is the context of the connection, so the connection ends with it and the
        // captured pointer is not used after its deletion.
        connect(_turn, &AnimationController::valueChanged, _chevron, [chevron = _chevron](double turns) {
            chevron->setTurns(turns);
        });
    }
}

void InterpretiveSourceRowTile::toggle()
{
    // This check guards everything below: without a detail, the box and the animation are null and
    // there is no text to dereference.
    if (!_row.expandable())
        return;
    _expanded = !_expanded;
    KitText *detail = nullptr;
    // The detail text is created at each opening and not kept. When closing, detail stays null,
    // and setChild receives null to empty the box.
    if (_expanded) {
        detail = new KitText(_row.detail->trimmed(),
                             {.font = kitFont(13), .colour = &AppColors::textSecondary, .lineHeight = 1.45});
        detail->setContentsMargins(16, 0, 0, 0);
    }
    _unfold->setChild(detail);
    // Values are in turns, so 0.5 is a half turn that points the chevron up, and 0.0 brings it
    // back down.
    _turn->animateTo(_expanded ? 0.5 : 0.0, motionDuration(std::chrono::milliseconds(kSourceUnfoldMs)),
                     QEasingCurve::OutCubic);
}

InterpretiveSourceGroupCard::InterpretiveSourceGroupCard(const InterpretiveSourceGroup &group, QWidget *parent)
    : QWidget(parent), _title(group.title)
{
    setObjectName(QStringLiteral("InterpretiveSourceGroup"));
    auto *column = paddedColumn(this, QMargins(14, 12, 14, 12), 4);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new KitIcon(group.icon, 18, [] { return AppColors::primary(); }, this));
    header->addWidget(new KitText(group.title, {.font = kitFont(14, 700)}, this), 1);
    column->addLayout(header);
    for (const InterpretiveSourceRow &row : group.rows)
        column->addWidget(new InterpretiveSourceRowTile(row, this));
    // The line appears only for a positive count, so 4 gives "+4 more", and zero leaves both the
    // layout and moreLine without it.
    if (group.more > 0) {
        _more = QStringLiteral("+") + QString::number(group.more) + QStringLiteral(" more");
        column->addWidget(new KitText(_more, {.font = kitFont(12), .colour = [] { return AppColors::textMuted(); }}, this));
    }
}

QList<InterpretiveSourceRowTile *> InterpretiveSourceGroupCard::tiles() const
{
    return findChildren<InterpretiveSourceRowTile *>();
}

void InterpretiveSourceGroupCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(plainCardColor());
    // Moving each edge in by half a pixel centres the 1 px border on whole pixels, which keeps it
    // sharp and inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

InterpretiveSources::InterpretiveSources(QPointer<BibleStudyStore> store, QString book, QString bookId, int chapter, int verse,
                                         bool wide, QWidget *parent)
    : QWidget(parent), _store(std::move(store)), _book(std::move(book)), _bookId(std::move(bookId)), _chapter(chapter),
      _verse(verse), _wide(wide), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("InterpretiveSources"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(10);
    _column->addWidget(makeInterpretiveSectionLabel(QStringLiteral("Sources"), this));
    if (_store)
        connect(_store, &BibleStudyStore::changed, this, [this] { rebuild(); });
    // The first rebuild runs before the lookup starts. Since _loading begins as true, it puts the
    // ring in place for the result to replace later.
    rebuild();
    startDetached(loadInterpretiveSources(this, ++_generation));
}

// The view must be alive on entry, as its fields are read before the first wait. The generation is
// the one current at the start and marks which load this result belongs to.
QCoro::Task<> loadInterpretiveSources(QPointer<InterpretiveSources> view, quint64 generation)
{
    view->_loading = true;
    QCoro::Task<InterpretiveSourceLists> loading = interpretiveRemoteSources(view->_bookId, view->_chapter, view->_verse);
    InterpretiveSourceLists lists = co_await std::move(loading);
    // The view may have been destroyed during the wait, so the pointer is tested before its
    // generation is read. A result from an older generation is dropped without touching the view.
    if (!view || generation != view->_generation)
        co_return;
    view->_remote = std::move(lists);
    view->_loading = false;
    view->rebuild();
}

void InterpretiveSources::rebuild()
{
    // Works on a copy, so _remote keeps what was fetched and a store change needs no new remote
    // lookup. With a live store, commentaries and hymns are replaced by its current answer each
    // time; without one, the copied values stay.
    InterpretiveSourceLists lists = _remote;
    if (_store) {
        lists.commentaries = _store->getCommentariesForVerse(_book, _chapter, _verse);
        lists.hymns = _store->getHymnsForVerse(_book, _chapter, _verse);
    }
    const QList<InterpretiveSourceGroup> groups = interpretiveSourceGroups(lists);
    auto *body = new QWidget;
    auto *column = flushColumn(body, 12);
    // These pointers lead into the body about to be replaced, so they are cleared before any
    // branch sets them again.
    _columns.clear();
    _empty = nullptr;
    // Loading is tested before emptiness, so the text for nothing found cannot appear while the
    // remote lists are still on their way.
    if (_loading) {
        column->addWidget(new LoadingRing(body, 20, 2.5), 0, Qt::AlignLeft);
    } else if (groups.isEmpty()) {
        _empty = new KitText(QStringLiteral("No sources found for this passage in your installed library."),
                             {.font = kitFont(13), .colour = [] { return AppColors::textMuted(); },
                              .alignment = Qt::AlignHCenter | Qt::AlignTop},
                             body);
        column->addWidget(_empty);
    } else if (_wide) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        _columns = {{}, {}};
        QVBoxLayout *sides[2] = {new QVBoxLayout, new QVBoxLayout};
        // Groups alternate between the sides: with five groups, 0, 2 and 4 go left, 1 and 3 go
        // right. A single group leaves the right side empty, but that side still takes half the
        // width through its equal stretch.
        for (qsizetype i = 0; i < groups.size(); ++i) {
            auto *card = new InterpretiveSourceGroupCard(groups[i], body);
            sides[i % 2]->addWidget(card);
            _columns[i % 2].append(card);
        }
        for (QVBoxLayout *side : sides) {
            side->setSpacing(12);
            side->addStretch(1);
            row->addLayout(side, 1);
        }
        column->addLayout(row);
    } else {
        for (const InterpretiveSourceGroup &group : groups)
            column->addWidget(new InterpretiveSourceGroupCard(group, body));
    }
    // The swap needs the old body, so _body is updated only afterwards. It is null on the first
    // call. All tiles are new, so rows start folded again after a rebuild.
    replaceLayoutWidget(*_column, _body, body);
    _body = body;
}

QList<InterpretiveSourceGroupCard *> InterpretiveSources::groups() const
{
    // The cards are made as direct children of the body in group order, so the wide layout also
    // returns them in that order and not column by column.
    return _body ? _body->findChildren<InterpretiveSourceGroupCard *>() : QList<InterpretiveSourceGroupCard *>{};
}

QString InterpretiveSources::emptyText() const { return _empty ? _empty->text() : QString(); }

} // namespace lectorio
