/*
 * Keeps the modal services in force in one function-local static, which modal() hands out and
 * set_modal() swaps. It also holds the scripted services, which answer each question from the
 * front of its queue and write every call as one transcript line. Until set_modal is called, a
 * ScriptedModal with empty queues answers, so every question gets its default.
 */
#include "platform/modal.h"

namespace {
std::unique_ptr<ModalServices>& current() {
    static std::unique_ptr<ModalServices> services = std::make_unique<ScriptedModal>();
    return services;
}

template <typename T>
T take(std::deque<T>& queue, T fallback) {
    // An empty queue gives the fallback and stays empty. For example, with delete_answers holding
    // {false}, the first ask_delete returns false and every later one returns true.
    if (queue.empty()) return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

std::string describe(const FileDialogRequest& r) {
    return "(" + r.initial_folder + "|" + r.file_name + "|" + r.default_extension + ")";
}
}  // namespace

ModalServices& modal() { return *current(); }

std::unique_ptr<ModalServices> set_modal(std::unique_ptr<ModalServices> services) {
    auto previous = std::move(current());
    // A null argument installs a fresh scripted instance, so modal() always has an object. The
    // caller owns what is returned.
    current() = services ? std::move(services) : std::make_unique<ScriptedModal>();
    return previous;
}

void ScriptedModal::message(const std::string& text) {
    messages.push_back(text);
    transcript.push_back("message: " + text);
}

bool ScriptedModal::ask_delete() {
    const bool answer = take(delete_answers, true);
    transcript.push_back(std::string("ask_delete -> ") + (answer ? "1" : "0"));
    return answer;
}

bool ScriptedModal::ask_ok(const std::string& text) {
    const bool answer = take(ok_answers, true);
    transcript.push_back("ask_ok(" + text + ") -> " + (answer ? "1" : "0"));
    return answer;
}

bool ScriptedModal::ask_sure() {
    const bool answer = take(sure_answers, true);
    transcript.push_back(std::string("ask_sure -> ") + (answer ? "1" : "0"));
    return answer;
}

void ScriptedModal::error(const std::string& text) {
    errors.push_back(text);
    transcript.push_back("error: " + text);
}

// The call shows in errors and in the transcript as "error: <text>", the same as error().
void ScriptedModal::file_error(const std::string& text) { error(text); }

int ScriptedModal::ask_quant() {
    const int answer = take(quant_answers, 1);
    transcript.push_back("ask_quant -> " + std::to_string(answer));
    return answer;
}

std::optional<std::string> ScriptedModal::save_file(const FileDialogRequest& request) {
    auto answer = take(save_answers, std::optional<std::string>());
    // A request with folder "/w", name "a.wld" and extension "wld" and no queued answer logs
    // "save_file(/w|a.wld|wld) -> cancel".
    transcript.push_back("save_file" + describe(request) + " -> " + (answer ? *answer : "cancel"));
    return answer;
}

std::optional<std::string> ScriptedModal::open_file(const FileDialogRequest& request) {
    auto answer = take(open_answers, std::optional<std::string>());
    transcript.push_back("open_file" + describe(request) + " -> " + (answer ? *answer : "cancel"));
    return answer;
}
