/*
 * Shows the comparison of one passage at a time, with a row of chips to switch when there are
 * several. Each selection goes through _rebuild, which replaces the body and then either hands
 * stored voices to _showVoices or puts up a loading ring and starts showConsensusPanelVoices. That
 * coroutine gathers the voices, stores them by passage and shows them if their passage is still
 * the selected one. _showVoices ends in a short note when fewer than two voices exist, and in a
 * CommentaryConsensusView otherwise. The body, its layout and the ring's object name are the state
 * these steps share.
 */
#include "features/consensus/presentation/widgets/commentary_consensus_panel.h"

#include "features/consensus/presentation/widgets/commentary_consensus_view.h"
#include "services/study/bible_study_store.h"
#include "shared/app/app_services.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

ConsensusLookup panelLookup(AppServices &services)
{
    // The returned lookup may be called long after this function, so it holds the store weakly and
    // answers with an empty list once the store is gone.
    QPointer<BibleStudyStore> store(&services.bibleStudyStore());
    return [store](const QString &bookName, int chapter, int verse) {
        return store ? store->getCommentariesForVerse(bookName, chapter, verse) : QList<CommentaryEntry>();
    };
}

// A chip never changes its selected state; choosing a passage rebuilds the whole row.
class PassageChip final : public TapSurface {
public:
    PassageChip(QString label, bool selected, std::function<void()> onTap, QWidget *parent)
        : TapSurface(std::move(onTap), parent), _label(std::move(label)), _selected(selected)
    {
        // The label is measured in the font that paintEvent uses and rounded up, and the extra 24
        // leaves 12 on each side of the centred text. A label 61.3 wide gives 62 + 24 = 86.
        setFixedSize(int(std::ceil(QFontMetricsF(kitFont(12, 600)).horizontalAdvance(_label))) + 24, 30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        QColor fill = _selected ? AppColors::primary() : AppColors::surface();
        if (_selected)
            fill.setAlphaF(0.18f);
        painter.setBrush(fill);
        painter.setPen(QPen(AppColors::border(), 1));
        // The half-pixel inset puts the 1 wide outline on pixel centres and keeps it inside the
        // widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(box, 8, 8);
        painter.setPen(_selected ? AppColors::text() : AppColors::textMuted());
        painter.setFont(kitFont(12, 600));
        painter.drawText(box, Qt::AlignCenter, _label);
    }

private:
    QString _label;
    bool _selected;
};

} // namespace

// The panel must be alive when this is called, since its services are read before the first wait.
QCoro::Task<> showConsensusPanelVoices(QPointer<CommentaryConsensusPanel> panel, ConsensusPassage passage)
{
    QCoro::Task<QList<CommentaryVoice>> gathering =
        cachedConsensusVoices(panel->_services.bibleText(), passage, panelLookup(panel->_services));
    const QList<CommentaryVoice> voices = co_await std::move(gathering);
    // The panel can be destroyed while the voices are being gathered, so nothing in it may be
    // touched before this check.
    if (!panel)
        co_return;
    // The voices are stored even if the user has moved to another passage, so that coming back to
    // this one needs no second wait.
    panel->_voices.insert(passage, voices);
    if (panel->_passages.value(panel->_selected) == passage)
        panel->_showVoices(passage, voices);
}

// The services are kept by reference and must outlive the panel. Building the body here may
// already start gathering voices.
CommentaryConsensusPanel::CommentaryConsensusPanel(AppServices &services, QList<ConsensusPassage> passages,
                                                   CommentaryConsensusPanelOptions options, QWidget *parent)
    : QWidget(parent), _services(services), _passages(std::move(passages)), _options(std::move(options)),
      _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("CommentaryConsensusPanel"));
    _column->setContentsMargins(0, 0, 0, 0);
    _rebuild();
}

void CommentaryConsensusPanel::selectPassage(int index)
{
    _selected = index;
    _rebuild();
}

void CommentaryConsensusPanel::setAutoStart(bool autoStart)
{
    // The option is stored for views built later, by a passage change or when voices arrive, and
    // also passed on to the view that is showing now.
    _options.autoStart = autoStart;
    if (_view)
        _view->setAutoStart(autoStart);
}

void CommentaryConsensusPanel::_rebuild()
{
    // A chip's tap leads here while that chip, a child of the old body, is still running its
    // callback. The body is therefore hidden now and deleted from the event loop. The view lives
    // inside the body, so its pointer is cleared as well.
    if (_body) {
        _column->removeWidget(_body);
        _body->hide();
        _body->deleteLater();
        _body = nullptr;
        _view = nullptr;
    }
    if (_passages.isEmpty())
        return;
    // Out-of-range indexes fall back to the nearest passage: with three passages, 7 becomes 2 and
    // -1 becomes 0. The empty list has to be ruled out first, because the upper bound would then
    // be -1, below the lower one, which std::clamp does not allow.
    const int shown = std::clamp(_selected, 0, int(_passages.size()) - 1);
    const ConsensusPassage passage = _passages.at(shown);
    _body = new QWidget(this);
    auto *column = flushColumn(_body, 0);
    if (_passages.size() > 1) {
        auto *chips = new QWidget(_body);
        auto *row = flushRow(chips, 6);
        for (int i = 0; i < _passages.size(); ++i)
            row->addWidget(new PassageChip(_passages.at(i).reference, i == shown, [this, i] { selectPassage(i); }, chips));
        // The stretch keeps the chips together on the left when the row is wider than they need.
        row->addStretch(1);
        auto *scroll = new QScrollArea(_body);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setWidgetResizable(true);
        scroll->setFixedHeight(34);
        scroll->setWidget(chips);
        column->addWidget(scroll);
        column->addSpacing(10);
    }
    auto *title = new KitText(QStringLiteral("How the commentators read ") + passage.reference, {.font = kitFont(16, 700)}, _body);
    title->setObjectName(QStringLiteral("ConsensusPanelTitle"));
    column->addWidget(title);
    _column->addWidget(_body);
    if (const auto it = _voices.constFind(passage); it != _voices.constEnd()) {
        _showVoices(passage, *it);
        return;
    }
    auto *ring = new QWidget(_body);
    // _showVoices finds the ring by this name to remove it, so both places must use the same
    // string.
    ring->setObjectName(QStringLiteral("ConsensusPanelLoading"));
    auto *ringColumn = new QVBoxLayout(ring);
    ringColumn->setContentsMargins(32, 32, 32, 32);
    ringColumn->addWidget(new LoadingRing(ring), 0, Qt::AlignCenter);
    column->addWidget(ring);
    // Started last, because _showVoices works on the body, its layout and the ring, and all three
    // must be in place whenever the task completes.
    startDetached(showConsensusPanelVoices(this, passage));
}

void CommentaryConsensusPanel::_showVoices(const ConsensusPassage &passage, const QList<CommentaryVoice> &voices)
{
    // The cast relies on _rebuild having given the body a vertical layout, so this must not be
    // called without a body.
    auto *column = static_cast<QVBoxLayout *>(_body->layout());
    if (QWidget *ring = _body->findChild<QWidget *>(QStringLiteral("ConsensusPanelLoading"))) {
        column->removeWidget(ring);
        ring->deleteLater();
    }
    if (voices.size() < 2) {
        // With no voices only the reference is filled in; with exactly one, first() is valid and
        // names its author. The two-argument form of arg replaces both places in one pass, so a
        // percent sign in the author's name is not taken for a placeholder.
        const QString text = voices.isEmpty()
                                 ? QStringLiteral("No commentator has written on %1 yet.").arg(passage.reference)
                                 : QStringLiteral("Only %1 has written on %2 \u2014 there is no one to compare with yet.")
                                       .arg(voices.first().author, passage.reference);
        auto *note = new KitText(text, {.font = kitFont(13), .colour = [] { return AppColors::textMuted(); }, .lineHeight = 1.45},
                                 _body);
        note->setObjectName(QStringLiteral("ConsensusPanelNote"));
        column->addSpacing(20);
        column->addWidget(note);
        column->addSpacing(20);
        return;
    }
    // The note makes the view's idle intro show this text and, if onGenerate is set, a generate
    // button in place of its own compare button.
    _view = new CommentaryConsensusView(
        passage.reference, voices,
        {.sideBySide = _options.sideBySide,
         .autoStart = _options.autoStart,
         .note = QStringLiteral("The comparison runs with the analysis \u2014 generate it and the commentators are compared too."),
         .onGenerate = _options.onGenerate},
        _body);
    column->addWidget(_view);
}

void prefetchVoicesFor(AppServices &services, QList<ConsensusPassage> passages)
{
    // The work is detached, so the caller gets neither a result nor a handle to wait on.
    startDetached(prefetchCommentaryConsensus(services.bibleText(), std::move(passages), panelLookup(services)));
}

} // namespace lectorio
