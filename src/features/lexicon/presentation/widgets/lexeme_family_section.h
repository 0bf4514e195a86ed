#pragma once

// The word-study page's "Root family" card: the family as a list or a map,
// then the AI reading of the family, which every member shares.

#include "features/lexicon/presentation/widgets/lexeme_map_services.h"
#include "features/lexicon/presentation/widgets/lexeme_page_sections.h"

namespace lectorio {

class LexemeRootFamilySection final : public LexemeLiveSection {
    Q_OBJECT
public:
    static constexpr double kMapHeight = 360;

    LexemeRootFamilySection(LexemePageServices services, QString strong, QWidget *parent = nullptr);

protected:
    QWidget *make() override;

private:
    QString _strong;
};

// What the connections and family views of the page reach.
[[nodiscard]] LexemeMapServices lexemeMapServices(const LexemePageServices &services);

} // namespace lectorio
