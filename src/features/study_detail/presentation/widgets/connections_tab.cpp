/*
 * Builds the tab that lists which works cite the study's verse. The constructor resolves the verse
 * from the store and draws a first state, then starts a detached coroutine that fetches the
 * confession and letter hits, stores them in the tab and draws again. Hymns and commentaries are
 * instead read from the store during drawing, so the store's change signal is enough to refresh
 * them. All drawing goes through rebuild(), which skips its work when a text signature of the
 * content is unchanged. Each group becomes a card, and each card holds tiles that either open a
 * route or unfold their detail.
 */
#include "features/study_detail/presentation/widgets/connections_tab.h"

#include "services/letters/letter_data_service.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

QCoro::Task<QList<ConfessionVerseHit>> installedConfessionsCiting(QString bookId, int chapter, int verse)
{
    // The task is a local of this coroutine, so it lives across the suspension; std::move only
    // casts it for the await.
    QCoro::Task<QList<ConfessionVerseHit>> lookup =
        ConfessionLibraryService::instance().findDocumentsForVerse(std::move(bookId), chapter, verse);
    co_return co_await std::move(lookup);
}

QCoro::Task<LetterLibrary> installedLetterLibrary()
{
    QCoro::Task<LetterLibrary> loading = LetterDataService::instance().loadCatalog();
    co_return co_await std::move(loading);
}

QWidget *connectionsHeader(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = flushRow(box, 10);
    row->addWidget(new KitIcon(QStringLiteral("hub"), 22, [] { return AppColors::primary(); }, box), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(QStringLiteral("Connections"), {.font = kitFont(16, 700), .wrap = false}, box));
    texts->addWidget(new KitText(QStringLiteral("Works in your library that cite this verse"),
                                 {.font = kitFont(12.5), .colour = [] { return AppColors::textMuted(); }}, box));
    row->addLayout(texts, 1);
    return box;
}

// Joins what the rows show into one text that rebuild() can compare. Fields are separated by
// character 1 and entries by character 2, so "ab" with "c" differs from "a" with "bc". A missing
// detail or route counts the same as an empty one. The group's icon is not included, so a change
// of icon alone does not redraw.
QString connRowSignature(const QList<ConnGroup> &groups)
{
    QStringList parts;
    for (const ConnGroup &group : groups) {
        parts.push_back(group.title);
        for (const ConnRow &row : group.rows)
            parts.push_back(row.title + QChar(1) + row.subtitle + QChar(1) + row.detail.value_or(QString()) + QChar(1) +
                            row.route.value_or(QString()));
    }
    return parts.join(QChar(2));
}

} // namespace

ConnectionsSources installedConnectionsSources()
{
    return {.confessions = &installedConfessionsCiting, .letters = &installedLetterLibrary};
}

// ---- one row

ConnRowTile::ConnRowTile(ConnRow row, StudyDetailServices services, QWidget *parent)
    : QWidget(parent), _row(std::move(row)), _services(std::move(services))
{
    setObjectName(QStringLiteral("conn-row"));
    auto *column = flushColumn(this, 0);
    std::function<void()> onTap;
    // A route wins over unfolding: a row with both opens its route and gets no arrow. With
    // neither, onTap stays empty and the pointing cursor is not set.
    if (_row.route) {
        // The handler captures copies of the services and the route, not the tile, so it reads
        // nothing from the tile when it runs.
        const StudyDetailServices via = _services;
        const QString route = *_row.route;
        onTap = [via, route] { via.push(route); };
    } else if (_row.expandable()) {
        onTap = [this] { deferCall(this, [this] { toggle(); }); };
    }
    _header = new TapSurface(onTap, this);
    if (onTap)
        _header->setCursor(Qt::PointingHandCursor);
    auto *line = paddedRow(_header, QMargins(0, 8, 0, 8), 10);
    auto *dot = new KitIcon(QStringLiteral("circle"), 7, [] { return AppColors::primary(); }, _header);
    line->addWidget(dot, 0, Qt::AlignVCenter);
    _headerText = new KitText(_row.title, {.font = kitFont(13.5, 600), .maxLines = 2}, _header);
    // Only one text takes the spare width. With a subtitle the title gets stretch 0 and the
    // subtitle 1, so the subtitle follows the title directly; alone, the title gets 1.
    line->addWidget(_headerText, _row.subtitle.isEmpty() ? 1 : 0);
    if (!_row.subtitle.isEmpty())
        line->addWidget(new KitText(QStringLiteral("\u00B7  ") + _row.subtitle,
                                    {.font = kitFont(12.5), .colour = [] { return AppColors::textMuted(); }, .wrap = false},
                                    _header),
                        1);
    if (_row.route) {
        line->addWidget(new KitIcon(QStringLiteral("chevron_right"), 18, [] { return AppColors::textMuted(); }, _header));
    } else if (_row.expandable()) {
        _arrow = new KitIcon(QStringLiteral("keyboard_arrow_down"), 20, [] { return AppColors::textMuted(); }, _header);
        _turn = new AnimationController(std::chrono::milliseconds(kUnfoldMs), this);
        // At value 1 the arrow has made 0.5 turns, so it points up while the detail is open.
        connect(_turn, &AnimationController::valueChanged, _arrow, [this](double value) { _arrow->setTurns(0.5 * value); });
        line->addWidget(_arrow);
    }
    column->addWidget(_header);
    _box = new AnimatedHeightBox(std::chrono::milliseconds(kUnfoldMs), this);
    column->addWidget(_box);
}

// The detail text is built at each opening and given up at each closing, so a folded row holds no
// detail widget. _turn is null for rows that got no arrow.
void ConnRowTile::toggle()
{
    _expanded = !_expanded;
    if (_turn) {
        if (_expanded)
            _turn->forward();
        else
            _turn->reverse();
    }
    if (_expanded) {
        _detail = new KitText(_row.detail.value_or(QString()).trimmed(),
                              {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); }, .lineHeight = 1.5});
        _detail->setObjectName(QStringLiteral("conn-row-detail"));
        auto *holder = new QWidget;
        auto *inset = new QVBoxLayout(holder);
        // The left inset of 17 is the dot's 7 plus the row's gap of 10, which lines the detail up
        // with the title.
        inset->setContentsMargins(17, 0, 0, 10);
        inset->addWidget(_detail);
        _box->setChild(holder);
    } else {
        // Cleared together with the box's child, because the text belongs to the holder that the
        // box is giving up.
        _detail = nullptr;
        _box->setChild(nullptr);
    }
}

// ---- one group

ConnGroupCard::ConnGroupCard(const ConnGroup &group, StudyDetailServices services, QWidget *parent)
    : QWidget(parent), _title(group.title)
{
    setObjectName(QStringLiteral("conn-group"));
    auto *column = paddedColumn(this, QMargins(16, 12, 16, 8), 0);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new KitIcon(group.icon, 18, [] { return AppColors::primary(); }, this));
    head->addWidget(new KitText(group.title, {.font = kitFont(14, 700), .wrap = false}, this), 1);
    head->addWidget(new KitText(QString::number(group.rows.size()),
                                {.font = kitFont(12.5, 600), .colour = [] { return AppColors::textMuted(); }, .wrap = false},
                                this));
    column->addLayout(head);
    column->addSpacing(4);
    for (const ConnRow &row : group.rows) {
        auto *tile = new ConnRowTile(row, services, this);
        _tiles.push_back(tile);
        column->addWidget(tile);
    }
}

void ConnGroupCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half-pixel inset keeps a one-pixel outline inside the widget: a card 100 wide is drawn
    // from 0.5 to 99.5.
    paintBoxDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), stainedGlassCardDecoration(16), false);
}

// ---- the tab

ConnectionsTab::ConnectionsTab(QString passageId, StudyDetailServices services, ConnectionsSources sources, QWidget *parent)
    : QWidget(parent), _passageId(std::move(passageId)), _services(std::move(services))
{
    setObjectName(QStringLiteral("connections-tab"));
    auto *outer = flushColumn(this);
    _content = new QWidget;
    _content->setAutoFillBackground(false);
    _list = paddedColumn(_content, QMargins(0, 0, 0, 16), 12);
    auto *scroll = new QScrollArea(this);
    makePlainVerticalScroll(*scroll);
    scroll->setWidget(_content);
    outer->addWidget(scroll);
    // Must come before the load starts, because loadConnections() copies _verse as its first step.
    resolvePassage();
    if (_services.store)
        connect(_services.store, &BibleStudyStore::changed, this, [this] { rebuild(); });
    rebuild();
    // Started last: a QCoro task runs at once up to its first suspension, so its closing rebuild()
    // may already happen inside this constructor.
    startDetached(loadConnections(this, std::move(sources)));
}

void ConnectionsTab::resolvePassage()
{
    if (!_services.store)
        return;
    if (const std::optional<BiblePassage> passage = _services.store->getPassageById(_passageId))
        _verse = connectionsVerseOf(*passage);
}

// Reads the cards from the layout, so they come in display order and no second list has to follow
// rebuild(). The header, ring, hint and stretch fail the cast and are skipped.
QList<ConnGroupCard *> ConnectionsTab::groups() const
{
    QList<ConnGroupCard *> cards;
    for (int i = 0; i < _list->count(); ++i)
        if (auto *card = qobject_cast<ConnGroupCard *>(_list->itemAt(i)->widget()))
            cards.push_back(card);
    return cards;
}

QString ConnectionsTab::hintMessage() const { return _hint ? _hint->text() : QString(); }

void ConnectionsTab::rebuild()
{
    const bool found = _services.store && _services.store->getPassageById(_passageId).has_value();
    QList<ConnGroup> groups;
    // While loading, the groups stay empty even if the store already has hymns or commentaries, so
    // all kinds appear together. Hymns are looked up by bookId, commentaries by book.
    if (found && !_loading)
        groups = connectionGroups(_letters, _services.store->getHymnsForVerse(_verse.bookId, _verse.chapter, _verse.verse),
                                  _services.store->getCommentariesForVerse(_verse.book, _verse.chapter, _verse.verse),
                                  _confessions);
    // The two flags lead because empty groups can mean three views: "00" or "01" is a missing
    // passage, "11" the ring, "10" the message that nothing cites the verse. The count check below
    // lets the first call draw whatever the stored signature is.
    const QString signature = QString::number(int(found)) + QString::number(int(_loading)) + connRowSignature(groups);
    // Rows keep their unfolding while the store changes nothing they show.
    if (_list->count() > 0 && _signature == signature)
        return;
    _signature = signature;
    hideAndDeleteLayoutItems(_list);
    // The old hint was among the widgets just discarded, so the pointer must not outlive them;
    // hintMessage() reads null as no message.
    _hint = nullptr;
    const auto centredHint = [this](const QString &message) {
        auto *box = new QWidget(_content);
        auto *column = paddedColumn(box, QMargins(24, 32, 24, 24), 12);
        column->addWidget(new KitIcon(QStringLiteral("hub"), 44, [] { return AppColors::textMuted(); }, box), 0,
                          Qt::AlignHCenter);
        _hint = new KitText(message,
                            {.font = kitFont(14), .colour = [] { return AppColors::textSecondary(); }, .lineHeight = 1.4,
                             .alignment = Qt::AlignHCenter | Qt::AlignTop},
                            box);
        column->addWidget(_hint);
        _list->addWidget(box);
    };
    if (!found) {
        centredHint(QStringLiteral("Passage not found."));
    } else {
        _list->addWidget(connectionsHeader(_content));
        if (_loading) {
            _list->addWidget(new LoadingRing(_content, 22, 2.5), 0, Qt::AlignHCenter);
        } else if (groups.isEmpty()) {
            centredHint(kConnectionsNone);
        } else {
            for (const ConnGroup &group : groups)
                _list->addWidget(new ConnGroupCard(group, _services, _content));
        }
    }
    // Takes the spare height so the cards stay at the top.
    _list->addStretch(1);
    // Widgets added to a shown parent stay hidden until shown.
    for (int i = 0; i < _list->count(); ++i)
        if (QWidget *widget = _list->itemAt(i)->widget())
            widget->show();
}

// Looks up confessions, then letters, one after the other. A std::exception from either source
// counts as no hits from it, and the other's results are still shown. An unset source is skipped.
// The tab may be destroyed during either wait, hence the guarded pointer.
QCoro::Task<> loadConnections(QPointer<ConnectionsTab> tab, ConnectionsSources sources)
{
    if (!tab)
        co_return;
    // A copy, so the lookups after a suspension do not need the tab.
    const ConnectionsVerse verse = tab->_verse;
    QList<ConfessionVerseHit> confessions;
    bool confessionsFailed = false;
    if (sources.confessions) {
        try {
            QCoro::Task<QList<ConfessionVerseHit>> lookup = sources.confessions(verse.bookId, verse.chapter, verse.verse);
            confessions = co_await std::move(lookup);
        } catch (const std::exception &) {
            confessionsFailed = true;
        }
    }
    if (confessionsFailed)
        confessions.clear();
    QList<LetterCitation> letters;
    // If the tab went away during the first lookup, the letters are not loaded at all.
    if (sources.letters && tab) {
        try {
            QCoro::Task<LetterLibrary> loading = sources.letters();
            const LetterLibrary library = co_await std::move(loading);
            letters = lettersCitingVerse(library, verse.bookId, verse.chapter, verse.verse);
        } catch (const std::exception &) {
            letters.clear();
        }
    }
    // Checked again because the second wait may also have outlived the tab.
    if (!tab)
        co_return;
    tab->_confessions = std::move(confessions);
    tab->_letters = std::move(letters);
    // Must be cleared before rebuild(). Otherwise the groups would stay empty, the signature would
    // still be "11" and the early return would leave the ring in place.
    tab->_loading = false;
    tab->rebuild();
}

} // namespace lectorio
