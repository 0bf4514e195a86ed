/*
 * Lists the passages linked to a study passage as cards that can be selected, edited, deleted,
 * analysed or opened, together with a statistics chart and a bar that acts on the selected links.
 * ConnectedReferencesBody rebuilds either the list or the statistics under its tabs, and the list
 * makes a card for each link whose far passage is in the store. Cards and bar share one
 * StudyRefSelection that is passed in from outside. Editing and deleting run as coroutines that
 * copy what they need before waiting on a dialog, since the card may be gone when it closes. They
 * change the store and leave the widgets alone; changed links come in through setLinks() or a new
 * list.
 */
#include "features/study_detail/presentation/widgets/connected_references.h"

#include "features/analytics/presentation/widgets/topics_by_reference_radar.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/widgets/cross_reference_list.h"
#include "features/study/presentation/widgets/study_swipe_to_delete.h"
#include "features/study/application/study_detail_model.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/controls/reference_selection_bar.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// Reads a colour written as "#RRGGBB" by swapping the "#" for an opaque alpha: "#3366CC" becomes
// "FF3366CC" and parses as 0xFF3366CC. Text that doesn't parse as a hexadecimal number gives the
// theme's primary colour.
QColor connectedTopicColour(const Topic &topic)
{
    QString text = topic.color;
    text.replace(text.indexOf(QLatin1Char('#')), 1, QStringLiteral("FF"));
    bool ok = false;
    const quint32 argb = text.toUInt(&ok, 16);
    return ok ? QColor::fromRgba(argb) : AppColors::primary();
}

// The card's layout and the width sum in placeTypePill() both use kCardSide and kHeaderGap.
// Replacing one of those uses with a plain number would let the sum drift away from what is laid
// out.
constexpr int kCardSide = 14;
constexpr int kMasonryGap = 12;
constexpr int kHeaderGap = 8;

// Used both to draw the reference label and to measure it in placeTypePill(), so the measured
// width matches the drawn text.
QFont connectedLabelFont() { return kitFont(15, 700); }

KitText *connectedCaption(const QString &text, QWidget *parent)
{
    return new KitText(text, {.font = kitFont(10, 800, 0.6), .colour = [] { return AppColors::textMuted(); }, .wrap = false},
                       parent);
}

DiagramPill *connectedTypePill(ReferenceType type, QWidget *parent)
{
    return diagramTypePill(referenceTypeLabel(type).label, QColor::fromRgba(referenceTypeArgb(type)), parent);
}

// An icon button without fill or outline. Its label serves as tooltip, accessible name and object
// name, and actionButton() finds buttons by the tooltip, so rewording a label also changes the key
// for that lookup.
DiagramPill *connectedIconAction(const QString &icon, const QString &label, std::function<void()> onTap, QWidget *parent)
{
    auto *button = new DiagramPill(QString(),
                                   {.fill = {},
                                    .outline = {},
                                    .ink = [] { return AppColors::textSecondary(); },
                                    .icon = icon,
                                    .iconSize = 20,
                                    .padX = 6,
                                    .padY = 6},
                                   std::move(onTap), parent);
    button->setToolTip(label);
    button->setAccessibleName(label);
    button->setObjectName(label);
    return button;
}

} // namespace

QString deleteReferenceMessage(const QString &label)
{
    return QStringLiteral("Remove the link to ") + label +
           QStringLiteral("? This only deletes the reference, not the passage or its notes.");
}

// Does nothing if no openPairAnalysis callback was supplied. The reading translation is asked for
// at launch, so the request carries the one in use at that moment and not the one from when the
// card was built. launchStudySynthesis() works the same way.
void launchStudyPairAnalysis(QWidget *context, const StudyDetailServices &services, const BiblePassage &source,
                             const BiblePassage &target, ReferenceType type)
{
    if (services.openPairAnalysis)
        services.openPairAnalysis(context, studyPairRequest(source, target, type, services.readingTranslation()));
}

void launchStudySynthesis(QWidget *context, const StudyDetailServices &services, const QList<LinkTarget> &records,
                          const QString &mode, const BiblePassage &source)
{
    if (services.openSynthesis)
        services.openSynthesis(context, studySynthesisRequest(source, records, mode, services.readingTranslation()));
}

// ---- topic chips

RefTopicChips::RefTopicChips(QList<Topic> topics, StudyDetailServices services, QWidget *parent)
    : QWidget(parent), _topics(std::move(topics)), _services(std::move(services))
{
    // The layout installs itself on this widget, and rebuild() reaches it through layout(), so it
    // has to exist before the first rebuild.
    new WrapLayout(6, 6, Qt::AlignLeft, this);
    rebuild();
}

QStringList RefTopicChips::pillLabels() const
{
    QStringList labels;
    for (DiagramPill *pill : _pills)
        labels.push_back(pill->label());
    return labels;
}

void RefTopicChips::rebuild()
{
    // Replaces the whole row of pills according to _expanded. Up to two topics are shown as they
    // are. Five topics give two pills and "+3" when folded, or five pills and "Less" when
    // expanded.
    for (DiagramPill *pill : _pills)
        pill->deleteLater();
    _pills.clear();
    const bool showAll = _expanded || _topics.size() < 3;
    const QList<Topic> shown = showAll ? _topics : _topics.mid(0, 2);
    for (const Topic &topic : shown) {
        const QColor colour = connectedTopicColour(topic);
        // The id and the services are copied into the tap handler, because the loop's topic
        // reference doesn't live until the tap.
        const QString id = topic.id;
        const StudyDetailServices services = _services;
        _pills.push_back(new DiagramPill(topic.name,
                                         {.fill = [colour] { QColor c = colour; c.setAlphaF(0.15); return c; },
                                          .outline = [colour] { return colour; },
                                          .ink = [] { return AppColors::text(); },
                                          .fontSize = 11,
                                          .padX = 10,
                                          .padY = 4},
                                         [services, id] { services.push(QStringLiteral("/topics/") + id); }, this));
    }
    const DiagramPillStyle plain{.fill = [] { return AppColors::background(); },
                                 .outline = [] { return AppColors::border(); },
                                 .ink = [] { return AppColors::textSecondary(); },
                                 .fontSize = 11,
                                 .padX = 10,
                                 .padY = 4};
    if (!showAll) {
        _pills.push_back(new DiagramPill(QStringLiteral("+") + QString::number(_topics.size() - 2), plain, [this] {
            // The flag changes at once, but the rebuild is deferred because it disposes of the
            // very pill whose handler is running.
            _expanded = true;
            deferCall(this, [this] { rebuild(); });
        }, this));
    } else if (_expanded && _topics.size() > 2) {
        // "Less" appears only if there was something to unfold. It starts as a copy of the plain
        // style so the two toggles look alike apart from the icon.
        DiagramPillStyle less = plain;
        less.icon = QStringLiteral("expand_less");
        less.iconSize = 14;
        _pills.push_back(new DiagramPill(QStringLiteral("Less"), less, [this] {
            _expanded = false;
            deferCall(this, [this] { rebuild(); });
        }, this));
    }
    for (DiagramPill *pill : _pills) {
        layout()->addWidget(pill);
        // A child created after its parent is on screen starts hidden, and later rebuilds happen
        // in exactly that state, so each pill is shown explicitly.
        pill->show();
    }
    updateGeometry();
}

// ---- the card

ConnectedReferenceCard::ConnectedReferenceCard(ReferenceLink link, BiblePassage far, QString passageId, bool desktop,
                                               StudyRefSelection &selection, StudyDetailServices services, QWidget *parent)
    : QWidget(parent), _link(std::move(link)), _far(std::move(far)), _passageId(std::move(passageId)),
      _selection(&selection), _services(std::move(services))
{
    setObjectName(QStringLiteral("connected-ref-") + _link.id);
    setCursor(Qt::PointingHandCursor);
    // With no store to look the target up in, the label is the far passage's bare id.
    _label = _services.store ? referenceTargetLabel(_passageId, _link, *_services.store) : farPassageId(_passageId, _link);
    auto *column = paddedColumn(this, QMargins(kCardSide, 12, kCardSide, 8), 6);

    auto *header = new QHBoxLayout;
    header->setSpacing(kHeaderGap);
    _header = header;
    // Reads the selection at each paint, so a toggle only repaints the card.
    const QPointer<StudyRefSelection> chosen(&selection);
    const QString linkId = _link.id;
    // Captures a guarded pointer and a copy of the id instead of the card's members. If the
    // selection object is destroyed first, the box simply paints as not chosen.
    const auto isChosen = [chosen, linkId] { return chosen && chosen->contains(linkId); };
    auto *check = new DiagramPill(QString(),
                                  {.fill = [isChosen] { return isChosen() ? AppColors::primary() : QColor(Qt::transparent); },
                                   .outline = [isChosen] { return isChosen() ? AppColors::primary() : AppColors::textMuted(); },
                                   .ink = [isChosen] { return isChosen() ? AppColors::background() : QColor(Qt::transparent); },
                                   .icon = QStringLiteral("check"),
                                   .iconSize = 14,
                                   .outlineWidth = 1.6,
                                   .padX = 2,
                                   .padY = 2,
                                   .radius = 4},
                                  [this] { if (_selection) _selection->toggle(_link.id); }, this);
    check->setObjectName(QStringLiteral("ref-select-checkbox"));
    check->setFixedSize(20, 20);
    header->addWidget(check, 0, Qt::AlignTop);
    // A verse note at either end of the link is enough to switch the icon from the plain link to
    // the note.
    const bool anchored = _link.fromVerseNoteId.has_value() || _link.toVerseNoteId.has_value();
    header->addWidget(new KitIcon(anchored ? QStringLiteral("sticky_note_2") : QStringLiteral("link"), 18,
                                  [] { return AppColors::primary(); }, this),
                      0, Qt::AlignTop);
    _labelColumn = new QVBoxLayout;
    _labelColumn->setSpacing(6);
    _labelText = new KitText(_label, {.font = connectedLabelFont(), .maxLines = 2}, this);
    _labelColumn->addWidget(_labelText);
    header->addLayout(_labelColumn, 1);
    _typePill = connectedTypePill(_link.type, this);
    header->addWidget(_typePill, 0, Qt::AlignTop);
    column->addLayout(header);

    if (_link.note) {
        column->addWidget(connectedCaption(QStringLiteral("NOTE"), this));
        column->addWidget(new KitText(*_link.note, {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); },
                                                    .maxLines = 2, .lineHeight = 1.35},
                                      this));
    }
    const QString text = _far.text.trimmed();
    // The text is trimmed before the test, so a passage holding nothing but white space gets no
    // "SCRIPTURE" caption with an empty line below it.
    if (!text.isEmpty()) {
        column->addWidget(connectedCaption(QStringLiteral("SCRIPTURE"), this));
        column->addWidget(new KitText(text, {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); },
                                             .maxLines = 2, .lineHeight = 1.35},
                                      this));
    }
    if (_services.store) {
        const QList<Topic> topics = _services.store->getTopicsForPassage(_far.id);
        if (!topics.isEmpty()) {
            column->addWidget(connectedCaption(QStringLiteral("TOPICS"), this));
            _chips = new RefTopicChips(topics, _services, this);
            column->addWidget(_chips);
        }
    }
    auto *actions = new QHBoxLayout;
    actions->setSpacing(2);
    QPointer<ConnectedReferenceCard> self(this);
    _actions.push_back(connectedIconAction(QStringLiteral("edit"), QStringLiteral("Edit reference"),
                                           [self] { startDetached(editReference(self)); }, this));
    // The delete button is for the desktop layout. On narrow screens ConnectedReferencesList wraps
    // the card in a swipe that asks the same question through confirmDelete().
    if (desktop)
        _actions.push_back(connectedIconAction(QStringLiteral("delete"), QStringLiteral("Delete reference"),
                                               [self] { startDetached(deleteWithConfirm(self)); }, this));
    // The order of _actions matters here: what has been pushed so far goes to the left of the
    // stretch, and the two buttons pushed afterwards go to the right, picked by their distance
    // from the end. On desktop there are four, so those are 2 and 3; otherwise there are three, so
    // they are 1 and 2. A button pushed after "Open connected passage" would shift that choice.
    for (DiagramPill *action : _actions)
        actions->addWidget(action);
    actions->addStretch(1);
    _actions.push_back(connectedIconAction(QStringLiteral("balance"), QStringLiteral("Analyze connection"), [self] {
        if (!self || !self->_services.store)
            return;
        // The source passage is fetched at the tap, so the analysis uses its present state, and
        // nothing happens if it has been removed from the store.
        if (const std::optional<BiblePassage> source = self->_services.store->getPassageById(self->_passageId))
            launchStudyPairAnalysis(self, self->_services, *source, self->_far, self->_link.type);
    }, this));
    _actions.push_back(connectedIconAction(QStringLiteral("hub"), QStringLiteral("Open connected passage"), [self] {
        if (self)
            self->_services.push(QStringLiteral("/diagram/") + self->_far.id + QStringLiteral("?mode=map&animate=1"));
    }, this));
    actions->addWidget(_actions.at(_actions.size() - 2));
    actions->addWidget(_actions.last());
    column->addLayout(actions);
}

void ConnectedReferenceCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The room for the type pill depends on the card's width, so its place is decided again at
    // each resize.
    placeTypePill();
}

void ConnectedReferenceCard::placeTypePill()
{
    // Beside the check box and the icon, the reference keeps its own width up to about a short label's.
    constexpr int kBeside = 20 + 18 + 2 * kHeaderGap;
    constexpr int kLabelRoom = 96;
    // Width left for label and pill: the card less both margins, the check box, the icon and two
    // gaps, which is the width minus 82. At 300 wide with a 90 pixel pill, 218 - 8 - 90 leaves 120
    // for the label, enough for the 96 asked, so the pill stays beside it. At 260 wide only 80
    // remain, so the pill moves under a label of 96 or more, while a 70 pixel label still fits
    // next to it.
    const int room = width() - 2 * kCardSide - kBeside;
    const int label = QFontMetrics(connectedLabelFont()).horizontalAdvance(_label);
    const bool under = room - kHeaderGap - _typePill->sizeHint().width() < std::min(label, kLabelRoom);
    // Moving the pill can change the card's height and bring on another resize. The decision
    // doesn't depend on where the pill sits now, so that second pass reaches the same answer and
    // stops here instead of moving it back and forth.
    if (under == _typeUnderLabel)
        return;
    _typeUnderLabel = under;
    if (under) {
        // The pill leaves one layout before it enters the other, so a single layout manages its
        // geometry. In the header it goes last, to the right of the label column.
        _header->removeWidget(_typePill);
        _labelColumn->addWidget(_typePill, 0, Qt::AlignLeft);
    } else {
        _labelColumn->removeWidget(_typePill);
        _header->addWidget(_typePill, 0, Qt::AlignTop);
    }
}

DiagramPill *ConnectedReferenceCard::actionButton(const QString &label) const
{
    // Matches on the tooltip that connectedIconAction() set. The result is null if the card has no
    // such button, as with "Delete reference" on a card that isn't built for desktop.
    for (DiagramPill *action : _actions)
        if (action->toolTip() == label)
            return action;
    return nullptr;
}

void ConnectedReferenceCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Toggles on release and only while the pointer is still inside the card, so a press can be
    // called off by dragging away before letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _selection)
        _selection->toggle(_link.id);
}

void ConnectedReferenceCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const bool selected = _selection && _selection->contains(_link.id);
    const BoxDecoration decoration =
        stainedGlassCardDecoration(14, selected ? std::optional<QColor>(AppColors::primary()) : std::nullopt);
    // The half-pixel inset on each side keeps the outline within the widget, where it would
    // otherwise be cut off at the edges.
    paintBoxDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), decoration, false);
}

QCoro::Task<bool> ConnectedReferenceCard::confirmDelete(QPointer<QWidget> context, QString label)
{
    QCoro::Task<std::optional<int>> asked =
        showAlertDialog(context, QStringLiteral("Delete reference"), deleteReferenceMessage(label),
                        {{QStringLiteral("Cancel"), AlertAction::Tone::plain},
                         {QStringLiteral("Delete"), AlertAction::Tone::destructive}});
    // The answer is the position of the chosen button, so "Cancel" is 0 and "Delete" is 1. A
    // dialog that ends without an answer gives an empty optional, which doesn't equal 1 and so
    // counts as no. Reordering the buttons means changing the number below.
    const std::optional<int> answer = co_await std::move(asked);
    co_return answer == 1;
}

QCoro::Task<> ConnectedReferenceCard::deleteWithConfirm(QPointer<ConnectedReferenceCard> card)
{
    if (!card)
        co_return;
    // Store and id are copied before the question is asked, because the list may be rebuilt and
    // this card destroyed while the dialog is open. Nothing after the co_await touches the card,
    // and the store's guarded pointer is tested again before the removal.
    const QPointer<BibleStudyStore> store = card->_services.store;
    const QString id = card->_link.id;
    QCoro::Task<bool> asked = confirmDelete(card.data(), card->_label);
    const bool yes = co_await std::move(asked);
    if (!yes || !store)
        co_return;
    QCoro::Task<> removal = store->removeReference(id);
    co_await std::move(removal);
}

QCoro::Task<> ConnectedReferenceCard::editReference(QPointer<ConnectedReferenceCard> card)
{
    if (!card)
        co_return;
    // As in deleteWithConfirm(), the link and a guarded store pointer are taken from the card
    // before waiting, and the card isn't used afterwards. The panel works on its own copy of the
    // link, so a change to the list while it is open doesn't alter what is being edited.
    const ReferenceLink link = card->_link;
    const QPointer<BibleStudyStore> store = card->_services.store;
    QCoro::Task<std::optional<QVariant>> shown = showBarrierDialog(
        card.data(), [link](BarrierDialog &dialog) -> QWidget * { return new ReferenceEditPanel(link, dialog); },
        BarrierDialogOptions{.maxWidth = 440});
    const std::optional<QVariant> result = co_await std::move(shown);
    // "Cancel" closes the dialog without a value, and the link then stays as it was.
    if (!result || !store)
        co_return;
    const QVariantMap map = result->toMap();
    // "Remove note" sends a null variant, which reads back as an empty string, just like a field
    // that was emptied and saved. Both reach updateReference() as std::nullopt, while a note such
    // as "  see also " arrives as "see also". The type travels as an int under "type", the key
    // that the panel writes.
    const QString note = map.value(QStringLiteral("note")).toString().trimmed();
    const auto type = ReferenceType(map.value(QStringLiteral("type")).toInt());
    QCoro::Task<> update = store->updateReference(link.id, type, note.isEmpty() ? std::nullopt : std::optional<QString>(note));
    co_await std::move(update);
}

// ---- the edit panel

ReferenceEditPanel::ReferenceEditPanel(const ReferenceLink &link, BarrierDialog &dialog)
    : _title(link.note ? QStringLiteral("Edit reference") : QStringLiteral("Add note")), _type(link.type)
{
    setObjectName(QStringLiteral("reference-edit-panel"));
    auto *column = paddedColumn(this, QMargins(20, 18, 20, 14), 10);
    column->addWidget(new KitText(_title, {.font = kitFont(18, 700), .wrap = false}, this));
    column->addWidget(connectedCaption(QStringLiteral("Reference type"), this));
    _picker = new DiagramPill(QString(), {}, [this] {
        _expanded = !_expanded;
        rebuildPicker();
    }, this);
    column->addWidget(_picker);
    _grid = new QWidget(this);
    new WrapLayout(6, 6, Qt::AlignLeft, _grid);
    auto *gridScroll = new QScrollArea(this);
    gridScroll->setObjectName(QStringLiteral("reference-type-grid"));
    makeFramelessVerticalScroll(*gridScroll);
    // The types scroll within at most 220 pixels, so unfolding them can't push the note field and
    // the buttons far down.
    gridScroll->setMaximumHeight(220);
    gridScroll->setWidget(_grid);
    // QScrollArea::setWidget() turns background filling on for the widget it takes, so it is
    // switched off after that call. The viewport and the style sheet are cleared as well, which
    // lets the panel's own painted surface show through.
    _grid->setAutoFillBackground(false);
    gridScroll->viewport()->setAutoFillBackground(false);
    gridScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    column->addWidget(gridScroll);
    _field = new QPlainTextEdit(link.note.value_or(QString()), this);
    _field->setPlaceholderText(QStringLiteral("Why is this a reference?"));
    // The field's height is bounded in text lines, from three to five plus 12 pixels, so it
    // follows the font size.
    const int line = QFontMetrics(_field->font()).lineSpacing();
    _field->setMinimumHeight(3 * line + 12);
    _field->setMaximumHeight(5 * line + 12);
    column->addWidget(_field);
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    const DiagramPillStyle textButton{.fill = {}, .outline = {}, .ink = [] { return AppColors::primary(); }, .padX = 12};
    QPointer<BarrierDialog> owner(&dialog);
    // Offered only when the link already has a note. It closes with the type chosen in the panel
    // as well, so a type changed before the tap isn't lost along with the note.
    if (link.note)
        _actions.push_back(new DiagramPill(QStringLiteral("Remove note"), textButton, [this, owner] {
            if (owner)
                owner->close(QVariantMap{{QStringLiteral("note"), QVariant()}, {QStringLiteral("type"), QVariant(int(_type))}});
        }, this));
    _actions.push_back(new DiagramPill(QStringLiteral("Cancel"), textButton, [owner] {
        if (owner)
            owner->close();
    }, this));
    _actions.push_back(new DiagramPill(QStringLiteral("Save"), textButton, [this, owner] {
        if (owner)
            owner->close(QVariantMap{{QStringLiteral("note"), QVariant(_field->toPlainText().trimmed())},
                                     {QStringLiteral("type"), QVariant(int(_type))}});
    }, this));
    for (DiagramPill *action : _actions)
        actions->addWidget(action);
    column->addLayout(actions);
    // Comes last because it replaces _picker in the column and fills or hides _grid, both of which
    // must exist by now.
    rebuildPicker();
}

DiagramPill *ReferenceEditPanel::action(const QString &label) const
{
    // Looks a button up by its visible label. "Remove note" gives null when the panel was opened
    // for a link without a note.
    for (DiagramPill *action : _actions)
        if (action->label() == label)
            return action;
    return nullptr;
}

void ReferenceEditPanel::chooseType(ReferenceType type)
{
    // Choosing a type also folds the grid. The rebuild disposes of the chips, so a chip's own
    // handler must reach this through a deferred call, as rebuildPicker() sets up.
    _type = type;
    _expanded = false;
    rebuildPicker();
}

void ReferenceEditPanel::rebuildPicker()
{
    // Makes the picker and the type chips anew from _type and _expanded, so those two are set
    // before the call. It is run after each change of either.
    const QColor colour = QColor::fromRgba(referenceTypeArgb(_type));
    auto *fresh = new DiagramPill(QStringLiteral("\u25CF  ") + referenceTypeLabel(_type).label,
                                  {.fill = [] { return AppColors::surface(); },
                                   .outline = [] { return AppColors::border(); },
                                   .ink = [] { return AppColors::text(); },
                                   .icon = _expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                                   .padX = 12,
                                   .padY = 8,
                                   .radius = 10},
                                  [this] {
                                      // The state flips immediately, but the rebuild waits because
                                      // it replaces the pill that is handling this tap.
                                      _expanded = !_expanded;
                                      deferCall(this, [this] { rebuildPicker(); });
                                  },
                                  this);
    fresh->setProperty("dotColour", colour);
    // replaceWidget() hands back the layout item of the old picker, which the caller then owns.
    // Deleting it frees the item alone; the old pill is a separate object and is released on the
    // next line.
    delete layout()->replaceWidget(_picker, fresh);
    _picker->deleteLater();
    _picker = fresh;
    for (DiagramPill *chip : _chips)
        chip->deleteLater();
    _chips.clear();
    // The grid's parent is the scroll area's viewport and the parent of that is the scroll area
    // itself. Hiding the whole area, not just the grid, gives its space back to the column.
    _grid->parentWidget()->parentWidget()->setVisible(_expanded);
    if (_expanded)
        for (ReferenceType type : allReferenceTypes()) {
            const QColor c = QColor::fromRgba(referenceTypeArgb(type));
            // The current type is marked by a tinted fill, an outline in its own colour and a
            // heavier weight. The others have no fill and the common border colour.
            const bool chosen = type == _type;
            auto *chip = new DiagramPill(QStringLiteral("\u25CF ") + referenceTypeLabel(type).label,
                                         {.fill = chosen ? ColourRole([c] { QColor f = c; f.setAlphaF(0.15); return f; }) : ColourRole(),
                                          .outline = chosen ? ColourRole([c] { return c; }) : ColourRole([] { return AppColors::border(); }),
                                          .ink = [c] { return c; },
                                          .fontSize = 12,
                                          .weight = chosen ? 700 : 500,
                                          .padX = 10,
                                          .padY = 5},
                                         [this, type] { deferCall(this, [this, type] { chooseType(type); }); }, _grid);
            _grid->layout()->addWidget(chip);
            chip->show();
            _chips.push_back(chip);
        }
    updateGeometry();
    // Folding or unfolding changes the panel's height, so the dialog is asked to lay itself out
    // again. During the constructor the panel has no parent and is its own window, so no dialog is
    // found and this step is skipped.
    if (auto *dialog = qobject_cast<BarrierDialog *>(window()->findChild<BarrierDialog *>()))
        dialog->relayout();
}

void ReferenceEditPanel::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 18, 18);
    painter.fillPath(path, AppColors::surface());
}

// ---- the list

ConnectedReferencesList::ConnectedReferencesList(QString passageId, QList<ReferenceLink> links, bool desktop,
                                                 StudyRefSelection &selection, StudyDetailServices services, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("connected-references"));
    auto *column = flushColumn(this, 10);
    column->addWidget(makeDiagramSectionLabel(QStringLiteral("Connected"), this));
    BibleStudyStore *store = services.store;
    // Without a store there are no passages to look up, so the section label is all that is shown.
    if (!store)
        return;
    for (const ReferenceLink &link : links) {
        std::optional<BiblePassage> far = store->getPassageById(farPassageId(passageId, link));
        // A link whose far passage isn't in the store is left out. The empty state below therefore
        // goes by the cards that were made and not by the links passed in: three links with no
        // stored passage still count as empty.
        if (!far)
            continue;
        auto *card = new ConnectedReferenceCard(link, std::move(*far), passageId, desktop, selection, services, this);
        _cards.push_back(card);
    }
    _empty = _cards.isEmpty();
    if (_empty) {
        column->addWidget(new DiagramEmptyState(QStringLiteral("add_link"), kNoReferencesYet, this));
    } else if (desktop) {
        _masonry = new QHBoxLayout;
        _masonry->setSpacing(kMasonryGap);
        column->addLayout(_masonry);
        // Starts with two columns before the width is known; resizeEvent() falls back to one if
        // the list turns out too narrow.
        arrangeColumns(2);
    } else {
        // The narrow layout is recorded as one column holding the cards in order, so column(0)
        // answers in both layouts.
        _columns = {_cards};
        for (ConnectedReferenceCard *card : _cards) {
            // The swipe's callbacks run much later, so they hold a guarded store pointer, a
            // guarded context and copies of the id and label, and don't reach into the card. The
            // first callback asks for confirmation and the second performs the removal.
            const QPointer<BibleStudyStore> guard(store);
            const QString id = card->link().id;
            const QString label = card->targetLabel();
            QPointer<QWidget> context(this);
            auto *swipe = new StudySwipeToDelete(
                card, [context, label]() { return ConnectedReferenceCard::confirmDelete(context, label); },
                [guard, id] {
                    if (guard)
                        startDetached(guard->removeReference(id));
                },
                this);
            swipe->setObjectName(QStringLiteral("connected-ref-") + id);
            _swipes.push_back(swipe);
            column->addWidget(swipe);
        }
    }
    // Cross references belong to the passage itself, so they are added even when the list above is
    // empty. services.text is dereferenced here and must be set whenever the store holds the
    // passage.
    if (const std::optional<BiblePassage> passage = store->getPassageById(passageId)) {
        _xrefs = new CrossReferenceList({.book = passage->reference.book,
                                         .chapter = passage->reference.chapter,
                                         .verse = passage->reference.verseStart,
                                         .passageId = passageId,
                                         .rangeStart = std::nullopt,
                                         .rangeEnd = std::nullopt},
                                        store, *services.text, services.translations, services.router, this);
        column->addSpacing(8);
        column->addWidget(_xrefs);
    }
}

// An index outside the present columns gives an empty list, for example column(1) after the layout
// has dropped to one column.
QList<ConnectedReferenceCard *> ConnectedReferencesList::column(int index) const { return _columns.value(index); }

void ConnectedReferencesList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // _masonry exists only in a desktop list that has cards. Two columns need room for two cards
    // of kMasonryCardWidth and the gap between them.
    if (_masonry)
        arrangeColumns(width() >= 2 * kMasonryCardWidth + kMasonryGap ? 2 : 1);
}

// Cards 0, 2, 4… on the left and 1, 3… on the right, or all in one column
// where two would leave the cards too narrow for their reference.
void ConnectedReferencesList::arrangeColumns(int count)
{
    // Resizes arrive often, so the cards are dealt out again only when the number of columns
    // changes. The first call passes because _columns is still empty.
    if (_columns.size() == count)
        return;
    // takeAt() gives up ownership, so the layout items are deleted here, first those in each stack
    // and then the stack itself. The cards survive this, since a layout item doesn't own its
    // widget and the cards are children of the list.
    while (QLayoutItem *item = _masonry->takeAt(0)) {
        if (QLayout *stack = item->layout()) {
            while (QLayoutItem *card = stack->takeAt(0))
                delete card;
        }
        delete item;
    }
    _columns = QList<QList<ConnectedReferenceCard *>>(count);
    for (int c = 0; c < count; ++c) {
        auto *stack = new QVBoxLayout;
        stack->setSpacing(kMasonryGap);
        // Starting at c and stepping by count deals the cards out in turn. With five cards and one
        // column the step is 1, which keeps them all in their original order.
        for (qsizetype i = c; i < _cards.size(); i += count) {
            stack->addWidget(_cards.at(i));
            _columns[c].push_back(_cards.at(i));
        }
        // The stretch takes up the spare height in the shorter column, so its cards stay at the
        // top and keep their own height.
        stack->addStretch(1);
        _masonry->addLayout(stack, 1);
    }
}

// ---- statistics

ReferenceStatistics::ReferenceStatistics(const QString &passageId, const QList<ReferenceLink> &links, BibleStudyStore &store,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("reference-statistics"));
    auto *column = flushColumn(this, 8);
    column->addWidget(makeDiagramSectionLabel(QStringLiteral("Statistics"), this));
    // The topic ids are gathered once, from the links given here. Changed links need a new widget,
    // which ConnectedReferencesBody::buildShownTab() makes.
    _chart = new TopicsByReferenceRadar(store, passageId, links, pageTopicIds(passageId, links, store), this);
    column->addWidget(_chart);
}

// ---- the narrow body

ConnectedReferencesBody::ConnectedReferencesBody(QString passageId, QList<ReferenceLink> links, StudyRefSelection &selection,
                                                 StudyDetailServices services, QWidget *parent)
    : QWidget(parent), _passageId(std::move(passageId)), _links(std::move(links)), _selection(&selection),
      _services(std::move(services)), _column(flushColumn(this, 12))
{
    // The tabs stay while a tap changes what they show, so a second quick tap lands on a shown tab.
    _tabs = new SegmentedTabs({{int(DiagramMapTab::connected), QStringLiteral("Connected"), std::nullopt, std::nullopt},
                               {int(DiagramMapTab::statistics), QStringLiteral("Statistics"), std::nullopt, std::nullopt}},
                              int(_tab), [this](const QVariant &value) { showTab(DiagramMapTab(value.toInt())); }, this);
    _column->addWidget(_tabs);
    buildShownTab();
}

void ConnectedReferencesBody::setLinks(QList<ReferenceLink> links)
{
    // Rebuilds just the tab on show. The other one is made from the stored links when it is
    // chosen, so it can't appear with outdated ones.
    _links = std::move(links);
    buildShownTab();
}

void ConnectedReferencesBody::showTab(DiagramMapTab tab)
{
    // A tap on the tab already shown is dropped here, which keeps its list or chart instead of
    // building it again. _tab is set before the tabs are told, so a callback from setSelected()
    // with the same value would end at this test too.
    if (tab == _tab)
        return;
    _tab = tab;
    _tabs->setSelected(int(tab));
    buildShownTab();
}

void ConnectedReferencesBody::buildShownTab()
{
    // Both pointers are cleared before anything new is made, so at most one of _list and
    // _statistics is set. The old widget is discarded later because the call may come from
    // something inside it.
    discardWidgetLater(std::exchange(_list, nullptr));
    discardWidgetLater(std::exchange(_statistics, nullptr));
    QWidget *shown = nullptr;
    // The list needs a selection and the statistics need a store; when the one required is
    // missing, nothing appears under the tabs. This body is the narrow layout, hence false for
    // desktop, which gives swipes in place of the masonry.
    if (_tab == DiagramMapTab::connected && _selection)
        shown = _list = new ConnectedReferencesList(_passageId, _links, false, *_selection, _services, this);
    else if (_tab == DiagramMapTab::statistics && _services.store)
        shown = _statistics = new ReferenceStatistics(_passageId, _links, *_services.store, this);
    if (!shown)
        return;
    _column->addWidget(shown);
    // Shown in the turn it comes, not when the layout next runs.
    shown->show();
}

// ---- the selection bar

void runConnectedSelection(QWidget *context, const QString &passageId, const QList<ReferenceLink> &links,
                           StudyRefSelection &selection, const StudyDetailServices &services)
{
    if (!services.store)
        return;
    const std::optional<BiblePassage> source = services.store->getPassageById(passageId);
    if (!source)
        return;
    // The selected links are turned into records before the selection is cleared, because the ids
    // come from that selection. If none of them gives a record the function stops there and the
    // selection is kept.
    const QList<LinkTarget> records = selectedLinkTargets(passageId, links, selection.ids(), *services.store);
    if (records.isEmpty())
        return;
    selection.clear();
    // One record is compared with the source as a pair, using that link's type. Two or more go
    // into one synthesis together with the source.
    if (records.size() == 1)
        launchStudyPairAnalysis(context, services, *source, records.first().target, records.first().link.type);
    else
        launchStudySynthesis(context, services, records, QStringLiteral("deep"), *source);
}

ReferenceSelectionBar *makeConnectedSelectionBar(const QString &passageId, const QList<ReferenceLink> &links,
                                                 StudyRefSelection &selection, StudyDetailServices services, QWidget *parent)
{
    // The bar's handlers can outlast both the selection and the parent widget, so they hold
    // guarded pointers to them and copies of the links and services.
    QPointer<StudyRefSelection> guard(&selection);
    QPointer<QWidget> context(parent);
    auto *bar = new ReferenceSelectionBar(
        {.count = int(selection.ids().size()),
         .hint = compareSelectionHint(int(selection.ids().size())),
         .actionLabel = selection.ids().size() == 1 ? QStringLiteral("Analyze") : QStringLiteral("Synthesize"),
         .onCancel =
             [guard] {
                 if (guard)
                     guard->clear();
             },
         .onAction =
             [guard, context, passageId, links, services] {
                 if (guard)
                     runConnectedSelection(context, passageId, links, *guard, services);
             },
         .useSafeArea = true,
         .emphasized = true},
        parent);
    bar->setObjectName(QStringLiteral("connected-selection-bar"));
    return bar;
}

} // namespace lectorio
