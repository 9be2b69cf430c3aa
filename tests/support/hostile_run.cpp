/*
 * Runs one fuzzer input through the editor. The first byte picks a mode, and the following bytes
 * build a world that is saved with save_world and opened through File > Open. After that, either
 * every page is refreshed and every secondary window is opened, or an actor drives the windows
 * with the bytes the builder left. Answers for the scripted modal are queued in bulk up front. The
 * tile helpers write the bitmaps whose frame colours the window tests check against.
 */
#include "tests/support/hostile_run.h"

#include "mainwindow/main.h"
#include "mainwindow/state.h"
#include "tests/support/hostile_world.h"
#include "tests/support/window_act.h"
#include "worldfile/worldfile.h"

#include <QDir>
#include <sched.h>

namespace {

// One world saved by the writer and opened through File > Open.
void open_world(TForm1& form, const TWorld& world, const std::string& name, ScriptedModal& modal,
                const std::string& folder, const walk::Fault& fault) {
    const std::string path = folder + "/" + name + ".wld";
    save_world(path, true, world);
    const std::string error = walk::open_through_menu(form, modal, path);
    if (!error.empty()) fault(name + ": the saved world does not open: " + error);
    // A failed open is reported, but the checks still run, and each entry from walk::unsettled
    // becomes its own fault.
    for (const std::string& p : walk::unsettled(form)) fault(name + ": after Open: " + p);
}

// One world opened, then walked.
void open_and_walk(TForm1& form, const TWorld& world, const std::string& name, ScriptedModal& modal,
                   const std::string& folder, const walk::Fault& fault, HostileRunResult& result) {
    open_world(form, world, name, modal, folder, fault);
    walk::OpenerWalk w(modal, fault, name);
    w.refresh_pages(form);
    w.open_every_window(form);
    // Counts and opened windows add into result, so in a stale run both the large world and the
    // hostile world count.
    result.actions += w.actions();
    result.opened.insert(w.opened().begin(), w.opened().end());
}

}  // namespace

HostileRunResult run_hostile_input(const uint8_t* data, std::size_t size, ScriptedModal& modal,
                                   const std::string& folder, const walk::Fault& fault) {
    HostileRunResult result;
    auto& form = static_cast<TForm1&>(*editor.Form1);
    // An empty input reads as mode byte 0.
    const HostileMode mode = HostileMode::from_byte(size > 0 ? data[0] : 0);
    // Every question answered Cancel (the quantity box's Cancel gives 1), or OK
    // and the largest quantity.
    modal.delete_answers.assign(100000, !mode.cancel);
    modal.ok_answers.assign(100000, !mode.cancel);
    modal.sure_answers.assign(100000, !mode.cancel);
    modal.quant_answers.assign(100000, mode.cancel ? 1 : 100);
    const std::size_t tiles = editor.tile_frames.size();
    const std::string name = mode.forced ? hostile_name(*mode.forced) : "hostile";
    if (!mode.act) {
        // Without acting, every byte after the mode byte goes to the world builder.
        HostileBytes bytes(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
        bytes.forced = mode.forced;
        if (mode.stale) open_and_walk(form, build_large_world(tiles), "large", modal, folder, fault, result);
        open_and_walk(form, build_hostile_world(bytes, tiles), name, modal, folder, fault, result);
        return result;
    }
    // The builder's bytes, then the actor's: on the large world first when
    // its selections are to be left stale (a third of them), then on this one.
    const std::size_t head = std::min<std::size_t>(size, 3);
    // Bytes 1 and 2 give a little-endian builder length, capped at what is left. With size 10 and
    // bytes 5, 0, the builder takes bytes 3 to 7 and the actor the last 2. With bytes 255, 1, the
    // length 511 is cut to 7 and the actor gets none.
    const std::size_t length = std::min<std::size_t>(size - head, (size > 1 ? data[1] : 0) | (size > 2 ? data[2] << 8 : 0));
    HostileBytes bytes(data + head, length);
    bytes.forced = mode.forced;
    const TWorld world = build_hostile_world(bytes, tiles);
    const uint8_t* actions = data + head + length;
    std::size_t left = size - head - length;
    if (mode.walk) {
        // In walk mode the actor works inside the opener walk, handed over through act_with,
        // instead of running on its own.
        if (mode.stale) open_world(form, build_large_world(tiles), "large", modal, folder, fault);
        open_world(form, world, name, modal, folder, fault);
        walk::Actor actor(form, modal, fault, name, folder);
        actor.feed(actions, left);
        walk::OpenerWalk w(modal, fault, name);
        w.act_with(&actor);
        w.open_every_window(form);
        result.actions += w.actions() + actor.actions();
        result.opened.insert(w.opened().begin(), w.opened().end());
        result.acted.insert(actor.acted().begin(), actor.acted().end());
        return result;
    }
    if (mode.stale) {
        open_world(form, build_large_world(tiles), "large", modal, folder, fault);
        walk::Actor actor(form, modal, fault, "large", folder);
        // The large world gets a third of the action bytes, rounded down, and the hostile world
        // the rest: of 10 bytes, 3 and 7.
        const std::size_t share = left / 3;
        actor.run(actions, share);
        result.actions += actor.actions();
        result.acted.insert(actor.acted().begin(), actor.acted().end());
        actions += share;
        left -= share;
    }
    open_world(form, world, name, modal, folder, fault);
    walk::Actor actor(form, modal, fault, name, folder);
    actor.run(actions, left);
    result.actions += actor.actions();
    result.acted.insert(actor.acted().begin(), actor.acted().end());
    return result;
}

void keep_to_one_processor() {
    // A negative result means the processor is unknown, and the affinity is then left alone.
    // Passing pid 0 applies the mask to the calling thread, and threads it creates later inherit
    // it.
    const int cpu = sched_getcpu();
    if (cpu < 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    sched_setaffinity(0, sizeof one, &one);
}

// Each channel moves linearly with k, so every frame differs. Frame 0 gets 40, 220, 60 and frame 1
// gets 45, 215, 64. The last of the 34 frames written, 33, gets 205, 55, 192, still within 0 to
// 255.
TColor tile_colour(int k) { return make_color(40 + 5 * k, 220 - 5 * k, 60 + 4 * k); }

void write_tile_strip(const std::string& folder, const std::string& name, int count, int size, int first) {
    QDir().mkpath(QString::fromStdString(folder));
    // The strip is a single row, and frame k starts at x = size * k and spans size pixels.
    Bitmap b(size * count, size);
    for (int k = 0; k < count; ++k) {
        b.canvas().brush_color = tile_colour(first + k);
        b.canvas().fill_rect(size * k, 0, size * k + size, size);
    }
    b.save_to_file(folder + "/" + name);
}

void write_hostile_tiles(const std::string& folder) {
    write_tile_strip(folder, "a_32x32.bmp", tile_frames32, 32, 0);
    // The 64-pixel frames start at colour index tile_frames32, so no colour repeats between the
    // two files.
    write_tile_strip(folder, "b_64x64.bmp", tile_frames64, 64, tile_frames32);
}
