/*
 * Holds the setup questions and turns the chosen option numbers into a profile. Answers are
 * indexed by page: faith stage, familiarity, depth, reading mode. The depth answer limits the
 * reading modes, and the same count function serves the page shown, the stored choice and the
 * final profile, which keeps the three in agreement. The functions change copies and return them,
 * so the caller holds the state.
 */
#include "features/onboarding/application/devotional_setup_questions.h"

#include <algorithm>

namespace lectorio {

namespace {

// Must equal the length of kReadingModes and the number of options on the fourth question.
constexpr int kAllReadingModes = 8;
constexpr int kVersePoolModes = 2;

// In this and the next three arrays an option's position is its meaning: the order must match the
// options in devotionalSetupQuestions().
constexpr FaithStage kFaithStages[] = {FaithStage::seeker, FaithStage::newBeliever, FaithStage::growing,
                                       FaithStage::mature};
constexpr ScriptureFamiliarity kFamiliarities[] = {ScriptureFamiliarity::beginner, ScriptureFamiliarity::some,
                                                   ScriptureFamiliarity::seasoned};
constexpr DevotionalDepth kDepths[] = {DevotionalDepth::verse, DevotionalDepth::passage, DevotionalDepth::chapter};
// The two verse-pool modes must stay first, because shorter depths keep only the head of the list.
constexpr ScriptureReadingMode kReadingModes[] = {
    ScriptureReadingMode::curated,     ScriptureReadingMode::shuffle,     ScriptureReadingMode::wholeCanon,
    ScriptureReadingMode::canonical,   ScriptureReadingMode::mcheyne,     ScriptureReadingMode::genreWeekly,
    ScriptureReadingMode::ntYear,      ScriptureReadingMode::psalmsProverbs};

// The index of DevotionalDepth::chapter in kDepths.
constexpr int kChapterDepth = 2;

template <typename T, std::size_t N>
T pick(const T (&values)[N], int index)
{
    // An index out of range takes the nearest end: −1 gives the first value, 9 the last.
    return values[std::clamp(index, 0, int(N) - 1)];
}

} // namespace

const QList<DevotionalSetupQ> &devotionalSetupQuestions()
{
    static const QList<DevotionalSetupQ> questions{
        {QStringLiteral("spa_outlined"), QStringLiteral("Where would you say you are right now?"),
         QStringLiteral("There's a place here for everyone — the curious, the new, and the seasoned. No wrong answer."),
         {QStringLiteral("Exploring / curious"), QStringLiteral("New to faith"), QStringLiteral("Growing in faith"),
          QStringLiteral("Walked with God for years")}},
        {QStringLiteral("menu_book_outlined"), QStringLiteral("How familiar are you with the Bible?"),
         QStringLiteral("This just helps us pitch word studies and terms at the right level."),
         {QStringLiteral("I'm just starting out"), QStringLiteral("I know my way around a bit"),
          QStringLiteral("I read it regularly")}},
        {QStringLiteral("format_align_left_outlined"), QStringLiteral("How much Scripture feels right for one sitting?"),
         QStringLiteral("You can change this anytime — start where it's sustainable."),
         {QStringLiteral("A single verse to dwell on"), QStringLiteral("A short passage"), QStringLiteral("A full chapter")}},
        {QStringLiteral("shuffle_outlined"), QStringLiteral("How should your daily Scripture be chosen?"),
         QStringLiteral("A curated rotation, those verses shuffled, or a reading plan — the whole Bible, one book, a "
                        "one-year calendar, a genre each weekday, the New Testament, or Psalms & Proverbs. Change it "
                        "anytime."),
         {QStringLiteral("A guided rotation"), QStringLiteral("Shuffle — surprise me"),
          QStringLiteral("The whole Bible, a chapter a day"), QStringLiteral("Read one book straight through"),
          QStringLiteral("M'Cheyne — the whole Bible in a year"), QStringLiteral("Genre plan — a different genre each day"),
          QStringLiteral("The New Testament in a year"), QStringLiteral("Psalms & Proverbs, a chapter a day")}},
    };
    return questions;
}

// A full chapter opens all eight modes; every other answer, even one out of range, gets two.
int devotionalSetupReadingModeCount(int depthAnswer)
{
    return depthAnswer == kChapterDepth ? kAllReadingModes : kVersePoolModes;
}

DevotionalSetupQ devotionalSetupQuestionShown(int page, const DevotionalSetupAnswers &answers)
{
    // A copy, so the cuts below leave the shared list whole. value() gives an empty question for a
    // page out of range.
    DevotionalSetupQ question = devotionalSetupQuestions().value(page);
    if (page != 3)
        return question;
    // Cutting from the end keeps option numbers unchanged, so a stored answer still names the same
    // mode.
    question.options = question.options.mid(0, devotionalSetupReadingModeCount(answers[2]));
    if (answers[2] != kChapterDepth)
        question.subtitle = QStringLiteral("A curated rotation, or those same verses shuffled into an order that's "
                                           "yours. Whole-chapter reading plans appear when your reading depth is a "
                                           "full chapter.");
    return question;
}

DevotionalSetupAnswers devotionalSetupChoose(DevotionalSetupAnswers answers, int page, int option)
{
    // An unknown page leaves the answers as they were. The option itself is not checked here;
    // _profileFromAnswers clamps it.
    if (page < 0 || page >= int(answers.size()))
        return answers;
    answers[std::size_t(page)] = option;
    // A new depth can take the chosen mode away. With mode 5 stored, going from chapter to passage
    // leaves two modes, so the answer returns to 0, the guided rotation; mode 1 would be kept.
    if (page == 2 && answers[3] >= devotionalSetupReadingModeCount(option))
        answers[3] = 0;
    return answers;
}

DevotionalProfile _profileFromAnswers(const DevotionalProfile &current, const DevotionalSetupAnswers &answers,
                                      const QDate &today)
{
    // Finishing the questions also clears an earlier skip.
    const DevotionalProfile answered = current.copyWith({
        .depth = pick(kDepths, answers[2]),
        .faithStage = pick(kFaithStages, answers[0]),
        .familiarity = pick(kFamiliarities, answers[1]),
        .skipped = false,
    });
    const int modes = devotionalSetupReadingModeCount(answers[2]);
    // Clamped to the modes this depth allows, even if the answers did not pass through
    // devotionalSetupChoose: depth 1 with mode 4 gives index 1, shuffle. The mode is applied last,
    // on top of the answered profile, because it also needs the date.
    return answered.withReadingMode(kReadingModes[std::clamp(answers[3], 0, modes - 1)], today);
}

// Starts from the defaults and not from a current profile, so no answers given before the skip are
// carried over.
DevotionalProfile devotionalSetupSkippedProfile()
{
    DevotionalProfile profile = DevotionalProfile::defaults();
    profile.skipped = true;
    return profile;
}

} // namespace lectorio
