#pragma once

// A word's general-dictionary entries, fetched online: the section the word
// study shows under its "Dictionary" pill (progress, entries or a message)
// and the folding card of the word actions (absent until there are entries).
// Both look the word up again only when the word or the language changes.

#include "features/verse_sheet/presentation/widgets/dictionary/latest_lookup.h"
#include "features/verse_sheet/presentation/widgets/dictionary/study_panel_card.h"
#include "services/dictionary/dictionary_entry.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace lectorio {

class DictionaryCard final : public StudyPanelCard {
    Q_OBJECT
public:
    DictionaryCard(const DictionaryResult &result, const QString &language, bool expanded,
                   std::function<void()> onToggle, QWidget *parent = nullptr);

    // The first headword, after the query and " → " when it was found under another form.
    [[nodiscard]] static QString titleOf(const DictionaryResult &result);
};

class DictionaryEntrySection final : public LookupView {
    Q_OBJECT
public:
    DictionaryEntrySection(QString word, QString language, QWidget *parent = nullptr);
    void setInputs(const QString &word, const QString &language);

    [[nodiscard]] bool isLoading() const { return !_result.completed(); }
    [[nodiscard]] static QString failureMessage();

private:
    void _load();
    void _show();

    QString _word;
    QString _language;
    LatestLookup<DictionaryResult> _result;
};

class DictionaryPanel final : public LookupView {
    Q_OBJECT
public:
    DictionaryPanel(QString word, QString language, QWidget *parent = nullptr);
    void setInputs(const QString &word, const QString &language);

    [[nodiscard]] bool isLoading() const { return !_result.completed(); }
    [[nodiscard]] bool isExpanded() const { return _expanded; }
    [[nodiscard]] DictionaryCard *card() const { return _card; }
    void toggle();

private:
    void _load();
    void _show();

    QString _word;
    QString _language;
    bool _expanded = true;
    QPointer<DictionaryCard> _card;
    LatestLookup<DictionaryResult> _result;
};

} // namespace lectorio
