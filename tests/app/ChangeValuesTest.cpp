// Change selected values: what it would do to each value, as a table of cases, and the dialog
// that keeps it all as one undo step.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

#include "EditorFixture.h"
#include "app/ChangePlan.h"
#include "app/ChangeValuesDialog.h"
#include "rules/Rules.h"

namespace {

using app::ChangeHow;
using rules::Field;

// Positions in the unit catalogue: Atreides units fill 0 to 24, so 25 is the first Harkonnen unit.
constexpr int kAScout = 0;
constexpr int kHScout = 25;

TEST(ChangePlan, EachValueGetsItsNewTextOrWhyItStays) {
    // One cost is a number and the other a word, so a single request over both targets can yield a
    // change and a refusal together.
    const rules::RulesDocument values = rules::loadRulesFromBytes(
        "[ATScout]\r\nCost = 100\r\nBuildTime = 25\r\n"
        "[HKScout]\r\nCost = cheap\r\nBuildTime = 7\r\n");
    const std::vector<app::ValueRef> both = {{kAScout, Field::Cost}, {kHScout, Field::Cost}};
    // A target ends up in one of the two lists or, when its text would stay the same, in neither,
    // as in "unchanged". The rounded case takes 133% of 100, which is 133, to the nearest multiple
    // of 25, 125. Half of build time 7 is 3.5 and becomes 4. Unit 51 has no section in the text
    // above, so there is nothing to write to.
    const struct {
        const char* name;
        app::ChangeRequest request;
        std::vector<app::ValueRef> targets;
        std::vector<std::string> to;       // the new texts, in order
        std::vector<std::string> skipped;  // why values stay, in order
    } cases[] = {
        {"set", {ChangeHow::SetTo, 250, 0}, both, {"250", "250"}, {}},
        {"add", {ChangeHow::Add, 15, 0}, both, {"115"}, {"not a whole number"}},
        {"add below 0",
         {ChangeHow::Add, -101, 0},
         both,
         {},
         {"the result would be below 0", "not a whole number"}},
        {"multiply", {ChangeHow::MultiplyByPercent, 110, 0}, both, {"110"}, {"not a whole number"}},
        {"multiply, rounded",
         {ChangeHow::MultiplyByPercent, 133, 25},
         {{kAScout, Field::Cost}},
         {"125"},
         {}},
        {"unchanged", {ChangeHow::Add, 0, 0}, {{kAScout, Field::Cost}}, {}, {}},
        {"build time",
         {ChangeHow::MultiplyByPercent, 50, 0},
         {{kHScout, Field::BuildTime}},
         {"4"},
         {}},
        {"no line", {ChangeHow::SetTo, 1, 0}, {{51, Field::Cost}}, {}, {"cannot be written"}},
    };
    for (const auto& c : cases) {
        const app::ChangePlan plan = app::planChanges(values, c.targets, c.request);
        std::vector<std::string> to;
        for (const app::PlannedChange& change : plan.changes) {
            to.push_back(change.to);
        }
        EXPECT_EQ(to, c.to) << c.name;
        // Stops here on a mismatch, because the loop below indexes plan.skipped by the expected
        // count.
        ASSERT_EQ(plan.skipped.size(), c.skipped.size()) << c.name;
        for (std::size_t i = 0; i < c.skipped.size(); ++i) {
            // Only the start of the reason is compared, so its wording may go on after that.
            EXPECT_TRUE(plan.skipped[i].why.starts_with(c.skipped[i]))
                << c.name << ": " << plan.skipped[i].why;
        }
    }
}

// OK keeps every change of the preview as one undo step, which Undo takes back whole.
TEST_F(EditorTest, ChangingSelectedValuesIsOneUndoStep) {
    WriteRules(ExampleRules());
    Start();
    const rules::Faction& harkonnen = rules::Factions()[1];
    std::vector<int> units;
    std::vector<std::string> costs;
    // The range includes last. The costs are read before the dialog runs, as they serve both to
    // work out the new values and to check the undo.
    for (int unit = harkonnen.first; unit <= harkonnen.last; ++unit) {
        units.push_back(unit);
        costs.push_back(Current(std::size_t(unit)).Cost);
    }
    app::ChangeValuesDialog dialog(form->document(), units, Field::Cost, form.get());
    dialog.findChild<QComboBox*>(QStringLiteral("ChangeHow"))->setCurrentIndex(2);  // Multiply
    dialog.findChild<QSpinBox*>(QStringLiteral("ChangeAmount"))->setValue(110);
    dialog.findChild<QSpinBox*>(QStringLiteral("ChangeRound"))->setValue(5);
    auto* preview = dialog.findChild<QListWidget*>(QStringLiteral("ChangePreview"));
    ASSERT_EQ(preview->count(), int(units.size()));
    EXPECT_TRUE(preview->item(0)->text().startsWith(QStringLiteral("Harkonnen/Scout cost: ")))
        << preview->item(0)->text().toStdString();
    // Taken from the plan and not from the number of units, since a value that stays the same is
    // no change.
    const std::size_t count = dialog.plan().changes.size();
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    for (std::size_t i = 0; i < units.size(); ++i) {
        // Integer form of 110% rounded to the nearest 5, halves upward: 75 gives 8250 + 250 =
        // 8500, then 17 * 5 = 85. Each cost must be a whole number, or stoll throws.
        const long long expected = (std::stoll(costs[i]) * 110 + 250) / 500 * 5;
        EXPECT_EQ(Current(std::size_t(units[i])).Cost, std::to_string(expected)) << units[i];
    }
    QUndoStack* undo = form->document().undoStack();
    EXPECT_EQ(undo->undoText(), QStringLiteral("Change %1 values").arg(count));
    // Triggered once: every cost must return from this single step.
    Trigger("Undo1");
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(Current(std::size_t(units[i])).Cost, costs[i]) << units[i];
    }
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_EQ(StatusMessage(), QStringLiteral("Undone: Change %1 values (%1 values)").arg(count));
}

}  // namespace
