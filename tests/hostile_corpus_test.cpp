// The hostile world fuzzer's fixed corpus (fuzz/corpus-hostile_world_fuzz/):
// one input for each kind of hostile value (-1, INT32_MIN, INT32_MAX, just
// past the end, a large count, the last entry), a stale world opened over a
// large one, and mixed ones, each run through the same routine as the fuzzer:
// the world built field by field, saved, opened through File > Open, every
// page opened and every secondary window opened from each of its openers and
// closed again, with no sanitizer report, no error from the standard library
// and no window left without input; and inputs that act in every window as a
// designer does (tests/support/window_act.h), every action checked as the
// window suites' sweeps check them.
#include "tests/support/editor_fixture.h"
#include "tests/support/hostile_run.h"
#include "tests/support/hostile_world.h"
#include "tests/support/world_checks.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <map>

namespace {

std::string corpus_folder() { return std::string(EDITOR_SOURCE_DIR) + "/fuzz/corpus-hostile_world_fuzz"; }

// The entries, or those HOSTILE_INPUTS names (paths, separated by commas:
// to replay what a fuzzer found).
std::vector<std::string> corpus_entries() {
    std::vector<std::string> paths;
    if (const QString only = qEnvironmentVariable("HOSTILE_INPUTS"); !only.isEmpty()) {
        for (const QString& p : only.split(',', Qt::SkipEmptyParts)) paths.push_back(p.toStdString());
        return paths;
    }
    for (const QString& n : QDir(QString::fromStdString(corpus_folder())).entryList(QDir::Files, QDir::Name))
        paths.push_back(corpus_folder() + "/" + n.toStdString());
    return paths;
}

// As the fuzzer does: the windows' bitmaps are made anew for every entry, and
// with the default quarantine of freed memory each lands on fresh pages,
// which doubles the time an entry takes. Memory freed in the last 16 MB of
// frees is still caught when used.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

// Before the test main makes the application and its threads.
const bool one_processor = (keep_to_one_processor(), true);

// What a run of entries did.
struct CorpusRun {
    std::size_t inputs = 0;
    int actions = 0;
    std::set<std::string> opened;
    std::map<std::string, int> acted;
};

class HostileCorpus : public EditorFixture {
protected:
    // Runs the entries whose mode acts (or those that walk the openers),
    // each on a freshly started editor; any fault fails the test. Entries
    // named by HOSTILE_INPUTS run in both tests, whatever their mode.
    CorpusRun run_entries(bool acting) {
        CorpusRun run;
        for (const std::string& path : corpus_entries()) {
            const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
            SCOPED_TRACE(name);
            const std::string bytes = read_file(path);
            if (bytes.empty()) {
                ADD_FAILURE() << name << " is empty";
                continue;
            }
            if (!replay() && HostileMode::from_byte(static_cast<uint8_t>(bytes[0])).act != acting) continue;
            destroy_windows();
            start();
            const HostileRunResult r =
                run_hostile_input(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), *modal_, dir_.path(),
                                  [&name](const std::string& fault) { ADD_FAILURE() << name << ": " << fault; });
            if (!replay()) {
                EXPECT_GT(r.actions, 50) << name;
            }
            ++run.inputs;
            run.actions += r.actions;
            run.opened.insert(r.opened.begin(), r.opened.end());
            for (const auto& [control, n] : r.acted) run.acted[control] += n;
        }
        std::printf("%zu inputs, %d actions, %zu controls acted on\n", run.inputs, run.actions, run.acted.size());
        if (qEnvironmentVariableIsSet("HOSTILE_ACTED"))
            for (const auto& [control, n] : run.acted) std::printf("  %s: %d\n", control.c_str(), n);
        return run;
    }

    static bool replay() { return !qEnvironmentVariableIsEmpty("HOSTILE_INPUTS"); }
};

// The entries that walk the openers together open every secondary window
// from each of its openers.
TEST_F(HostileCorpus, EveryWindowOpensAndGivesItsOpenerBack) {
    const CorpusRun run = run_entries(false);
    if (replay()) return;
    EXPECT_GE(run.inputs, 8u);
    for (const char* pair : {"Finv from Form1", "Form2 from Form1", "Form4 from Form1", "Form5 from Form1",
                             "Form6 from Form1", "Form7 from Form1", "Form8 from Form1", "Form10 from Form1",
                             "Form3 from Form2", "Form3 from Form5", "Form3 from Form8", "Form9 from Form2",
                             "Form9 from Form3", "Form9 from Form5", "Form9 from Form8"})
        EXPECT_TRUE(run.opened.count(pair)) << pair << " was never opened";
}

// The entries that act do so in the main window and in every secondary
// window (the item and resource editors, which open only from the slots of
// other secondary windows, through the entries that act in the windows the
// opener walk opens).
TEST_F(HostileCorpus, ActionsInEveryWindowKeepTheEditorSound) {
    const CorpusRun run = run_entries(true);
    if (replay()) return;
    EXPECT_GE(run.inputs, 8u);
    for (kit::Window* w : walk::secondary_windows()) {
        const bool in_it = std::any_of(run.acted.begin(), run.acted.end(),
                                       [w](const auto& a) { return a.first.starts_with(w->name + ": "); });
        EXPECT_TRUE(in_it) << "nothing was done in " << w->name;
    }
}

// The walkers' settled check names each window left without input, open or
// with a popup menu up.
TEST_F(HostileCorpus, UnsettledNamesWhatIsLeftLocked) {
    EXPECT_TRUE(walk::unsettled(form()).empty());
    editor.Form4->set_enabled(false);
    main_window().set_enabled(false);
    EXPECT_EQ(walk::unsettled(form()),
              (std::vector<std::string>{"the main window takes no input", "Form4 takes no input"}));
    editor.Form4->set_enabled(true);
    main_window().set_enabled(true);
}

// The check of an action: an error or a message that refuses it while the
// world changed is named, and so is a reference stored that names nothing;
// what a trigger's "show message" says refuses nothing.
TEST_F(HostileCorpus, WorldCheckTellsRefusalsFromWhatTriggersSay) {
    bool links_held = true;
    const auto after = [&](const std::function<void()>& action) {
        walk::WorldCheck check(*modal_, links_held);
        action();
        return check.problems();
    };
    const auto add_fraction = [this] {
        editor.world.fracs.push_back({"new", 0});
        for (auto& row : editor.world.fracrel) row.push_back(0);
        editor.world.fracrel.push_back(std::vector<int8_t>(editor.world.fracs.size(), 0));
    };
    EXPECT_EQ(after([&] {
                  modal().error("\"x\" is not a valid integer value");
                  add_fraction();
              }),
              (std::vector<std::string>{"refused with \"\"x\" is not a valid integer value\" but changed the world"}));
    EXPECT_EQ(after([&] {
                  modal().message("already exists");
                  add_fraction();
              }),
              (std::vector<std::string>{"refused with \"already exists\" but changed the world"}));
    EXPECT_TRUE(after([&] {
                    message_handler("the door opens");
                    add_fraction();
                }).empty());
    EXPECT_EQ(modal_->messages.back(), "the door opens") << "the trigger's text is still shown";
    EXPECT_TRUE(after([] { modal().error("refused"); }).empty()) << "a refusal that changed nothing";
    EXPECT_EQ(after([this] { editor.world.player.npc = 5; }),
              (std::vector<std::string>{"stored a player NPC that names nothing",
                                        "broke a link: player names no NPC: 5"}));
    EXPECT_FALSE(links_held) << "a world whose links broke is not checked for them again";
}

// The builder's values: each kind against a list of n, and a forced kind at
// every other index with the others valid.
TEST(HostileWorld, KindsAndForcedIndexes) {
    EXPECT_EQ(hostile_value(Hostile::minus_one, 5), -1);
    EXPECT_EQ(hostile_value(Hostile::lowest, 5), INT32_MIN);
    EXPECT_EQ(hostile_value(Hostile::highest, 5), INT32_MAX);
    EXPECT_EQ(hostile_value(Hostile::past_end, 5), 5);
    EXPECT_EQ(hostile_value(Hostile::last, 5), 4);
    EXPECT_EQ(hostile_value(Hostile::valid, 5, 7), 2);
    EXPECT_EQ(hostile_value(Hostile::valid, 0, 7), 0);
    const uint8_t data[] = {9, 9, 9, 9};
    HostileBytes b(data, sizeof data);
    b.forced = Hostile::past_end;
    EXPECT_EQ(b.index(3), 3);
    EXPECT_EQ(b.index(3), 1) << "valid: 9 / 8 % 3";
    EXPECT_EQ(b.index(3), 3);
    EXPECT_EQ(b.byte(), 9);
    EXPECT_EQ(b.byte(), 0) << "past the end the bytes read as zero";
    for (int m = 0; m < 256; ++m) {
        if ((m & 0x0f) > hostile_kinds) continue;
        EXPECT_EQ(HostileMode::from_byte(static_cast<uint8_t>(m)).to_byte(), m) << m;
    }
}

}  // namespace
