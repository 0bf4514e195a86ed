#pragma once

// The reader's renderings card of a word with a Strong's number: tabs for
// how the translation renders it, its connections, and its root family
// (offered once the word is known to have one). Without a number it is the
// framed renderings chart alone.

#include "features/lexicon/presentation/widgets/lexeme_map_services.h"
#include "features/lexicon/application/root_family.h"
#include "models/word_study/word_study_result.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class LexemeConnectionsTab;
class RootFamilyTab;
class SegmentedTabs;

enum class RenderingsTab { renderings, connections, family };

class WordRenderingsMapCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kFamilyMapHeight = 300;

    // `tabChoice` is the place's memory of the chosen tab, so that the next word
    // shown there opens on it; without one the card keeps its own.
    WordRenderingsMapCard(WordStudyResult result, std::optional<QString> strong, LexemeMapServices services,
                          std::shared_ptr<RenderingsTab> tabChoice = {}, QWidget *parent = nullptr);

    [[nodiscard]] RenderingsTab storedTab() const { return *_stored; }
    // The stored choice, or renderings while the word has no family.
    [[nodiscard]] RenderingsTab shownTab() const;
    void chooseTab(RenderingsTab tab);
    [[nodiscard]] bool hasTabs() const { return _tabs != nullptr; }
    [[nodiscard]] SegmentedTabs *tabs() const { return _tabs; }
    [[nodiscard]] QStringList tabLabels() const;
    [[nodiscard]] QWidget *body() const { return _body; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] bool numbered() const { return _strong && !_strong->isEmpty() && _services.providers; }
    [[nodiscard]] std::optional<RootFamily> family() const;
    void rebuild();
    void showBody();
    // The family index changed: the tabs are built again only when it adds or takes one.
    void followFamilies();

    WordStudyResult _result;
    std::optional<QString> _strong;
    LexemeMapServices _services;
    std::shared_ptr<RenderingsTab> _stored;
    QVBoxLayout *_column;
    SegmentedTabs *_tabs = nullptr;
    QStringList _shownLabels;
    QWidget *_body = nullptr;
};

} // namespace lectorio
