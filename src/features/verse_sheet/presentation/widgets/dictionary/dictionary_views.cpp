/*
 * Looks a word up in the dictionary service and draws the outcome in two ways. In both views a
 * change of word or language runs _load(), which starts the lookup and draws at once, and the
 * lookup's callback draws again when the outcome arrives. The section shows progress and failure,
 * while the panel shows a card or nothing.
 */
#include "features/verse_sheet/presentation/widgets/dictionary/dictionary_views.h"

#include "features/verse_sheet/presentation/widgets/dictionary/dictionary_entries_body.h"
#include "services/dictionary/dictionary_service.h"

namespace lectorio {

// The body is built only for an expanded card. A card never changes its own state: onToggle tells
// the owner, which builds a new one.
DictionaryCard::DictionaryCard(const DictionaryResult &result, const QString &language, bool expanded,
                               std::function<void()> onToggle, QWidget *parent)
    : StudyPanelCard({.icon = QStringLiteral("spellcheck"),
                      .label = language == QLatin1String("es") ? QStringLiteral("DICCIONARIO") : QStringLiteral("DICTIONARY"),
                      .title = titleOf(result),
                      .expanded = expanded,
                      .onToggle = std::move(onToggle)},
                     expanded ? new DictionaryEntriesBody(result) : nullptr, parent)
{
    setObjectName(QStringLiteral("DictionaryCard"));
}

QString DictionaryCard::titleOf(const DictionaryResult &result)
{
    // If "ran" was looked up and found through the entry "run", the title is "ran → run"; a direct
    // hit shows the headword alone.
    const QString headword = result.entries.isEmpty() ? result.word : result.entries.constFirst().headword;
    return result.viaForm() ? result.word + QStringLiteral(" → ") + headword : headword;
}

DictionaryEntrySection::DictionaryEntrySection(QString word, QString language, QWidget *parent)
    : LookupView(parent), _word(std::move(word)), _language(std::move(language))
{
    setObjectName(QStringLiteral("DictionaryEntrySection"));
    _load();
}

QString DictionaryEntrySection::failureMessage()
{
    return QStringLiteral("The dictionary entry could not be loaded. It is fetched online and is not stored on this device.");
}

void DictionaryEntrySection::setInputs(const QString &word, const QString &language)
{
    if (word == _word && language == _language)
        return;
    _word = word;
    _language = language;
    _load();
}

void DictionaryEntrySection::_load()
{
    // start() marks the lookup as not completed before running it, so it must come before _show(),
    // which would otherwise draw the earlier word's outcome as current.
    _result.start(this, DictionaryService::instance().lookup(_language, _word), [this] { _show(); });
    _show();
}

void DictionaryEntrySection::_show()
{
    // Completion is tested first because value() still holds the previous word's entries while a
    // new lookup runs. A lookup that threw, found nothing or returned no entries ends in the same
    // message.
    if (!_result.completed())
        setContent(buildLookupProgress(this));
    else if (const std::optional<DictionaryResult> &result = _result.value(); result && !result->entries.isEmpty())
        setContent(new DictionaryEntriesBody(*result, this));
    else
        setContent(buildLookupMessage(failureMessage(), this));
}

DictionaryPanel::DictionaryPanel(QString word, QString language, QWidget *parent)
    : LookupView(parent), _word(std::move(word)), _language(std::move(language))
{
    setObjectName(QStringLiteral("DictionaryPanel"));
    _load();
}

void DictionaryPanel::setInputs(const QString &word, const QString &language)
{
    if (word == _word && language == _language)
        return;
    _word = word;
    _language = language;
    // A new word opens unfolded, even if the user had folded the card for the last one.
    _expanded = true;
    _load();
}

void DictionaryPanel::toggle()
{
    // Redraws from the kept result, without another lookup.
    _expanded = !_expanded;
    _show();
}

void DictionaryPanel::_load()
{
    _result.start(this, DictionaryService::instance().lookup(_language, _word), [this] { _show(); });
    _show();
}

void DictionaryPanel::_show()
{
    // Completion is deliberately not tested: the previous word's card stays until the new outcome
    // replaces it, and nothing shows during the first lookup.
    const std::optional<DictionaryResult> &result = _result.value();
    if (!result || result->entries.isEmpty()) {
        _card = nullptr;
        setContent(nullptr);
        return;
    }
    // The guarded pointer turns a tap into a no-op once the panel is gone.
    auto *card = new DictionaryCard(*result, _language, _expanded, [self = QPointer<DictionaryPanel>(this)] {
        if (self)
            self->toggle();
    });
    setContent(setOffPanelCard(card, this));
    _card = card;
}

} // namespace lectorio
