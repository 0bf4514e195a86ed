#pragma once

// The word-study cards that measure a word against others: who uses it,
// the comparison, the parsing and the company it keeps. Each follows its
// provider and the view state, and can switch to its table.

#include "features/lexicon/presentation/widgets/lexeme_page_sections.h"

namespace lectorio {

// "Who uses it": only with two or more attested author groups.
class LexemeAuthorShareSection final : public LexemeLiveSection {
    Q_OBJECT
public:
    explicit LexemeAuthorShareSection(LexemePageServices services, QWidget *parent = nullptr);

protected:
    QWidget *make() override;
};

// "Compared": the word beside its pins or automatic picks, or the empty state.
class LexemeComparisonSection final : public LexemeLiveSection {
    Q_OBJECT
public:
    LexemeComparisonSection(LexemePageServices services, LexemeDossier dossier, QWidget *parent = nullptr);

protected:
    QWidget *make() override;

private:
    LexemeDossier _dossier;
};

// The parsing matrix at scholar depth, the forms list at reader depth.
class LexemeParsingSection final : public LexemeLiveSection {
    Q_OBJECT
public:
    explicit LexemeParsingSection(LexemePageServices services, QWidget *parent = nullptr);

protected:
    QWidget *make() override;
};

// "The company it keeps".
class LexemeCollocationSection final : public LexemeLiveSection {
    Q_OBJECT
public:
    LexemeCollocationSection(LexemePageServices services, LexemeDossier dossier, QWidget *parent = nullptr);

protected:
    QWidget *make() override;

private:
    LexemeDossier _dossier;
};

} // namespace lectorio
