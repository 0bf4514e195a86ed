/*
 * Turns report ids into display text through fixed tables, with a readable form of the id as the
 * fallback. A caller picks one of the three tables and hands it to the lookup together with the
 * id. An id that its table lacks therefore still shows as words.
 */
#include "features/admin/application/admin_bible_labels.h"

namespace lectorio {

using admin_json::AdminLabel;

QString readableLabel(const QString &id)
{
    // Trimming comes after the replacement so that outer underscores vanish too: "_word_study_"
    // becomes "word study".
    QString text = QString(id).replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
    // An id such as "__" ends here; the upper-casing below needs a first character.
    if (text.isEmpty())
        return id;
    text[0] = text[0].toUpper();
    return text;
}

QString bibleLabel(std::span<const AdminLabel> table, const QString &id)
{
    // The fallback is built even when the table has the id, since value_or evaluates its argument
    // first.
    return admin_json::findLabel(table, id).value_or(readableLabel(id));
}

std::span<const AdminLabel> bibleSheetSourceLabels()
{
    // Static storage keeps the array alive after the return; the span only points at it.
    static constexpr AdminLabel labels[] = {
        {"word", "Word (lexicon)"},
        {"word_actions", "Word (no lexicon entry)"},
        {"verse", "Verse"},
        {"range", "Verse range"},
    };
    return labels;
}

std::span<const AdminLabel> biblePanelLabels()
{
    // The range ids need entries for their dot: the fallback would turn "range_notes" into "Range
    // notes".
    static constexpr AdminLabel labels[] = {
        {"commentaries", "Commentaries"},
        {"passages", "Passages"},
        {"creeds", "Creeds"},
        {"hymns", "Hymns"},
        {"letters", "Letters"},
        {"interlinear", "Interlinear"},
        {"analyze", "Analyze"},
        {"topics", "Topics"},
        {"notes", "Notes"},
        {"studies", "Studies"},
        {"word_study", "Word study"},
        {"word_actions", "Word actions"},
        {"range_commentaries", "Range \u00b7 Commentaries"},
        {"range_studies", "Range \u00b7 Studies"},
        {"range_references", "Range \u00b7 References"},
        {"range_topics", "Range \u00b7 Topics"},
        {"range_notes", "Range \u00b7 Notes"},
    };
    return labels;
}

std::span<const AdminLabel> bibleActionLabels()
{
    // Entries matter where the text differs from the id: "insights" would otherwise read
    // "Insights", not "Book Insights".
    static constexpr AdminLabel labels[] = {
        {"share", "Share"},
        {"copy", "Copy"},
        {"mark_open", "Mark picker opened"},
        {"mark_save", "Mark saved"},
        {"mark_remove", "Mark removed"},
        {"ask_assistant", "Ask the assistant"},
        {"expand", "Panel expanded"},
        {"word_to_verse", "Word \u2192 Verse"},
        {"verse_to_word", "Verse \u2192 Word"},
        {"new_study", "New study"},
        {"topic_strip", "Topic strip tapped"},
        {"chapter_prev", "Previous chapter"},
        {"chapter_next", "Next chapter"},
        {"listen", "Listen"},
        {"insights", "Book Insights"},
        {"lexicon_toggle", "Lexicon underlines"},
        {"reading_mode", "Reading mode"},
        {"translation_switch", "Translation switched"},
        {"parallel", "Parallel text set"},
        {"passage_picker", "Passage picker"},
    };
    return labels;
}

} // namespace lectorio
