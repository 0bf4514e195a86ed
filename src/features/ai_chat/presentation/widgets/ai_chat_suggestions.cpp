/*
 * Shows the search results for the typed text as titled boxes of tappable rows. Input goes to an
 * `AssistantSuggestionQuery`, whose `resultsChanged` signal leads to `rebuild`; that discards the
 * old boxes, makes one for each kind with matches, and sets the height and visibility. A tap
 * travels from the row through its box to `_select`, which runs the host's leave action first and
 * then navigates.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_suggestions.h"

#include "features/ai_chat/application/assistant_suggestion_query.h"
#include "services/bible/reader/verse_landing_flash_query.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "models/letters/letter.h"
#include "shared/navigation/router.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {
namespace {

// The card behind a row: surface, stained-glass gradient and a border.
class SuggestionRowFace final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintBoxDecoration(painter, QRectF(rect()), stainedGlassCardDecoration(10));
    }
};

// The snippet in muted italics with every word-start match of the query bold.
QLabel *suggestionSnippet(const QString &text, const std::optional<QString> &query, QWidget *parent)
{
    QString html;
    // Pieces are escaped one by one after being cut out, because the match offsets count
    // characters of the raw text; escaping the whole first would shift them.
    const auto plain = [](const QString &piece) { return piece.toHtmlEscaped(); };
    qsizetype at = 0;
    if (query && !query->isEmpty()) {
        const QString strong = AppColors::text().name();
        QRegularExpressionMatchIterator matches = keywordWordRegExp(*query).globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            // Adds the plain text between the previous match and this one. With a match covering
            // 10 to 15, characters 0 to 9 go in plain, the match goes in bold, and `at` moves to
            // 15 for the next round.
            html += plain(text.mid(at, match.capturedStart() - at));
            // Both values go through one `arg` call, so a "%1" inside the matched text stays as it
            // is instead of being replaced.
            html += QStringLiteral("<span style=\"font-style:normal;font-weight:700;color:%1\">%2</span>")
                        .arg(strong, plain(match.captured()));
            at = match.capturedEnd();
        }
    }
    html += plain(text.mid(at));
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    // Rich text keeps the release of a press for its links by default; the row beneath then never opens.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setText(QStringLiteral("<i>") + html + QStringLiteral("</i>"));
    QFont font = kitFont(12);
    font.setItalic(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AppColors::textMuted());
    label->setPalette(palette);
    label->setWordWrap(false);
    label->setMinimumWidth(0);
    // The Ignored policy keeps a long, unwrapped snippet from widening the row; it is cut off at
    // the width it gets.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QWidget *suggestionLeading(const AssistantSearchItem &item, QWidget *parent)
{
    // Only letters have a leading mark; for other kinds the null result makes `suggestionRow`
    // leave the space out.
    if (item.kind != AssistantResultKind::letter)
        return nullptr;
    Letter letter;
    // The mark's author is the subtitle, or the title when there is none, and the tradition is the
    // first tag, or empty without tags.
    letter.author = item.subtitle.value_or(item.title);
    letter.tradition = item.tags.isEmpty() ? QString() : item.tags.constFirst();
    return new LetterMark(letter, 44, false, item.portraitPath, parent);
}

QWidget *suggestionRow(const AssistantSearchItem &item, std::function<void()> onTap, QWidget *parent)
{
    auto *face = new SuggestionRowFace;
    auto *row = paddedRow(face, QMargins(12, 10, 12, 10), 12);
    if (QWidget *leading = suggestionLeading(item, face))
        row->addWidget(leading, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(new KitText(item.title, {.font = kitFont(14, 600), .wrap = false}, face));
    if (item.subtitle && !item.subtitle->isEmpty()) {
        texts->addSpacing(2);
        texts->addWidget(
            new KitText(*item.subtitle, {.font = kitFont(12), .colour = &AppColors::textSecondary, .wrap = false}, face));
    }
    if (item.snippet && !item.snippet->isEmpty()) {
        texts->addSpacing(3);
        texts->addWidget(suggestionSnippet(*item.snippet, item.matchedTerm, face));
    }
    // The texts take the spare width, so the chevron stays at the right edge.
    row->addLayout(texts, 1);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 16, &AppColors::textMuted, face), 0, Qt::AlignVCenter);
    auto *card = new InteractiveCard(face, std::move(onTap), CornerRadii::all(10), parent);
    card->setObjectName(QStringLiteral("AiChatSuggestionRow"));
    return card;
}

// One box to be built. The title and icon are read as Latin-1 in `rebuild`, so they must stay
// within that character set.
struct SuggestionBoxSpec {
    const char *title;
    const char *icon;
    QList<AssistantSearchItem> items;
};

} // namespace

AiChatSuggestionBox::AiChatSuggestionBox(const QString &title, const QString &icon,
                                         const QList<AssistantSearchItem> &items,
                                         std::function<void(const AssistantSearchItem &)> onSelect, QWidget *parent)
    : QWidget(parent), _title(title)
{
    setObjectName(QStringLiteral("AiChatSuggestionBox"));
    auto *column = flushColumn(this, 0);
    auto *heading = paddedRow(nullptr, QMargins(4, 8, 4, 4), 6);
    heading->addWidget(new KitIcon(icon, 14, &AppColors::textMuted, this));
    heading->addWidget(new KitText(title.toUpper(), {.font = kitFont(11, 700, 0.5), .colour = &AppColors::textMuted,
                                                     .wrap = false},
                                   this),
                       1);
    column->addLayout(heading);
    for (const AssistantSearchItem &item : items) {
        // The row captures copies of the callback and the item, so a later tap does not depend on
        // `items` still existing.
        QWidget *row = suggestionRow(item, [onSelect, item] { onSelect(item); }, this);
        column->addWidget(row);
        column->addSpacing(6);
        _rows.push_back(row);
    }
}

AiChatSuggestions::AiChatSuggestions(AiChatSuggestionsInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("AiChatSuggestions"));
    const AssistantSearchContext search = _inputs.search;
    // The search function captures its own copy of the context rather than `this`.
    _query = new AssistantSuggestionQuery([search](QString query) { return assistantSearch(search, std::move(query)); },
                                          this);
    connect(_query, &AssistantSuggestionQuery::resultsChanged, this, &AiChatSuggestions::rebuild);
    auto *outer = flushColumn(this);
    auto *scroll = new QScrollArea(this);
    makeFramelessVerticalScroll(*scroll);
    _content = new QWidget;
    _column = paddedColumn(_content, QMargins(12, 4, 12, 6), 0);
    scroll->setWidget(_content);
    outer->addWidget(scroll);
    // Starts hidden, as there are no results yet; `rebuild` shows it.
    hide();
}

int AiChatSuggestions::boundedHeight(int windowHeight, int keyboardHeight)
{
    const int cap = int(windowHeight * 0.55);
    // The floor is 140, or the cap if that is smaller, because clamp needs a lower bound no higher
    // than the upper. A window of 800 has a cap of 440: a keyboard of 350 would leave 90, so 140
    // is returned. A window of 200 gives 110 whatever the keyboard takes.
    return std::clamp(cap - keyboardHeight, std::min(140, cap), cap);
}

void AiChatSuggestions::setInput(const QString &text) { _query->setInput(text); }

void AiChatSuggestions::setEnabledForInput(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    rebuild();
}

void AiChatSuggestions::setExpanded(bool expanded)
{
    // The height is set only in `rebuild`, so a change of mode has to go through it.
    _expanded = expanded;
    rebuild();
}

void AiChatSuggestions::rebuild()
{
    // Deleted later: a row's tap may be what changed the input.
    for (AiChatSuggestionBox *box : std::as_const(_boxes)) {
        // Hidden at once, since the box remains a child of `_content` until its deferred deletion
        // runs.
        box->hide();
        box->deleteLater();
    }
    _boxes.clear();
    // `takeAt` hands over ownership of the layout item, so it is deleted here. That frees the item
    // or stretch only, not the box widget it stood for.
    while (QLayoutItem *item = _column->takeAt(0))
        delete item;
    const AssistantSearchResults &results = _query->results();
    // Needs enabled input, a query that is not empty and at least one result. Otherwise no boxes
    // are made and the view hides.
    const bool show = _enabled && !_query->query().isEmpty() && !results.isEmpty();
    if (show) {
        QList<AssistantSearchItem> bible;
        if (results.bibleItem)
            bible.push_back(*results.bibleItem);
        // The order here is the order on screen, and kinds without items are skipped. The single
        // Bible passage is put in a list so that it fits the same shape.
        const SuggestionBoxSpec specs[] = {
            {"Bible", "menu_book", bible},
            {"Cross-references", "hub", results.crossRefs},
            {"Commentaries", "book", results.commentaries},
            {"Hymns", "music_note", results.hymns},
            {"Letters", "mail", results.letters},
            {"Study notes", "sticky_note_2", results.notes},
            {"Creeds", "account_balance", results.creeds},
            {"Topics", "label", results.topics},
        };
        // The row callbacks hold a guarded pointer, so a tap that arrives after this view is gone
        // does nothing.
        QPointer<AiChatSuggestions> self(this);
        for (const SuggestionBoxSpec &spec : specs) {
            if (spec.items.isEmpty())
                continue;
            auto *box = new AiChatSuggestionBox(QLatin1String(spec.title), QLatin1String(spec.icon), spec.items,
                                                [self](const AssistantSearchItem &item) {
                                                    if (self)
                                                        self->_select(item);
                                                },
                                                _content);
            _column->addWidget(box);
            _boxes.push_back(box);
        }
        _column->addStretch(1);
    }
    // Lays out the new boxes first, so that the size hint read next counts them and not the
    // removed ones.
    _column->activate();
    const int contentHeight = _column->sizeHint().height();
    if (_expanded) {
        // `setFixedHeight` in the other branch sets both the minimum and the maximum, so both must
        // be released before the view can fill the free height.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        // Takes the content's height plus 2 px, up to the bounded share: in a window of 800,
        // content of 300 gives 302 and content of 900 gives 440.
        setFixedHeight(std::min(contentHeight + 2, boundedHeight(window()->height())));
    }
    setVisible(show);
    // Emitted after every rebuild, even when the visibility stayed the same, so listeners should
    // read the current state.
    Q_EMIT shownChanged();
}

void AiChatSuggestions::_select(const AssistantSearchItem &item)
{
    // The router is copied before `onLeave` runs, because closing the host may destroy this view
    // and `_inputs` with it. The copy is a guarded pointer, so the check below also notices a
    // router that went away meanwhile.
    const QPointer<Router> router = _inputs.router;
    if (_inputs.onLeave)
        _inputs.onLeave();
    if (!router)
        return;
    // A pushed item opens its route unchanged on top of the current one; the others replace the
    // location, with the verse flash added to the route.
    if (item.pushRoute)
        router->push(item.route);
    else
        router->go(withVerseLandingFlash(item.route));
}

} // namespace lectorio
